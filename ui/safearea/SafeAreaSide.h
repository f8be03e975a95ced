#pragma once

namespace ui::safearea {

enum class SafeAreaEdgeMode { None = 0, Fit = 1, Stretch = 2 };

// Flags; a side argument must be exactly one of the four.
enum class SafeAreaSideType { Top = 1, Bottom = 2, Left = 4, Right = 8, All = 15 };

inline constexpr SafeAreaSideType operator|(SafeAreaSideType a, SafeAreaSideType b) {
    return static_cast<SafeAreaSideType>(static_cast<int>(a) | static_cast<int>(b));
}
inline constexpr bool HasSide(SafeAreaSideType sides, SafeAreaSideType side) {
    return (static_cast<int>(sides) & static_cast<int>(side)) != 0;
}

// One edge's setting: off by default; Fit puts the edge on the safe area's edge, Stretch
// on the screen's, each plus Offset screen pixels.
struct SafeAreaSide {
    bool Enabled = false;
    SafeAreaEdgeMode EdgeMode = SafeAreaEdgeMode::Fit;
    float Offset = 0.0f;

    bool operator==(const SafeAreaSide&) const = default;
};

}  // namespace ui::safearea
