/*
 * Checks the loaded game configuration and gathers the problems as lines of text instead of
 * stopping at the first one. Validate passes a single Problems collector through one checker per
 * section, and each checker appends messages that carry the path of the offending field. Sections
 * held by pointer are tested for null first, and a missing one becomes a message of its own. The
 * configuration itself is not changed, and an empty result means that no check failed.
 */
#include "core/config/GameConfig.h"

#include <cmath>
#include <set>

#include <spdlog/fmt/fmt.h>

#include "core/config/Constants.h"

namespace core::config {
namespace {

// Appends to a vector it only refers to, so that vector must outlive it. The number checks negate
// the valid condition instead of testing for a bad one: comparisons with NaN are false, so NaN is
// reported too.
class Problems {
public:
    explicit Problems(std::vector<std::string>& out) : out_(out) {}

    template <typename... Args>
    void Add(fmt::format_string<Args...> format, Args&&... args) {
        out_.push_back(fmt::format(format, std::forward<Args>(args)...));
    }
    void CheckPositive(std::string_view field, float value) {
        // Infinity is above 0, so the comparison alone would let it through; isfinite stops it.
        if (!(std::isfinite(value) && value > 0.0f)) Add("{} = {}: must be a finite number above 0", field, value);
    }
    void CheckNonNegative(std::string_view field, float value) {
        if (!(std::isfinite(value) && value >= 0.0f)) Add("{} = {}: must be a finite number of 0 or more", field, value);
    }
    void CheckRange(std::string_view field, float value, float min, float max) {
        // Both ends are allowed: with [0, 1], the values 0 and 1 pass and 1.01 is reported.
        if (!(std::isfinite(value) && value >= min && value <= max)) Add("{} = {}: must be in [{}, {}]", field, value, min, max);
    }
    // An empty list passes, so callers that need at least one price test for that themselves. A
    // price of 0 is accepted. The index goes into the path, so a bad second entry is reported
    // under "[1].Price".
    void CheckPrices(const std::string& field, const std::vector<PriceConfig>& prices) {
        for (std::size_t i = 0; i < prices.size(); ++i) {
            if (!prices[i].CurrencyConfig) Add("{}[{}].CurrencyConfig: missing (a known currency is required)", field, i);
            CheckNonNegative(fmt::format("{}[{}].Price", field, i), prices[i].Price);
        }
    }

private:
    std::vector<std::string>& out_;
};

void ValidateControls(const ControlsConfig& controls, Problems& problems) {
    problems.CheckPositive("ControlsConfig.MinZoom", controls.MinZoom);
    // Equal limits pass, which fixes the zoom at one value. The negated form also reports a NaN on
    // either side.
    if (!(controls.MaxZoom >= controls.MinZoom)) {
        problems.Add("ControlsConfig.MaxZoom = {}: must be at least MinZoom ({})", controls.MaxZoom, controls.MinZoom);
    }
    problems.CheckNonNegative("ControlsConfig.ZoomSensitivity", controls.ZoomSensitivity);
    problems.CheckRange("ControlsConfig.ZoomSmoothness", controls.ZoomSmoothness, 0.0f, 1.0f);
    problems.CheckNonNegative("ControlsConfig.TouchZoomThreshold", controls.TouchZoomThreshold);
    problems.CheckNonNegative("ControlsConfig.TouchZoomMultiplier", controls.TouchZoomMultiplier);
}

void ValidateScenes(const ScenesConfig& scenes, Problems& problems) {
    if (scenes.MainMenuSceneName.empty()) problems.Add("ScenesConfig.MainMenuSceneName: must not be empty");
    // Declared outside the mode loop, so an ID must be unique across all modes and not just within
    // its own.
    std::set<std::string> ids;
    for (std::size_t m = 0; m < scenes.GameModesInfo.size(); ++m) {
        const GameModeInfoConfig& mode = scenes.GameModesInfo[m];
        if (mode.SubModes.empty()) problems.Add("ScenesConfig.GameModesInfo[{}].SubModes: must hold at least 1 sub-mode", m);
        for (std::size_t s = 0; s < mode.SubModes.size(); ++s) {
            const SubModeInfo& subMode = mode.SubModes[s];
            if (subMode.ID.empty()) problems.Add("ScenesConfig.GameModesInfo[{}].SubModes[{}].ID: must not be empty", m, s);
            if (subMode.SceneName.empty()) {
                problems.Add("ScenesConfig.GameModesInfo[{}].SubModes[{}].SceneName: must not be empty", m, s);
            }
            // insert reports false when the ID is already in the set, so the first holder goes
            // unreported and each later one gets a message. Empty IDs are left out, otherwise two
            // blank ones would also be called duplicates.
            if (!subMode.ID.empty() && !ids.insert(subMode.ID).second) {
                problems.Add("ScenesConfig.GameModesInfo[{}].SubModes[{}].ID = \"{}\": must be unique", m, s, subMode.ID);
            }
        }
    }
}

void ValidateSettings(const SettingsConfig& settings, Problems& problems) {
    problems.CheckPositive("SettingsConfig.MinCameraSensitivity", settings.MinCameraSensitivity);
    // The minimum and maximum may be equal; only a maximum below the minimum, or a NaN, is
    // reported.
    if (!(settings.MaxCameraSensitivity >= settings.MinCameraSensitivity)) {
        problems.Add("SettingsConfig.MaxCameraSensitivity = {}: must be at least MinCameraSensitivity ({})",
                     settings.MaxCameraSensitivity, settings.MinCameraSensitivity);
    }
    if (settings.GraphicsQualityOptions.empty()) {
        problems.Add("SettingsConfig.GraphicsQualityOptions: must name at least 1 quality level");
    }
}

// Compares addresses, not contents: a separate car object with the same ID does not count as
// contained.
bool Contains(const std::vector<std::shared_ptr<CarConfig>>& cars, const CarConfig* car) {
    for (const auto& entry : cars) {
        if (entry.get() == car) return true;
    }
    return false;
}

void ValidateCars(const CarSelectionConfig& cars, Problems& problems) {
    if (cars.SlotConfigs.empty()) problems.Add("CarSelectionConfig.SlotConfigs: must hold at least 1 slot");
    std::set<std::string> slotIds;
    for (std::size_t i = 0; i < cars.SlotConfigs.size(); ++i) {
        const CarSlotConfig& slot = cars.SlotConfigs[i];
        if (slot.SlotID.empty()) problems.Add("CarSelectionConfig.SlotConfigs[{}].SlotID: must not be empty", i);
        // The prefix is kept for special slots. A regular slot named "specialslot0" would use the
        // save key "CarSlot_specialslot0", the same as the special slot with that id.
        if (slot.SlotID.starts_with(Constants::SPECIAL_SLOT_BASE_ID)) {
            problems.Add("CarSelectionConfig.SlotConfigs[{}].SlotID = \"{}\": must not start with \"{}\"", i, slot.SlotID,
                         Constants::SPECIAL_SLOT_BASE_ID);
        }
        if (!slot.SlotID.empty() && !slotIds.insert(slot.SlotID).second) {
            problems.Add("CarSelectionConfig.SlotConfigs[{}].SlotID = \"{}\": must be unique", i, slot.SlotID);
        }
        problems.CheckPrices(fmt::format("CarSelectionConfig.SlotConfigs[{}].Prices", i), slot.Prices);
    }
    if (cars.CarConfigs.empty()) problems.Add("CarSelectionConfig.CarConfigs: must hold at least 1 car");
    std::set<std::string> carIds;
    int freeRegularCars = 0;
    for (std::size_t i = 0; i < cars.CarConfigs.size(); ++i) {
        const CarConfig* car = cars.CarConfigs[i].get();
        if (!car) {
            problems.Add("CarSelectionConfig.CarConfigs[{}]: missing car", i);
            // The checks below dereference the car, so a null entry is reported and then skipped.
            continue;
        }
        // Starts each message about this car with its index and ID, for example
        // CarSelectionConfig.CarConfigs[2] ("taxi"), so a car with an empty ID can still be
        // located by index.
        const std::string field = fmt::format("CarSelectionConfig.CarConfigs[{}] (\"{}\")", i, car->ID);
        if (car->ID.empty()) problems.Add("{}.ID: must not be empty", field);
        if (!car->ID.empty() && !carIds.insert(car->ID).second) problems.Add("{}.ID: must be unique", field);
        if (car->VehicleConfigId.empty()) problems.Add("{}._vehicleConfig: must name a vehicle configuration", field);
        if (!car->Rarity) problems.Add("{}.Rarity: must name a known rarity", field);
        // A free car may have no price, but any prices it does list are still checked below.
        if (!car->IsFree && car->Price.empty()) problems.Add("{}.Price: a car that is not free needs at least 1 price", field);
        // Required of free cars as well, because selling uses the first entry.
        if (car->SellingPrice.empty()) problems.Add("{}.SellingPrice: must hold at least 1 price", field);
        problems.CheckPrices(field + ".Price", car->Price);
        problems.CheckPrices(field + ".SellingPrice", car->SellingPrice);
        problems.CheckRange(field + ".TuningSellPriceMultiplier", car->TuningSellPriceMultiplier, 0.0f, 1.0f);
        problems.CheckNonNegative(field + ".CarAudioConfig.MaxEngineDistance", car->AudioConfig.MaxEngineDistance);
        // Free cars that belong to the special slots take no regular slot, so they are not
        // counted.
        if (car->IsFree && !Contains(cars.SpecialSlotCars, car)) ++freeRegularCars;
    }
    // With 2 regular slots and 3 free cars, one of them a special-slot car, the count is 2 and
    // passes; a further regular free car makes it 3 and is reported.
    if (freeRegularCars > static_cast<int>(cars.SlotConfigs.size())) {
        problems.Add("CarSelectionConfig: {} free cars for regular slots, but only {} SlotConfigs (at most 1 free car per slot)",
                     freeRegularCars, cars.SlotConfigs.size());
    }
    for (std::size_t i = 0; i < cars.SpecialSlotCars.size(); ++i) {
        // The entry must be the very object held in CarConfigs, because a car's index there is its
        // saved identity.
        if (!Contains(cars.CarConfigs, cars.SpecialSlotCars[i].get())) {
            problems.Add("CarSelectionConfig.SpecialSlotCars[{}]: must be one of CarConfigs", i);
        }
    }
    for (std::size_t i = 0; i < cars.CarsDisplayOrder.size(); ++i) {
        // Only membership is checked here, so a car may be left out of the display order.
        if (!Contains(cars.CarConfigs, cars.CarsDisplayOrder[i].get())) {
            problems.Add("CarSelectionConfig.CarsDisplayOrder[{}]: must be one of CarConfigs", i);
        }
    }
}

void ValidateCurrencies(const CurrencyConfigList& currencies, Problems& problems) {
    if (currencies.Currencies.empty()) problems.Add("CurrencyConfigList.Currencies: must hold at least 1 currency");
    std::set<CurrencyType> types;
    std::set<std::string> analyticsIds;
    for (std::size_t i = 0; i < currencies.Currencies.size(); ++i) {
        const CurrencyConfig* currency = currencies.Currencies[i].get();
        if (!currency) {
            problems.Add("CurrencyConfigList.Currencies[{}]: missing currency", i);
            continue;
        }
        if (currency->Type == CurrencyType::None) problems.Add("CurrencyConfigList.Currencies[{}].CurrencyType: must not be None", i);
        // The type goes into the set even when it is None, so two None entries give three
        // messages: one each for being None and one for the repeat.
        if (!types.insert(currency->Type).second) {
            problems.Add("CurrencyConfigList.Currencies[{}].CurrencyType = {}: must be unique", i, ToName(currency->Type));
        }
        if (currency->AnalyticsID.empty()) problems.Add("CurrencyConfigList.Currencies[{}].AnalyticsID: must not be empty", i);
        // Blank IDs stay out of the set, so they are reported as empty and not as duplicates as
        // well.
        if (!currency->AnalyticsID.empty() && !analyticsIds.insert(currency->AnalyticsID).second) {
            problems.Add("CurrencyConfigList.Currencies[{}].AnalyticsID = \"{}\": must be unique", i, currency->AnalyticsID);
        }
    }
}

}  // namespace

// Messages follow the order of the checks below, and within a section the order of its entries.
std::vector<std::string> GameConfig::Validate() const {
    std::vector<std::string> out;
    Problems problems(out);
    ValidateControls(ControlsConfig, problems);
    // The checkers take references, so a section held by pointer must be known to exist before it
    // is dereferenced.
    if (SettingsConfig) ValidateSettings(*SettingsConfig, problems);
    else problems.Add("SettingsConfig: missing");
    ValidateScenes(ScenesConfig, problems);
    if (CarSelectionConfig) ValidateCars(*CarSelectionConfig, problems);
    else problems.Add("CarSelectionConfig: missing");
    if (CurrencyConfigList) ValidateCurrencies(*CurrencyConfigList, problems);
    else problems.Add("CurrencyConfigList: missing");
    if (!InterstitialPopupsConfig) problems.Add("InterstitialPopupsConfig: missing");
    else problems.CheckPositive("InterstitialPopupsConfig.TimedShowInterval", InterstitialPopupsConfig->TimedShowInterval);
    // A reward of 0 is accepted, but its currency must still be set.
    problems.CheckNonNegative("AdReward", AdReward);
    if (AdRewardType == CurrencyType::None) problems.Add("AdRewardType: must not be None");
    return out;
}

}  // namespace core::config
