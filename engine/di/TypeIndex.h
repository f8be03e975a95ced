#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine::di {

// Dense number per type, handed out on first use, so scopes can look registrations up in a
// plain vector instead of hashing names.
using TypeIndex = std::uint32_t;

namespace detail {
TypeIndex NextTypeIndex();
std::string Demangle(const char* mangledName);

template <typename T>
TypeIndex TypeIndexOfExact() {
    static const TypeIndex index = NextTypeIndex();
    return index;
}
}  // namespace detail

template <typename T>
TypeIndex TypeIndexOf() {
    return detail::TypeIndexOfExact<std::remove_cvref_t<T>>();
}

// Readable C++ name of T, for log lines and errors only.
template <typename T>
const std::string& TypeNameOf() {
    static const std::string name = detail::Demangle(typeid(std::remove_cvref_t<T>).name());
    return name;
}

}  // namespace engine::di
