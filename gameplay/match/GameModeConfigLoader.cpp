/*
 * Turns a JSON mode description into a checked configuration object. LoadFile parses the file and
 * passes the result to FromJson, which picks the class, fills the shared fields, hands nested
 * objects to the Read helpers and runs Validate last. Keys left out keep the defaults of the
 * structs, so a file needs to state just what differs. The helpers throw without knowing the
 * source; FromJson catches their errors and puts the source name in front.
 */
#include "gameplay/match/GameModeConfigLoader.h"
#include "gameplay/match/HunterPlayerConfig.h"

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "gameplay/car/CarPartsConfigLoader.h"

namespace gameplay::match {

namespace {

using nlohmann::json;

// A missing key leaves the target at its default, but a key that is present with an incompatible
// type, null included, throws. A number with a fraction read into an int field is truncated, so
// 2.7 becomes 2.
template <typename T>
void Read(const json& j, const char* key, T& into) {
    if (j.contains(key)) into = j.at(key).get<T>();
}

engine::Color ReadColor(const json& j) {
    const auto values = j.get<std::vector<float>>();
    if (values.size() < 3 || values.size() > 4) throw std::invalid_argument("a colour has 3 or 4 channels");
    // Alpha defaults to opaque: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
    return {values[0], values[1], values[2], values.size() == 4 ? values[3] : 1.0f};
}

// A number passes through as it is and has its range checked later by ValidateRespawn. A name
// needs a lookup: with the default empty LayerLookup the result stays -1, so every name is
// rejected.
int ReadLayer(const json& j, const GameModeConfigLoader::LayerLookup& layers) {
    if (j.is_number_integer()) return j.get<int>();
    const std::string name = j.get<std::string>();
    const int layer = layers ? layers(name) : -1;
    if (layer < 0) throw std::invalid_argument("unknown layer '" + name + "'");
    return layer;
}

// Starts from the defaults of RespawnConfig, so a partial object changes just the keys it
// contains.
RespawnConfig ReadRespawn(const json& j, const GameModeConfigLoader::LayerLookup& layers) {
    RespawnConfig c;
    Read(j, "RespawnOnFall", c.RespawnOnFall);
    Read(j, "DisableCollisionOnRespawn", c.DisableCollisionOnRespawn);
    if (j.contains("DisableCollisionLayer")) c.DisableCollisionLayer = ReadLayer(j.at("DisableCollisionLayer"), layers);
    Read(j, "DisableCollisionDuration", c.DisableCollisionDuration);
    if (j.contains("DisableCollisionAnimationColor1"))
        c.DisableCollisionAnimationColor1 = ReadColor(j.at("DisableCollisionAnimationColor1"));
    if (j.contains("DisableCollisionAnimationColor2"))
        c.DisableCollisionAnimationColor2 = ReadColor(j.at("DisableCollisionAnimationColor2"));
    Read(j, "DisableCollisionAnimationDuration", c.DisableCollisionAnimationDuration);
    return c;
}

// Type has no default: a missing one reads as an empty string and ends in the throw, as does a
// different spelling such as "circle".
std::shared_ptr<BaseSpawningModeConfig> ReadSpawning(const json& j) {
    const std::string type = j.value("Type", std::string());
    std::shared_ptr<BaseSpawningModeConfig> config;
    if (type == "Circle") {
        auto circle = std::make_shared<CircleSpawningConfig>();
        if (j.contains("CircleCenterPosition")) {
            const auto p = j.at("CircleCenterPosition").get<std::vector<float>>();
            if (p.size() != 3) throw std::invalid_argument("SpawningModeConfig.CircleCenterPosition has 3 numbers");
            circle->CircleCenterPosition = {p[0], p[1], p[2]};
        }
        Read(j, "SpawningCircleRadius", circle->SpawningCircleRadius);
        config = circle;
    } else if (type == "PresetPoints") {
        config = std::make_shared<PresetPointsSpawningModeConfig>();
    } else {
        throw std::invalid_argument("SpawningModeConfig.Type must be Circle or PresetPoints");
    }
    // These fields belong to the base class, so they are read once through the base pointer after
    // the concrete class is chosen.
    Read(j, "EnablePlayerExclusiveSpawnPoint", config->EnablePlayerExclusiveSpawnPoint);
    Read(j, "PlayerSpawnPointIndex", config->PlayerSpawnPointIndex);
    return config;
}

// Each Type reads its own keys and ignores those of the other. Placement rewards keep the order of
// the JSON list, and an entry that lacks a field keeps that field's default. Validate does not
// require a rating configuration, so a mode may leave it out.
std::shared_ptr<RatingRewardConfig> ReadRating(const json& j) {
    const std::string type = j.value("Type", std::string());
    if (type == "Placement") {
        auto config = std::make_shared<PlacementRatingRewardConfig>();
        Read(j, "UseFinishedPlayersCount", config->UseFinishedPlayersCount);
        if (j.contains("PlacementRewards")) {
            for (const json& entry : j.at("PlacementRewards")) {
                PlacementRewardConfig reward;
                Read(entry, "Placement", reward.Placement);
                Read(entry, "Reward", reward.Reward);
                config->PlacementRewards.push_back(reward);
            }
        }
        return config;
    }
    if (type == "Time") {
        auto config = std::make_shared<TimeRatingRewardConfig>();
        Read(j, "MinRatingTime", config->MinRatingTime);
        Read(j, "MinRating", config->MinRating);
        Read(j, "MaxRatingTime", config->MaxRatingTime);
        Read(j, "MaxRating", config->MaxRating);
        return config;
    }
    throw std::invalid_argument("RatingRewardConfig.Type must be Placement or Time");
}

// Picks the player class by Type, which must be given once PlayerConfig is present.
std::shared_ptr<BasePlayerConfig> ReadPlayer(const json& j) {
    if (j.value("Type", std::string()) == "Hunter") {
        auto hunter = std::make_shared<HunterPlayerConfig>();
        Read(j, "CameraTemplate", hunter->CameraTemplate);
        Read(j, "Speed", hunter->Speed);
        // Validate checks just that a PlayerConfig exists, so Speed has its range check here. The
        // negated form also rejects NaN, which a plain test for Speed < 0 would let through.
        if (!(hunter->Speed >= 0.0f)) throw std::invalid_argument("PlayerConfig.Speed must be >= 0");
        return hunter;
    }
    if (j.value("Type", std::string()) != "Car") throw std::invalid_argument("PlayerConfig.Type must be Car or Hunter");
    auto config = std::make_shared<CarPlayerConfig>();
    Read(j, "CameraTemplate", config->CameraTemplate);
    if (j.contains("HealthConfig")) config->HealthConfig = car::CarPartsConfigLoader::ReadHealth(j.at("HealthConfig"));
    if (j.contains("JumpConfig")) {
        const json& jump = j.at("JumpConfig");
        Read(jump, "EnableJump", config->JumpConfig.EnableJump);
        Read(jump, "MaxJumpsCount", config->JumpConfig.MaxJumpsCount);
        Read(jump, "Cooldown", config->JumpConfig.Cooldown);
        Read(jump, "Force", config->JumpConfig.Force);
    }
    return config;
}

// Unlike Read, at() throws on a missing key, so a pair must give both ends. Their order is not
// checked here because the reward time pair runs the other way round; Validate knows which is
// which.
core::utilities::MinMaxFloat ReadMinMax(const json& j) { return {j.at("Min").get<float>(), j.at("Max").get<float>()}; }

void Check(bool ok, const std::string& message) {
    if (!ok) throw std::invalid_argument(message);
}

// Layers are limited to the 32 indices 0 to 31, which also catches a negative number that
// ReadLayer passed through. A collision duration of 0 is accepted, but an animation duration of 0
// is not.
void ValidateRespawn(const RespawnConfig& c, const std::string& name) {
    Check(c.DisableCollisionLayer >= 0 && c.DisableCollisionLayer < 32, name + ".DisableCollisionLayer must lie in [0, 31]");
    Check(c.DisableCollisionDuration >= 0.0f, name + ".DisableCollisionDuration must be >= 0");
    Check(c.DisableCollisionAnimationDuration > 0.0f, name + ".DisableCollisionAnimationDuration must be > 0");
}

}  // namespace

// Works on the finished object, so defaults are checked along with values that were read, and it
// stops at the first broken rule. When called directly, the exception carries no source name;
// FromJson adds that.
void GameModeConfigLoader::Validate(const BaseGameModeConfig& c) {
    Check(!c.ID.empty(), "ID must not be empty");
    Check(c.MaximumCurrencyReward >= 0.0f && std::isfinite(c.MaximumCurrencyReward),
          "MaximumCurrencyReward must be a finite number >= 0");
    Check(c.TimeBeforeWinSeconds >= 0.0f, "TimeBeforeWin must be >= 0");
    Check(c.TimeBeforeLoseSeconds >= 0.0f, "TimeBeforeLose must be >= 0");
    Check(std::isfinite(c.MinFallHeight), "MinFallHeight must be finite");
    Check(c.KnockOffTime >= 0.0f, "KnockOffTime must be >= 0");
    Check(c.BotCountValue >= 0 && c.BotCountValue <= 64, "BotCount must lie in [0, 64]");
    Check(c.PlayerConfig != nullptr, "PlayerConfig is required");
    // This check has to stay ahead of the code below, which dereferences SpawningModeConfig.
    Check(c.SpawningModeConfig != nullptr, "SpawningModeConfig is required");
    Check(c.ResurrectionConfig.MaxResurrections >= 0, "ResurrectionConfig.MaxResurrections must be >= 0");
    ValidateRespawn(c.BotsRespawnConfig, "BotsRespawnConfig");
    ValidateRespawn(c.PlayerRespawnConfig, "PlayerRespawnConfig");
    if (c.SpawningModeConfig->EnablePlayerExclusiveSpawnPoint) {
        // The upper bound includes BotCount because the player takes a place beside the bots: with
        // 5 bots the indices are 0 to 5, so 5 passes and 6 throws. The index is left unchecked
        // when the exclusive point is off.
        Check(c.SpawningModeConfig->PlayerSpawnPointIndex >= 0 && c.SpawningModeConfig->PlayerSpawnPointIndex <= c.BotCountValue,
              "SpawningModeConfig.PlayerSpawnPointIndex must lie in [0, BotCount]");
    }
    if (const auto* circle = dynamic_cast<const CircleSpawningConfig*>(c.SpawningModeConfig.get())) {
        Check(circle->SpawningCircleRadius >= 0.0f, "SpawningModeConfig.SpawningCircleRadius must be >= 0");
    }
    if (const auto* race = dynamic_cast<const TimeBasedGameModeConfig*>(&c)) {
        Check(race->MinMaxRewardValue.Min <= race->MinMaxRewardValue.Max, "MinMaxReward.Min must not exceed Max");
        // For times the pair is reversed, since a shorter time earns more: Max is the time up to
        // which the full reward is paid. Max 60 with Min 120 passes, Max 120 with Min 60 throws,
        // and equal values are allowed.
        Check(race->MinMaxRewardTimeValue.Max <= race->MinMaxRewardTimeValue.Min,
              "MinMaxRewardTime.Max (full reward up to) must not exceed Min");
    }
}

// The try block spans all reading and validation, so a JSON type error and a failed Check both
// leave as std::runtime_error, for example "a.json: BotCount must lie in [0, 64]".
std::shared_ptr<BaseGameModeConfig> GameModeConfigLoader::FromJson(const json& j, std::string_view source,
                                                                   const LayerLookup& layers) {
    try {
        std::shared_ptr<BaseGameModeConfig> config;
        // An unknown Kind is no error, unlike an unknown Type: it gives the base configuration,
        // and the race keys below are then not read.
        if (j.value("Kind", std::string()) == "TimeBased") {
            auto race = std::make_shared<TimeBasedGameModeConfig>();
            Read(j, "DefeatReward", race->DefeatRewardValue);
            if (j.contains("MinMaxReward")) race->MinMaxRewardValue = ReadMinMax(j.at("MinMaxReward"));
            if (j.contains("MinMaxRewardTime")) race->MinMaxRewardTimeValue = ReadMinMax(j.at("MinMaxRewardTime"));
            config = race;
        } else {
            config = std::make_shared<BaseGameModeConfig>();
        }
        // From here on both kinds are filled through the base reference, so a new shared field
        // needs one Read call.
        BaseGameModeConfig& c = *config;
        Read(j, "SceneName", c.SceneName);
        Read(j, "SelectCar", c.SelectCar);
        Read(j, "ShowControlsHint", c.ShowControlsHint);
        Read(j, "IsFree", c.IsFree);
        Read(j, "ID", c.ID);
        Read(j, "Name", c.Name);
        Read(j, "MaximumCurrencyReward", c.MaximumCurrencyReward);
        if (j.contains("RewardType")) {
            const auto type = core::config::CurrencyTypeFromName(j.at("RewardType").get<std::string>());
            // Must precede the dereference of the optional: a name that matches no currency throws
            // here.
            Check(type.has_value(), "RewardType names no currency");
            c.RewardType = *type;
        }
        if (j.contains("ResurrectionConfig")) {
            const json& r = j.at("ResurrectionConfig");
            Read(r, "EnableResurrection", c.ResurrectionConfig.EnableResurrection);
            Read(r, "TimeBeforeDefeat", c.ResurrectionConfig.TimeBeforeDefeat);
            Read(r, "TimeBeforeDeclineButton", c.ResurrectionConfig.TimeBeforeDeclineButton);
            Read(r, "MaxResurrections", c.ResurrectionConfig.MaxResurrections);
        }
        Read(j, "TimeBeforeWin", c.TimeBeforeWinSeconds);
        Read(j, "TimeBeforeLose", c.TimeBeforeLoseSeconds);
        Read(j, "MinFallHeight", c.MinFallHeight);
        if (j.contains("BotsRespawnConfig")) c.BotsRespawnConfig = ReadRespawn(j.at("BotsRespawnConfig"), layers);
        if (j.contains("PlayerRespawnConfig")) c.PlayerRespawnConfig = ReadRespawn(j.at("PlayerRespawnConfig"), layers);
        Read(j, "KnockOffTime", c.KnockOffTime);
        Read(j, "EnableSkidMarks", c.EnableSkidMarks);
        Read(j, "EnableBotSkidMarks", c.EnableBotSkidMarks);
        Read(j, "EnablePlayerAudio", c.EnablePlayerAudio);
        Read(j, "EnableBotAudio", c.EnableBotAudio);
        Read(j, "PlayerKnockbackForce", c.PlayerKnockbackForce);
        if (j.contains("PlayerConfig")) c.PlayerConfig = ReadPlayer(j.at("PlayerConfig"));
        Read(j, "BotCount", c.BotCountValue);
        if (j.contains("SpawningModeConfig")) c.SpawningModeConfig = ReadSpawning(j.at("SpawningModeConfig"));
        if (j.contains("RatingRewardConfig")) c.RatingRewardConfig = ReadRating(j.at("RatingRewardConfig"));
        // Comes after the last Read so that rules across fields, such as the spawn index against
        // BotCount, see final values. No configuration is returned without passing it.
        Validate(c);
        return config;
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string(source) + ": " + e.what());
    }
}

// Opening and parsing happen before FromJson, so their errors get the path here. FromJson receives
// the path as its source and adds it to its own errors, which is why its call can stay outside the
// try.
std::shared_ptr<BaseGameModeConfig> GameModeConfigLoader::LoadFile(const std::filesystem::path& path,
                                                                   const LayerLookup& layers) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path.string() + ": cannot be read");
    json j;
    try {
        j = json::parse(in);
    } catch (const json::exception& e) {
        throw std::runtime_error(path.string() + ": " + e.what());
    }
    return FromJson(j, path.string(), layers);
}

}  // namespace gameplay::match
