/*
 * Shows, sizes and hides the frame around the banner and passes its button's clicks on as
 * DisableAdsButtonClick. The constructor looks both elements up once; afterwards each call locks
 * the weak frame pointer and does nothing if the frame is missing or gone.
 */
#include "services/banner/BannerAdCanvasView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <spdlog/spdlog.h>

namespace services::banner {

namespace {

// Zero within a relative 1e-6, or within eight of the smallest positive float.
bool AboutZero(float value) {
    // For ordinary values the relative part can never win, as 0.001 is not below 0.000000001; the
    // fixed floor is what makes exact 0 count as zero.
    const float magnitude = std::abs(value);
    return magnitude < std::max(1e-6f * magnitude, 8.0f * std::numeric_limits<float>::denorm_min());
}

}  // namespace

BannerAdCanvasView::BannerAdCanvasView(engine::ui::Element& root, std::function<float()> scaleFactor)
    : scaleFactor_(std::move(scaleFactor)) {
    if (engine::ui::Element* frame = root.FindByName(kFrameName)) {
        frame_ = frame->weak_from_this();
        frame->SetActive(false);
    } else {
        spdlog::warn("banner frame: the layout has no \"{}\"; the banner shows without a frame", kFrameName);
    }
    if (engine::ui::Element* element = root.FindByName(kDisableAdsButtonName)) {
        if (auto* button = element->GetWidget<engine::ui::Button>())
            buttonClicked_ = button->onClick.Connect([this] { DisableAdsButtonClick(); });
    }
}

// The button may outlive the view (the canvas is the scene's): the click stops reaching it.
BannerAdCanvasView::~BannerAdCanvasView() { buttonClicked_.Disconnect(); }

// The scale is read on every call, so a changed canvas scale takes effect at the next SetSize. At
// scale 2, a 640 by 100 pixel banner gives a frame of 320 by 50 units.
void BannerAdCanvasView::SetSize(float widthPixels, float heightPixels) {
    std::shared_ptr<engine::ui::Element> frame = frame_.lock();
    if (!frame) return;
    const float scale = scaleFactor_ ? scaleFactor_() : 1.0f;
    const float width = widthPixels / scale;
    const float height = heightPixels / scale;
    // A scale of 0 gives infinity or NaN, which AboutZero does not catch, hence the separate
    // finite tests.
    if (!std::isfinite(width) || !std::isfinite(height) || AboutZero(width) || AboutZero(height)) {
        frame->SetActive(false);
        return;
    }
    // Sized before it is activated, so the frame does not become active with its previous size.
    frame->SetSizeDelta({width, height});
    frame->SetActive(true);
}

void BannerAdCanvasView::Hide() {
    if (std::shared_ptr<engine::ui::Element> frame = frame_.lock()) frame->SetActive(false);
}

bool BannerAdCanvasView::IsFrameShown() const {
    std::shared_ptr<engine::ui::Element> frame = frame_.lock();
    return frame && frame->ActiveSelf();
}

}  // namespace services::banner
