/*
 * Turns a JSON object into the mode's settings and lists what is wrong with them. FromJson starts
 * from the struct's defaults, overwrites what it can read and adds a message for a name or colour
 * of the wrong shape. It then runs Validate on the result, so range and order errors join the same
 * list. Neither stops at the first problem, and settings come back even when the list has entries,
 * so a caller must look at the list before using them.
 */
#include "modes/colortiles/ColorTilesGameModeConfig.h"

#include <cmath>

#include <spdlog/fmt/fmt.h>

namespace modes::colortiles {
namespace {

using engine::json::FindMember;
using engine::json::Json;
using engine::json::ReadFloat;
using engine::json::ReadInt;
using engine::json::ReadString;

// An absent key is no problem and gives the fallback silently; a value of the wrong shape gives
// the fallback and a message. One bad component rejects the whole colour, so a half-read one is
// never returned.
engine::Color ReadColor(const Json& object, std::string_view key, engine::Color fallback, const std::string& field,
                        std::vector<std::string>& problems) {
    const Json* value = FindMember(object, key);
    if (value == nullptr) return fallback;
    if (!value->is_array() || value->size() < 3 || value->size() > 4) {
        problems.push_back(field + ": must be [r, g, b] or [r, g, b, a]");
        return fallback;
    }
    // Alpha starts at 1 because the fourth number is optional: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
    float c[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < value->size(); ++i) {
        if (!(*value)[i].is_number()) {
            problems.push_back(field + ": must hold numbers");
            return fallback;
        }
        c[i] = (*value)[i].get<float>();
    }
    return {c[0], c[1], c[2], c[3]};
}

// Zero passes, so a phase may have no length. NaN and infinity fail the finite test, and -1 fails
// the range test.
void CheckSeconds(std::vector<std::string>& out, const char* field, float value) {
    if (!(std::isfinite(value) && value >= 0.0f)) {
        out.push_back(fmt::format("ColorTilesGameModeConfig.{} = {}: must be a finite number of 0 or more", field, value));
    }
}

}  // namespace

std::vector<std::string> ColorTilesGameModeConfig::Validate() const {
    std::vector<std::string> out;
    if (TileConfigs.empty()) out.push_back("ColorTilesGameModeConfig.TileConfigs: must hold at least 1 colour");
    CheckSeconds(out, "TimeBetweenRounds", TimeBetweenRounds);
    CheckSeconds(out, "TimeBeforeColorReveal", TimeBeforeColorReveal);
    CheckSeconds(out, "TimeOfHiddenTiles", TimeOfHiddenTiles);
    if (RoundConfigs.empty()) out.push_back("ColorTilesGameModeConfig.RoundConfigs: must hold at least 1 entry");
    // ColorTilesModel counts rounds from 0 and takes an entry when its RoundId equals the round,
    // so the first entry has to match round 0.
    if (!RoundConfigs.empty() && RoundConfigs[0].RoundId != 0) {
        out.push_back(fmt::format("ColorTilesGameModeConfig.RoundConfigs[0].RoundId = {}: must be 0", RoundConfigs[0].RoundId));
    }
    for (std::size_t i = 0; i < RoundConfigs.size(); ++i) {
        const ColorTilesRoundConfig& round = RoundConfigs[i];
        // The model looks only at the next entry and waits for an equal round. With ids 0, 5, 3 it
        // would still be waiting for 5 in round 3, and the last entry would never come into force.
        if (i > 0 && round.RoundId <= RoundConfigs[i - 1].RoundId) {
            out.push_back(fmt::format("ColorTilesGameModeConfig.RoundConfigs[{}].RoundId = {}: must be above the previous "
                                      "entry's {}",
                                      i, round.RoundId, RoundConfigs[i - 1].RoundId));
        }
        // There is no upper limit: a count above the number of colours makes the model use them
        // all.
        if (round.ColorsCount < 1) {
            out.push_back(fmt::format("ColorTilesGameModeConfig.RoundConfigs[{}].ColorsCount = {}: must be 1 or more", i,
                                      round.ColorsCount));
        }
        if (!(std::isfinite(round.TimeBeforeFall) && round.TimeBeforeFall >= 0.0f)) {
            out.push_back(fmt::format("ColorTilesGameModeConfig.RoundConfigs[{}].TimeBeforeFall = {}: must be a finite "
                                      "number of 0 or more",
                                      i, round.TimeBeforeFall));
        }
    }
    return out;
}

ColorTilesGameModeConfig ColorTilesGameModeConfig::FromJson(const Json& json, std::vector<std::string>& problems) {
    ColorTilesGameModeConfig config;
    // A missing member or one that is not an array leaves the list empty, which Validate reports
    // below.
    if (const Json* tiles = FindMember(json, "TileConfigs"); tiles && tiles->is_array()) {
        for (std::size_t i = 0; i < tiles->size(); ++i) {
            const Json& entry = (*tiles)[i];
            const std::string field = fmt::format("ColorTilesGameModeConfig.TileConfigs[{}]", i);
            ColorTileConfig tile;
            if (const Json* name = FindMember(entry, "ColorName"); name && name->is_object()) {
                tile.ColorName = core::localization::LocalizedString(ReadString(*name, "ru"), ReadString(*name, "en"),
                                                                     ReadString(*name, "de"), ReadString(*name, "fr"));
            } else {
                problems.push_back(field + ".ColorName: must be {\"en\", \"ru\", \"de\", \"fr\"}");
            }
            if (const Json* mesh = FindMember(entry, "TileMesh"); mesh && mesh->is_object()) {
                tile.TileMesh.Mesh = ReadString(*mesh, "Mesh", tile.TileMesh.Mesh);
                tile.TileMesh.Color = ReadColor(*mesh, "Color", tile.TileMesh.Color, field + ".TileMesh.Color", problems);
            }
            tile.TextColor = ReadColor(entry, "TextColor", tile.TextColor, field + ".TextColor", problems);
            // The entry is added even when parts of it were reported, so positions here stay equal
            // to those in the JSON array.
            config.TileConfigs.push_back(std::move(tile));
        }
    }
    config.TimeBetweenRounds = ReadFloat(json, "TimeBetweenRounds", config.TimeBetweenRounds);
    config.TimeBeforeColorReveal = ReadFloat(json, "TimeBeforeColorReveal", config.TimeBeforeColorReveal);
    config.TimeOfHiddenTiles = ReadFloat(json, "TimeOfHiddenTiles", config.TimeOfHiddenTiles);
    if (const Json* rounds = FindMember(json, "RoundConfigs"); rounds && rounds->is_array()) {
        for (const Json& entry : *rounds) {
            ColorTilesRoundConfig round;
            round.RoundId = ReadInt(entry, "RoundId", round.RoundId);
            round.ColorsCount = ReadInt(entry, "ColorsCount", round.ColorsCount);
            round.TimeBeforeFall = ReadFloat(entry, "TimeBeforeFall", round.TimeBeforeFall);
            // Added unchecked for the same reason: Validate names entries by index, and that index
            // must point at the right JSON entry.
            config.RoundConfigs.push_back(round);
        }
    }
    for (std::string& problem : config.Validate()) problems.push_back(std::move(problem));
    return config;
}

}  // namespace modes::colortiles
