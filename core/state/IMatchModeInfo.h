#pragma once

#include <string>
#include <string_view>

namespace core::state {

// What the match state needs of the running mode; the mode catalogue provides it.
class IMatchModeInfo {
public:
    virtual ~IMatchModeInfo() = default;
    virtual std::string_view ModeId() const = 0;
    // Seconds of real time from the end animation's start to the results.
    virtual float TimeBeforeWin() const = 0;
    virtual float TimeBeforeLose() const = 0;
};

// A mode given by value: for scenes without a catalogue entry (the menu) and for tests.
class FixedMatchModeInfo final : public IMatchModeInfo {
public:
    FixedMatchModeInfo() = default;
    FixedMatchModeInfo(std::string modeId, float timeBeforeWin, float timeBeforeLose)
        : modeId_(std::move(modeId)), timeBeforeWin_(timeBeforeWin), timeBeforeLose_(timeBeforeLose) {}

    std::string_view ModeId() const override { return modeId_; }
    float TimeBeforeWin() const override { return timeBeforeWin_; }
    float TimeBeforeLose() const override { return timeBeforeLose_; }

private:
    std::string modeId_;
    float timeBeforeWin_ = 1.5f;
    float timeBeforeLose_ = 1.5f;
};

}  // namespace core::state
