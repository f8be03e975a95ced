/*
 * Defines the analytics provider flags, which combine into integer masks, with the mask tests and
 * the fan-out order.
 */
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

namespace kalden {

enum class AnalyticsProviderType : std::int32_t { None = 0, AppMetrica = 1, Facebook = 2, Firebase = 4, Tenjin = 8 };

enum class ImpressionsMethod : std::int32_t { None = 0, Subscribe = 1, Json = 2 };

namespace AnalyticsProviderTypes {
inline constexpr std::int32_t All = std::numeric_limits<std::int32_t>::max();
// AllExcept(4) keeps every bit of All but Firebase's.
constexpr std::int32_t AllExcept(std::int32_t types) { return All & ~types; }
constexpr std::int32_t Bits(AnalyticsProviderType type) { return static_cast<std::int32_t>(type); }
// True when value has no bit outside mask: Within(5, 7) holds, Within(5, 4) fails on the leftover
// 1, and 0 is within any mask.
constexpr bool Within(std::int32_t value, std::int32_t mask) { return (value & ~mask) == 0; }
// The fan-out's order.
inline constexpr std::array<AnalyticsProviderType, 4> Order{
    AnalyticsProviderType::AppMetrica, AnalyticsProviderType::Facebook, AnalyticsProviderType::Firebase,
    AnalyticsProviderType::Tenjin};
}  // namespace AnalyticsProviderTypes

std::string_view AnalyticsProviderTypeName(AnalyticsProviderType type);

}  // namespace kalden
