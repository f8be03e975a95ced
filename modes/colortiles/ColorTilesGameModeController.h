#pragma once

#include <memory>
#include <string>

#include "core/localization/LanguageUpdater.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "engine/math/Color.h"
#include "modes/colortiles/ColorTilesModel.h"

#include "engine/ui/Element.h"
#include "gameplay/matchui/TimerPanelView.h"
#include "ui/views/InfoPanelView.h"

namespace modes::colortiles {

// Starts round 0 and keeps the HUD with the phases: the timer bar fills over the countdown
// and hides at the reveal; the colour panel names the safe colour in the display language
// on its panel colour from the reveal until the next round, and follows a language switch.
// The HUD widgets are optional; what they show is kept here too.
class ColorTilesGameModeController final : public engine::di::IInitializable, public engine::di::IDisposable {
public:
    ColorTilesGameModeController(std::shared_ptr<ColorTilesModel> model,
                                 std::shared_ptr<core::localization::LanguageUpdater> language,
                                 gameplay::matchui::TimerPanelView* timerBar = nullptr,
                                 ui::views::InfoPanelView* colorPanel = nullptr);
    ~ColorTilesGameModeController() override { Dispose(); }

    void Initialize() override;
    void Dispose() override;

    bool BarShown() const { return barShown_; }
    float BarProgress() const { return barProgress_; }
    bool PanelShown() const { return panelShown_; }
    const std::string& PanelText() const { return panelText_; }
    const engine::Color& PanelColor() const { return panelColor_; }

private:
    void OnRoundStateChanged(ColorTilesRoundState state);
    void OnTimerTick(float remaining);
    void ShowBar(bool shown);
    void ShowSafeColor();
    void HidePanel();

    std::shared_ptr<ColorTilesModel> model_;
    std::shared_ptr<core::localization::LanguageUpdater> language_;
    // Held weakly: the canvases go with the scene, possibly before this controller.
    engine::ui::WidgetRef<gameplay::matchui::TimerPanelView> timerBar_;
    engine::ui::WidgetRef<ui::views::InfoPanelView> colorPanel_;
    engine::Connection stateChanged_;
    engine::Connection languageChanged_;
    engine::Connection timerTick_;
    bool barShown_ = false;
    float barProgress_ = 0.0f;
    bool panelShown_ = false;
    std::string panelText_;
    engine::Color panelColor_;
};

}  // namespace modes::colortiles
