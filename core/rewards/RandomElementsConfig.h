#pragma once

#include <memory>
#include <vector>

#include "core/rewards/ClaimableItemConfig.h"
#include "core/utilities/MathService.h"

namespace core::rewards {

// Weighted items of a lootbox or the wheel; negative chances are a data error and count as 0.
struct RandomElementsConfig {
    std::vector<utilities::RandomChanceConfig<std::shared_ptr<const ClaimableItemConfig>>> Configs;
};

}  // namespace core::rewards
