/*
 * Builds a GameConfig from a folder of JSON assets. Load reads the root asset, takes some sections
 * straight from it and follows asset ids in it to separate files for currencies, rarities,
 * settings, car selection and popups, while each car sits in a file of its own. The helpers that
 * can report share one Reader, which appends problems to the result's list instead of stopping, so
 * a single run can show many mistakes at once. Order matters: cars and slots hold pointers to
 * currencies and rarities, so those must be in the config before the car selection is read.
 * Validate then checks the assembled config, and the combined list is logged and returned beside
 * it.
 */
#include "core/config/GameConfigLoader.h"

#include <map>

#include <spdlog/spdlog.h>

#include "engine/json/JsonRead.h"

namespace core::config {
namespace {

using engine::json::FindMember;
using engine::json::Json;
using engine::json::ReadBool;
using engine::json::ReadFloat;
using engine::json::ReadString;

// Asset ids name files under the config folder, so they stay plain names.
bool IsPlainAssetId(std::string_view id) {
    // The explicit ranges accept ASCII only and do not depend on the locale. Dots and slashes fail
    // as well, so "car_01" passes while "../car" and "car.json" do not; ReadAsset appends the
    // extension itself.
    if (id.empty() || id.size() > 64) return false;
    for (char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// Wraps the lookups that can fail with a message. Each method takes a `field` path, used only in
// the text of a problem, and on bad data returns a usable substitute (null, an empty value or the
// caller's fallback) so that reading can go on. It holds references only, so the folder path, the
// text table and the problem list must outlive it.
class Reader {
public:
    Reader(const std::filesystem::path& directory, const localization::LocalizationTable& texts,
           std::vector<std::string>& problems)
        : directory_(directory), texts_(texts), problems_(problems) {}

    // The parsed asset `<folder>/<id>.json`, or null (reported) when it cannot be read.
    Json ReadAsset(std::string_view field, std::string_view id, std::string_view folder = {}) {
        // An empty id gets its own message, because it usually means the field was left out and
        // quoting an empty string would not help the designer.
        if (id.empty()) {
            problems_.push_back(std::string(field) + ": missing (an asset id is required)");
            return nullptr;
        }
        if (!IsPlainAssetId(id)) {
            problems_.push_back(std::string(field) + " = \"" + std::string(id) +
                                "\": must be an asset id of letters, digits, '_' or '-'");
            return nullptr;
        }
        // With folder "cars" and id "truck" this gives <directory>/cars/truck.json; without a
        // folder the file lies directly in the config directory.
        std::filesystem::path path = directory_;
        if (!folder.empty()) path /= folder;
        path /= std::string(id) + ".json";
        engine::json::ParseResult parsed = engine::json::ReadFile(path);
        if (!parsed.Ok()) {
            problems_.push_back(std::string(field) + ": " + parsed.error);
            return nullptr;
        }
        // Requiring an object also keeps the null result unambiguous: callers test is_null() to
        // detect failure, and a file holding a bare `null` is reported here instead of passing as
        // an unexplained failure.
        if (!parsed.value.is_object()) {
            problems_.push_back(std::string(field) + ": " + path.string() + " must hold a JSON object");
            return nullptr;
        }
        // The value is a member of a local, which a plain return would copy; the move avoids a
        // deep copy of the whole JSON tree.
        return std::move(parsed.value);
    }

    // Accepts two forms: a string is an id looked up in the shared text table, an object carries
    // its translations inline. A missing key yields an empty text without a problem, whereas an
    // unknown id or any other JSON type is reported and then also yields an empty text.
    localization::LocalizedString Text(const Json& object, std::string_view key, std::string_view field) {
        const Json* value = FindMember(object, key);
        if (!value) return {};
        if (value->is_string()) {
            const std::string id = value->get<std::string>();
            if (const localization::LocalizedString* text = texts_.Find(id)) return *text;
            problems_.push_back(std::string(field) + " = \"" + id + "\": unknown text id");
            return {};
        }
        if (value->is_object()) {
            // The constructor arguments are positional, so the order ru, en, de, fr has to be
            // kept.
            return localization::LocalizedString(ReadString(*value, "ru"), ReadString(*value, "en"),
                                                 ReadString(*value, "de"), ReadString(*value, "fr"));
        }
        problems_.push_back(std::string(field) + ": must be a text id or an object of ru, en, de, fr");
        return {};
    }

    // Parses a hex colour, with or without the leading '#'. A missing key returns the fallback
    // silently; a malformed value returns it with a problem.
    engine::Color Color(const Json& object, std::string_view key, engine::Color fallback, std::string_view field) {
        const Json* value = FindMember(object, key);
        if (!value) return fallback;
        if (value->is_string()) {
            std::string text = value->get<std::string>();
            if (text.starts_with('#')) text.erase(0, 1);
            // Six digits mean an opaque colour: "#ff8000" becomes "ff8000" and then "ff8000ff",
            // which is passed on as 0xff8000ff. Short forms such as "#fff" match neither length
            // and are reported.
            if (text.size() == 6) text += "ff";
            // Checking length and digits first means stoul cannot throw here, and eight hex digits
            // fit in 32 bits at most.
            if (text.size() == 8 && text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos) {
                return engine::Color::FromHex(static_cast<std::uint32_t>(std::stoul(text, nullptr, 16)));
            }
        }
        problems_.push_back(std::string(field) + ": must be a colour \"#rrggbb\" or \"#rrggbbaa\"");
        return fallback;
    }

    // All or nothing: two numbers, four numbers or one non-number give the whole fallback plus a
    // problem, never a mix of read and default components.
    engine::Vec3 Vector(const Json& object, std::string_view key, engine::Vec3 fallback, std::string_view field) {
        const Json* value = FindMember(object, key);
        if (!value) return fallback;
        if (value->is_array() && value->size() == 3 && (*value)[0].is_number() && (*value)[1].is_number() &&
            (*value)[2].is_number()) {
            return {(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>()};
        }
        problems_.push_back(std::string(field) + ": must be an array of 3 numbers");
        return fallback;
    }

    // A missing list is a valid empty price list and is not reported. Currencies are resolved by
    // name against the list given, so that list must already be filled.
    std::vector<PriceConfig> Prices(const Json& object, std::string_view key, const CurrencyConfigList& currencies,
                                    std::string_view field) {
        std::vector<PriceConfig> prices;
        const Json* list = FindMember(object, key);
        if (!list) return prices;
        if (!list->is_array()) {
            problems_.push_back(std::string(field) + ": must be an array of {\"Currency\", \"Price\"}");
            return prices;
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& entry = (*list)[i];
            const std::string name = ReadString(entry, "Currency");
            std::shared_ptr<const CurrencyConfig> currency = currencies.GetCurrencyConfig(name);
            if (!currency) {
                problems_.push_back(std::string(field) + "[" + std::to_string(i) + "].Currency = \"" + name +
                                    "\": not a currency of CurrencyConfigList");
            }
            // An entry with an unknown currency is still added, with a null currency, so prices
            // keep the positions they have in the JSON. Code that walks the result of a load with
            // problems has to expect that null.
            prices.emplace_back(std::move(currency), ReadFloat(entry, "Price", 0.0f));
        }
        return prices;
    }

    void Problem(std::string text) { problems_.push_back(std::move(text)); }

private:
    const std::filesystem::path& directory_;
    const localization::LocalizationTable& texts_;
    std::vector<std::string>& problems_;
};

// Passes each current value as the fallback, so a number absent from the JSON keeps the default
// from ControlsConfig. The other section readers use the same pattern.
void ReadControls(const Json& json, ControlsConfig& controls) {
    controls.Sensitivity = ReadFloat(json, "Sensitivity", controls.Sensitivity);
    controls.MinZoom = ReadFloat(json, "MinZoom", controls.MinZoom);
    controls.MaxZoom = ReadFloat(json, "MaxZoom", controls.MaxZoom);
    controls.ZoomSensitivity = ReadFloat(json, "ZoomSensitivity", controls.ZoomSensitivity);
    controls.ZoomSmoothness = ReadFloat(json, "ZoomSmoothness", controls.ZoomSmoothness);
    controls.TouchZoomThreshold = ReadFloat(json, "TouchZoomThreshold", controls.TouchZoomThreshold);
    controls.TouchZoomMultiplier = ReadFloat(json, "TouchZoomMultiplier", controls.TouchZoomMultiplier);
    const std::string editor = ReadString(json, "EditorControls", "UseDevicePlatform");
    // Names are matched exactly, including case; anything other than the two names tested here
    // selects UseDevicePlatform, with no problem reported.
    if (editor == "Keyboard") controls.EditorControls = EditorControlsMode::Keyboard;
    else if (editor == "Mobile") controls.EditorControls = EditorControlsMode::Mobile;
    else controls.EditorControls = EditorControlsMode::UseDevicePlatform;
}

// Reads one list of game modes; ReadScenes calls it for both of its lists, and `key` serves as the
// JSON member to read and as part of the problem path, e.g.
// "ScenesConfig.MainMenuGameModes[2].Name". A missing list gives an empty result without a
// problem.
std::vector<GameModeInfoConfig> ReadModes(const Json& json, std::string_view key, Reader& reader) {
    std::vector<GameModeInfoConfig> modes;
    const Json* list = FindMember(json, key);
    if (!list) return modes;
    if (!list->is_array()) {
        reader.Problem("ScenesConfig." + std::string(key) + ": must be an array of modes");
        return modes;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        const std::string field = "ScenesConfig." + std::string(key) + "[" + std::to_string(i) + "]";
        GameModeInfoConfig mode;
        mode.Name = reader.Text(entry, "Name", field + ".Name");
        mode.Description = reader.Text(entry, "Description", field + ".Description");
        mode.GameModeIcon = ReadString(entry, "GameModeIcon", "");
        // The panel type may be given by name or by number. When the key is absent the default of
        // GameModeInfoConfig stays and nothing is reported.
        if (const Json* panel = FindMember(entry, "PanelType")) {
            // Stays empty when the value is neither a string nor an integer. An empty optional
            // compares unequal to both supported types, so that case lands in the unsupported
            // branch below.
            std::optional<rewards::ClaimableItemPanelType> type;
            if (panel->is_string()) type = rewards::ClaimableItemPanelTypeFromName(panel->get<std::string>());
            if (panel->is_number_integer()) type = static_cast<rewards::ClaimableItemPanelType>(panel->get<int>());
            // Just Small and Big pass, so an explicit None is reported too. A true result also
            // guarantees that `type` holds a value, which makes the dereference below valid.
            const bool supported =
                type == rewards::ClaimableItemPanelType::Small || type == rewards::ClaimableItemPanelType::Big;
            // The menu skips (and logs) such an entry; the data is wrong either way.
            mode.PanelType = supported ? *type : rewards::ClaimableItemPanelType::None;
            if (!supported) {
                reader.Problem(field + ".PanelType: " + GameModeInfoConfig::kUnsupportedPanelTypeMessage +
                               " (Parameter 'gameMode')");
            }
        }
        if (const Json* subModes = FindMember(entry, "SubModes"); subModes && subModes->is_array()) {
            for (std::size_t j = 0; j < subModes->size(); ++j) {
                const Json& subMode = (*subModes)[j];
                SubModeInfo info;
                info.ID = ReadString(subMode, "ID");
                info.SceneName = ReadString(subMode, "SceneName");
                // The nested index is part of the path, so the second submode of the first mode
                // reports as GameModesInfo[0].SubModes[1].Name.
                info.Name = reader.Text(subMode, "Name", field + ".SubModes[" + std::to_string(j) + "].Name");
                info.SelectCar = ReadBool(subMode, "SelectCar", info.SelectCar);
                mode.SubModes.push_back(std::move(info));
            }
        }
        modes.push_back(std::move(mode));
    }
    return modes;
}

void ReadScenes(const Json& json, ScenesConfig& scenes, Reader& reader) {
    scenes.MainMenuSceneName = ReadString(json, "MainMenuSceneName", scenes.MainMenuSceneName);
    scenes.GameModesInfo = ReadModes(json, "GameModesInfo", reader);
    scenes.MainMenuGameModes = ReadModes(json, "MainMenuGameModes", reader);
}

void ReadSettings(const Json& json, SettingsConfig& settings, Reader& reader) {
    settings.AudioMixer = ReadString(json, "AudioMixer", settings.AudioMixer);
    settings.MinCameraSensitivity = ReadFloat(json, "MinCameraSensitivity", settings.MinCameraSensitivity);
    settings.MaxCameraSensitivity = ReadFloat(json, "MaxCameraSensitivity", settings.MaxCameraSensitivity);
    if (const Json* options = FindMember(json, "GraphicsQualityOptions"); options && options->is_array()) {
        for (std::size_t i = 0; i < options->size(); ++i) {
            // Reader::Text looks a value up by key, but the options are bare array elements.
            // Wrapping each one in a one-member object lets it go through the same id and
            // translation handling.
            const Json holder = {{"text", (*options)[i]}};
            settings.GraphicsQualityOptions.push_back(
                reader.Text(holder, "text", "SettingsConfig.GraphicsQualityOptions[" + std::to_string(i) + "]"));
        }
    }
}

// Fills the list that Prices, ReadCar and ReadSlot later search by name. Unlike the optional lists
// elsewhere, a missing array is reported here, because prices cannot be resolved without
// currencies.
void ReadCurrencies(const Json& json, CurrencyConfigList& list, Reader& reader) {
    const Json* currencies = FindMember(json, "Currencies");
    if (!currencies || !currencies->is_array()) {
        reader.Problem("CurrencyConfigList.Currencies: must be an array of currencies");
        return;
    }
    for (std::size_t i = 0; i < currencies->size(); ++i) {
        const Json& entry = (*currencies)[i];
        auto currency = std::make_shared<CurrencyConfig>();
        const std::string name = ReadString(entry, "CurrencyType");
        // After an unknown name the currency keeps the default Type of CurrencyConfig and is still
        // added to the list; the reported problem is what marks it as wrong.
        if (std::optional<CurrencyType> type = CurrencyTypeFromName(name)) currency->Type = *type;
        else reader.Problem("CurrencyConfigList.Currencies[" + std::to_string(i) + "].CurrencyType = \"" + name +
                            "\": not a currency type name");
        currency->CurrencySprite = ReadString(entry, "CurrencySprite");
        currency->AnalyticsID = ReadString(entry, "AnalyticsID");
        list.Currencies.push_back(std::move(currency));
    }
}

// Exact, case-sensitive match over a small fixed table; "rare" gives nullopt. A new ItemRarity
// value needs a row here before the data can name it.
std::optional<ItemRarity> RarityFromName(std::string_view name) {
    static constexpr std::pair<std::string_view, ItemRarity> kNames[] = {
        {"None", ItemRarity::None}, {"Common", ItemRarity::Common}, {"Uncommon", ItemRarity::Uncommon},
        {"Rare", ItemRarity::Rare}, {"Epic", ItemRarity::Epic},     {"Legendary", ItemRarity::Legendary}};
    for (const auto& [text, rarity] : kNames) {
        if (text == name) return rarity;
    }
    return std::nullopt;
}

void ReadRarities(const Json& json, GameConfig& config, Reader& reader) {
    const Json* rarities = FindMember(json, "Rarities");
    if (!rarities || !rarities->is_array()) {
        reader.Problem("Rarities: must be an array of rarities");
        return;
    }
    // Entries are appended in file order, so the file itself has to list Common first to satisfy
    // the order described for GameConfig::Rarities.
    for (std::size_t i = 0; i < rarities->size(); ++i) {
        const Json& entry = (*rarities)[i];
        auto rarity = std::make_shared<ItemRarityConfig>();
        const std::string field = "Rarities[" + std::to_string(i) + "]";
        const std::string name = ReadString(entry, "Rarity");
        if (std::optional<ItemRarity> value = RarityFromName(name)) rarity->Rarity = *value;
        else reader.Problem(field + ".Rarity = \"" + name + "\": not a rarity name");
        rarity->RarityColor = reader.Color(entry, "RarityColor", rarity->RarityColor, field + ".RarityColor");
        config.Rarities.push_back(std::move(rarity));
    }
}

// Returns the shared entry from config.Rarities, so all cars of one rarity point at the same
// object. Null means either that the name is unknown or that it is a real rarity with no entry in
// the list; with several entries of one rarity the first wins.
std::shared_ptr<const ItemRarityConfig> FindRarity(const GameConfig& config, std::string_view name) {
    const std::optional<ItemRarity> rarity = RarityFromName(name);
    if (!rarity) return nullptr;
    for (const auto& entry : config.Rarities) {
        if (entry->Rarity == *rarity) return entry;
    }
    return nullptr;
}

// Builds one car from its own asset. It relies on the currencies and rarities already being in
// `config`, and it always returns a car: references that cannot be resolved are left null and
// reported under `field`.
std::shared_ptr<CarConfig> ReadCar(const Json& json, const GameConfig& config, Reader& reader, const std::string& field) {
    auto car = std::make_shared<CarConfig>();
    const CurrencyConfigList& currencies = *config.CurrencyConfigList;
    car->Name = reader.Text(json, "Name", field + ".Name");
    car->ItemSprite = ReadString(json, "ItemSprite");
    // A car that names no rarity counts as Common. If the list has no Common entry, the problem
    // therefore quotes "Common" even though the car's file never mentions it.
    const std::string rarity = ReadString(json, "Rarity", "Common");
    car->Rarity = FindRarity(config, rarity);
    if (!car->Rarity) reader.Problem(field + ".Rarity = \"" + rarity + "\": not one of Rarities");
    car->ID = ReadString(json, "ID");
    car->VehicleConfigId = ReadString(json, "_vehicleConfig");
    // Falls back to the main vehicle id, so it must come after the line that reads it. A car
    // without an alternative ends up with the same id in both fields.
    car->AlternativeVehicleConfigId = ReadString(json, "_alternativeVehicleConfig", car->VehicleConfigId);
    if (const Json* audio = FindMember(json, "CarAudioConfig")) {
        car->AudioConfig.EngineAudioClip = ReadString(*audio, "EngineAudioClip");
        car->AudioConfig.AudioMixerGroup = ReadString(*audio, "AudioMixerGroup", car->AudioConfig.AudioMixerGroup);
        car->AudioConfig.MaxEngineDistance = ReadFloat(*audio, "MaxEngineDistance", car->AudioConfig.MaxEngineDistance);
    }
    car->IsTunable = ReadBool(json, "IsTunable", car->IsTunable);
    car->NoDuplicates = ReadBool(json, "NoDuplicates", car->NoDuplicates);
    car->IsFree = ReadBool(json, "IsFree", car->IsFree);
    car->Price = reader.Prices(json, "Price", currencies, field + ".Price");
    car->SellingPrice = reader.Prices(json, "SellingPrice", currencies, field + ".SellingPrice");
    // The default is a name that still has to be found in the currency list, so a car that omits
    // this field is reported when SoftCurrency is not listed.
    const std::string tuningCurrency = ReadString(json, "TuningSellCurrency", "SoftCurrency");
    car->TuningSellCurrency = currencies.GetCurrencyConfig(tuningCurrency);
    if (!car->TuningSellCurrency) {
        reader.Problem(field + ".TuningSellCurrency = \"" + tuningCurrency + "\": not a currency of CurrencyConfigList");
    }
    car->TuningSellPriceMultiplier = ReadFloat(json, "TuningSellPriceMultiplier", car->TuningSellPriceMultiplier);
    car->FlipOverConfigId = ReadString(json, "FlipOverConfig");
    car->CarDestructionConfigId = ReadString(json, "CarDestructionConfig");
    car->OverrideHealth = ReadBool(json, "OverrideHealth", car->OverrideHealth);
    car->HealthConfigId = ReadString(json, "HealthConfig");
    car->ShootingConfigId = ReadString(json, "ShootingConfig");
    car->NitroConfigId = ReadString(json, "NitroConfig");
    car->CameraOrbitPosition = reader.Vector(json, "CameraOrbitPosition", car->CameraOrbitPosition, field + ".CameraOrbitPosition");
    car->GarageScale = reader.Vector(json, "GarageScale", car->GarageScale, field + ".GarageScale");
    return car;
}

// Shared by the special slot and the ordinary slots; the caller's `field` tells them apart in
// problem messages.
CarSlotConfig ReadSlot(const Json& json, const CurrencyConfigList& currencies, Reader& reader, const std::string& field) {
    CarSlotConfig slot;
    slot.SlotID = ReadString(json, "SlotID");
    slot.Prices = reader.Prices(json, "Prices", currencies, field + ".Prices");
    slot.IsFree = ReadBool(json, "IsFree", false);
    return slot;
}

// Cars named by id in a list of `json`, resolved against the cars read so far.
std::vector<std::shared_ptr<CarConfig>> CarList(const Json& json, std::string_view key,
                                                const std::map<std::string, std::shared_ptr<CarConfig>, std::less<>>& cars,
                                                Reader& reader) {
    // The result holds the same CarConfig objects as CarConfigs, not copies. A run-time change to
    // a car, such as UseAlternativeVehicleConfig, is therefore seen through each list that names
    // it.
    std::vector<std::shared_ptr<CarConfig>> result;
    const Json* list = FindMember(json, key);
    if (!list || !list->is_array()) return result;
    for (std::size_t i = 0; i < list->size(); ++i) {
        // A non-string element is looked up as an empty id. That never matches, since ReadAsset
        // rejects empty ids before a car can enter the map, so it is reported like an unknown car.
        const std::string id = (*list)[i].is_string() ? (*list)[i].get<std::string>() : std::string();
        const auto found = cars.find(id);
        if (found == cars.end()) {
            reader.Problem("CarSelectionConfig." + std::string(key) + "[" + std::to_string(i) + "] = \"" + id +
                           "\": not one of CarConfigs");
            // Unknown cars are dropped rather than stored as null, so the result may be shorter
            // than the JSON list and its indices may differ from those in the problems.
            continue;
        }
        result.push_back(found->second);
    }
    return result;
}

// Reads slots, then cars, then the lists that refer to cars. Currencies and rarities must be
// loaded by this point.
void ReadCarSelection(const Json& json, GameConfig& config, Reader& reader) {
    CarSelectionConfig& selection = *config.CarSelectionConfig;
    const CurrencyConfigList& currencies = *config.CurrencyConfigList;
    selection.BackgroundTweenTime = ReadFloat(json, "BackgroundTweenTime", selection.BackgroundTweenTime);
    if (const Json* special = FindMember(json, "SpecialSlotConfig")) {
        selection.SpecialSlotConfig = ReadSlot(*special, currencies, reader, "CarSelectionConfig.SpecialSlotConfig");
    }
    if (const Json* slots = FindMember(json, "SlotConfigs"); slots && slots->is_array()) {
        for (std::size_t i = 0; i < slots->size(); ++i) {
            selection.SlotConfigs.push_back(
                ReadSlot((*slots)[i], currencies, reader, "CarSelectionConfig.SlotConfigs[" + std::to_string(i) + "]"));
        }
    }
    // Keyed by asset id, meaning the file name under "cars", and not by the car's own ID field.
    // SpecialSlotCars and CarsDisplayOrder have to use the asset id as well.
    std::map<std::string, std::shared_ptr<CarConfig>, std::less<>> byAssetId;
    if (const Json* cars = FindMember(json, "CarConfigs"); cars && cars->is_array()) {
        for (std::size_t i = 0; i < cars->size(); ++i) {
            const std::string field = "CarSelectionConfig.CarConfigs[" + std::to_string(i) + "]";
            const std::string assetId = (*cars)[i].is_string() ? (*cars)[i].get<std::string>() : std::string();
            const Json carJson = reader.ReadAsset(field, assetId, "cars");
            // ReadAsset has already reported the failure. Skipping the car shifts the later ones:
            // if element 1 of three fails, element 2 is stored as CarConfigs[1], while its
            // problems still say CarConfigs[2].
            if (carJson.is_null()) continue;
            std::shared_ptr<CarConfig> car = ReadCar(carJson, config, reader, field);
            // Copies the pointer before the next line moves it into CarConfigs. If an asset id is
            // listed twice, CarConfigs gets two separate cars and the map keeps the later one.
            byAssetId[assetId] = car;
            selection.CarConfigs.push_back(std::move(car));
        }
    }
    // Both lists resolve against byAssetId, so they can be read only once the loop above has
    // filled it. A car whose file failed to load is reported again here wherever it is named.
    selection.SpecialSlotCars = CarList(json, "SpecialSlotCars", byAssetId, reader);
    selection.CarsDisplayOrder = CarList(json, "CarsDisplayOrder", byAssetId, reader);
    selection.SellPopupHeaderColor = reader.Color(json, "SellPopupHeaderColor", selection.SellPopupHeaderColor,
                                                  "CarSelectionConfig.SellPopupHeaderColor");
    selection.SellPopupHeaderText = reader.Text(json, "SellPopupHeaderText", "CarSelectionConfig.SellPopupHeaderText");
    selection.SellPopupHeaderTextColor = reader.Color(json, "SellPopupHeaderTextColor", selection.SellPopupHeaderTextColor,
                                                      "CarSelectionConfig.SellPopupHeaderTextColor");
    selection.SellCarButtonText = reader.Text(json, "SellCarButtonText", "CarSelectionConfig.SellCarButtonText");
}

// Takes no Reader, so a missing or non-array display order leaves that list as it was, without a
// problem. The popups keep the order of the JSON array.
void ReadPopups(const Json& json, menuservices::InterstitialPopupsConfig& popups) {
    popups.TimedShowInterval = ReadFloat(json, "TimedShowInterval", popups.TimedShowInterval);
    if (const Json* list = FindMember(json, "PopupsDisplayOrder"); list && list->is_array()) {
        for (const Json& entry : *list) popups.PopupsDisplayOrder.push_back({ReadString(entry, "Id"), ReadBool(entry, "Unlocked")});
    }
    if (const Json* noAds = FindMember(json, "NoAdsPopup")) {
        popups.NoAdsPopup = {ReadString(*noAds, "Id", popups.NoAdsPopup.Id), ReadBool(*noAds, "Unlocked")};
    }
}

}  // namespace

// Always returns a non-null config, even when the root asset cannot be read; it then holds the
// defaults. Callers learn whether the data were good from `problems`, not from the pointer.
GameConfigLoader::Result GameConfigLoader::Load() const {
    Result result;
    result.config = std::make_shared<GameConfig>();
    GameConfig& config = *result.config;
    // The Reader writes straight into result.problems, so its messages appear there in the order
    // in which the data are read.
    Reader reader(directory_, texts_, result.problems);

    const Json root = reader.ReadAsset("GameConfig", "game_config");
    if (!root.is_null()) {
        const int version = engine::json::ReadInt(root, "Version", GameConfig::kVersion);
        // A version mismatch is only recorded; reading goes on with the current field names, so
        // further problems may follow from it.
        if (version != GameConfig::kVersion) {
            reader.Problem("GameConfig.Version = " + std::to_string(version) + ": this build reads version " +
                           std::to_string(GameConfig::kVersion));
        }
        // Controls and scenes are objects inside the root asset, and leaving one out keeps its
        // defaults silently. The sections further down are separate files named by id, where a
        // missing id is reported by ReadAsset.
        if (const Json* controls = FindMember(root, "ControlsConfig")) ReadControls(*controls, config.ControlsConfig);
        if (const Json* scenes = FindMember(root, "ScenesConfig")) ReadScenes(*scenes, config.ScenesConfig, reader);
        config.AdReward = ReadFloat(root, "AdReward", config.AdReward);
        const std::string adRewardType = ReadString(root, "AdRewardType", "SoftCurrency");
        if (std::optional<CurrencyType> type = CurrencyTypeFromName(adRewardType)) config.AdRewardType = *type;
        else reader.Problem("GameConfig.AdRewardType = \"" + adRewardType + "\": not a currency type name");

        // Currencies and rarities first: cars and slots refer to them.
        if (Json json = reader.ReadAsset("GameConfig.CurrencyConfigList", ReadString(root, "CurrencyConfigList")); !json.is_null()) {
            ReadCurrencies(json, *config.CurrencyConfigList, reader);
        }
        if (Json json = reader.ReadAsset("GameConfig.Rarities", ReadString(root, "Rarities")); !json.is_null()) {
            ReadRarities(json, config, reader);
        }
        if (Json json = reader.ReadAsset("GameConfig.SettingsConfig", ReadString(root, "SettingsConfig")); !json.is_null()) {
            ReadSettings(json, *config.SettingsConfig, reader);
        }
        if (Json json = reader.ReadAsset("GameConfig.CarSelectionConfig", ReadString(root, "CarSelectionConfig"));
            !json.is_null()) {
            ReadCarSelection(json, config, reader);
        }
        if (Json json = reader.ReadAsset("GameConfig.InterstitialPopupsConfig", ReadString(root, "InterstitialPopupsConfig"));
            !json.is_null()) {
            ReadPopups(json, *config.InterstitialPopupsConfig);
        }
    }

    // Runs even after a failed read, so the defaults are checked too, and a single mistake can
    // show up twice: once from reading and once from validation. The strings come from a temporary
    // vector and can be moved out of it.
    for (std::string& problem : config.Validate()) result.problems.push_back(std::move(problem));
    for (const std::string& problem : result.problems) spdlog::error("Game configuration: {}", problem);
    return result;
}

}  // namespace core::config
