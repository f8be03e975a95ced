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
    // Quad corners lower-left, lower-right, upper-right, upper-left.
    std::array<Vec2, 4> corners{};
    // Texture coordinates of the lower-left and upper-right corners (v up).
    Vec2 uvMin{0.0f, 0.0f};
    Vec2 uvMax{1.0f, 1.0f};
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
