/*
 * Maps layout kind names to factories that add the matching view to an element. Most views take no
 * settings from the layout; the speedometer and the results panel are added first and then have
 * their public fields filled from the JSON.
 */
#include "gameplay/matchui/MatchUiWidgetKinds.h"

#include <nlohmann/json.hpp>

#include "engine/ui/LayoutContext.h"
#include "gameplay/matchui/GameUiView.h"

namespace gameplay::matchui {

namespace {

using engine::ui::Element;
using engine::ui::LayoutContext;
using nlohmann::json;

// For views without layout fields: the JSON is ignored, so settings written there have no effect.
template <typename T>
void Plain(engine::ui::WidgetRegistry& registry, const char* kind) {
    registry.Register(kind, [](Element& e, const json&, LayoutContext&) { e.AddWidget<T>(); });
}

void ReadLocalized(const json& f, const char* field, Element& e, LayoutContext& c,
                   core::localization::LocalizedString& out) {
    auto it = f.find(field);
    // A missing field is no error and leaves the view's present text in place.
    if (it == f.end()) return;
    if (!it->is_object()) {
        c.Error(e, std::string("field '") + field + "' must be an object of ru, en, de, fr texts");
        return;
    }
    // Starting from the present texts lets a layout override single languages: with only "en"
    // given, ru, de and fr keep what they had.
    std::string ru = out.Ru(), en = out.En(), de = out.De(), fr = out.Fr();
    c.Read(*it, "ru", e, ru);
    c.Read(*it, "en", e, en);
    c.Read(*it, "de", e, de);
    c.Read(*it, "fr", e, fr);
    // The check covers inherited texts as well as those just read. "Reward: {0}" passes, while
    // "Reward" reports an error, as it has no place for the value.
    for (const std::string* text : {&ru, &en, &de, &fr}) {
        if (text->find("{0}") == std::string::npos) c.Error(e, std::string("field '") + field + "' needs one {0} in every language");
    }
    out = {ru, en, de, fr};
}

}  // namespace

void RegisterMatchUiWidgetKinds(engine::ui::WidgetRegistry& registry) {
    Plain<GameUiView>(registry, "GameUiView");
    Plain<GameHudView>(registry, "GameHudView");
    Plain<TimerPanelView>(registry, "TimerPanelView");
    Plain<PlayerCounterView>(registry, "PlayerCounterView");
    Plain<PausePanelView>(registry, "PausePanelView");
    Plain<SettingsPanelView>(registry, "SettingsPanelView");
    Plain<GameOverAnimationView>(registry, "GameOverAnimationView");
    Plain<ResurrectionPopupView>(registry, "ResurrectionPopupView");
    registry.Register("SpeedometerView", [](Element& e, const json& f, LayoutContext& c) {
        auto& view = e.AddWidget<SpeedometerView>();
        c.Read(f, "minRotation", e, view.MinRotation);
        c.Read(f, "maxRotation", e, view.MaxRotation);
    });
    registry.Register("GameOverPanelView", [](Element& e, const json& f, LayoutContext& c) {
        auto& view = e.AddWidget<GameOverPanelView>();
        c.Read(f, "defeatColor", e, view.DefeatColor);
        c.Read(f, "victoryColor", e, view.VictoryColor);
        c.Read(f, "resultsColor", e, view.ResultsColor);
        c.Read(f, "positiveRatingColor", e, view.PositiveRatingColor);
        c.Read(f, "zeroRatingColor", e, view.ZeroRatingColor);
        c.Read(f, "negativeRatingColor", e, view.NegativeRatingColor);
        c.Read(f, "playerRowColor", e, view.PlayerRowColor);
        ReadLocalized(f, "baseRewardText", e, c, view.BaseRewardText);
    });
}

}  // namespace gameplay::matchui
