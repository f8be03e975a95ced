#pragma once

#include <limits>

#include "engine/events/Event.h"
#include "engine/json/JsonRecord.h"

namespace core::stats {

// Saved under "CoreLoopData".
struct CoreLoopRecord {
    bool CycleStarted = false;
    int CycleId = 0;
};
CP_JSON_RECORD(CoreLoopRecord, CycleStarted, CycleId)

// Counts completed menu-to-match-and-back cycles. A cycle opens when the menu is reached and
// closes when a match returns to the menu; one left open at quit stays open across runs.
class CoreLoopModel {
public:
    engine::Event<> DataUpdated;

    bool CycleStarted() const { return record_.CycleStarted; }
    int CycleId() const { return record_.CycleId; }
    const CoreLoopRecord& Record() const { return record_; }

    void TryStartCycle() {
        if (record_.CycleStarted) return;
        record_.CycleStarted = true;
        DataUpdated();
    }
    void TryEndCycle() {
        if (!record_.CycleStarted) return;
        record_.CycleStarted = false;
        // A saved id may already sit at the int limit; it stays there.
        if (record_.CycleId < std::numeric_limits<int>::max()) ++record_.CycleId;
        DataUpdated();
    }
    void Load(const CoreLoopRecord& from) { record_ = from; }

private:
    CoreLoopRecord record_;
};

// Saved under "ReviewData".
struct ReviewRecord {
    bool ReviewRequested = false;
};
CP_JSON_RECORD(ReviewRecord, ReviewRequested)

// Whether the store's in-app review was requested.
class GooglePlayReviewModel {
public:
    engine::Event<> DataUpdated;

    bool ReviewRequested() const { return record_.ReviewRequested; }
    const ReviewRecord& Record() const { return record_; }
    void SetReviewRequested() {
        record_.ReviewRequested = true;
        DataUpdated();
    }
    void Load(const ReviewRecord& from) { record_ = from; }

private:
    ReviewRecord record_;
};

}  // namespace core::stats
