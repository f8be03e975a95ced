/*
 * Connects the gallery scene's layout to its dependency scope. It finds the canvas by layout name,
 * brings that layout's toggles and tabs to their starting state, and registers the event bus, the
 * banner and the manager that is built over the layout. Without a usable canvas it logs an error
 * and registers none of the three.
 */
#include "ui/gallery/UiGalleryInstaller.h"

#include <memory>

#include <spdlog/spdlog.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/CanvasComponent.h"
#include "ui/gallery/UiGalleryManager.h"
#include "ui/layout/UiWidgetKinds.h"

namespace ui::gallery {

void UiGalleryInstaller::RegisterComponents(engine::scene::ComponentRegistry& registry, layout::UiServices& services) {
    // The factory holds a reference to the services and ignores the component's JSON.
    registry.Register("UiGalleryInstaller", [&services](engine::scene::GameObject& owner, const nlohmann::json&)
                                                -> engine::scene::Component& {
        return owner.AddComponent<UiGalleryInstaller>(services);
    });
}

void UiGalleryInstaller::Inject(engine::di::ContainerBuilder& builder) {
    BaseInstaller::Inject(builder);
    engine::world::CanvasComponent* canvas = nullptr;
    // The search doesn't stop at a match, so with two fitting canvases the last one found is used.
    for (engine::scene::GameObject* root : Scene().RootObjects()) {
        for (auto* candidate : root->GetComponentsInChildren<engine::world::CanvasComponent>(true)) {
            if (candidate->Layout() == kLayout) canvas = candidate;
        }
    }
    if (!canvas || canvas->GetCanvas().Root().ChildCount() == 0) {
        spdlog::error("UiGalleryInstaller: no loaded canvas with the layout '{}' before the scene scope", kLayout);
        return;
    }
    std::shared_ptr<engine::ui::Element> layoutRoot = canvas->GetCanvas().Root().Child(0).shared_from_this();
    // Has to come before the manager is built, since the manager reads the switches and tabs for
    // its state text.
    layout::RunLayoutReady(*layoutRoot);

    builder.Register<screens::UIEventBus>(engine::di::Lifetime::Scoped);
    builder.Register<safearea::ManualBannerAdInfo>(engine::di::Lifetime::Scoped);
    // A weak pointer, so that the registration doesn't keep the layout alive after its canvas has
    // gone. The factory locks it for the length of the constructor call.
    std::weak_ptr<engine::ui::Element> weakRoot = layoutRoot;
    builder.RegisterEntryPoint<UiGalleryManager>([weakRoot](engine::di::Resolver& r) -> std::shared_ptr<UiGalleryManager> {
        auto root = weakRoot.lock();
        if (!root) throw std::runtime_error("the gallery's layout is gone");
        return std::make_shared<UiGalleryManager>(*root, r.Resolve<screens::UIEventBus>(),
                                                  r.Resolve<safearea::ManualBannerAdInfo>());
    });
}

}  // namespace ui::gallery
