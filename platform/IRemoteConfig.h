#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace platform {

// Remote configuration: in-code defaults, a fetch of remote values and their activation.
// Readers ask for a key's current value (the activated remote value, else the default) when
// they need it. Main thread only.
class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;

    // Adds or replaces defaults: an object of key -> boolean, number or string (JSON values
    // travel as their text).
    virtual void SetDefaults(const nlohmann::json& defaults) = 0;
    // Fetches and activates; `done(true)` once the fetched values are active, `done(false)`
    // when the fetch failed and the defaults stay in force. May answer before returning.
    virtual void FetchAndActivate(std::function<void(bool succeeded)> done) = 0;

    // An unknown key gives the empty text, false and 0.
    virtual std::string GetString(std::string_view key) const = 0;
    virtual bool GetBool(std::string_view key) const = 0;
    virtual double GetDouble(std::string_view key) const = 0;
    virtual bool HasKey(std::string_view key) const = 0;
};

}  // namespace platform
