#pragma once

#include <stdexcept>

#include "engine/di/Resolver.h"
#include "engine/ui/Element.h"
#include "gameplay/matchui/GameOverPanelController.h"

namespace gameplay::matchui {

// What the results panel's controllers resolve from the scene.
GameOverPanelController::Services ResolveGameOverServices(engine::di::Resolver& r);

// The view, or a resolve failure (logged by the scope) once the canvas is gone.
template <typename T>
T* RequireView(const engine::ui::WidgetRef<T>& view) {
    T* found = view.Get();
    if (found == nullptr) throw std::runtime_error("the match interface's layout is gone");
    return found;
}

}  // namespace gameplay::matchui
