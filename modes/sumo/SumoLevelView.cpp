/*
 * Holds the arena's possible zone places and the points barred from the first round. ReadFields
 * fills both lists leniently, replacing malformed vectors by defaults and skipping unusable
 * indices, and Validate afterwards reports an empty point list or an index out of range. Since the
 * exceptions refer to points by position, the order of the points matters.
 */
#include "modes/sumo/SumoLevelView.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace modes::sumo {
namespace {

// All or nothing: [1, "a", 3] or a list of two gives a default vector, not a partly filled one.
engine::Vec3 ReadVector(const nlohmann::json& value) {
    if (!value.is_array() || value.size() != 3) return {};
    for (const auto& entry : value) {
        if (!entry.is_number()) return {};
    }
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

}  // namespace

bool SumoLevelView::IsFirstRoundException(std::size_t point) const {
    return std::find(FirstRoundExceptions.begin(), FirstRoundExceptions.end(), point) != FirstRoundExceptions.end();
}

std::vector<std::string> SumoLevelView::Validate() const {
    std::vector<std::string> out;
    if (SafeZonePoints.empty()) out.push_back("SumoLevelView.SafeZonePoints: must hold at least 1 point");
    for (std::size_t i = 0; i < FirstRoundExceptions.size(); ++i) {
        // Valid indices end at size - 1: with three points, 2 passes and 3 is reported.
        if (FirstRoundExceptions[i] >= SafeZonePoints.size()) {
            out.push_back("SumoLevelView.FirstRoundExceptions[" + std::to_string(i) + "] = " +
                          std::to_string(FirstRoundExceptions[i]) + ": must index SafeZonePoints");
        }
    }
    return out;
}

void SumoLevelView::ReadFields(const nlohmann::json& fields) {
    // Cleared first, so a second read replaces the lists instead of adding to them.
    SafeZonePoints.clear();
    FirstRoundExceptions.clear();
    if (const auto points = fields.find("SafeZonePoints"); points != fields.end() && points->is_array()) {
        for (const auto& point : *points) {
            SafeZonePoint entry;
            if (point.is_object()) {
                if (const auto p = point.find("position"); p != point.end()) entry.Position = ReadVector(*p);
                if (const auto r = point.find("rotation"); r != point.end()) entry.Rotation = engine::Quat::Euler(ReadVector(*r));
            }
            // Added even when the entry is malformed; dropping it would shift later points and
            // make FirstRoundExceptions name the wrong ones.
            SafeZonePoints.push_back(entry);
        }
    }
    if (const auto exceptions = fields.find("FirstRoundExceptions"); exceptions != fields.end() && exceptions->is_array()) {
        for (const auto& index : *exceptions) {
            // Negative, fractional and non-numeric entries are skipped without a report; an index
            // that is too large is kept for Validate to find.
            if (index.is_number_unsigned()) FirstRoundExceptions.push_back(index.get<std::size_t>());
        }
    }
}

}  // namespace modes::sumo
