/*
 * Lets a group of widgets act as one colour: a write reaches every live member, a read takes the
 * first live one.
 */
#include "ui/views/CompositeImage.h"

namespace ui::views {

namespace {

// A template, because the two composites hold references to different widget types.
template <typename Refs>
engine::Color FirstColor(const Refs& refs) {
    for (const auto& ref : refs) {
        // Dead references are skipped but stay in the list, so the colour may come from a later
        // member.
        if (auto* graphic = ref.Get()) return graphic->GetColor();
    }
    return engine::Color::White();
}

template <typename Refs>
void ColorAll(const Refs& refs, const engine::Color& color) {
    for (const auto& ref : refs) {
        if (auto* graphic = ref.Get()) graphic->SetColor(color);
    }
}

}  // namespace

engine::Color CompositeImage::Color() const { return FirstColor(images_); }
void CompositeImage::SetColor(const engine::Color& color) { ColorAll(images_, color); }
engine::Color CompositeGraphic::Color() const { return FirstColor(graphics_); }
void CompositeGraphic::SetColor(const engine::Color& color) { ColorAll(graphics_, color); }

}  // namespace ui::views
