#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

namespace kalden {

// Ad kinds as bit flags; masks of them are plain 32-bit integers.
enum class AdType : std::int32_t { Interstitial = 2, Rewarded = 4, Banner = 8, AppOpen = 16 };

namespace AdTypes {
// Every bit but the sign bit.
inline constexpr std::int32_t All = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t AllExcept(std::int32_t types) { return All & ~types; }
constexpr std::int32_t Bits(AdType type) { return static_cast<std::int32_t>(type); }
// All bits of `value` are in `mask`.
constexpr bool Within(std::int32_t value, std::int32_t mask) { return (value & ~mask) == 0; }
// Declaration order, which the callback registries visit.
inline constexpr std::array<AdType, 4> Members{AdType::Interstitial, AdType::Rewarded, AdType::Banner,
                                               AdType::AppOpen};
}  // namespace AdTypes

// The member's name ("Interstitial"); "Unknown" for no single member.
std::string_view AdTypeName(AdType type);

}  // namespace kalden
