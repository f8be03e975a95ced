#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"

namespace engine::scene {

// Component types that scene and template files may name. A factory adds the component to
// the object and reads its designer fields; it may throw on a bad field (the reader logs
// the file, object and type, and goes on).
class ComponentRegistry {
public:
    using Factory = std::function<Component&(GameObject& owner, const nlohmann::json& fields)>;

    // A later registration of the same name replaces the earlier one.
    void Register(std::string typeName, Factory factory);

    // T must be default-constructible; a member `void ReadFields(const nlohmann::json&)` is
    // called when T has one.
    template <typename T>
    void Register(std::string typeName) {
        Register(std::move(typeName), [](GameObject& owner, const nlohmann::json& fields) -> Component& {
            T& component = owner.AddComponent<T>();
            if constexpr (requires { component.ReadFields(fields); }) component.ReadFields(fields);
            return component;
        });
    }

    const Factory* Find(std::string_view typeName) const;
    bool Contains(std::string_view typeName) const { return Find(typeName) != nullptr; }

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace engine::scene
