/*
 * Typed access to saved preferences on top of a PreferenceStore, which holds strings, integers and
 * floats; booleans are kept as integers and JSON as text. Setters only change the store, and
 * writing it out is left to Save, to the end of a batch or to the destructor. While a BatchScope
 * is alive, Save calls are merged into one that runs when the outermost scope closes.
 */
#include "core/Data.h"

#include <spdlog/spdlog.h>

namespace core {
namespace {

// Empty text counts as blank too, since the search finds nothing there either.
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos; }

}  // namespace

// A null store is replaced by one in memory, so the other methods can use store_ without a check.
Data::Data(std::unique_ptr<engine::store::PreferenceStore> store) : store_(std::move(store)) {
    if (store_ == nullptr) store_ = engine::store::PreferenceStore::OpenInMemory();
}

Data::~Data() {
    if (store_->HasUnsavedChanges()) store_->Save();
}

Data::BatchScope::BatchScope(Data& data) : data_(data) { ++data_.batchDepth_; }

Data::BatchScope::~BatchScope() { data_.EndBatch(); }

// With two nested scopes the inner one takes the depth from 2 to 1 and returns; the outer one
// reaches 0 and saves once, provided Save was called in between.
void Data::EndBatch() {
    if (--batchDepth_ > 0 || !saveDeferred_) return;
    saveDeferred_ = false;
    store_->Save();
}

void Data::SetString(std::string_view key, std::string_view value) { store_->SetString(key, value); }

std::string Data::GetString(std::string_view key, std::string_view fallback) const {
    return store_->GetString(key, fallback);
}

void Data::SetInt(std::string_view key, std::int32_t value) { store_->SetInt(key, value); }

std::int32_t Data::GetInt(std::string_view key, std::int32_t fallback) const { return store_->GetInt(key, fallback); }

void Data::SetFloat(std::string_view key, float value) { store_->SetFloat(key, value); }

float Data::GetFloat(std::string_view key, float fallback) const { return store_->GetFloat(key, fallback); }

void Data::SetBool(std::string_view key, bool value) { store_->SetInt(key, value ? 1 : 0); }

bool Data::GetBool(std::string_view key, bool fallback) const {
    // The fallback is encoded as 0 or 1, so a missing key comes back as the fallback; a stored
    // number such as 7 yields it too.
    switch (store_->GetInt(key, fallback ? 1 : 0)) {
        case 0: return false;
        case 1: return true;
        default: return fallback;
    }
}

void Data::SetJsonText(std::string_view key, const engine::json::Json& json) {
    // Invalid UTF-8 in a string member is replaced rather than thrown mid-save.
    store_->SetString(key, json.dump(-1, ' ', false, engine::json::Json::error_handler_t::replace));
}

// A missing, blank or JSON null value gives nullopt silently; only text that fails to parse is
// logged.
std::optional<engine::json::Json> Data::ReadJson(std::string_view key) const {
    const std::string text = store_->GetString(key);
    if (IsBlank(text)) return std::nullopt;
    engine::json::ParseResult parsed = engine::json::Parse(text);
    if (!parsed.Ok()) {
        WarnUnreadable(key, parsed.error.c_str());
        return std::nullopt;
    }
    if (parsed.value.is_null()) return std::nullopt;
    return std::move(parsed.value);
}

void Data::WarnUnreadable(std::string_view key, const char* reason) const {
    spdlog::warn("Save key \"{}\" holds an unreadable value ({}); using the default", key, reason);
}

bool Data::HasKey(std::string_view key) const { return store_->HasKey(key); }

void Data::DeleteKey(std::string_view key) { store_->DeleteKey(key); }

void Data::DeleteAll() { store_->DeleteAll(); }

// Inside a batch true means only that the save was noted; the result of the later write does not
// reach this caller.
bool Data::Save() {
    if (batchDepth_ > 0) {
        saveDeferred_ = true;
        return true;
    }
    return store_->Save();
}

}  // namespace core
