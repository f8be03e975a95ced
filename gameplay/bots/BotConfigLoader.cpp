/*
 * Turns bot JSON into config structs, starting each from its in-code defaults and overwriting what
 * the data supplies. Problems are appended to the caller's list and reading carries on, so one
 * pass can report many faults and a usable struct still comes back. LoadBotCarConfigList drives
 * the pool path: it reads the file, then each car with its flip settings, then the names, and
 * validates the assembled list last. Mode driving settings come in separately through
 * ReadBotLogicConfig, which validates its own result.
 */
#include "gameplay/bots/BotConfigLoader.h"

namespace gameplay::bots {
namespace {

using engine::json::FindMember;
using engine::json::Json;
using engine::json::ReadBool;
using engine::json::ReadFloat;
using engine::json::ReadString;

// Takes the source by value so a temporary such as the result of Validate() is moved in, string by
// string, without copying text. Entries already in the target stay.
void Append(std::vector<std::string>& to, std::vector<std::string> from) {
    for (std::string& entry : from) to.push_back(std::move(entry));
}

// An absent key is normal and gives the fallback silently; a present value of the wrong shape
// gives the fallback and a problem. [0, 5] is reported for having two elements, while [0, 5, 0] is
// accepted.
engine::Vec3 ReadVector(const Json& object, std::string_view key, engine::Vec3 fallback, const std::string& field,
                        std::vector<std::string>& problems) {
    const Json* value = FindMember(object, key);
    if (!value) return fallback;
    if (value->is_array() && value->size() == 3 && (*value)[0].is_number() && (*value)[1].is_number() &&
        (*value)[2].is_number()) {
        return {(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>()};
    }
    problems.push_back(field + ": must be an array of 3 numbers");
    return fallback;
}

// Lenient by design of its checks: a missing key or a non-array gives an empty list, and entries
// that are not strings are skipped, so ["A", 3, "B"] yields A and B.
std::vector<std::string> ReadStrings(const Json& object, std::string_view key) {
    std::vector<std::string> result;
    const Json* list = FindMember(object, key);
    if (!list || !list->is_array()) return result;
    for (const Json& entry : *list) {
        if (entry.is_string()) result.push_back(entry.get<std::string>());
    }
    return result;
}

// The four lists fill the config by position, so their order here must follow the member order of
// NamesGenerator::Config.
NamesGenerator::Config ReadNameConfig(const Json& json) {
    return {ReadStrings(json, "Prefixes"), ReadStrings(json, "FirstRoots"), ReadStrings(json, "SecondRoots"),
            ReadStrings(json, "Postfixes")};
}

engine::Color ReadColor(const Json& object, std::string_view key, engine::Color fallback, const std::string& field,
                        std::vector<std::string>& problems) {
    const Json* value = FindMember(object, key);
    if (!value) return fallback;
    if (value->is_array() && value->size() == 4) {
        engine::Color color;
        float* channels[4] = {&color.r, &color.g, &color.b, &color.a};
        bool ok = true;
        for (int i = 0; i < 4; ++i) {
            // Once one channel fails, ok stays false, which keeps get<float>() from running on a
            // non-number, where it would throw. The partly filled colour is then dropped for the
            // fallback.
            ok &= (*value)[static_cast<std::size_t>(i)].is_number();
            if (ok) *channels[i] = (*value)[static_cast<std::size_t>(i)].get<float>();
        }
        if (ok) return color;
    }
    problems.push_back(field + ": must be an array of 4 numbers (r, g, b, a)");
    return fallback;
}

}  // namespace

BotLogicConfig BotConfigLoader::ReadBotLogicConfig(const Json& json, std::vector<std::string>& problems) const {
    BotLogicConfig config;
    const std::string type = ReadString(json, "BotLogicType", "Pathfinding");
    if (const auto parsed = ParseBotLogicType(type)) {
        config.BotLogicType = *parsed;
    } else {
        // An unknown name leaves the struct's own default in place, which is Pathfinding, the same
        // as for a missing key.
        problems.push_back("BotLogicConfig.BotLogicType = \"" + type + "\": must be None, Pathfinding, Line or Cube");
    }
    config.HealthConfigId = ReadString(json, "HealthConfig");
    // Each read passes the field's current value as its fallback, so the initialisers in
    // BotLogicConfig remain the one place where defaults are set.
    config.MaxAccelerationInput = ReadFloat(json, "MaxAccelerationInput", config.MaxAccelerationInput);
    config.TurnSlowDownMultiplier = ReadFloat(json, "TurnSlowDownMultiplier", config.TurnSlowDownMultiplier);
    config.SlowDownVelocityThreshold = ReadFloat(json, "SlowDownVelocityThreshold", config.SlowDownVelocityThreshold);
    config.StopDuration = ReadFloat(json, "StopDuration", config.StopDuration);
    config.DistanceTolerance = ReadFloat(json, "DistanceTolerance", config.DistanceTolerance);
    config.TimeToStartUnstucking = ReadFloat(json, "TimeToStartUnstucking", config.TimeToStartUnstucking);
    config.UnstuckingTime = ReadFloat(json, "UnstuckingTime", config.UnstuckingTime);
    config.UnstuckingDistance = ReadFloat(json, "UnstuckingDistance", config.UnstuckingDistance);
    config.UnstuckingSpeed = ReadFloat(json, "UnstuckingSpeed", config.UnstuckingSpeed);
    config.BotKnockbackForce = ReadFloat(json, "BotKnockbackForce", config.BotKnockbackForce);
    // Runs after all fields are read so that it judges the final values. An out-of-range number is
    // reported but kept, not clamped.
    Append(problems, config.Validate());
    return config;
}

// Does no range checks itself; for pool cars these come later, through BotCarConfig::Validate.
FlipOverConfig BotConfigLoader::ReadFlipOverConfig(const Json& json, const std::string& field,
                                                   std::vector<std::string>& problems) const {
    FlipOverConfig config;
    const Json* object = &json;
    // Declared outside the branch because object may point into file.value, which has to stay
    // alive until the last field is read.
    engine::json::ParseResult file;
    if (json.is_string()) {
        const std::string id = json.get<std::string>();
        // The id is a bare file name without extension: "heavy" is looked up as flip/heavy.json
        // under the config directory.
        file = engine::json::ReadFile(directory_ / "flip" / (id + ".json"));
        if (!file.Ok()) {
            problems.push_back(field + " = \"" + id + "\": " + file.error);
            return config;
        }
        object = &file.value;
    } else if (!json.is_object()) {
        problems.push_back(field + ": must be an object or the id of a flip file");
        return config;
    }
    config.TeleportHeight = ReadFloat(*object, "TeleportHeight", config.TeleportHeight);
    config.FlipForce = ReadVector(*object, "FlipForce", config.FlipForce, field + ".FlipForce", problems);
    config.FlipTorque = ReadVector(*object, "FlipTorque", config.FlipTorque, field + ".FlipTorque", problems);
    config.TimeBeforeFlip = ReadFloat(*object, "TimeBeforeFlip", config.TimeBeforeFlip);
    config.VelocityThreshold = ReadFloat(*object, "VelocityThreshold", config.VelocityThreshold);
    config.AngleThreshold = ReadFloat(*object, "AngleThreshold", config.AngleThreshold);
    return config;
}

// UseAlternativeVehicleConfig is not read here and stays false until the bot build sets it.
BotCarConfig BotConfigLoader::ReadBotCarConfig(const Json& json, const std::string& field,
                                               std::vector<std::string>& problems) const {
    BotCarConfig car;
    car.VehicleConfigId = ReadString(json, "_vehicleConfig");
    car.AlternativeVehicleConfigId = ReadString(json, "_alternativeVehicleConfig");
    if (const Json* audio = FindMember(json, "CarAudioConfig")) {
        car.CarAudioConfig.EngineAudioClip = ReadString(*audio, "EngineAudioClip");
        car.CarAudioConfig.AudioMixerGroup = ReadString(*audio, "AudioMixerGroup", car.CarAudioConfig.AudioMixerGroup);
        car.CarAudioConfig.MaxEngineDistance = ReadFloat(*audio, "MaxEngineDistance", car.CarAudioConfig.MaxEngineDistance);
    }
    car.NameTextTemplate = ReadString(json, "NameTextTemplate");
    car.CarDestructionConfigId = ReadString(json, "CarDestructionConfig");
    if (const Json* flip = FindMember(json, "CarFlipOverConfig")) {
        car.CarFlipOverConfig = ReadFlipOverConfig(*flip, field + ".CarFlipOverConfig", problems);
    }
    // The optional is engaged only by an object. An empty object still counts and gives the
    // customisation defaults, whereas a missing key or another type leaves it unset.
    if (const Json* look = FindMember(json, "CustomizationConfig"); look && look->is_object()) {
        CustomizationConfig customization;
        customization.Enable = ReadBool(*look, "Enable", customization.Enable);
        customization.RandomGlassColor = ReadBool(*look, "RandomGlassColor", customization.RandomGlassColor);
        customization.RandomGlassAlpha = ReadBool(*look, "RandomGlassAlpha", customization.RandomGlassAlpha);
        customization.DefaultGlassColor = ReadColor(*look, "DefaultGlassColor", customization.DefaultGlassColor,
                                                    field + ".CustomizationConfig.DefaultGlassColor", problems);
        car.CustomizationConfig = customization;
    }
    car.OverrideHealth = ReadBool(json, "OverrideHealth", car.OverrideHealth);
    car.HealthConfigId = ReadString(json, "HealthConfig");
    return car;
}

NamesGenerator BotConfigLoader::ReadNames(const Json& json, const std::string& field,
                                          std::vector<std::string>& problems) const {
    NamesGenerator names;
    const Json* object = &json;
    // As with flip settings, the parsed file must outlive the reads made through object.
    engine::json::ParseResult file;
    // Only a string is followed as an id; any other value is read in place.
    if (json.is_string()) {
        const std::string id = json.get<std::string>();
        file = engine::json::ReadFile(directory_ / "bots" / (id + ".json"));
        if (!file.Ok()) {
            problems.push_back(field + " = \"" + id + "\": " + file.error);
            return names;
        }
        object = &file.value;
    }
    // The two languages are independent, so a file with just one of them leaves the other at its
    // default.
    if (const Json* ru = FindMember(*object, "_ruConfig")) names.RuConfig = ReadNameConfig(*ru);
    if (const Json* en = FindMember(*object, "_enConfig")) names.EnConfig = ReadNameConfig(*en);
    return names;
}

BotCarConfigList BotConfigLoader::LoadBotCarConfigList(const std::string& id,
                                                       std::vector<std::string>& problems) const {
    BotCarConfigList list;
    const std::string field = "BotCarConfigList \"" + id + "\"";
    const engine::json::ParseResult file = engine::json::ReadFile(directory_ / "bots" / (id + ".json"));
    if (!file.Ok()) {
        // The list stays empty, so the validation below adds its empty-pool problem after this
        // read error.
        problems.push_back(field + ": " + file.error);
    } else {
        if (const Json* cars = FindMember(file.value, "BotConfigs"); cars && cars->is_array()) {
            for (std::size_t i = 0; i < cars->size(); ++i) {
                // One car is added per array entry, even one with faults, so list indices match
                // the JSON positions and the later validation messages name the same entry.
                list.BotConfigs.push_back(
                    ReadBotCarConfig((*cars)[i], field + ".BotConfigs[" + std::to_string(i) + "]", problems));
            }
        }
        if (const Json* names = FindMember(file.value, "NamesGenerator")) {
            list.NamesGenerator = ReadNames(*names, field + ".NamesGenerator", problems);
        }
    }
    Append(problems, list.Validate(field));
    return list;
}

}  // namespace gameplay::bots
