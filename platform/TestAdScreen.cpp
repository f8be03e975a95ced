/*
 * Draws the test ads by driving named elements of one canvas layout. The constructor creates the
 * canvas object and keeps a handle to it, which the other methods resolve again on each use, so
 * they do nothing visible once the canvas is gone. Present shows the full-screen part and wires
 * its close button to the caller's function, SetCountdown updates the text, and Dismiss undoes
 * both. The banner is placed independently of the full-screen ad.
 */
#include "platform/TestAdScreen.h"

#include <cmath>

#include <spdlog/fmt/fmt.h>
#include <spdlog/spdlog.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/Text.h"
#include "engine/world/CanvasComponent.h"

namespace platform {

namespace {

const char* KindText(MediationAdKind kind) {
    switch (kind) {
        case MediationAdKind::Interstitial: return "Interstitial";
        case MediationAdKind::Rewarded: return "Rewarded";
        case MediationAdKind::AppOpen: break;
    }
    return "App-open";
}

// A missing element or one without a text widget is skipped, so callers can pass the result of
// Find unchecked.
void SetText(engine::ui::Element* element, std::string text) {
    if (!element) return;
    if (auto* label = element->GetWidget<engine::ui::Text>()) label->SetText(std::move(text));
}

}  // namespace

TestAdScreen::TestAdScreen(engine::scene::SceneManager& scene, engine::world::WorldServices& world) : scene_(scene) {
    engine::scene::GameObject& object = scene_.CreateObject(kObjectName);
    scene_.DontDestroyOnLoad(object);
    auto& canvas = object.AddComponent<engine::world::CanvasComponent>(world);
    canvas.SetSortOrder(kSortOrder);
    canvas.LoadLayout("test_ad");
    canvas_ = canvas.HandleAs<engine::world::CanvasComponent>();
}

TestAdScreen::~TestAdScreen() {
    // The click handler captures this, so it must be cut off before the object goes away.
    closeClicked_.Disconnect();
    if (engine::world::CanvasComponent* canvas = Canvas()) scene_.Destroy(canvas->GetGameObject());
}

engine::world::CanvasComponent* TestAdScreen::Canvas() const { return canvas_.Get(); }

engine::ui::Element* TestAdScreen::Find(const char* path) const {
    engine::world::CanvasComponent* canvas = Canvas();
    return canvas ? canvas->GetCanvas().FindByName(path) : nullptr;
}

void TestAdScreen::Present(MediationAdKind kind, const std::string& placement, std::function<void()> onClosePressed) {
    // Set before the layout check because SetCountdown picks its wording from this kind.
    kind_ = kind;
    onClose_ = std::move(onClosePressed);
    engine::ui::Element* screen = Find("FullScreen");
    if (!screen) {
        spdlog::warn("test ad: the \"test_ad\" layout is missing; the ad shows nothing");
        return;
    }
    screen->SetActive(true);
    screen->SetAsLastSibling();
    SetText(Find("Kind"), fmt::format("{} ad - {}", KindText(kind), placement));
    // Dropping the earlier connection first keeps repeated calls from stacking handlers, which
    // would report one press several times.
    closeClicked_.Disconnect();
    if (engine::ui::Element* close = Find("CloseButton")) {
        if (auto* button = close->GetWidget<engine::ui::Button>()) {
            closeClicked_ = button->onClick.Connect([this] {
                if (onClose_) onClose_();
            });
        }
    }
}

void TestAdScreen::SetCountdown(float secondsLeft) {
    // Rounding up keeps the number above zero until the time is really over: 4.2 shows 5, 0.1
    // shows 1, and zero or less switches to the finished text.
    const int whole = static_cast<int>(std::ceil(std::max(0.0f, secondsLeft)));
    const bool rewarded = kind_ == MediationAdKind::Rewarded;
    std::string text = whole > 0 ? fmt::format("{} {}", rewarded ? "Reward in" : "Ad ends in", whole)
                                 : std::string(rewarded ? "Reward earned - close the ad" : "Ad finished - close it");
    SetText(Find("Countdown"), std::move(text));
}

void TestAdScreen::Dismiss() {
    closeClicked_.Disconnect();
    onClose_ = nullptr;
    if (engine::ui::Element* screen = Find("FullScreen")) screen->SetActive(false);
}

void TestAdScreen::SetBanner(bool visible, const MediationBannerLayout& rect) {
    engine::ui::Element* banner = Find("Banner");
    if (!banner) return;
    banner->SetActive(visible);
    // Position and size are applied even when the banner is hidden.
    banner->SetAnchoredPosition({rect.x, rect.y});
    banner->SetSizeDelta({rect.width, rect.height});
}

}  // namespace platform
