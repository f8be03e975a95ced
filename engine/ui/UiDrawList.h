#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class Text;

// One thing to draw, in screen pixels (origin lower-left, y up), in draw order.
struct UiDrawCommand {
    enum class Kind { Quad, Text };
    Kind kind = Kind::Quad;
    // A convex quad, counter-clockwise; for a rectangle lower-left, lower-right,
    // upper-right, upper-left. A triangle repeats its last corner.
    std::array<Vec2, 4> corners{};
    // Texture coordinates of each corner (v up).
    std::array<Vec2, 4> uvs{Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}};
    Color color = Color::White();
    // Overlay image id; 0 is plain white.
    std::uint32_t imageId = 0;
    // Text commands: the widget (valid until the tree changes) and its box.
    const Text* text = nullptr;
    Rect box;
    // Font size in pixels, after best fit.
    float fontPixels = 0.0f;
    bool clipped = false;
    Rect clip;
};

// Filled by Canvas::BuildDrawList; reused across frames so drawing allocates nothing once
// its capacity has grown.
struct UiDrawList {
    std::vector<UiDrawCommand> commands;
    void Clear() { commands.clear(); }
};

// Handed to graphics while the canvas walks its tree.
struct DrawContext {
    UiDrawList& out;
    float alpha = 1.0f;
    bool clipped = false;
    Rect clip;
    float scaleFactor = 1.0f;
};

}  // namespace engine::ui
