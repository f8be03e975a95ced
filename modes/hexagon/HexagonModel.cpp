/*
 * Replaces near-white player colours with drawn ones, so that a coloured tile can be told from an
 * untouched one.
 */
#include "modes/hexagon/HexagonModel.h"

namespace modes::hexagon {

bool HexagonModel::IsWhite(const engine::Color& color) {
    return color.r >= WHITE_COLOR_THRESHOLD && color.g >= WHITE_COLOR_THRESHOLD && color.b >= WHITE_COLOR_THRESHOLD;
}

engine::Color HexagonModel::RandomizeColor(const engine::Color& color) {
    if (!IsWhite(color)) return color;
    engine::Color drawn = random_->ColorHSV();
    if (IsWhite(drawn)) {
        // A draw of 0.95 in each channel becomes 0.70, below the threshold.
        drawn.r -= 0.25f;
        drawn.g -= 0.25f;
        drawn.b -= 0.25f;
    }
    return drawn;
}

}  // namespace modes::hexagon
