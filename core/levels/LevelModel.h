#pragma once

#include "engine/scene/ObjectHandle.h"

namespace core::levels {

// The scene's level. A level that has been destroyed counts as none.
template <typename T>
class LevelModel {
public:
    const engine::scene::ComponentHandle<T>& LevelView() const { return levelView_; }
    bool HasLevel() const { return levelView_.IsAlive(); }

    // Keeps the first level: ignored when one is stored.
    void SetLevel(engine::scene::ComponentHandle<T> level) {
        if (HasLevel()) return;
        levelView_ = level;
    }

private:
    engine::scene::ComponentHandle<T> levelView_;
};

}  // namespace core::levels
