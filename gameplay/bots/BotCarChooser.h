#pragma once

#include <cstddef>
#include <vector>

#include "core/utilities/RandomSource.h"
#include "gameplay/bots/BotCarConfig.h"

namespace gameplay::bots {

// Which pool car the next bot drives: every car once in random order, then the pool in
// order from its first car, round and round.
class BotCarChooser {
public:
    // The pool must outlive the chooser.
    explicit BotCarChooser(const std::vector<BotCarConfig>& pool);

    // Null for an empty pool (a data error reported at load).
    const BotCarConfig* Next(core::utilities::RandomSource& random);

private:
    const std::vector<BotCarConfig>& pool_;
    std::vector<std::size_t> unused_;
    std::size_t nextCarId_ = 0;
};

}  // namespace gameplay::bots
