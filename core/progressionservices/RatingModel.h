#pragma once

#include "engine/events/Event.h"

namespace core::progressionservices {

// Stand-in for the match rating until that feature lands: the per-match rating change.
class RatingModel {
public:
    // The rating change of a finished match (negative for a loss of rating).
    engine::Event<float> AddMatchRatingRequest;

    float LastAddedRating() const { return lastAddedRating_; }
    void AddRating(float rating) {
        lastAddedRating_ = rating;
        AddMatchRatingRequest(rating);
    }

private:
    float lastAddedRating_ = 0.0f;
};

}  // namespace core::progressionservices
