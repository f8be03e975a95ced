#pragma once

#include "engine/events/Event.h"
#include "gameplay/match/ResurrectionConfig.h"

namespace gameplay::match {

// The revive offers of one match.
class ResurrectionModel {
public:
    explicit ResurrectionModel(const ResurrectionConfig& config) : config_(config) {}

    engine::Event<> ResurrectRequest;
    engine::Event<> ResurrectionFinished;

    int RevivesCount() const { return revivesCount_; }
    bool CanResurrect() const { return config_.EnableResurrection && revivesCount_ < config_.MaxResurrections; }
    void AddRevive() { ++revivesCount_; }

private:
    ResurrectionConfig config_;
    int revivesCount_ = 0;
};

}  // namespace gameplay::match
