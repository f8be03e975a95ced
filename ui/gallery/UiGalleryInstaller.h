#pragma once

#include <string>

#include "core/scopes/BaseInstaller.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/layout/UiServices.h"

namespace ui::gallery {

// The gallery scene's installer: registers the gallery's event bus, banner stand-in and
// navigator over the canvas whose layout is "ui_gallery" (a root object listed before the
// scene scope, so its layout is loaded when the scope builds).
class UiGalleryInstaller final : public core::scopes::BaseInstaller {
public:
    static constexpr const char* kLayout = "ui_gallery";

    explicit UiGalleryInstaller(layout::UiServices& services) : services_(&services) {}

    void Inject(engine::di::ContainerBuilder& builder) override;

    // "UiGalleryInstaller" on `services`, which must outlive the scenes.
    static void RegisterComponents(engine::scene::ComponentRegistry& registry, layout::UiServices& services);

private:
    layout::UiServices* services_;
};

}  // namespace ui::gallery
