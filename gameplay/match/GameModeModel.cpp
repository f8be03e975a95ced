/*
 * Builds the menu's mode catalogue once, in the constructor, and afterwards changes just the
 * unlock flags and the current configuration. Remote text is parsed into id and entry pairs,
 * replaced by the default text if nothing usable remains, sorted, and then joined with scene
 * information, currency and saved unlocks. Later changes go through UpdateGameMode and
 * UnlockGameMode, which store first and then raise their event.
 */
#include "gameplay/match/GameModeModel.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "core/Data.h"

namespace gameplay::match {

bool GameModeData::TryGetPrice(core::config::CurrencyType currencyType, float& price) const {
    for (const core::config::PriceConfig& entry : prices_) {
        if (entry.CurrencyType() == currencyType) {
            price = entry.Price;
            return true;
        }
    }
    price = -1.0f;
    return false;
}

// The constructor reads and GameModesSaveController writes under this key, so a changed prefix
// would lose stored unlocks. The id "race" gives "GameMode_race".
std::string GameModeModel::SaveKey(std::string_view modeId) { return std::string(kSaveKeyPrefix) + std::string(modeId); }

bool GameModeModel::ParseRemote(std::string_view text, std::vector<std::pair<std::string, GameModeRemoteConfig>>& modes) {
    modes.clear();
    // Member order is the tie-break of equal priorities, so it must survive the parse.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
    // Parsing runs with exceptions off, so malformed text yields a discarded value that fails this
    // test just as an array or a number does.
    if (!json.is_object()) return false;
    for (const auto& [id, value] : json.items()) {
        // Each contains() must come before the lookup on its right, because operator[] on a const
        // object requires the key to exist. Priority has to be a JSON integer: 1 is accepted, 1.0
        // drops the mode.
        const bool usable = value.is_object() && value.contains("Priority") && value["Priority"].is_number_integer() &&
                            value.contains("IsFree") && value["IsFree"].is_boolean() &&
                            value.contains("CurrencyType") && value["CurrencyType"].is_string() &&
                            value.contains("Amount") && value["Amount"].is_number() &&
                            std::isfinite(value["Amount"].get<double>());
        if (!usable) {
            spdlog::warn("menu_game_modes_selector: mode '{}' is not an object of Priority, IsFree, CurrencyType and "
                         "Amount; left out",
                         id);
            continue;
        }
        GameModeRemoteConfig config;
        config.Priority = value["Priority"].get<int>();
        config.IsFree = value["IsFree"].get<bool>();
        config.CurrencyType = value["CurrencyType"].get<std::string>();
        config.Amount = value["Amount"].get<float>();
        modes.emplace_back(id, std::move(config));
    }
    return true;
}

GameModeModel::GameModeModel(std::shared_ptr<const core::config::ScenesConfig> scenes,
                             std::shared_ptr<const core::config::CurrencyConfigList> currencies,
                             std::string_view remoteText, std::string_view defaultText, const core::Data* data)
    : scenes_(std::move(scenes)) {
    std::vector<std::pair<std::string, GameModeRemoteConfig>> remote;
    // An empty object parses well but still selects the default. One usable remote mode is enough
    // to keep the remote list, and the default then adds nothing.
    if (!ParseRemote(remoteText, remote) || remote.empty()) {
        spdlog::warn("menu_game_modes_selector: no usable modes in the remote value; using the default catalogue");
        ParseRemote(defaultText, remote);
    }
    // With priorities a 2, b 1 and c 1 the order becomes b, c, a; an unstable sort could swap b
    // and c.
    std::stable_sort(remote.begin(), remote.end(),
                     [](const auto& a, const auto& b) { return a.second.Priority < b.second.Priority; });

    gameModes_.reserve(remote.size());
    for (const auto& [id, entry] : remote) {
        // Keeps ids unique, so Find has one answer; of two equal ids the first in sorted order
        // stays.
        if (Find(id)) continue;
        const core::config::GameModeInfoConfig* info = nullptr;
        if (scenes_) {
            for (const core::config::GameModeInfoConfig& candidate : scenes_->GameModesInfo) {
                if (candidate.ID() == id) {
                    // Points into the list owned by scenes_, which the model holds so that the
                    // pointer stays valid.
                    info = &candidate;
                    break;
                }
            }
        }
        std::vector<core::config::PriceConfig> prices;
        std::shared_ptr<const core::config::CurrencyConfig> currency =
            currencies ? currencies->GetCurrencyConfig(std::string_view(entry.CurrencyType)) : nullptr;
        // An unknown currency or None leaves the price list empty, and Amount is then ignored.
        if (currency && currency->Type != core::config::CurrencyType::None) prices.emplace_back(currency, entry.Amount);
        bool unlocked = entry.IsFree;
        // Saved data can unlock a priced mode but not lock a free one; without data the mode stays
        // locked.
        if (!unlocked && data) unlocked = data->GetBool(SaveKey(id), false);
        gameModes_.emplace_back(id, info, unlocked, std::move(prices));
    }
}

const GameModeData* GameModeModel::Find(std::string_view id) const {
    for (const GameModeData& mode : gameModes_) {
        if (mode.ID() == id) return &mode;
    }
    return nullptr;
}

GameModeData* GameModeModel::FindMutable(std::string_view id) {
    return const_cast<GameModeData*>(static_cast<const GameModeModel&>(*this).Find(id));
}

void GameModeModel::UpdateGameMode(std::shared_ptr<BaseGameModeConfig> newGameMode) {
    config_ = std::move(newGameMode);
    GameModeUpdated(config_);
}

void GameModeModel::UnlockGameMode(const std::string& gameModeId) {
    GameModeData* mode = FindMutable(gameModeId);
    if (!mode) {
        spdlog::error("UnlockGameMode: '{}' is not a mode of the catalogue; ignored", gameModeId);
        return;
    }
    // The flag is set before the event so that handlers see the new state. Unlocking the same mode
    // again raises the event again.
    mode->Unlocked = true;
    GameModeUnlocked(gameModeId);
}

}  // namespace gameplay::match
