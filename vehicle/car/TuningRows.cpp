/*
 * Converts rest-length and colour tuning states to short text payloads and back. A state equal to
 * the row's default, or of the wrong type, serializes to an empty string, and a payload that can't
 * be used deserializes to the default, so stored text can't bring in a rest length or colour the
 * row would refuse to parse. Both directions share the row's default as the fallback.
 */
#include "vehicle/car/TuningRows.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "vehicle/util/InvariantNumber.h"
#include "vehicle/util/MathfUtility.h"

namespace vehicle {
namespace {

bool TryParseFloat(std::string_view text, float& value) { return util::TryParseInvariant(text, value); }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Ties go to the even byte, as the rest-length rounding does (0.3 × 255 = 76.5 → 76).
// A channel that is not a number writes as 0 rather than indexing outside the digits.
int ChannelByte(float channel) {
    if (std::isnan(channel)) return 0;
    return static_cast<int>(std::nearbyint(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// The bounds are ordered first because std::clamp is undefined when its low end exceeds its high
// end.
RestLengthModificationConfig::RestLengthModificationConfig(float min, float max, float defaultLength)
    : min_(min), max_(max), default_(std::clamp(defaultLength, std::min(min, max), std::max(min, max))) {}

std::string RestLengthModificationConfig::Serialize(const IModificationState* state) const {
    const auto* typed = dynamic_cast<const ModificationState<float>*>(state);
    if (!typed) return {};
    const float v = typed->Value;
    // The tolerance scales with the values: around 1.0 m a difference below 0.000001 counts as the
    // default.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(v), std::fabs(default_)),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    if (std::fabs(v - default_) < tolerance) return {};
    char buffer[32];
    // std::to_chars ignores the locale, so the decimal separator is a point on every machine.
    // 0.81234 is written as 0.812.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, util::MathfUtility::Round(v, 3));
    return std::string(buffer, result.ptr);
}

std::shared_ptr<IModificationState> RestLengthModificationConfig::Deserialize(std::string_view payload) const {
    float value = 0.0f;
    // A value out of range falls back to the default and isn't clamped: with bounds 0.5 to 2.0, a
    // payload of 2.5 yields the default, not 2.0.
    if (!TryParseFloat(payload, value) || value < min_ || value > max_)
        return std::make_shared<ModificationState<float>>(default_);
    return std::make_shared<ModificationState<float>>(value);
}

std::string ColorModificationConfig::Serialize(const IModificationState* state) const {
    const auto* typed = dynamic_cast<const ModificationState<engine::Color>*>(state);
    if (!typed) return {};
    const engine::Color& c = typed->Value;
    const float dr = c.r - default_.r, dg = c.g - default_.g, db = c.b - default_.b, da = c.a - default_.a;
    // This is a squared distance, so the limit is 0.00001 across the four channels together.
    if (dr * dr + dg * dg + db * db + da * da < 1e-10f) return {};
    return ToHex(c);
}

std::shared_ptr<IModificationState> ColorModificationConfig::Deserialize(std::string_view payload) const {
    engine::Color color;
    // Appended, not concatenated: GCC 12 at -O3 warns falsely on "#" + string.
    std::string html;
    html.reserve(payload.size() + 1);
    html.push_back('#');
    html.append(payload);
    // An empty payload becomes a lone "#", which fails to parse and gives back the default,
    // matching what Serialize writes for it.
    if (!TryParseHtmlColor(html, color)) color = default_;
    return std::make_shared<ModificationState<engine::Color>>(color);
}

std::string ColorModificationConfig::ToHex(const engine::Color& color) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(8);
    for (float channel : {color.r, color.g, color.b, color.a}) {
        const int byte = ChannelByte(channel);
        // The high digit comes first: byte 76 is 4 × 16 + 12 and writes as 4C.
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

bool ColorModificationConfig::TryParseHtmlColor(std::string_view text, engine::Color& color) {
    if (text.size() < 2 || text.front() != '#') return false;
    text.remove_prefix(1);
    const std::size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    for (char c : text) {
        if (HexDigit(c) < 0) return false;
    }
    const bool shortForm = n <= 4;
    const std::size_t channels = shortForm ? n : n / 2;
    // Channels the text leaves out stay at 1, so three or six digits give an opaque colour.
    float values[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < channels; ++i) {
        // Times 17 repeats a short digit: 8 becomes 136, the same as 88, and F becomes 255.
        const int byte = shortForm ? HexDigit(text[i]) * 17 : HexDigit(text[2 * i]) * 16 + HexDigit(text[2 * i + 1]);
        values[i] = static_cast<float>(byte) / 255.0f;
    }
    color = {values[0], values[1], values[2], values[3]};
    return true;
}

}  // namespace vehicle
