#pragma once

#include <memory>

#include "gameplay/bots/Bot.h"
#include "modes/colortiles/ColorTilesBotBrain.h"

namespace modes::colortiles {

// A Colour tiles bot: a plain bot on straight-line steering driven by its brain.
class ColorTilesBot final : public gameplay::bots::Bot {
public:
    ColorTilesBot(gameplay::bots::BotModel model, std::shared_ptr<ColorTilesModel> tiles);

    void Dispose() override;
    const ColorTilesBotBrain& Brain() const { return *brain_; }

private:
    std::shared_ptr<ColorTilesModel> tiles_;
    std::unique_ptr<ColorTilesBotBrain> brain_;
};

}  // namespace modes::colortiles
