#pragma once

#include <chrono>

namespace engine {

// The device's calendar clock. Day and hour cooldowns read it; tests and headless runs
// replace it with a fixed or stepped one.
class IWallClock {
public:
    virtual ~IWallClock() = default;
    virtual std::chrono::system_clock::time_point NowUtc() const = 0;
    // Offset of local time from UTC at `utc`, in seconds (UTC+3 gives 10800).
    virtual int UtcOffsetSeconds(std::chrono::system_clock::time_point utc) const = 0;
};

// The real system clock and the system's time zone.
class SystemWallClock final : public IWallClock {
public:
    std::chrono::system_clock::time_point NowUtc() const override;
    int UtcOffsetSeconds(std::chrono::system_clock::time_point utc) const override;
};

// A clock that only moves when told to; for tests and reproducible runs.
class ManualWallClock final : public IWallClock {
public:
    explicit ManualWallClock(std::chrono::system_clock::time_point start = {}, int utcOffsetSeconds = 0)
        : now_(start), offsetSeconds_(utcOffsetSeconds) {}

    std::chrono::system_clock::time_point NowUtc() const override { return now_; }
    int UtcOffsetSeconds(std::chrono::system_clock::time_point) const override { return offsetSeconds_; }

    void Set(std::chrono::system_clock::time_point utc) { now_ = utc; }
    void Advance(std::chrono::system_clock::duration by) { now_ += by; }
    void SetUtcOffsetSeconds(int seconds) { offsetSeconds_ = seconds; }

private:
    std::chrono::system_clock::time_point now_;
    int offsetSeconds_;
};

}  // namespace engine
