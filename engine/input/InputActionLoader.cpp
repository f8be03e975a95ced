/*
 * Turns JSON into an InputActionAssetDefinition: an asset holds maps, a map holds actions and an
 * action holds bindings. LoadFile reads a file and hands its text to FromText, which parses it and
 * hands the tree to FromJson; that one walks down through ParseAction and ParseBinding. The
 * helpers pass along a Context with the source name and an entry string that grows with each
 * level, so a failure can say where it happened. The first failed check throws and ends the load,
 * so no partly filled asset is returned.
 */
#include "engine/input/InputActionLoader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

namespace engine::input {

namespace {

struct Context {
    std::string source;

    // Never returns, so callers can use an iterator or optional directly after the check that
    // guards it. With source "a.json" and entry "maps[0]" the message starts with "a.json:
    // maps[0]: ".
    [[noreturn]] void Fail(const std::string& entry, const std::string& why) const {
        throw InputActionError(source + ": " + entry + ": " + why);
    }
};

std::string Lower(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for most negative
    // values, which a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string RequireString(const Context& ctx, const nlohmann::json& object, const char* key, const std::string& entry) {
    const auto it = object.find(key);
    // The order of the tests matters: the iterator must be valid before it is dereferenced, and
    // get<std::string>() on another type would throw the JSON library's exception instead of ours.
    if (it == object.end() || !it->is_string() || it->get<std::string>().empty()) {
        ctx.Fail(entry, std::string("\"") + key + "\" must be a non-empty string");
    }
    return it->get<std::string>();
}

// The path parser's own error text becomes the reason in the exception, so a caller that continues
// has a parsed Control.
Control ResolvePath(const Context& ctx, const std::string& path, const std::string& entry) {
    std::string error;
    const auto control = ParseControlPath(path, &error);
    if (!control) ctx.Fail(entry, error);
    return *control;
}

// "Press", "Tap" or "Tap(duration=0.3,pressPoint=0.6)".
InteractionDefinition ParseInteraction(const Context& ctx, const std::string& text, const std::string& entry) {
    InteractionDefinition interaction;
    const std::size_t open = text.find('(');
    // Without a parenthesis, open is npos and substr takes the whole text. Case is ignored but
    // spaces are not trimmed, so "TAP" matches and "Tap (duration=1)" does not.
    const std::string name = Lower(text.substr(0, open));
    if (name == "press") interaction.kind = InteractionKind::Press;
    else if (name == "tap") interaction.kind = InteractionKind::Tap;
    else ctx.Fail(entry, "unknown interaction \"" + text + "\" (expected \"Press\" or \"Tap\")");
    if (open == std::string::npos) return interaction;
    if (text.back() != ')') ctx.Fail(entry, "interaction \"" + text + "\" lacks its closing parenthesis");
    // The last character is known to be ')' here, so the size is at least open + 2 and the length
    // cannot wrap. For "Tap(duration=0.3)" open is 3 and the size 17, which gives the 12
    // characters "duration=0.3". "Tap()" gives an empty list and keeps the defaults.
    std::stringstream params(text.substr(open + 1, text.size() - open - 2));
    std::string param;
    while (std::getline(params, param, ',')) {
        const std::size_t eq = param.find('=');
        if (eq == std::string::npos) ctx.Fail(entry, "interaction parameter \"" + param + "\" is not name=value");
        const std::string key = Lower(param.substr(0, eq));
        const std::string valueText = param.substr(eq + 1);
        float value = 0.0f;
        // from_chars stops at the first character it cannot use, so ptr must also reach the end:
        // "0.3s" is refused although 0.3 was read. The form !(value > 0.0f) refuses NaN along with
        // zero and negative numbers.
        const auto [ptr, ec] = std::from_chars(valueText.data(), valueText.data() + valueText.size(), value);
        if (ec != std::errc() || ptr != valueText.data() + valueText.size() || !(value > 0.0f)) {
            ctx.Fail(entry, "interaction parameter \"" + param + "\" needs a positive number");
        }
        // Keys are not tied to the kind, so Press accepts a duration too, and a repeated key
        // overwrites the earlier value. A pressPoint above 1 ends in the same error as an unknown
        // key.
        if (key == "duration") interaction.tapTime = value;
        else if (key == "presspoint" && value <= 1.0f) interaction.pressPoint = value;
        else ctx.Fail(entry, "unknown or out-of-range interaction parameter \"" + param + "\"");
    }
    return interaction;
}

// interactionText is shared by the bindings of one action and is both read and written: the first
// text found, on the action or on a binding, sets it, and later ones must equal it character for
// character.
BindingDefinition ParseBinding(const Context& ctx, const nlohmann::json& json, const std::string& entry,
                               std::optional<std::string>& interactionText) {
    if (!json.is_object()) ctx.Fail(entry, "a binding must be an object");
    BindingDefinition binding;
    binding.name = json.value("name", std::string());
    if (const auto it = json.find("interactions"); it != json.end()) {
        if (!it->is_string()) ctx.Fail(entry, "\"interactions\" must be a string");
        if (interactionText && *interactionText != it->get<std::string>()) {
            ctx.Fail(entry, "all bindings of an action must share one interaction");
        }
        interactionText = it->get<std::string>();
    }
    const auto composite = json.find("composite");
    // Without "composite" the binding needs a path of its own; with it, a "path" beside it is not
    // read.
    if (composite == json.end()) {
        binding.path = RequireString(ctx, json, "path", entry);
        binding.control = ResolvePath(ctx, binding.path, entry + ".path");
        return binding;
    }
    // A value that is not a string becomes an empty kind and so ends in the same error as an
    // unknown name.
    const std::string kind = composite->is_string() ? Lower(composite->get<std::string>()) : std::string();
    std::vector<std::string> allowed;
    if (kind == "1daxis") {
        binding.composite = CompositeKind::Axis1D;
        allowed = {"negative", "positive"};
    } else if (kind == "2dvector") {
        binding.composite = CompositeKind::Vector2D;
        allowed = {"up", "down", "left", "right"};
    } else {
        ctx.Fail(entry, "\"composite\" must be \"1DAxis\" or \"2DVector\"");
    }
    const auto parts = json.find("parts");
    // One part is enough: a 1DAxis with just "positive" loads, and nothing here stops a part from
    // being listed twice.
    if (parts == json.end() || !parts->is_array() || parts->empty()) ctx.Fail(entry, "a composite needs a \"parts\" array");
    for (std::size_t i = 0; i < parts->size(); ++i) {
        const std::string partEntry = entry + ".parts[" + std::to_string(i) + "]";
        const nlohmann::json& partJson = (*parts)[i];
        if (!partJson.is_object()) ctx.Fail(partEntry, "a part must be an object");
        BindingPartDefinition part;
        part.part = Lower(RequireString(ctx, partJson, "part", partEntry));
        if (std::find(allowed.begin(), allowed.end(), part.part) == allowed.end()) {
            ctx.Fail(partEntry, "unknown part \"" + part.part + "\" for this composite");
        }
        part.path = RequireString(ctx, partJson, "path", partEntry);
        part.control = ResolvePath(ctx, part.path, partEntry + ".path");
        binding.parts.push_back(std::move(part));
    }
    return binding;
}

ActionDefinition ParseAction(const Context& ctx, const nlohmann::json& json, const std::string& entry) {
    if (!json.is_object()) ctx.Fail(entry, "an action must be an object");
    ActionDefinition action;
    action.name = RequireString(ctx, json, "name", entry);
    // Messages from here on carry the action's name as well as its index; the bindings still get
    // the bare entry as their prefix.
    const std::string label = entry + " (\"" + action.name + "\")";
    const std::string type = RequireString(ctx, json, "type", label);
    // Unlike composite and interaction names, the type is compared with its exact case, so
    // "button" is refused.
    if (type == "Value") action.type = InputActionType::Value;
    else if (type == "Button") action.type = InputActionType::Button;
    else if (type == "PassThrough") action.type = InputActionType::PassThrough;
    else ctx.Fail(label, "\"type\" must be \"Value\", \"Button\" or \"PassThrough\", not \"" + type + "\"");
    action.expectedControlType = json.value("expectedControlType", std::string());
    if (const auto it = json.find("initialStateCheck"); it != json.end()) {
        if (!it->is_boolean()) ctx.Fail(label, "\"initialStateCheck\" must be true or false");
        action.initialStateCheck = it->get<bool>();
    }
    std::optional<std::string> interactionText;
    if (const auto it = json.find("interactions"); it != json.end()) {
        if (!it->is_string()) ctx.Fail(label, "\"interactions\" must be a string");
        interactionText = it->get<std::string>();
    }
    const auto bindings = json.find("bindings");
    if (bindings != json.end()) {
        if (!bindings->is_array()) ctx.Fail(label, "\"bindings\" must be an array");
        for (std::size_t i = 0; i < bindings->size(); ++i) {
            action.bindings.push_back(ParseBinding(ctx, (*bindings)[i], entry + ".bindings[" + std::to_string(i) + "]", interactionText));
        }
    }
    // Parsed after the bindings because one of them may have supplied the text. If none was given,
    // action.interaction keeps its default.
    if (interactionText) action.interaction = ParseInteraction(ctx, *interactionText, label);
    return action;
}

}  // namespace

InputActionAssetDefinition InputActionLoader::FromJson(const nlohmann::json& json, std::string_view source) {
    const Context ctx{std::string(source)};
    if (!json.is_object()) ctx.Fail("root", "expected an object");
    InputActionAssetDefinition asset;
    asset.name = RequireString(ctx, json, "name", "root");
    const auto maps = json.find("maps");
    if (maps == json.end() || !maps->is_array()) ctx.Fail("root", "\"maps\" must be an array");
    for (std::size_t m = 0; m < maps->size(); ++m) {
        const std::string entry = "maps[" + std::to_string(m) + "]";
        const nlohmann::json& mapJson = (*maps)[m];
        if (!mapJson.is_object()) ctx.Fail(entry, "a map must be an object");
        ActionMapDefinition map;
        map.name = RequireString(ctx, mapJson, "name", entry);
        const auto actions = mapJson.find("actions");
        if (actions == mapJson.end() || !actions->is_array()) ctx.Fail(entry, "\"actions\" must be an array");
        for (std::size_t a = 0; a < actions->size(); ++a) {
            ActionDefinition action = ParseAction(ctx, (*actions)[a], entry + ".actions[" + std::to_string(a) + "]");
            // Compares with the actions already read into this map, so the second of two equal
            // names is the one reported. The same name in two different maps is accepted.
            const bool duplicate = std::any_of(map.actions.begin(), map.actions.end(),
                                               [&](const ActionDefinition& other) { return other.name == action.name; });
            if (duplicate) ctx.Fail(entry + ".actions[" + std::to_string(a) + "]", "duplicate action \"" + action.name + "\"");
            map.actions.push_back(std::move(action));
        }
        asset.maps.push_back(std::move(map));
    }
    return asset;
}

InputActionAssetDefinition InputActionLoader::FromText(std::string_view text, std::string_view source) {
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {  // a syntax error, or a number past the double range
        throw InputActionError(std::string(source) + ": not valid JSON: " + error.what());
    }
    return FromJson(json, source);
}

InputActionAssetDefinition InputActionLoader::LoadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw InputActionError(path.string() + ": cannot open the action map file");
    std::stringstream text;
    // An empty file leaves the text empty, which FromText then reports as invalid JSON.
    text << file.rdbuf();
    return FromText(text.str(), path.string());
}

}  // namespace engine::input
