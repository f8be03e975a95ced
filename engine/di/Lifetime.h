#pragma once

namespace engine::di {

enum class Lifetime {
    // One instance for the scope that registers it, shared with its child scopes.
    Singleton,
    // One instance per scope: a child scope resolving it makes and disposes its own.
    Scoped,
};

}  // namespace engine::di
