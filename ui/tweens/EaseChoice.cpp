/*
 * Maps t to a value by walking the keys in order, so they must be sorted by ascending x; outside
 * their range the end values hold.
 */
#include "ui/tweens/EaseChoice.h"

namespace ui::tweens {

float CustomCurve::Evaluate(float t) const {
    if (keys.empty()) return t;
    // The negated test also sends a NaN t to the first key's value.
    if (!(t > keys.front().x)) return keys.front().y;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].x) {
            const float span = keys[i].x - keys[i - 1].x;
            const float f = span > 0.0f ? (t - keys[i - 1].x) / span : 1.0f;
            return keys[i - 1].y + (keys[i].y - keys[i - 1].y) * f;
        }
    }
    return keys.back().y;
}

}  // namespace ui::tweens
