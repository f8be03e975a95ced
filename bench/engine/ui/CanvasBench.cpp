/*
 * Times four jobs on a 200-element canvas: layout, hit testing, a mouse click and building the
 * draw list. Each benchmark builds its own canvas with the same helper before its timed loop, so
 * construction is not measured.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;
using namespace engine::ui;

// 10 panels x (1 header + 9 rows x (button + label)) + root children = 200 elements.
void BuildCanvas(Canvas& canvas) {
    canvas.SetScreenSize({1920, 1080});
    for (int p = 0; p < 10; ++p) {
        Element& panel = canvas.Root().AddChild("Panel" + std::to_string(p));
        // The anchors give each panel a tenth of the width: panel 3 runs from 0.3 to 0.4.
        panel.SetAnchors({0.1f * static_cast<float>(p), 0.0f}, {0.1f * static_cast<float>(p + 1), 1.0f});
        panel.SetSizeDelta({-8, -8});
        panel.AddWidget<Image>();
        Element& header = panel.AddChild("Header");
        header.SetAnchors({0, 1}, {1, 1});
        header.SetPivot({0.5f, 1});
        header.SetSizeDelta({0, 60});
        header.AddWidget<Text>().SetText("Header");
        for (int r = 0; r < 9; ++r) {
            Element& row = panel.AddChild("Row" + std::to_string(r));
            row.SetAnchors({0, 1}, {1, 1});
            row.SetPivot({0.5f, 1});
            // Rows are placed 100 apart and are 90 tall, which leaves gaps of 10. Row 0 sits at
            // -70, clear of the 60 high header, and row 8 at -870.
            row.SetAnchoredPosition({0, -70.0f - 100.0f * static_cast<float>(r)});
            row.SetSizeDelta({-10, 90});
            row.AddWidget<Image>();
            row.AddWidget<Button>();
            Element& label = row.AddChild("Label");
            label.SetAnchors({0, 0}, {1, 1});
            label.SetSizeDelta({0, 0});
            Text& text = label.AddWidget<Text>();
            text.SetText("Row");
            // The label is stretched over its whole row, so it is kept out of ray casts to leave
            // the row itself as the target.
            text.SetRaycastTarget(false);
        }
    }
}

void BM_CanvasLayout200(benchmark::State& state) {
    Canvas canvas;
    BuildCanvas(canvas);
    for (auto _ : state) {
        canvas.ForceLayout();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CanvasLayout200);

void BM_CanvasHitTest200(benchmark::State& state) {
    Canvas canvas;
    BuildCanvas(canvas);
    // Hit testing depends on element rectangles, so layout is brought up to date before timing.
    canvas.UpdateLayout();
    std::vector<Element*> hits;
    hits.reserve(16);
    float x = 0.0f;
    for (auto _ : state) {
        canvas.Raycast({x, 540.0f}, hits);
        benchmark::DoNotOptimize(hits.data());
        // Moves the probe across the columns so that the hits vary. It reaches 1887, then 1924,
        // just past the right edge, and then returns to 0.
        x = x > 1900.0f ? 0.0f : x + 37.0f;
    }
}
BENCHMARK(BM_CanvasHitTest200);

void BM_CanvasClick200(benchmark::State& state) {
    Canvas canvas;
    BuildCanvas(canvas);
    EventSystem events;
    events.SetTextInputSwitch([](bool) {});
    events.AddCanvas(canvas);
    for (auto _ : state) {
        // A press and release at one point form the click; x 500 is about 0.26 of the width, in
        // Panel2.
        events.PointerDown(PointerEventData::kMouse, {500, 600});
        events.PointerUp(PointerEventData::kMouse, {500, 600});
    }
}
BENCHMARK(BM_CanvasClick200);

void BM_CanvasDrawList200(benchmark::State& state) {
    Canvas canvas;
    BuildCanvas(canvas);
    UiDrawList list;
    for (auto _ : state) {
        canvas.BuildDrawList(list);
        benchmark::DoNotOptimize(list.commands.data());
    }
}
BENCHMARK(BM_CanvasDrawList200);

}  // namespace
