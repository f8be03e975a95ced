/*
 * Hands out the type numbers that index scope lookup tables and turns mangled names into readable
 * ones.
 */
#include "engine/di/TypeIndex.h"

#include <atomic>
#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace engine::di::detail {

TypeIndex NextTypeIndex() {
    // Relaxed order is enough, since only distinct numbers matter: 0, 1, 2 and so on.
    static std::atomic<TypeIndex> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

std::string Demangle(const char* mangledName) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangledName, nullptr, nullptr, &status),
                                                    std::free);
    return (status == 0 && readable) ? std::string(readable.get()) : std::string(mangledName);
}

}  // namespace engine::di::detail
