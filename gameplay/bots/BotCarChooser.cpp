/*
 * Deals cars by keeping the indices not yet handed out and erasing one per random draw; once that
 * list is empty, a wrapping counter takes over.
 */
#include "gameplay/bots/BotCarChooser.h"

namespace gameplay::bots {

BotCarChooser::BotCarChooser(const std::vector<BotCarConfig>& pool) : pool_(pool) {
    unused_.reserve(pool.size());
    for (std::size_t i = 0; i < pool.size(); ++i) unused_.push_back(i);
}

const BotCarConfig* BotCarChooser::Next(core::utilities::RandomSource& random) {
    if (pool_.empty()) return nullptr;
    if (!unused_.empty()) {
        const auto index = static_cast<std::size_t>(random.Range(0, static_cast<int>(unused_.size()) - 1));
        const std::size_t car = unused_[index];
        unused_.erase(unused_.begin() + static_cast<std::ptrdiff_t>(index));
        return &pool_[car];
    }
    // With three cars, calls four to seven return cars 0, 1, 2 and 0.
    const BotCarConfig* car = &pool_[nextCarId_];
    nextCarId_ = (nextCarId_ + 1) % pool_.size();
    return car;
}

}  // namespace gameplay::bots
