/*
 * Builds the house ad's canvas from a layout and gives its owner simple switches for the elements.
 * Elements are looked up by name on each call instead of being cached, so a missing element or a
 * destroyed canvas turns the call into a no-op. Clicks travel the other way, as CloseClicked and
 * AdClicked.
 */
#include "services/ads/LocalAdScreen.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/Text.h"
#include "engine/world/CanvasComponent.h"

namespace services::ads {

namespace {

constexpr const char* kRoot = "LocalAdRoot";
constexpr const char* kEntries = "Entries";
constexpr const char* kCloseButton = "CloseAdButton";
constexpr const char* kTimerText = "TimerText";

}  // namespace

LocalAdScreen::LocalAdScreen(engine::scene::SceneManager& scene, engine::world::WorldServices& world) : scene_(scene) {
    engine::scene::GameObject& object = scene_.CreateObject(kObjectName);
    // Keeps the canvas object alive across scene changes; the destructor removes it.
    scene_.DontDestroyOnLoad(object);
    auto& canvas = object.AddComponent<engine::world::CanvasComponent>(world);
    canvas.SetSortOrder(kSortOrder);
    canvas.LoadLayout(kLayout);
    // A handle rather than a pointer, since the object can be gone before this screen; users check
    // Get for null.
    canvas_ = canvas.HandleAs<engine::world::CanvasComponent>();
    if (engine::ui::Element* close = Find(kCloseButton)) {
        if (auto* button = close->GetWidget<engine::ui::Button>()) clicks_ += button->onClick.Connect([this] { CloseClicked(); });
    }
    if (engine::ui::Element* entries = Find(kEntries)) {
        // Only direct children carrying a Button are connected. They share one AdClicked signal,
        // which does not say which entry was pressed.
        for (std::size_t i = 0; i < entries->ChildCount(); ++i) {
            if (auto* button = entries->Child(i).GetWidget<engine::ui::Button>())
                clicks_ += button->onClick.Connect([this] { AdClicked(); });
        }
    }
}

LocalAdScreen::~LocalAdScreen() {
    // The click handlers capture this, so they are disconnected before the object goes.
    clicks_.Clear();
    if (engine::world::CanvasComponent* canvas = canvas_.Get()) scene_.Destroy(canvas->GetGameObject());
}

engine::ui::Element* LocalAdScreen::Find(const std::string& name) const {
    engine::world::CanvasComponent* canvas = canvas_.Get();
    return canvas ? canvas->GetCanvas().FindByName(name) : nullptr;
}

void LocalAdScreen::SetVisible(bool visible) {
    if (engine::ui::Element* root = Find(kRoot)) root->SetActive(visible);
}

void LocalAdScreen::SetObjectActive(const std::string& objectName, bool active) {
    // An advertised application may name an object for just one orientation, so an empty name is
    // normal.
    if (objectName.empty()) return;
    if (engine::ui::Element* element = Find(objectName)) element->SetActive(active);
}

void LocalAdScreen::SetTimerVisible(bool visible) {
    if (engine::ui::Element* timer = Find(kTimerText)) timer->SetActive(visible);
}

// Changes only the text; whether the timer is shown is up to SetTimerVisible.
void LocalAdScreen::SetTimerText(const std::string& text) {
    if (engine::ui::Element* timer = Find(kTimerText)) {
        if (auto* label = timer->GetWidget<engine::ui::Text>()) label->SetText(text);
    }
}

void LocalAdScreen::SetCloseVisible(bool visible) {
    if (engine::ui::Element* close = Find(kCloseButton)) close->SetActive(visible);
}

float LocalAdScreen::AspectRatio() const {
    engine::world::CanvasComponent* canvas = canvas_.Get();
    if (!canvas) return 16.0f / 9.0f;
    const engine::Vec2 size = canvas->GetCanvas().ScreenSize();
    // Width over height: 1920 by 1080 gives about 1.78. A height of zero falls back to 16:9, as a
    // missing canvas does, which avoids the division.
    return size.y > 0.0f ? size.x / size.y : 16.0f / 9.0f;
}

}  // namespace services::ads
