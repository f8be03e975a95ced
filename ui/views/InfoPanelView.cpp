/*
 * Turns times and colour names into a short text on a background. The static formatters only build
 * strings; the setters hand the result to ShowText, which also shows the background. Label and
 * background are checked separately, so the panel works with either one missing.
 */
#include "ui/views/InfoPanelView.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace ui::views {

namespace {

// Negative spans show as zero: a countdown that ran past its end reads 00:00:00.
std::int64_t NonNegative(std::int64_t seconds) { return seconds < 0 ? 0 : seconds; }

// Non-finite or beyond 64 bits reads as 0.
bool FiniteInRange(double value) {
    // The limit lies just under 2^63, about 9.223e18, so the later cast to a 64-bit integer cannot
    // overflow. The comparison is strict and covers both signs.
    return std::isfinite(value) && std::fabs(value) < 9.2e18;
}

}  // namespace

void InfoPanelView::Bind(engine::ui::Text* text, engine::ui::Image* background, engine::Color baseBackgroundColor) {
    text_.Set(text);
    background_.Set(background);
    baseBackgroundColor_ = baseBackgroundColor;
}

std::string InfoPanelView::FormatHours(std::int64_t seconds) {
    const std::int64_t s = NonNegative(seconds);
    char buffer[32];
    // For 90061 seconds, 25 hours wrap to 1, and the rest gives 1 minute and 1 second: "01:01:01".
    // A full day reads "00:00:00".
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", static_cast<long long>((s / 3600) % 24),
                  static_cast<long long>((s / 60) % 60), static_cast<long long>(s % 60));
    return buffer;
}

std::string InfoPanelView::FormatDays(std::int64_t seconds) {
    const std::int64_t s = NonNegative(seconds);
    char buffer[48];
    // Days are not wrapped: 90061 seconds give "01:01:01:01", and 100 days print three digits.
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld:%02lld", static_cast<long long>(s / 86400),
                  static_cast<long long>((s / 3600) % 24), static_cast<long long>((s / 60) % 60),
                  static_cast<long long>(s % 60));
    return buffer;
}

std::string InfoPanelView::FormatCeilSeconds(float seconds) {
    // Rounding up keeps a countdown at "1" until it reaches zero: 4.2 gives "5" and 0.01 gives
    // "1". Negative input is not clamped here, so -1.5 gives "-1".
    const double up = std::ceil(static_cast<double>(seconds));
    if (!FiniteInRange(up)) return "0";
    return std::to_string(static_cast<std::int64_t>(up));
}

std::string InfoPanelView::FormatSecondsFixed2(float seconds) {
    if (!std::isfinite(seconds)) return "0.00";
    // The largest float has 39 digits before the point; with sign, point, two decimals and the
    // terminator that makes 44 characters, so 64 are enough.
    char buffer[64];
    // %.2f with the C locale: a point whatever the device language.
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(seconds));
    return buffer;
}

void InfoPanelView::SetTimeSpanLongHours(std::int64_t seconds) { ShowText(FormatHours(seconds)); }
void InfoPanelView::SetTimeSpanLong(std::int64_t seconds) { ShowText(FormatDays(seconds)); }
void InfoPanelView::SetRemainingTimeInt(float seconds) { ShowText(FormatCeilSeconds(seconds)); }
void InfoPanelView::SetRemainingTimeFloat(float seconds) { ShowText(FormatSecondsFixed2(seconds)); }

void InfoPanelView::ShowText(std::string text) {
    if (auto* label = text_.Get()) label->SetText(std::move(text));
    if (auto* background = background_.Get()) {
        // The base colour is restored each time because SetColor may have left another one.
        background->SetColor(baseBackgroundColor_);
        background->Owner().SetActive(true);
    }
}

// Writes its own colour instead of going through ShowText, which would put the base colour back.
void InfoPanelView::SetColor(const std::string& colorName, const engine::Color& color) {
    if (auto* label = text_.Get()) label->SetText(colorName);
    if (auto* background = background_.Get()) {
        background->SetColor(color);
        background->Owner().SetActive(true);
    }
}

void InfoPanelView::Hide() {
    if (auto* label = text_.Get()) label->SetText({});
    // Only the background's element is switched off; the label is emptied instead, and the next
    // text or colour shows the background again.
    if (auto* background = background_.Get()) background->Owner().SetActive(false);
}

}  // namespace ui::views
