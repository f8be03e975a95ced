/*
 * Teaches the layout loader the game's own widget kinds. Each kind name gets a factory that adds
 * the widget to its element, fills it from the JSON fields and asks the context to link it to
 * other elements by path. Links are given as callbacks because the target may not exist yet when
 * the factory runs. Factories that need tweens, language or banner read them from the shared
 * services at the time a widget is made. Once a layout is complete, RunLayoutReady does the setup
 * that depends on finished links.
 */
#include "ui/layout/UiWidgetKinds.h"

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/config/CurrencyType.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContext.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/popup/PopupPanelView.h"
#include "ui/purchase/PurchaseButton.h"
#include "ui/purchase/PurchaseButtonsPanel.h"
#include "ui/safearea/FlexibleSafeArea.h"
#include "ui/screens/UIScreen.h"
#include "ui/screens/UIScreenTween.h"
#include "ui/screens/UITweenPanel.h"
#include "ui/toggles/ButtonToggle.h"
#include "ui/toggles/CyclableValueSettingView.h"
#include "ui/toggles/TabManagerView.h"
#include "ui/toggles/ToggleGroupView.h"
#include "ui/toggles/ToggleSwitch.h"
#include "ui/toggles/ToggleSwitchColorChange.h"
#include "ui/toggles/ToggleSwitchGroupManager.h"
#include "ui/toggles/ToggleView.h"
#include "ui/tweens/TweenAnimationKinds.h"
#include "ui/tweens/TweenElements.h"
#include "ui/views/CompositeImage.h"
#include "ui/views/LocalizedText.h"

namespace ui::layout {

namespace {

using engine::ui::Element;
using engine::ui::LayoutContext;
using nlohmann::json;

// Calls `link` with the widget T on the element at the path of `field`, reporting a path
// without one.
template <typename T>
void LinkWidget(Element& e, const json& f, LayoutContext& c, const char* field, std::function<void(T*)> link) {
    std::string path;
    // An absent or empty path isn't an error: the link is optional, and the widget simply goes
    // without it.
    if (!c.Read(f, field, e, path) || path.empty()) return;
    // The callback may run after this function has returned. It holds the context and the element
    // by reference and the field name as a bare pointer, so both objects must last until the links
    // are resolved, and the name should be a string literal.
    c.Link(e, path, field, [&c, &e, field, link = std::move(link)](Element& target) {
        if (T* widget = target.GetWidget<T>()) {
            link(widget);
        } else {
            c.Error(e, std::string("field '") + field + "': '" + target.Path() + "' lacks the widget it needs");
        }
    });
}

// The same for each path of an array field, in order.
template <typename T>
void LinkWidgets(Element& e, const json& f, LayoutContext& c, const char* field, std::function<void(T*)> link) {
    auto it = f.find(field);
    if (it == f.end()) return;
    // An absent field is accepted in silence, while a value of the wrong type is reported.
    if (!it->is_array()) {
        c.Error(e, std::string("field '") + field + "' must be an array of paths");
        return;
    }
    for (const json& path : *it) {
        // One bad entry is reported and skipped; the paths after it are still linked.
        if (!path.is_string()) {
            c.Error(e, std::string("field '") + field + "' must be an array of paths");
            continue;
        }
        // Copies link where LinkWidget moves it, since each path in the array needs a callback of
        // its own.
        c.Link(e, path.get<std::string>(), field, [&c, &e, field, link](Element& target) {
            if (T* widget = target.GetWidget<T>()) {
                link(widget);
            } else {
                c.Error(e, std::string("field '") + field + "': '" + target.Path() + "' lacks the widget it needs");
            }
        });
    }
}

// For targets that are wanted as elements. No widget is asked for, so there is no complaint about
// a lacking one.
void LinkElement(Element& e, const json& f, LayoutContext& c, const char* field, std::function<void(Element*)> link) {
    std::string path;
    if (c.Read(f, field, e, path) && !path.empty()) {
        c.Link(e, path, field, [link = std::move(link)](Element& target) { link(&target); });
    }
}

// {"ru": ..., "en": ..., "de": ..., "fr": ...}
core::localization::LocalizedString ReadLocalized(const json& f, const char* field, Element& e, LayoutContext& c) {
    // An absent field gives empty texts. Within the object a language that is left out stays empty
    // as well, and the others are still used.
    auto it = f.find(field);
    if (it == f.end()) return {};
    if (!it->is_object()) {
        c.Error(e, std::string("field '") + field + "' must be an object of ru, en, de, fr texts");
        return {};
    }
    std::string ru, en, de, fr;
    c.Read(*it, "ru", e, ru);
    c.Read(*it, "en", e, en);
    c.Read(*it, "de", e, de);
    c.Read(*it, "fr", e, fr);
    return {ru, en, de, fr};
}

// No currency and an unknown currency both give None, but only the unknown name is reported.
core::config::CurrencyType ReadCurrency(const json& f, Element& e, LayoutContext& c) {
    std::string name;
    c.Read(f, "currency", e, name);
    if (name.empty()) return core::config::CurrencyType::None;
    if (auto type = core::config::CurrencyTypeFromName(name)) return *type;
    c.Error(e, "field 'currency': unknown currency '" + name + "'");
    return core::config::CurrencyType::None;
}

// Shared by the plain and the tweened screen. The reads go straight into the widget's own fields,
// which already hold their defaults.
void MakeScreenFields(screens::UIScreen& screen, Element& e, const json& f, LayoutContext& c) {
    screen.ScreenTitle = ReadLocalized(f, "screenTitle", e, c);
    c.Read(f, "enableBannerAd", e, screen.EnableBannerAd);
    c.Read(f, "cameraTweenDuration", e, screen.CameraTweenDuration);
    // Screens start closed whatever the layout says; the navigator opens one.
    e.SetActive(false);
}

void RegisterScreens(engine::ui::WidgetRegistry& registry, UiServices& s) {
    registry.Register("UIScreen", [](Element& e, const json& f, LayoutContext& c) {
        MakeScreenFields(e.AddWidget<screens::UIScreen>(), e, f, c);
    });
    registry.Register("UIScreenTween", [&s](Element& e, const json& f, LayoutContext& c) {
        // The tween manager is dereferenced when a screen is made, not when the kind is
        // registered, so it must be set before the first layout with such a widget is loaded.
        auto& screen = e.AddWidget<screens::UIScreenTween>(*s.tweens);
        MakeScreenFields(screen, e, f, c);
        c.Read(f, "enableAnimation", e, screen.EnableAnimation);
        // The lambda keeps a reference to the screen, so the widget must stay where it is until
        // its panels are linked.
        LinkWidgets<screens::UITweenPanel>(e, f, c, "tweenPanels",
                                           [&screen](screens::UITweenPanel* p) { screen.AddTweenPanel(p); });
    });
    registry.Register("UITweenPanel", [&s](Element& e, const json& f, LayoutContext& c) {
        auto& panel = e.AddWidget<screens::UITweenPanel>(*s.tweens);
        // The index in the name list is cast to the enum, so the two must keep the same order.
        // "Left" gives 3; a layout without the field gets 1, "Up".
        int direction = 1;
        c.ReadEnum(f, "closeDirection", e, {"None", "Up", "Down", "Left", "Right"}, direction);
        panel.SetCloseDirection(static_cast<screens::TweenDirection>(direction));
        // Starts from the panel's current duration, so that without a field the same value is
        // written back.
        float duration = panel.Duration();
        c.Read(f, "duration", e, duration);
        panel.SetDuration(duration);
        panel.CaptureOpenPosition();
    });
}

void RegisterViews(engine::ui::WidgetRegistry& registry, UiServices& s) {
    registry.Register("LocalizedText", [&s](Element& e, const json& f, LayoutContext& c) {
        auto& text = e.AddWidget<views::LocalizedText>();
        // The language is asked for through the services on each call, not fixed here, so a
        // provider set later is picked up. Until there is one, texts are in English.
        text.Bind(nullptr, [&s] { return s.language ? s.language() : core::sdk::LanguageType::English; });
        text.SetLocalizedString(ReadLocalized(f, "text", e, c));
    });
    registry.Register("CompositeImage", [](Element& e, const json& f, LayoutContext& c) {
        auto& composite = e.AddWidget<views::CompositeImage>();
        LinkWidgets<engine::ui::Image>(e, f, c, "images", [&composite](engine::ui::Image* i) { composite.AddImage(i); });
    });
    registry.Register("FlexibleSafeArea", [&s](Element& e, const json& f, LayoutContext& c) {
        auto& area = e.AddWidget<safearea::FlexibleSafeArea>();
        // May be null when no banner has been provided. The gallery puts its own banner here
        // afterwards.
        area.SetBanner(s.banner);
        const std::pair<const char*, safearea::SafeAreaSideType> sides[] = {
            {"top", safearea::SafeAreaSideType::Top},
            {"bottom", safearea::SafeAreaSideType::Bottom},
            {"left", safearea::SafeAreaSideType::Left},
            {"right", safearea::SafeAreaSideType::Right}};
        // A side that isn't named gets no SetSide call. One named with an empty object is switched
        // on in mode 1, "Fit", with an offset of 0.
        for (const auto& [name, side] : sides) {
            auto it = f.find(name);
            if (it == f.end()) continue;
            if (!it->is_object()) {
                c.Error(e, std::string("field '") + name + "' must be an object");
                continue;
            }
            bool enabled = true;
            int mode = 1;
            float offset = 0.0f;
            c.Read(*it, "enabled", e, enabled);
            c.ReadEnum(*it, "mode", e, {"None", "Fit", "Stretch"}, mode);
            c.Read(*it, "offset", e, offset);
            // The mode is an index into the names above, so "Stretch" arrives as 2; the enum must
            // list its values in that order.
            area.SetSide(side, static_cast<safearea::SafeAreaEdgeMode>(mode), offset, enabled);
        }
    });
    registry.Register("TweenAnimationScale", [&s](Element& e, const json& f, LayoutContext& c) {
        auto& animation = e.AddWidget<tweens::TweenAnimationScale>(*s.tweens);
        c.Read(f, "duration", e, animation.Duration);
        c.Read(f, "startDelay", e, animation.StartDelay);
        c.Read(f, "autoPlay", e, animation.AutoPlay);
        c.Read(f, "initial", e, animation.Initial);
        c.Read(f, "final", e, animation.Final);
        float ease = 0.0f;
        // One number sets the loop, on and off eases together, cut to an integer: 3.0 gives 3.
        // Without the field, the three keep their own defaults.
        if (c.Read(f, "ease", e, ease)) animation.LoopEase.ease = animation.OnEase.ease = animation.OffEase.ease = static_cast<int>(ease);
    });
}

void RegisterPurchase(engine::ui::WidgetRegistry& registry) {
    // The part common to both purchase buttons. The factories below capture it by value because
    // they are called long after this function and its locals are gone.
    auto fill = [](purchase::PurchaseButton& button, Element& e, const json& f, LayoutContext& c) {
        button.CurrencyType = ReadCurrency(f, e, c);
        c.Read(f, "enoughColor", e, button.EnoughCurrencyColor);
        c.Read(f, "notEnoughColor", e, button.NotEnoughCurrencyColor);
        std::string text;
        c.Read(f, "text", e, text);
        // Linked once the label exists below it.
        c.Link(e, text.empty() ? "Label" : text, "text", [&button, &e](Element& label) {
            // Button and image are fetched when the link is made, not when the widget is, so their
            // entries may come before or after this one in the element's widget list.
            button.Bind(e.GetWidget<engine::ui::Button>(), e.GetWidget<engine::ui::Image>(),
                        label.GetWidget<engine::ui::Text>());
        });
    };
    registry.Register("PurchaseButton", [fill](Element& e, const json& f, LayoutContext& c) {
        fill(e.AddWidget<purchase::PurchaseButton>(), e, f, c);
    });
    registry.Register("GearsPurchaseButton", [fill](Element& e, const json& f, LayoutContext& c) {
        auto& button = e.AddWidget<purchase::GearsPurchaseButton>();
        fill(button, e, f, c);
        // Child names used when the layout doesn't give paths of its own.
        std::string shortPath = "NotEnough";
        std::string enoughPath = "Enough";
        c.Read(f, "notEnoughPanel", e, shortPath);
        c.Read(f, "enoughPanel", e, enoughPath);
        // Only the first panel goes through Link. The second is looked up inside the callback, and
        // if it isn't found the button gets null for it without an error.
        c.Link(e, shortPath, "notEnoughPanel", [&button, &e, enoughPath](Element& notEnough) {
            button.BindPanels(&notEnough, e.Find(enoughPath));
        });
    });
    registry.Register("PurchaseButtonsPanel", [](Element& e, const json& f, LayoutContext& c) {
        auto& panel = e.AddWidget<purchase::PurchaseButtonsPanel>();
        LinkWidgets<purchase::PurchaseButton>(e, f, c, "buttons",
                                              [&panel](purchase::PurchaseButton* b) { panel.AddButton(b); });
    });
}

void RegisterPopup(engine::ui::WidgetRegistry& registry) {
    // Both slot kinds expect a child called "Label"; the name can't be changed from the layout.
    // The label's text widget is passed on unchecked, so one of another kind is bound as null.
    auto bindSlot = [](popup::PopupPanelButtonView& slot, Element& e, LayoutContext& c) {
        c.Link(e, "Label", "label", [&slot, &e](Element& label) {
            slot.Bind(e.GetWidget<engine::ui::Button>(), e.GetWidget<engine::ui::Image>(),
                      label.GetWidget<views::LocalizedText>());
        });
    };
    registry.Register("PopupPanelButtonView", [bindSlot](Element& e, const json&, LayoutContext& c) {
        bindSlot(e.AddWidget<popup::PopupPanelButtonView>(), e, c);
    });
    registry.Register("PopupPanelCurrencyButtonView", [bindSlot](Element& e, const json& f, LayoutContext& c) {
        auto& slot = e.AddWidget<popup::PopupPanelCurrencyButtonView>();
        bindSlot(slot, e, c);
        const core::config::CurrencyType type = ReadCurrency(f, e, c);
        // The currency is read beforehand and captured by value, because the local is gone if the
        // callback runs after the factory. The counter view is made only once the "Count" child is
        // linked.
        c.Link(e, "Count", "counter", [&slot, type](Element& count) {
            slot.BindCounter(std::make_shared<core::menuservices::CurrencyCounterView>(type),
                             count.GetWidget<engine::ui::Text>());
        });
    });
    registry.Register("PopupPanelView", [](Element& e, const json& f, LayoutContext& c) {
        auto& popup = e.AddWidget<popup::PopupPanelView>();
        c.Read(f, "defaultHeaderColor", e, popup.DefaultHeaderColor);
        c.Read(f, "defaultHeaderTextColor", e, popup.DefaultHeaderTextColor);
        c.Read(f, "defaultButtonColor", e, popup.DefaultButtonColor);
        c.Read(f, "cancelButtonColor", e, popup.CancelButtonColor);
        popup.OkButtonText = ReadLocalized(f, "okButtonText", e, c);
        popup.CancelButtonText = ReadLocalized(f, "cancelButtonText", e, c);
        std::string headerImages;
        std::string headerText;
        c.Read(f, "headerImages", e, headerImages);
        c.Read(f, "headerText", e, headerText);
        // Images and text are bound in a single call, so the text is looked up here by its path.
        // If it isn't found, the header is bound with null in its place.
        c.Link(e, headerImages, "headerImages", [&popup, &e, headerText](Element& images) {
            Element* text = e.Find(headerText);
            popup.BindHeader(images.GetWidget<views::CompositeImage>(),
                             text ? text->GetWidget<views::LocalizedText>() : nullptr);
        });
        LinkWidget<views::LocalizedText>(e, f, c, "messageText", [&popup](views::LocalizedText* t) { popup.BindMessage(t); });
        // Plain and currency slots are kept in separate lists, each filled in the layout's order.
        LinkWidgets<popup::PopupPanelButtonView>(e, f, c, "buttons",
                                                 [&popup](popup::PopupPanelButtonView* b) { popup.AddButtonSlot(b); });
        LinkWidgets<popup::PopupPanelCurrencyButtonView>(
            e, f, c, "currencyButtons", [&popup](popup::PopupPanelCurrencyButtonView* b) { popup.AddCurrencyButtonSlot(b); });
        // Starts hidden whatever the layout says, as screens do; the gallery opens it through
        // Show.
        e.SetActive(false);
    });
}

void RegisterToggles(engine::ui::WidgetRegistry& registry, UiServices& s) {
    registry.Register("ToggleSwitch", [&s](Element& e, const json& f, LayoutContext& c) {
        // Only made and given its duration here. Setup follows in RunLayoutReady.
        auto& toggle = e.AddWidget<toggles::ToggleSwitch>(*s.tweens);
        c.Read(f, "animationDuration", e, toggle.AnimationDuration);
    });
    registry.Register("ToggleSwitchColorChange", [&s](Element& e, const json& f, LayoutContext& c) {
        auto& toggle = e.AddWidget<toggles::ToggleSwitchColorChange>(*s.tweens);
        c.Read(f, "animationDuration", e, toggle.AnimationDuration);
        LinkWidgets<tweens::TweenElement>(e, f, c, "animations", [&toggle](tweens::TweenElement* t) { toggle.AddAnimation(t); });
    });
    registry.Register("ColorTweenElement", [&s](Element& e, const json& f, LayoutContext& c) {
        auto& element = e.AddWidget<tweens::ColorTweenElement>(*s.tweens);
        // White stands in for a colour that the layout leaves out.
        engine::Color on = engine::Color::White();
        engine::Color off = engine::Color::White();
        c.Read(f, "colorOn", e, on);
        c.Read(f, "colorOff", e, off);
        std::string graphic;
        c.Read(f, "graphic", e, graphic);
        if (graphic.empty()) {
            // The graphic on its own element, made by an earlier widget entry.
            element.Bind(e.GetWidget<engine::ui::Graphic>(), on, off);
            return;
        }
        // The colours are copied into the callback, since these locals may be gone when it runs.
        c.Link(e, graphic, "graphic", [&element, on, off](Element& target) {
            element.Bind(target.GetWidget<engine::ui::Graphic>(), on, off);
        });
    });
    registry.Register("ToggleSwitchGroupManager", [](Element& e, const json& f, LayoutContext& c) {
        auto& group = e.AddWidget<toggles::ToggleSwitchGroupManager>();
        c.Read(f, "allCanBeToggledOff", e, group.AllCanBeToggledOff);
        // The initial switch is optional. The group is started in RunLayoutReady, after this link
        // has been made.
        LinkWidget<toggles::ToggleSwitch>(e, f, c, "initial", [&group](toggles::ToggleSwitch* t) { group.SetInitialToggleSwitch(t); });
    });
    registry.Register("ToggleView", [](Element& e, const json& f, LayoutContext& c) {
        auto& view = e.AddWidget<toggles::ToggleView>();
        // Read as a float and cut to an integer, so 2.0 becomes 2. Without the field the value is
        // 0.
        float value = 0.0f;
        c.Read(f, "assignedValue", e, value);
        view.AssignedValue = static_cast<int>(value);
        // The toggle is on the same element and is made by an earlier widget entry.
        view.Bind(e.GetWidget<engine::ui::Toggle>(), nullptr);
    });
    registry.Register("ToggleGroupView", [](Element& e, const json& f, LayoutContext& c) {
        auto& group = e.AddWidget<toggles::ToggleGroupView>();
        LinkWidgets<toggles::ToggleView>(e, f, c, "toggles", [&group](toggles::ToggleView* t) { group.AddToggle(t); });
    });
    registry.Register("ButtonToggle", [](Element& e, const json& f, LayoutContext& c) {
        auto& toggle = e.AddWidget<toggles::ButtonToggle>();
        // The options are added in the order of the array, so reordering the paths in the layout
        // reorders the options.
        LinkWidgets<engine::ui::Button>(e, f, c, "optionButtons", [&toggle](engine::ui::Button* b) { toggle.AddOptionButton(b); });
    });
    registry.Register("TabButtonView", [](Element& e, const json& f, LayoutContext& c) {
        auto& tab = e.AddWidget<toggles::TabButtonView>();
        // Button and page are bound in one call, made when the page is linked. A tab therefore
        // needs its assignedTab for its button to be bound too.
        LinkElement(e, f, c, "assignedTab", [&tab, &e](Element* page) { tab.Bind(e.GetWidget<engine::ui::Button>(), page); });
    });
    registry.Register("TabManagerView", [](Element& e, const json& f, LayoutContext& c) {
        auto& bar = e.AddWidget<toggles::TabManagerView>();
        LinkWidgets<toggles::TabButtonView>(e, f, c, "tabButtons", [&bar](toggles::TabButtonView* t) { bar.AddTabButton(t); });
        // Optional like the other single links. Setup runs later, when both the list and this
        // button are known.
        LinkWidget<toggles::TabButtonView>(e, f, c, "initialTabButton", [&bar](toggles::TabButtonView* t) { bar.SetInitialTabButton(t); });
    });
    registry.Register("CyclableValueSettingView", [](Element& e, const json& f, LayoutContext& c) {
        auto& picker = e.AddWidget<toggles::CyclableValueSettingView>();
        // Entries that aren't strings are passed over in silence, and a field that isn't an array
        // counts as absent.
        auto it = f.find("options");
        if (it != f.end() && it->is_array()) {
            for (const json& option : *it) {
                if (option.is_string()) picker.AddOption(option.get<std::string>());
            }
        }
        // The label is required and goes through Link. Previous and Next are optional: a missing
        // one is passed on as null without an error.
        c.Link(e, "Label", "label", [&picker, &e](Element& label) {
            Element* previous = e.Find("Previous");
            Element* next = e.Find("Next");
            picker.Bind(previous ? previous->GetWidget<engine::ui::Button>() : nullptr,
                        next ? next->GetWidget<engine::ui::Button>() : nullptr, label.GetWidget<engine::ui::Text>());
            // Selects the first option, after the options were added and the label was bound.
            picker.SetValue(0);
        });
    });
}

// Visits an element's own widgets first and then its children, so parents come before what lies
// below them. The callable is passed down by reference and must not add or remove widgets or
// children, as the loops are still running over those lists.
template <typename F>
void Walk(Element& element, F&& f) {
    for (const auto& widget : element.Widgets()) f(*widget);
    for (const auto& child : element.Children()) Walk(*child, f);
}

}  // namespace

// Only stores factories, so the services may still be filled in afterwards. The factories hold a
// reference to them, and the object must outlive the registry's use.
void RegisterUiWidgetKinds(engine::ui::WidgetRegistry& registry, UiServices& services) {
    RegisterScreens(registry, services);
    RegisterViews(registry, services);
    RegisterPurchase(registry);
    RegisterPopup(registry);
    RegisterToggles(registry, services);
}

// Call it once the layout's links are made, since tabs and groups work on what was linked. Two
// walks are needed: a walk reaches a parent before its children, so in a single one a group above
// its switches would start before they were set up.
void RunLayoutReady(Element& root) {
    Walk(root, [](engine::ui::Widget& widget) {
        // The casts also match derived classes, so a kind built on one of these needs no line of
        // its own.
        if (auto* toggle = dynamic_cast<toggles::ToggleSwitch*>(&widget)) toggle->Setup();
        if (auto* tabs = dynamic_cast<toggles::TabManagerView*>(&widget)) tabs->Setup();
    });
    Walk(root, [](engine::ui::Widget& widget) {
        if (auto* group = dynamic_cast<toggles::ToggleSwitchGroupManager*>(&widget)) {
            // The group has to know its switches before it starts.
            group->RegisterChildren();
            group->Start();
        }
    });
}

}  // namespace ui::layout
