#pragma once

#include <cstdint>
#include <unordered_map>

#include "core/utilities/RandomSource.h"
#include "engine/events/Event.h"
#include "engine/math/Color.h"

namespace modes::hexagon {

// The match's round and the tile colour of each car (by its car object's serial).
class HexagonModel {
public:
    // All of red, green and blue at or above it reads as white, like an untouched tile.
    static constexpr float WHITE_COLOR_THRESHOLD = 0.95f;

    explicit HexagonModel(core::utilities::RandomSource& random) : random_(&random) {}

    engine::Event<int> CurrentRoundChanged;

    int CurrentRound() const { return currentRound_; }
    void SetCurrentRound(int round) {
        currentRound_ = round;
        CurrentRoundChanged(round);
    }

    const std::unordered_map<std::uint64_t, engine::Color>& PlayerColors() const { return colors_; }
    // Stores RandomizeColor(color) under the object, replacing an earlier entry.
    void AddPlayerColor(std::uint64_t object, const engine::Color& color) { colors_[object] = RandomizeColor(color); }
    // A white colour becomes a random one from the match's seeded source; a second white
    // draw is darkened by 0.25.
    engine::Color RandomizeColor(const engine::Color& color);
    static bool IsWhite(const engine::Color& color);

private:
    core::utilities::RandomSource* random_;
    std::unordered_map<std::uint64_t, engine::Color> colors_;
    int currentRound_ = -1;
};

}  // namespace modes::hexagon
