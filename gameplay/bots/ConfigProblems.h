/*
 * Turns failed range checks into readable sentences appended to the caller's list. A check that
 * passes adds nothing and none of them stops the run, so one validation can report several
 * problems at once. Reading a range from JSON reports to the same list when the member has the
 * wrong kind.
 */
#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <spdlog/fmt/fmt.h>

#include "core/utilities/MinMaxFloat.h"
#include "engine/json/JsonRead.h"

namespace gameplay::bots {

// Collects Validate() findings, each naming the field and its allowed range.
class ConfigProblems {
public:
    // How low a range's Min may go.
    enum class MinBound { Any, NonNegative, Positive };

    // Only a reference is kept, so the list must outlive this object.
    explicit ConfigProblems(std::vector<std::string>& out) : out_(out) {}

    template <typename... Args>
    void Add(fmt::format_string<Args...> format, Args&&... args) {
        out_.push_back(fmt::format(format, std::forward<Args>(args)...));
    }
    void CheckNonNegative(std::string_view field, float value) {
        // The finite test is needed beside the comparison: infinity is also 0 or more.
        if (!(std::isfinite(value) && value >= 0.0f)) Add("{} = {}: must be a finite number of 0 or more", field, value);
    }
    void CheckRange(std::string_view field, float value, float min, float max) {
        // Both ends are allowed: 180 passes in [0, 180].
        if (!(std::isfinite(value) && value >= min && value <= max)) Add("{} = {}: must be in [{}, {}]", field, value, min, max);
    }
    void CheckFinite(std::string_view field, float value) {
        if (!std::isfinite(value)) Add("{} = {}: must be a finite number", field, value);
    }
    void CheckMinMax(std::string_view field, const core::utilities::MinMaxFloat& range, MinBound bound) {
        const bool finite = std::isfinite(range.Min) && std::isfinite(range.Max);
        // Finiteness comes first because comparisons with NaN are false and would let it through.
        // Equal ends pass. [0, 5] passes NonNegative but fails Positive; [-1, 5] passes only Any.
        if (!finite || range.Min > range.Max || (bound != MinBound::Any && range.Min < 0.0f) ||
            (bound == MinBound::Positive && !(range.Min > 0.0f))) {
            Add("{} = [{}, {}]: must be finite with {}Min <= Max", field, range.Min, range.Max, Lowest(bound));
        }
    }

    // The member `key` of `object` as a range: a number is both ends, {"Min", "Max"} each
    // end; missing is [0, 0], anything else a finding on `field` and [0, 0].
    core::utilities::MinMaxFloat ReadMinMax(const engine::json::Json& object, std::string_view key, std::string_view field) {
        const engine::json::Json* value = engine::json::FindMember(object, key);
        if (!value) return {};
        if (value->is_number()) return core::utilities::MinMaxFloat(value->get<float>());
        if (value->is_object()) return {engine::json::ReadFloat(*value, "Min"), engine::json::ReadFloat(*value, "Max")};
        // Doubled braces are fmt's escape for literal ones; single ones would be taken for a
        // placeholder.
        Add("{}: must be a number or {{\"Min\", \"Max\"}}", field);
        return {};
    }

private:
    // The text put before "Min <= Max" in the finding, so Positive reads "0 < Min <= Max" and Any
    // adds nothing.
    static const char* Lowest(MinBound bound) {
        switch (bound) {
            case MinBound::NonNegative: return "0 <= ";
            case MinBound::Positive: return "0 < ";
            case MinBound::Any: break;
        }
        return "";
    }

    std::vector<std::string>& out_;
};

}  // namespace gameplay::bots
