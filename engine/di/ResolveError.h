#pragma once

#include <stdexcept>
#include <string>

namespace engine::di {

// A resolve that cannot succeed: the type is not registered in the scope or its parents, a
// dependency cycle, or a resolve on a disposed scope. The message names the types involved.
class ResolveError : public std::runtime_error {
public:
    explicit ResolveError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine::di
