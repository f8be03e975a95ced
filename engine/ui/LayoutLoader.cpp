#include "engine/ui/LayoutLoader.h"

#include <spdlog/spdlog.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

constexpr Color kFallbackColor{1.0f, 0.0f, 1.0f, 0.6f};
// Deeper nesting than this is a broken or hostile file, not a layout.
constexpr int kMaxDepth = 64;

}  // namespace

std::shared_ptr<Element> LayoutLoader::LoadFile(const std::string& path) {
    // Each entry point clears the list itself, since Fallback only appends and would otherwise mix
    // in messages from an earlier load.
    errors_.clear();
    const std::string stem = std::filesystem::path(path).stem().string();
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fallback(stem, path + ": layout file not found");
    std::stringstream buffer;
    buffer << in.rdbuf();
    // The last argument turns parse exceptions off; bad input gives a discarded value, tested
    // next.
    const nlohmann::json document = nlohmann::json::parse(buffer.str(), nullptr, false);
    if (document.is_discarded()) return Fallback(stem, path + ": not valid JSON");
    return LoadJson(document, path);
}

std::shared_ptr<Element> LayoutLoader::LoadAsset(const std::string& assetsDir, std::string_view name) {
    const std::string nameText(name);
    // Refuses an empty name, one containing ".." and one starting with '/'. Subfolders pass:
    // "menus/main" becomes assetsDir/ui/menus/main.json.
    if (nameText.empty() || nameText.find("..") != std::string::npos || nameText.front() == '/') {
        errors_.clear();
        return Fallback(nameText, "layout name '" + nameText + "' is not a plain asset name");
    }
    return LoadFile(assetsDir + "/ui/" + nameText + ".json");
}

std::shared_ptr<Element> LayoutLoader::LoadJson(const nlohmann::json& document, const std::string& source) {
    errors_.clear();
    const std::string stem = std::filesystem::path(source).stem().string();
    if (!document.is_object()) return Fallback(stem, source + ": a layout must be a JSON object");
    // A missing version is accepted. A present one must be an integer no greater than kVersion, as
    // a newer format may hold things this loader would misread.
    if (auto version = document.find("version"); version != document.end()) {
        if (!version->is_number_integer() || version->get<int>() > kVersion) {
            return Fallback(stem, source + ": unsupported layout version " + version->dump());
        }
    }
    auto rootNode = document.find("root");
    if (rootNode == document.end() || !rootNode->is_object()) {
        return Fallback(stem, source + ": missing object 'root'");
    }
    // The root takes the file's stem when it has no usable name: "ui/menu.json" gives "menu".
    std::string name = stem;
    if (auto n = rootNode->find("name"); n != rootNode->end() && n->is_string()) name = n->get<std::string>();
    std::shared_ptr<Element> root = Element::Create(name);
    LayoutContext context(source, resolver_);
    BuildElement(*root, *rootNode, context, 0);
    // Runs after the whole tree is built, so a link may point to an element that comes later in
    // the file.
    context.RunLinks(*root);
    // Copied after RunLinks, which can add messages of its own.
    errors_ = context.Errors();
    return root;
}

// Builds a tinted image that fills its parent, with the message centred on a child above it. The
// tree has the same shape as a loaded one, a root element with widgets, so callers need no
// separate failure path.
std::shared_ptr<Element> LayoutLoader::Fallback(const std::string& name, const std::string& message) {
    spdlog::warn("ui layout: {}", message);
    errors_.push_back(message);
    std::shared_ptr<Element> root = Element::Create(name.empty() ? "MissingLayout" : name);
    root->EditTransform() = RectTransform::Stretch();
    root->AddWidget<Image>().SetColor(kFallbackColor);
    Element& label = root->AddChild("Message");
    label.EditTransform() = RectTransform::Stretch();
    Text& text = label.AddWidget<Text>();
    text.SetText(message);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetRaycastTarget(false);
    return root;
}

void LayoutLoader::BuildElement(Element& element, const nlohmann::json& node, LayoutContext& context, int depth) {
    // Read writes straight into the live transform, so absent or bad fields keep the values the
    // element was created with.
    RectTransform& t = element.EditTransform();
    context.Read(node, "anchorMin", element, t.anchorMin);
    context.Read(node, "anchorMax", element, t.anchorMax);
    context.Read(node, "pivot", element, t.pivot);
    context.Read(node, "anchoredPosition", element, t.anchoredPosition);
    context.Read(node, "sizeDelta", element, t.sizeDelta);
    context.Read(node, "scale", element, t.localScale);
    context.Read(node, "rotation", element, t.rotation);
    // Offsets after the size and position, as they are derived from them.
    if (node.contains("offsetMin")) {
        // Setting one offset moves that corner and leaves the opposite one. With size 100, pivot
        // 0.5 and position 0, OffsetMin is -50; setting it to -30 makes the size 80 and the
        // position 10, and OffsetMax stays 50.
        Vec2 offset = t.OffsetMin();
        if (context.Read(node, "offsetMin", element, offset)) t.SetOffsetMin(offset);
    }
    if (node.contains("offsetMax")) {
        Vec2 offset = t.OffsetMax();
        if (context.Read(node, "offsetMax", element, offset)) t.SetOffsetMax(offset);
    }
    // Starts as true, so an element without the field, or with a bad one, is active.
    bool active = true;
    context.Read(node, "active", element, active);
    element.SetActive(active);

    if (auto widgets = node.find("widgets"); widgets != node.end()) {
        if (!widgets->is_array()) {
            context.Error(element, "field 'widgets' must be an array");
        } else {
            for (const nlohmann::json& fields : *widgets) {
                // A non-object has no keys to search, so kind is only a filler there; the
                // is_object test comes first in the next condition and keeps it from being read.
                auto kind = fields.is_object() ? fields.find("kind") : fields.end();
                if (!fields.is_object() || kind == fields.end() || !kind->is_string()) {
                    context.Error(element, "a widget needs a string 'kind'");
                    // Skips only this entry; later widgets and the children are still built.
                    continue;
                }
                const std::string kindName = kind->get<std::string>();
                if (const WidgetRegistry::Factory* factory = registry_.Find(kindName)) {
                    (*factory)(element, fields, context);
                } else {
                    context.Error(element, "unknown widget kind '" + kindName + "'");
                    Image& marker = element.AddWidget<Image>();
                    marker.SetColor(kFallbackColor);
                    // The marker only shows the fault and should not take the pointer from what
                    // lies beneath.
                    marker.SetRaycastTarget(false);
                }
            }
        }
    }
    BuildChildren(element, node, context, depth);
}

void LayoutLoader::BuildChildren(Element& element, const nlohmann::json& node, LayoutContext& context, int depth) {
    auto children = node.find("children");
    if (children == node.end()) return;
    if (!children->is_array()) {
        context.Error(element, "field 'children' must be an array");
        return;
    }
    // The root has depth 0, so elements down to depth 64 are built and the children of those are
    // dropped. This bounds the recursion between the two build methods.
    if (depth >= kMaxDepth) {
        context.Error(element, "children nested deeper than " + std::to_string(kMaxDepth) + " levels are ignored");
        return;
    }
    // Counts skipped entries too, so default names and messages match the position in the array:
    // an object, a number and an object give Element0, an error for child 1, and Element2.
    std::size_t index = 0;
    for (const nlohmann::json& childNode : *children) {
        if (!childNode.is_object()) {
            context.Error(element, "child " + std::to_string(index) + " must be an object");
            ++index;
            continue;
        }
        std::string name = "Element" + std::to_string(index);
        if (auto n = childNode.find("name"); n != childNode.end()) {
            if (n->is_string()) {
                name = n->get<std::string>();
            } else {
                context.Error(element, "child " + std::to_string(index) + ": 'name' must be a string");
            }
        }
        if (name.find('/') != std::string::npos) {
            // Paths use '/' as their separator, so such a name is reported; the child is still
            // added.
            context.Error(element, "child name '" + name + "' must not contain '/'");
        }
        Element& child = element.AddChild(name);
        BuildElement(child, childNode, context, depth + 1);
        ++index;
    }
}

}  // namespace engine::ui
