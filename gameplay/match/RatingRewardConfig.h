#pragma once

#include <vector>

namespace gameplay::match {

// The leaderboard rating a match pays; the exact class picks the rating controller.
class RatingRewardConfig {
public:
    virtual ~RatingRewardConfig() = default;
};

struct PlacementRewardConfig {
    // 1 is first place.
    int Placement = 1;
    float Reward = 0.0f;
};

class PlacementRatingRewardConfig : public RatingRewardConfig {
public:
    bool UseFinishedPlayersCount = false;
    std::vector<PlacementRewardConfig> PlacementRewards;

    // The first entry of that placement; else the first entry's; 0 with none.
    float GetRewardForPlacement(int placement) const {
        for (const PlacementRewardConfig& entry : PlacementRewards) {
            if (entry.Placement == placement) return entry.Reward;
        }
        return PlacementRewards.empty() ? 0.0f : PlacementRewards.front().Reward;
    }
};

class TimeRatingRewardConfig : public RatingRewardConfig {
public:
    // Seconds from which only MinRating is paid.
    float MinRatingTime = 180.0f;
    float MinRating = 0.0f;
    // Seconds up to which MaxRating is paid.
    float MaxRatingTime = 60.0f;
    float MaxRating = 10.0f;
};

}  // namespace gameplay::match
