#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine::ui {

class Element;

// Maps a sprite name of a layout to an overlay image id (0: plain white).
using ImageResolver = std::function<std::uint32_t(std::string_view spriteName)>;

// State of one layout load, handed to widget factories: typed field readers that report a
// bad field with the file, element path and field name (keeping the default), element
// references resolved once the whole tree exists, and the list of problems found.
class LayoutContext {
public:
    LayoutContext(std::string source, ImageResolver resolver)
        : source_(std::move(source)), resolver_(std::move(resolver)) {}

    const std::string& Source() const { return source_; }
    std::uint32_t ResolveImage(std::string_view sprite) const { return resolver_ ? resolver_(sprite) : 0; }

    void Error(const Element& element, std::string_view message);
    const std::vector<std::string>& Errors() const { return errors_; }

    // Each reader leaves value unchanged when the field is absent; false when present but
    // of the wrong type (reported).
    bool Read(const nlohmann::json& fields, const char* name, const Element& at, float& value);
    bool Read(const nlohmann::json& fields, const char* name, const Element& at, bool& value);
    bool Read(const nlohmann::json& fields, const char* name, const Element& at, std::string& value);
    bool Read(const nlohmann::json& fields, const char* name, const Element& at, Vec2& value);
    // "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] in 0..1.
    bool Read(const nlohmann::json& fields, const char* name, const Element& at, Color& value);
    // One of names (case-sensitive); index receives its position.
    bool ReadEnum(const nlohmann::json& fields, const char* name, const Element& at,
                  std::initializer_list<const char*> names, int& index);

    // A path from `from` ("A/B"), or from the layout's root when it starts with '/'.
    // Runs link after the whole tree is built; an unknown path is reported.
    void Link(Element& from, std::string path, const char* field, std::function<void(Element& target)> link);
    void RunLinks(Element& layoutRoot);

private:
    struct PendingLink {
        Element* from;
        std::string path;
        std::string field;
        std::function<void(Element&)> link;
    };

    std::string source_;
    ImageResolver resolver_;
    std::vector<std::string> errors_;
    std::vector<PendingLink> links_;
};

}  // namespace engine::ui
