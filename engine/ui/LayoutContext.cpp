/*
 * Reads typed fields out of layout JSON into values that already hold their defaults, and gathers
 * readable messages for what does not fit. Readers run while the tree is being built; references
 * between elements are queued by Link, because their targets may not exist yet. RunLinks then
 * resolves the queue against the finished tree. Both stages report through Error, which logs a
 * message and stores it.
 */
#include "engine/ui/LayoutContext.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/ui/Element.h"

namespace engine::ui {

namespace {

// Falls back to the plain name where the path is empty, so a message still names its element.
std::string Where(const Element& element) {
    const std::string path = element.Path();
    return path.empty() ? element.Name() : path;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseHexColor(std::string_view text, Color& out) {
    // Only lengths 7 and 9 pass, which leaves whole digit pairs after '#' and keeps text[i + 1] in
    // range below.
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
    // Alpha starts at 1 and stays there for six digits: "#FF8000" gives 1, 128 / 255 = 0.502, 0
    // and 1.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        const int hi = HexDigit(text[i]);
        const int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    // Written only once every digit has parsed, so a bad string leaves the caller's default whole.
    out = Color{channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace

void LayoutContext::Error(const Element& element, std::string_view message) {
    std::string text = source_ + ": element '" + Where(element) + "': " + std::string(message);
    spdlog::warn("ui layout: {}", text);
    errors_.push_back(std::move(text));
}

bool LayoutContext::Read(const nlohmann::json& fields, const char* name, const Element& at, float& value) {
    // An absent field counts as success in each reader: the default stands and nothing is
    // reported.
    auto it = fields.find(name);
    if (it == fields.end()) return true;
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
        Error(at, std::string("field '") + name + "' must be a finite number");
        return false;
    }
    value = it->get<float>();
    return true;
}

bool LayoutContext::Read(const nlohmann::json& fields, const char* name, const Element& at, bool& value) {
    auto it = fields.find(name);
    if (it == fields.end()) return true;
    if (!it->is_boolean()) {
        Error(at, std::string("field '") + name + "' must be true or false");
        return false;
    }
    value = it->get<bool>();
    return true;
}

bool LayoutContext::Read(const nlohmann::json& fields, const char* name, const Element& at, std::string& value) {
    auto it = fields.find(name);
    if (it == fields.end()) return true;
    if (!it->is_string()) {
        Error(at, std::string("field '") + name + "' must be a string");
        return false;
    }
    value = it->get<std::string>();
    return true;
}

bool LayoutContext::Read(const nlohmann::json& fields, const char* name, const Element& at, Vec2& value) {
    auto it = fields.find(name);
    if (it == fields.end()) return true;
    // The size is tested before the elements, so both indexes exist when they are read.
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
        !std::isfinite((*it)[0].get<double>()) || !std::isfinite((*it)[1].get<double>())) {
        Error(at, std::string("field '") + name + "' must be [x, y]");
        return false;
    }
    value = Vec2{(*it)[0].get<float>(), (*it)[1].get<float>()};
    return true;
}

bool LayoutContext::Read(const nlohmann::json& fields, const char* name, const Element& at, Color& value) {
    auto it = fields.find(name);
    if (it == fields.end()) return true;
    // A string that fails to parse is not an array either, so it drops through to the shared error
    // at the end.
    if (it->is_string() && ParseHexColor(it->get<std::string>(), value)) return true;
    if (it->is_array() && (it->size() == 3 || it->size() == 4)) {
        float channels[4] = {1, 1, 1, 1};
        bool ok = true;
        for (std::size_t i = 0; i < it->size(); ++i) {
            // Once one channel is not a number, ok stays false and the partly filled channels are
            // discarded.
            ok = ok && (*it)[i].is_number();
            if (ok) channels[i] = (*it)[i].get<float>();
        }
        if (ok) {
            value = Color{channels[0], channels[1], channels[2], channels[3]};
            return true;
        }
    }
    Error(at, std::string("field '") + name + "' must be \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
    return false;
}

bool LayoutContext::ReadEnum(const nlohmann::json& fields, const char* name, const Element& at,
                             std::initializer_list<const char*> names, int& index) {
    auto it = fields.find(name);
    if (it == fields.end()) return true;
    if (it->is_string()) {
        int i = 0;
        for (const char* candidate : names) {
            if (it->get<std::string>() == candidate) {
                // The position in names is the result: with names "Left", "Center", "Right", the
                // text "Center" gives 1. Callers that cast index to an enum need names in the
                // enum's order.
                index = i;
                return true;
            }
            ++i;
        }
    }
    std::string allowed;
    for (const char* candidate : names) allowed += (allowed.empty() ? "" : ", ") + std::string(candidate);
    Error(at, std::string("field '") + name + "' must be one of " + allowed);
    return false;
}

void LayoutContext::Link(Element& from, std::string path, const char* field, std::function<void(Element&)> link) {
    // Keeps the address of from, so that element must stay alive and in place until RunLinks has
    // run.
    links_.push_back(PendingLink{&from, std::move(path), field, std::move(link)});
}

void LayoutContext::RunLinks(Element& layoutRoot) {
    for (PendingLink& pending : links_) {
        // "/A/B" is looked up as "A/B" from the layout root, while "A/B" is looked up from the
        // element that asked.
        const bool fromRoot = !pending.path.empty() && pending.path[0] == '/';
        Element* target = fromRoot ? layoutRoot.Find(std::string_view(pending.path).substr(1))
                                   : pending.from->Find(pending.path);
        if (target == nullptr) {
            Error(*pending.from, "field '" + pending.field + "': no element at '" + pending.path + "'");
            // One unresolved path skips only its own link; the rest still run.
            continue;
        }
        pending.link(*target);
    }
    // Emptied so that a second call does not run the same links again.
    links_.clear();
}

}  // namespace engine::ui
