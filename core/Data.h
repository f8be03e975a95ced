#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/DateTime.h"
#include "engine/json/JsonRead.h"
#include "engine/store/PreferenceStore.h"

namespace core {

// The game's save store: typed values under string keys, kept by the preference store.
// Changes stay in memory until Save. Records are stored as their compact JSON text with
// members in declared order; give a record its JSON form with CP_JSON_RECORD (or to_json /
// from_json for engine::json::Json). Main thread only.
class Data {
public:
    explicit Data(std::unique_ptr<engine::store::PreferenceStore> store);
    // Writes changes left unsaved, so a clean exit loses nothing.
    ~Data();
    Data(const Data&) = delete;
    Data& operator=(const Data&) = delete;

    // Defers every Save inside it (nested scopes too) to one Save when the outermost scope
    // ends, if any Save was asked for. Wraps "pay, grant, record" steps so they reach the
    // file in one transaction.
    class BatchScope {
    public:
        explicit BatchScope(Data& data);
        ~BatchScope();
        BatchScope(const BatchScope&) = delete;
        BatchScope& operator=(const BatchScope&) = delete;

    private:
        Data& data_;
    };
    [[nodiscard]] BatchScope Batch() { return BatchScope(*this); }

    // Every getter gives `fallback` for a missing key or one holding another kind.
    void SetString(std::string_view key, std::string_view value);
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetInt(std::string_view key, std::int32_t value);
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    // Stored as the integers 1 and 0; any other stored integer reads as `fallback`.
    void SetBool(std::string_view key, bool value);
    bool GetBool(std::string_view key, bool fallback = false) const;

    template <typename T>
    void SetObject(std::string_view key, const T& value);
    // Missing, blank or JSON null gives `fallback`; text that does not parse or does not fit
    // `T` gives `fallback` and a warning, and the stored text stays as it was.
    template <typename T>
    T GetObject(std::string_view key, T fallback) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    // Removes every key (developer tools and resets).
    void DeleteAll();
    // Writes all changes so far; inside a batch scope it only marks the batch for saving.
    // False when the write failed (logged; the changes stay for the next Save).
    bool Save();
    bool InBatch() const { return batchDepth_ > 0; }

    engine::store::PreferenceStore& Store() { return *store_; }
    const engine::store::PreferenceStore& Store() const { return *store_; }

private:
    void SetJsonText(std::string_view key, const engine::json::Json& json);
    std::optional<engine::json::Json> ReadJson(std::string_view key) const;
    void WarnUnreadable(std::string_view key, const char* reason) const;
    void EndBatch();

    std::unique_ptr<engine::store::PreferenceStore> store_;
    int batchDepth_ = 0;
    bool saveDeferred_ = false;
};

template <typename T>
void Data::SetObject(std::string_view key, const T& value) {
    SetJsonText(key, engine::json::Json(value));
}

template <typename T>
T Data::GetObject(std::string_view key, T fallback) const {
    const std::optional<engine::json::Json> json = ReadJson(key);
    if (!json) return fallback;
    try {
        return json->template get<T>();
    } catch (const std::exception& e) {
        WarnUnreadable(key, e.what());
        return fallback;
    }
}

}  // namespace core
