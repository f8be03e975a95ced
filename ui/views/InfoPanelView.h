#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Color.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/views/BaseUiView.h"

namespace ui::views {

// An information tag: a short text (a remaining time, a colour name) on a background.
class InfoPanelView final : public BaseUiView {
public:
    void Bind(engine::ui::Text* text, engine::ui::Image* background, engine::Color baseBackgroundColor);

    // "hh:mm:ss", whole days dropped.
    void SetTimeSpanLongHours(std::int64_t seconds);
    // "dd:hh:mm:ss", days at least two digits.
    void SetTimeSpanLong(std::int64_t seconds);
    // The seconds taken up to the next whole number.
    void SetRemainingTimeInt(float seconds);
    // "0.00", whatever the device language.
    void SetRemainingTimeFloat(float seconds);
    void SetColor(const std::string& colorName, const engine::Color& color);
    void Hide();

    static std::string FormatHours(std::int64_t seconds);
    static std::string FormatDays(std::int64_t seconds);
    static std::string FormatCeilSeconds(float seconds);
    static std::string FormatSecondsFixed2(float seconds);

private:
    void ShowText(std::string text);

    engine::ui::WidgetRef<engine::ui::Text> text_;
    engine::ui::WidgetRef<engine::ui::Image> background_;
    engine::Color baseBackgroundColor_{0.8f, 0.8f, 0.8f, 1.0f};
};

}  // namespace ui::views
