#pragma once

#include <string>

#include "services/kalden/AdType.h"

namespace kalden {

// One paid impression. The amount is US dollars; a non-finite report counts as 0.
struct AdRevenueData {
    AdRevenueData() = default;
    AdRevenueData(double amount, std::string currency);

    double AdRevenue = 0.0;
    std::string Currency;
    kalden::AdType AdType = kalden::AdType::Interstitial;
    std::string AdNetwork;
    std::string AdUnitId;
    std::string AdUnitName;
    std::string AdPlacementId;
    std::string Placement;
    std::string Precision;
    std::string RevenuePrecision;
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string AdUnitIdentifier;
    std::string AdFormat;
    std::string Payload;

    // "{amount} {currency} revenue from {placement}".
    std::string ToString() const;
};

double GetFiniteDoubleOrDefault(double value, double fallback);

}  // namespace kalden
