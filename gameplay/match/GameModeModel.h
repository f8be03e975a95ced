#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/CurrencyConfigList.h"
#include "core/config/GameModeInfoConfig.h"
#include "core/config/PriceConfig.h"
#include "core/config/ScenesConfig.h"
#include "engine/events/Event.h"
#include "gameplay/match/BaseGameModeConfig.h"

namespace core {
class Data;
}

namespace gameplay::match {

// One member of "menu_game_modes_selector".
struct GameModeRemoteConfig {
    int Priority = 0;
    bool IsFree = false;
    // The name of a CurrencyType member, exactly as written there.
    std::string CurrencyType;
    float Amount = 0.0f;
};

// One entry of the catalogue.
class GameModeData {
public:
    GameModeData(std::string id, const core::config::GameModeInfoConfig* config, bool unlocked,
                 std::vector<core::config::PriceConfig> prices)
        : id_(std::move(id)), config_(config), prices_(std::move(prices)), Unlocked(unlocked) {}

    const std::string& ID() const { return id_; }
    // Null when no mode information carries this id (the menu cannot show such an entry).
    const core::config::GameModeInfoConfig* Config() const { return config_; }
    // Empty or one price.
    const std::vector<core::config::PriceConfig>& Prices() const { return prices_; }
    // The first price of that currency; false and -1 when there is none.
    bool TryGetPrice(core::config::CurrencyType currencyType, float& price) const;

private:
    std::string id_;
    const core::config::GameModeInfoConfig* config_;
    std::vector<core::config::PriceConfig> prices_;

public:
    bool Unlocked = false;
};

// The catalogue of match modes the menu offers (their order, unlocks and prices), built
// once with the global scope from the remote value, plus the configuration of the mode the
// current scene plays. Unlocks are saved by GameModesSaveController.
class GameModeModel {
public:
    static constexpr std::string_view kSaveKeyPrefix = "GameMode_";

    // `remoteText` is "menu_game_modes_selector"; when it is not a JSON object of usable
    // members (or has none) `defaultText` is used instead. Modes are ordered by Priority,
    // ties in the order of the JSON text. `data` gives the saved unlocks (may be null).
    GameModeModel(std::shared_ptr<const core::config::ScenesConfig> scenes,
                  std::shared_ptr<const core::config::CurrencyConfigList> currencies, std::string_view remoteText,
                  std::string_view defaultText, const core::Data* data);
    // An empty catalogue (scenes that never show the menu).
    GameModeModel() = default;

    engine::Event<const std::shared_ptr<BaseGameModeConfig>&> GameModeUpdated;
    engine::Event<const std::string&> GameModeUnlocked;

    static std::string SaveKey(std::string_view modeId);
    // The members of a remote value in text order; false when it is not a JSON object.
    // A member that is not an object of the four fields is logged and left out.
    static bool ParseRemote(std::string_view text, std::vector<std::pair<std::string, GameModeRemoteConfig>>& modes);

    const std::vector<GameModeData>& GameModes() const { return gameModes_; }
    const GameModeData* Find(std::string_view id) const;

    const std::shared_ptr<BaseGameModeConfig>& GameModeConfig() const { return config_; }
    void UpdateGameMode(std::shared_ptr<BaseGameModeConfig> newGameMode);
    // Marks the mode unlocked and raises GameModeUnlocked; an id outside the catalogue is
    // logged and ignored.
    void UnlockGameMode(const std::string& gameModeId);

private:
    GameModeData* FindMutable(std::string_view id);

    std::shared_ptr<const core::config::ScenesConfig> scenes_;
    std::vector<GameModeData> gameModes_;
    std::shared_ptr<BaseGameModeConfig> config_;
};

}  // namespace gameplay::match
