#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/di/TypeIndex.h"

namespace engine::di {

// What factories and build callbacks see of a scope. A resolve that was answered once is
// answered again from a vector indexed by the type's dense index: no hashing, no strings.
class Resolver {
public:
    virtual ~Resolver() = default;

    // Throws ResolveError naming the type when it is not registered here or in a parent, and
    // the whole chain when it closes a cycle.
    template <typename T>
    std::shared_ptr<T> Resolve() {
        const TypeIndex type = TypeIndexOf<T>();
        if (type < cache_.size() && cache_[type]) return std::static_pointer_cast<T>(cache_[type]);
        return std::static_pointer_cast<T>(ResolveUncached(type, TypeNameOf<T>()));
    }

    // Null when T is registered neither here nor in a parent.
    template <typename T>
    std::shared_ptr<T> TryResolve() {
        if (!IsRegistered(TypeIndexOf<T>())) return nullptr;
        return Resolve<T>();
    }

    template <typename T>
    bool IsRegistered() const {
        return IsRegistered(TypeIndexOf<T>());
    }

protected:
    virtual std::shared_ptr<void> ResolveUncached(TypeIndex type, const std::string& typeName) = 0;
    virtual bool IsRegistered(TypeIndex type) const = 0;

    // Exposure pointers already resolved through this scope, by type index.
    std::vector<std::shared_ptr<void>> cache_;
};

}  // namespace engine::di
