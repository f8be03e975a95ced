/*
 * Turns a JSON input script into a list of steps sorted by frame and plays them into the input
 * system. LoadFile reads the bytes, FromText parses them and FromJson validates each event, so all
 * three routes share the same checks and throw InputScriptError on bad content. Apply then walks
 * the list with a cursor that only moves forward, so a script object plays once and its frames
 * should be passed in rising order.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/input/InputSystem.h"

namespace engine::input {

namespace {

// Carries the script's name so that each error reads "source: entry: reason".
struct Context {
    std::string source;
    // Marked noreturn because callers rely on it: code after a failed check may assume the check
    // held, and ReadValue ends in a call to it without returning a value.
    [[noreturn]] void Fail(const std::string& entry, const std::string& why) const {
        throw InputScriptError(source + ": " + entry + ": " + why);
    }
};

// Text cannot produce NaN or infinity, but a document built in memory and given to FromJson can,
// hence the finite test.
bool IsFiniteNumber(const nlohmann::json& value) { return value.is_number() && std::isfinite(value.get<double>()); }

// Expects the key to be present, which FromJson has checked. The parser's own message becomes the
// reason in the thrown error.
Control RequireControl(const Context& ctx, const nlohmann::json& entry, const char* key, const std::string& label) {
    const auto& text = entry.at(key);
    if (!text.is_string()) ctx.Fail(label, std::string("\"") + key + "\" must be a control path string");
    std::string error;
    const auto control = ParseControlPath(text.get<std::string>(), &error);
    if (!control) ctx.Fail(label, error);
    return *control;
}

Vec2 ReadValue(const Context& ctx, const nlohmann::json& entry, const std::string& label) {
    const auto it = entry.find("value");
    if (it == entry.end()) ctx.Fail(label, "\"set\" needs a \"value\"");
    // A plain number fills x and leaves y at 0, so 0.5 becomes (0.5, 0) while [5, 0] is taken as a
    // pair.
    if (IsFiniteNumber(*it)) return {it->get<float>(), 0.0f};
    if (it->is_array() && it->size() == 2 && IsFiniteNumber((*it)[0]) && IsFiniteNumber((*it)[1])) {
        return {(*it)[0].get<float>(), (*it)[1].get<float>()};
    }
    ctx.Fail(label, "\"value\" must be a number or [x, y]");
}

}  // namespace

ScriptedInput ScriptedInput::FromJson(const nlohmann::json& json, std::string_view source) {
    const Context ctx{std::string(source)};
    if (!json.is_object() || !json.contains("events") || !json["events"].is_array()) {
        ctx.Fail("root", "expected an object with an \"events\" array");
    }
    ScriptedInput script;
    const nlohmann::json& events = json["events"];
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::string label = "events[" + std::to_string(i) + "]";
        const nlohmann::json& entry = events[i];
        if (!entry.is_object()) ctx.Fail(label, "an event must be an object");
        const auto frameIt = entry.find("frame");
        // A float such as 10.0 is refused, not rounded. Reading as signed also refuses values
        // above the signed 64-bit range, which come out negative.
        if (frameIt == entry.end() || !frameIt->is_number_integer() || frameIt->get<std::int64_t>() < 0) {
            ctx.Fail(label, "\"frame\" must be a whole number of at least 0");
        }
        Step step;
        step.frame = frameIt->get<std::uint64_t>();
        // Counts which action keys are present, so an event with none or with several is rejected
        // rather than one silently winning.
        const int kinds = static_cast<int>(entry.contains("press")) + static_cast<int>(entry.contains("release")) +
                          static_cast<int>(entry.contains("set")) + static_cast<int>(entry.contains("tilt")) +
                          static_cast<int>(entry.contains("quit"));
        if (kinds != 1) ctx.Fail(label, "needs exactly one of \"press\", \"release\", \"set\", \"tilt\", \"quit\"");
        if (entry.contains("press") || entry.contains("release")) {
            const bool press = entry.contains("press");
            step.kind = press ? StepKind::Press : StepKind::Release;
            step.control = RequireControl(ctx, entry, press ? "press" : "release", label);
            if (!step.control.IsButton()) ctx.Fail(label, "press and release need a button control; use \"set\" for axes");
            // Stored before "frames" is looked at, so the press sits ahead of its own release in
            // the list.
            script.steps_.push_back(step);
            if (const auto frames = entry.find("frames"); press && frames != entry.end()) {
                if (!frames->is_number_integer() || frames->get<std::int64_t>() < 1) {
                    ctx.Fail(label, "\"frames\" must be a whole number of at least 1");
                }
                // Expands a timed press into two steps: frame 10 with "frames" 3 gives a press at
                // 10 and a release at 13. The minimum of 1 keeps the release off the press's own
                // frame.
                Step release = step;
                release.kind = StepKind::Release;
                release.frame = step.frame + frames->get<std::uint64_t>();
                script.steps_.push_back(release);
            }
            continue;
        }
        if (entry.contains("set")) {
            step.kind = StepKind::Set;
            step.control = RequireControl(ctx, entry, "set", label);
            step.value = ReadValue(ctx, entry, label);
        } else if (entry.contains("tilt")) {
            step.kind = StepKind::Tilt;
            const auto& tilt = entry["tilt"];
            if (!tilt.is_array() || tilt.size() != 3 || !std::all_of(tilt.begin(), tilt.end(), IsFiniteNumber)) {
                ctx.Fail(label, "\"tilt\" must be [x, y, z] in units of gravity");
            }
            step.tilt = {tilt[0].get<float>(), tilt[1].get<float>(), tilt[2].get<float>()};
        } else {
            if (!entry["quit"].is_boolean()) ctx.Fail(label, "\"quit\" must be true or false");
            // "quit": false is valid but adds no step, so it does not count towards LastFrame or
            // Finished.
            if (!entry["quit"].get<bool>()) continue;
            step.kind = StepKind::Quit;
        }
        script.steps_.push_back(step);
    }
    // Timed releases can land after later entries, so sorting is needed for Apply's early stop. It
    // must be stable: steps on the same frame keep file order, such as a touch position set before
    // its press.
    std::stable_sort(script.steps_.begin(), script.steps_.end(), [](const Step& a, const Step& b) { return a.frame < b.frame; });
    return script;
}

ScriptedInput ScriptedInput::FromText(std::string_view text, std::string_view source) {
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {  // a syntax error, or a number past the double range
        throw InputScriptError(std::string(source) + ": not valid JSON: " + error.what());
    }
    return FromJson(json, source);
}

ScriptedInput ScriptedInput::LoadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw InputScriptError(path.string() + ": cannot open the input script");
    std::stringstream text;
    text << file.rdbuf();
    return FromText(text.str(), path.string());
}

void ScriptedInput::Apply(std::uint64_t frame, InputSystem& input) {
    // Uses <= rather than ==, so steps of a skipped frame are still applied on the next call
    // instead of blocking the cursor.
    while (next_ < steps_.size() && steps_[next_].frame <= frame) {
        const Step& step = steps_[next_++];
        switch (step.kind) {
            case StepKind::Press: input.WriteControl(step.control, {1.0f, 0.0f}); break;
            case StepKind::Release: input.WriteControl(step.control, {0.0f, 0.0f}); break;
            case StepKind::Set: input.WriteControl(step.control, step.value); break;
            case StepKind::Tilt: input.GetAccelerometer().SetAcceleration(step.tilt); break;
            // Only sets a flag that stays set; later steps still run and the caller decides when
            // to stop.
            case StepKind::Quit: quitRequested_ = true; break;
        }
    }
}

}  // namespace engine::input
