/*
 * Reads a nitro tank's settings from JSON and checks them, gathering problems as text instead of
 * throwing. Load reads the file and hands it to FromJson, which fills the fields and then runs
 * Validate. All three report into a list, and Load turns any new entry into "no nitro".
 */
#include "gameplay/abilities/NitroConfig.h"

#include <cmath>

#include <spdlog/fmt/fmt.h>

#include "gameplay/abilities/LayerNames.h"

namespace gameplay::abilities {

namespace {

// The test is written as a negated "good" condition so that NaN and infinity fail along with 0 and
// negative values.
void CheckPositive(std::vector<std::string>& out, const std::string& field, const char* name, float value) {
    if (!(std::isfinite(value) && value > 0.0f))
        out.push_back(fmt::format("{}.{} = {}: must be a finite number above 0", field, name, value));
}

// Differs from CheckPositive in accepting 0.
void CheckNonNegative(std::vector<std::string>& out, const std::string& field, const char* name, float value) {
    if (!(std::isfinite(value) && value >= 0.0f))
        out.push_back(fmt::format("{}.{} = {}: must be a finite number of 0 or more", field, name, value));
}

}  // namespace

// Checks the fields one by one, then how two of them relate: the defaults 8 and 20 pass, while 25
// against 20 is reported. That last check skips non-finite values, which the single checks have
// already reported.
std::vector<std::string> NitroConfig::Validate(const std::string& field) const {
    std::vector<std::string> out;
    CheckPositive(out, field, "Capacity", Capacity);
    CheckNonNegative(out, field, "InitialRegenerationTime", InitialRegenerationTime);
    CheckPositive(out, field, "PartialRegenerationTime", PartialRegenerationTime);
    CheckPositive(out, field, "FullRegenerationTime", FullRegenerationTime);
    CheckPositive(out, field, "FullUsageTime", FullUsageTime);
    CheckNonNegative(out, field, "Acceleration", Acceleration);
    // More missing seconds than a whole refill would start the tank below empty.
    if (std::isfinite(InitialRegenerationTime) && std::isfinite(PartialRegenerationTime) &&
        InitialRegenerationTime > PartialRegenerationTime)
        out.push_back(fmt::format("{}.InitialRegenerationTime = {}: must be at most PartialRegenerationTime ({})", field,
                                  InitialRegenerationTime, PartialRegenerationTime));
    return out;
}

NitroConfig NitroConfig::FromJson(const engine::json::Json& json, const std::string& field,
                                  std::vector<std::string>& problems) {
    NitroConfig config;
    // Anything but an object ends here with the defaults, and Validate isn't run.
    if (!RequireObject(json, field, problems)) return config;
    ReadFlag(json, "InstantUsage", config.InstantUsage, field, problems);
    ReadFlag(json, "EnableEmptyLock", config.EnableEmptyLock, field, problems);
    ReadNumber(json, "Capacity", config.Capacity, field, problems);
    ReadNumber(json, "InitialRegenerationTime", config.InitialRegenerationTime, field, problems);
    ReadNumber(json, "PartialRegenerationTime", config.PartialRegenerationTime, field, problems);
    ReadNumber(json, "FullRegenerationTime", config.FullRegenerationTime, field, problems);
    ReadNumber(json, "FullUsageTime", config.FullUsageTime, field, problems);
    ReadNumber(json, "Acceleration", config.Acceleration, field, problems);
    // Runs on the values after reading, so defaults left in place are checked too.
    for (std::string& problem : config.Validate(field)) problems.push_back(std::move(problem));
    return config;
}

std::optional<NitroConfig> NitroConfig::Load(const std::filesystem::path& configDirectory, const std::string& id,
                                             std::vector<std::string>& problems) {
    // No id means the car has no nitro, which isn't a problem to report.
    if (id.empty()) return std::nullopt;
    const engine::json::ParseResult file = engine::json::ReadFile(configDirectory / "nitro" / (id + ".json"));
    if (!file.Ok()) {
        problems.push_back(file.error);
        return std::nullopt;
    }
    // The caller's list may already hold entries from elsewhere; comparing sizes makes only this
    // file's problems count.
    const std::size_t before = problems.size();
    NitroConfig config = FromJson(file.value, id, problems);
    // A tank with broken numbers would divide by zero: the car goes without nitro.
    if (problems.size() != before) return std::nullopt;
    return config;
}

}  // namespace gameplay::abilities
