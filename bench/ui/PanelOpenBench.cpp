/*
 * Compares opening a menu page through the UI navigator with switching the same element tree on by
 * hand, both followed by building the draw list. The two benchmarks share BuildPanel, so their
 * trees match and the difference is the cost of the screen and navigator layer. Each iteration
 * times only the way from home to page; the way back runs after the time is taken, to restore the
 * starting state.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "ui/screens/BasePanelController.h"
#include "ui/screens/BaseUiManager.h"
#include "ui/screens/UIScreen.h"

namespace {

using ui::screens::BaseUiManager;

// The total includes the panel's own root element, not just its rows' parts.
constexpr int kPanelElements = 50;

class Panel final : public ui::screens::BasePanelController<ui::screens::UIScreen> {
public:
    using BasePanelController::BasePanelController;
};

// Gives the benchmark a public way to switch panels. The base constructor gets its copy of `first`
// before the body moves the pointer into AddPanel, so the home panel is both the base's argument
// and a registered panel.
class Navigator final : public BaseUiManager {
public:
    Navigator(PanelPtr first, PanelPtr second) : BaseUiManager(first) {
        AddPanel(std::move(first));
        AddPanel(std::move(second));
    }
    void Open(const PanelPtr& panel) { SwitchToPanel(panel, true, true); }
};

// A screen of 50 elements: rows of a background, a label and an icon, as a menu page has.
engine::ui::Element& BuildPanel(engine::ui::Canvas& canvas, const std::string& name, int elements) {
    auto& panel = canvas.Root().AddChild(name);
    panel.EditTransform() = engine::ui::RectTransform::Stretch();
    panel.AddWidget<engine::ui::Image>().SetColor({0.1f, 0.12f, 0.2f, 1.0f});
    // The root counts as the first element. For 50, sixteen full rows of three bring the count to
    // 49, and a seventeenth row adds only its background; the checks before label and icon stop it
    // from going over.
    int made = 1;
    for (int row = 0; made < elements; ++row) {
        auto& line = panel.AddChild("Row" + std::to_string(row));
        // Rows are 0.04 of the panel high at a pitch of 0.05, leaving a gap of 0.01. Row 16, the
        // last for 50 elements, spans 0.10 to 0.14 and so still lies inside the panel.
        line.SetAnchors({0.05f, 0.9f - 0.05f * static_cast<float>(row)}, {0.95f, 0.94f - 0.05f * static_cast<float>(row)});
        line.SetSizeDelta({0, 0});
        line.AddWidget<engine::ui::Image>();
        ++made;
        if (made < elements) {
            auto& label = line.AddChild("Label");
            label.EditTransform() = engine::ui::RectTransform::Stretch();
            label.AddWidget<engine::ui::Text>().SetText("Row " + std::to_string(row));
            ++made;
        }
        if (made < elements) {
            auto& icon = line.AddChild("Icon");
            icon.SetAnchors({0.9f, 0.1f}, {0.98f, 0.9f});
            icon.SetSizeDelta({0, 0});
            icon.AddWidget<engine::ui::Image>();
            ++made;
        }
    }
    return panel;
}

void BM_OpenPanelThroughTheNavigator(benchmark::State& state) {
    engine::ui::Canvas canvas;
    canvas.SetScreenSize({1280, 720});
    auto& home = canvas.Root().AddChild("Home");
    auto homePanel = std::make_shared<Panel>(home.AddWidget<ui::screens::UIScreen>());
    auto& page = BuildPanel(canvas, "Page", kPanelElements);
    auto pagePanel = std::make_shared<Panel>(page.AddWidget<ui::screens::UIScreen>());
    // The page is off before the navigator starts, so the first timed open really has to switch it
    // on, as every later one does.
    page.SetActive(false);
    Navigator navigator(homePanel, pagePanel);
    navigator.Initialize();
    navigator.PostInitialize();
    engine::ui::UiDrawList drawList;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // As on a first open: the page has never been laid out.
        page.MarkLayoutDirty();
        // The timed part is the switch plus the draw list, because marking the layout dirty alone
        // would leave the cost of layout unmeasured.
        navigator.Open(pagePanel);
        canvas.BuildDrawList(drawList);
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(drawList);
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        navigator.Open(homePanel);
        // Drawing the home screen outside the timed part keeps the work of returning to it from
        // falling into the next sample.
        canvas.BuildDrawList(drawList);
    }
}
BENCHMARK(BM_OpenPanelThroughTheNavigator)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same tree switched on by hand and drawn: the engine's share of the cost above.
void BM_BareEngineLayoutAndDrawList(benchmark::State& state) {
    engine::ui::Canvas canvas;
    canvas.SetScreenSize({1280, 720});
    auto& home = canvas.Root().AddChild("Home");
    auto& page = BuildPanel(canvas, "Page", kPanelElements);
    page.SetActive(false);
    engine::ui::UiDrawList drawList;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Home goes off before the page comes on, so just one of them is drawn, as after a switch
        // by the navigator. No UIScreen or panel controller is made here.
        home.SetActive(false);
        page.SetActive(true);
        page.MarkLayoutDirty();
        canvas.BuildDrawList(drawList);
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(drawList);
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        page.SetActive(false);
        home.SetActive(true);
        canvas.BuildDrawList(drawList);
    }
}
// Manual time makes the library use the value from SetIterationTime, leaving the switch back to
// home out of the result.
BENCHMARK(BM_BareEngineLayoutAndDrawList)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
