#pragma once

#include <memory>

#include "gameplay/bots/BaseBotFactory.h"
#include "modes/colortiles/ColorTilesModel.h"

namespace modes::colortiles {

// Colour tiles bots drive in straight lines from tile to tile; a bot built on any other
// steering is refused (logged, none made).
class ColorTilesBotFactory final : public gameplay::bots::BotFactory {
public:
    ColorTilesBotFactory(std::shared_ptr<gameplay::bots::BaseBotFactory> base, std::shared_ptr<ColorTilesModel> tiles)
        : BotFactory(std::move(base)), tiles_(std::move(tiles)) {}

    std::shared_ptr<gameplay::bots::Bot> Create(const gameplay::bots::BotCarConfig* car = nullptr) override;

private:
    std::shared_ptr<ColorTilesModel> tiles_;
};

}  // namespace modes::colortiles
