/*
 * Builds the revenue record and its log text; a NaN or infinite amount passed to the constructor
 * is stored as 0, while finite values, negative ones included, pass unchanged.
 */
#include "services/kalden/AdRevenueData.h"

#include <cmath>

#include <spdlog/fmt/fmt.h>

namespace kalden {

double GetFiniteDoubleOrDefault(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

AdRevenueData::AdRevenueData(double amount, std::string currency)
    : AdRevenue(GetFiniteDoubleOrDefault(amount, 0.0)), Currency(std::move(currency)) {}

std::string AdRevenueData::ToString() const { return fmt::format("{} {} revenue from {}", AdRevenue, Currency, Placement); }

}  // namespace kalden
