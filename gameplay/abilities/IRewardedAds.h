#pragma once

#include <functional>
#include <string>

namespace gameplay::abilities {

// The rewarded-ad calls the abilities make; the match forwards them to the game's ad wrapper.
class IRewardedAds {
public:
    virtual ~IRewardedAds() = default;
    virtual bool IsReady() const = 0;
    // At most one reward and one close per show.
    virtual void Show(const std::string& placement, std::function<void()> reward, std::function<void()> close) = 0;
};

}  // namespace gameplay::abilities
