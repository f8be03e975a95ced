#pragma once

#include <functional>
#include <memory>

#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Element.h"

namespace services::banner {

// The frame the interface draws around the banner's place, with its remove-ads button.
// Sizes arrive in screen pixels and are turned into canvas units with the canvas's scale
// factor. Holds its elements weakly: a frame whose canvas went is simply not there.
class BannerAdCanvasView {
public:
    static constexpr const char* kFrameName = "BannerFrame";
    static constexpr const char* kDisableAdsButtonName = "DisableAdsButton";

    // Finds the frame and the button by name under `root`; `scaleFactor` gives pixels per
    // canvas unit. The frame starts hidden.
    BannerAdCanvasView(engine::ui::Element& root, std::function<float()> scaleFactor);
    ~BannerAdCanvasView();
    BannerAdCanvasView(const BannerAdCanvasView&) = delete;
    BannerAdCanvasView& operator=(const BannerAdCanvasView&) = delete;

    engine::Event<> DisableAdsButtonClick;

    // Pixels; hidden when either side comes out about zero (or not a number) in canvas units.
    void SetSize(float widthPixels, float heightPixels);
    void Hide();

    bool IsFrameShown() const;
    // Null when the layout has no frame or it is gone.
    engine::ui::Element* Frame() const { return frame_.lock().get(); }

private:
    std::weak_ptr<engine::ui::Element> frame_;
    std::function<float()> scaleFactor_;
    engine::Connection buttonClicked_;
};

}  // namespace services::banner
