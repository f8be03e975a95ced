#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"

namespace ui::views {

// Colours a group of images together (a header drawn from several parts).
class CompositeImage final : public engine::ui::Widget {
public:
    void AddImage(engine::ui::Image* image) { images_.emplace_back(image); }
    // The first live image's colour; white without one.
    engine::Color Color() const;
    void SetColor(const engine::Color& color);

private:
    std::vector<engine::ui::WidgetRef<engine::ui::Image>> images_;
};

// The same fan-out over any graphics (images and labels).
class CompositeGraphic final : public engine::ui::Widget {
public:
    void AddGraphic(engine::ui::Graphic* graphic) { graphics_.emplace_back(graphic); }
    engine::Color Color() const;
    void SetColor(const engine::Color& color);

private:
    std::vector<engine::ui::WidgetRef<engine::ui::Graphic>> graphics_;
};

}  // namespace ui::views
