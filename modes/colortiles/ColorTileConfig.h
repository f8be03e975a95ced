#pragma once

#include <string>

#include "core/localization/LocalizedString.h"
#include "engine/math/Color.h"

namespace modes::colortiles {

// What a tile of one colour shows: a primitive mesh in that colour.
struct ColorTileMesh {
    std::string Mesh = "Box";
    engine::Color Color{1.0f, 1.0f, 1.0f, 1.0f};
};

// One colour a tile can show: its name in each display language, the tile's look and the
// background of the HUD's colour panel when it is the safe colour.
struct ColorTileConfig {
    core::localization::LocalizedString ColorName;
    ColorTileMesh TileMesh;
    engine::Color TextColor{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace modes::colortiles
