#include "gameplay/car/CarPartsConfigLoader.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace gameplay::car {

namespace {

template <typename T>
void Read(const nlohmann::json& json, const char* key, T& into) {
    if (json.contains(key)) into = json.at(key).get<T>();
}

bool PlainId(const std::string& id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

}  // namespace

HealthConfig CarPartsConfigLoader::ReadHealth(const nlohmann::json& json) {
    HealthConfig config;
    Read(json, "StartingHealth", config.StartingHealth);
    Read(json, "MaxHealth", config.MaxHealth);
    Read(json, "MinHealth", config.MinHealth);
    Read(json, "IsVulnerableOnStart", config.IsVulnerableOnStart);
    Read(json, "InvulnerabilityTime", config.InvulnerabilityTime);
    config.Validate();
    return config;
}

nlohmann::json CarPartsConfigLoader::ReadFile(const std::string& folder, const std::string& id) const {
    // Ids come from data files: only plain names, never a path.
    if (!PlainId(id)) throw std::runtime_error(folder + ": '" + id + "' is not a plain asset id");
    const std::filesystem::path path = root_ / "config" / folder / (id + ".json");
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path.string() + ": cannot be read");
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(path.string() + ": " + e.what());
    }
}

HealthConfig CarPartsConfigLoader::LoadHealth(const std::string& id) const {
    if (id.empty()) return {};
    try {
        return ReadHealth(ReadFile("health", id));
    } catch (const std::invalid_argument& e) {
        throw std::runtime_error("health/" + id + ": " + e.what());
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error("health/" + id + ": " + e.what());
    }
}

}  // namespace gameplay::car
