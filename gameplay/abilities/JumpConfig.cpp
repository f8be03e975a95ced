/*
 * Loads and checks the settings for a car's jump. FromJson overlays the members present in the
 * JSON on the defaults, then runs Validate on the result, so type and range problems land in the
 * same list. The config is returned even when problems were found, so the caller has to look at
 * the list.
 */
#include "gameplay/abilities/JumpConfig.h"

#include <cmath>

#include <spdlog/fmt/fmt.h>

#include "gameplay/abilities/LayerNames.h"

namespace gameplay::abilities {

std::vector<std::string> JumpConfig::Validate(const std::string& field) const {
    std::vector<std::string> out;
    if (MaxJumpsCount < 1) out.push_back(fmt::format("{}.MaxJumpsCount = {}: must be 1 or more", field, MaxJumpsCount));
    if (!(std::isfinite(Cooldown) && Cooldown >= 0.0f))
        out.push_back(fmt::format("{}.Cooldown = {}: must be a finite number of 0 or more", field, Cooldown));
    if (!(std::isfinite(Force) && Force >= 0.0f))
        out.push_back(fmt::format("{}.Force = {}: must be a finite number of 0 or more", field, Force));
    return out;
}

JumpConfig JumpConfig::FromJson(const engine::json::Json& json, const std::string& field,
                                std::vector<std::string>& problems) {
    JumpConfig config;
    if (!RequireObject(json, field, problems)) return config;
    // One reader serves bool, int and float: the type comes from the target field, and decltype
    // gives a reference that must be stripped before get can use it.
    const auto read = [&](const char* key, auto& value, auto isType) {
        const engine::json::Json* member = engine::json::FindMember(json, key);
        if (member == nullptr) return;
        if (!isType(*member)) {
            problems.push_back(fmt::format("{}.{}: has the wrong type", field, key));
            return;
        }
        value = member->get<std::remove_reference_t<decltype(value)>>();
    };
    read("EnableJump", config.EnableJump, [](const engine::json::Json& j) { return j.is_boolean(); });
    // Only whole numbers pass here, so 2.0 is a wrong type, while Cooldown and Force below accept
    // both 1 and 1.0.
    read("MaxJumpsCount", config.MaxJumpsCount, [](const engine::json::Json& j) { return j.is_number_integer(); });
    read("Cooldown", config.Cooldown, [](const engine::json::Json& j) { return j.is_number(); });
    read("Force", config.Force, [](const engine::json::Json& j) { return j.is_number(); });
    // A member of the wrong type kept its default, which is in range, so it is not reported a
    // second time here.
    for (std::string& problem : config.Validate(field)) problems.push_back(std::move(problem));
    return config;
}

}  // namespace gameplay::abilities
