/*
 * Connects the menu to the launcher's registries and to the global container. Register adds the
 * installer component and a builder that turns layout JSON into a configured ad purchase button,
 * while InstallGlobal supplies the car store model from the game configuration and a price text.
 */
#include "menu/MenuComponents.h"

#include "core/config/GameConfig.h"
#include "core/localization/LocalizedString.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContext.h"
#include "engine/ui/Text.h"
#include "menu/carstore/CarStoreModel.h"
#include "platform/IRemoteConfig.h"
#include "progression/ads/AdPurchaseButton.h"
#include "services/remoteconfig/FirebaseConstants.h"

namespace menu {

namespace {

using engine::ui::Element;
using engine::ui::LayoutContext;
using nlohmann::json;

// Reads one text per language, in the order ru, en, de, fr, with "{0}" for each one left out. For
// example {"en": "Watch {0}"} gives "{0}", "Watch {0}", "{0}", "{0}". A missing or non-object
// field gives four plain "{0}" entries, but a language whose value is not a string makes the JSON
// library throw.
core::localization::LocalizedString ReadFormat(const json& fields, const char* key) {
    auto it = fields.find(key);
    if (it == fields.end() || !it->is_object()) return {"{0}", "{0}", "{0}", "{0}"};
    auto get = [&](const char* language) { return it->value(language, std::string("{0}")); };
    return {get("ru"), get("en"), get("de"), get("fr")};
}

}  // namespace

void MenuComponents::Register(engine::scene::ComponentRegistry& components, engine::ui::WidgetRegistry& widgets,
                              const MenuServices& services) {
    MainMenuInstaller::RegisterComponents(components, services);
    // {"kind": "AdPurchaseButton", "enoughColor", "notEnoughColor", "availableText": {ru, en, de, fr},
    //  "unavailableText": {...}, "text": "Label"}: the label child shows the price or the cooldown.
    widgets.Register("AdPurchaseButton", [&services](Element& e, const json& f, LayoutContext& c) {
        auto& button = e.AddWidget<progression::ads::AdPurchaseButton>();
        button.CurrencyType = core::config::CurrencyType::Ad;
        c.Read(f, "enoughColor", e, button.EnoughCurrencyColor);
        c.Read(f, "notEnoughColor", e, button.NotEnoughCurrencyColor);
        c.Read(f, "enableFormatting", e, button.EnableFormatting);
        button.BaseAvailableText = ReadFormat(f, "availableText");
        button.BaseUnavailableText = ReadFormat(f, "unavailableText");
        // Taken once, while the widget is built; this code does not follow later language changes.
        if (services.ui && services.ui->language) button.SetLanguage(services.ui->language());
        std::string text;
        c.Read(f, "text", e, text);
        // Binding waits for the label, since the text widget sits on that linked element while the
        // button and image sit on this one. Without a "text" field the child name is "Label".
        c.Link(e, text.empty() ? "Label" : text, "text", [&button, &e](Element& label) {
            button.Bind(e.GetWidget<engine::ui::Button>(), e.GetWidget<engine::ui::Image>(),
                        label.GetWidget<engine::ui::Text>());
        });
    });
}

// As a singleton the model is made on first resolve and then shared, so the price text is fetched
// once.
void MenuComponents::InstallGlobal(engine::di::ContainerBuilder& builder) {
    builder.Register<carstore::CarStoreModel>(engine::di::Lifetime::Singleton, [](engine::di::Resolver& r) {
        using services::remoteconfig::FirebaseConstants;
        std::shared_ptr<core::config::GameConfig> game = r.Resolve<core::config::GameConfig>();
        std::shared_ptr<platform::IRemoteConfig> remote = r.TryResolve<platform::IRemoteConfig>();
        // The key entry serves only as the fallback: without a remote config service its default
        // text is used, and without an entry an empty JSON object.
        const FirebaseConstants::Key* key = FirebaseConstants::Find(FirebaseConstants::kCarPrices);
        const std::string prices = remote ? remote->GetString(FirebaseConstants::kCarPrices)
                                          : std::string(key ? key->defaultText : std::string_view("{}"));
        return std::make_shared<carstore::CarStoreModel>(game->CarSelectionConfig, game->CurrencyConfigList, prices);
    });
}

}  // namespace menu
