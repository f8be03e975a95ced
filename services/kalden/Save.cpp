/*
 * Implements two key-value stores and the slot that decides which one the static Save facade uses.
 * The slot starts with a MemorySave, so reads and writes work before SetImplementation is called,
 * but values written until then are not copied to the store that replaces it.
 */
#include "services/kalden/Save.h"

#include "engine/store/PreferenceStore.h"

namespace kalden {

void PreferenceStoreSave::SetInt(std::string_view key, int value) {
    store_.SetInt(key, value);
    store_.Save();
}
void PreferenceStoreSave::SetFloat(std::string_view key, float value) {
    store_.SetFloat(key, value);
    store_.Save();
}
void PreferenceStoreSave::SetString(std::string_view key, std::string_view value) {
    store_.SetString(key, value);
    store_.Save();
}
int PreferenceStoreSave::GetInt(std::string_view key, int fallback) const { return store_.GetInt(key, fallback); }
float PreferenceStoreSave::GetFloat(std::string_view key, float fallback) const {
    return store_.GetFloat(key, fallback);
}
std::string PreferenceStoreSave::GetString(std::string_view key, std::string_view fallback) const {
    return store_.GetString(key, fallback);
}
bool PreferenceStoreSave::HasKey(std::string_view key) const { return store_.HasKey(key); }

MemorySave::MemorySave() : store_(engine::store::PreferenceStore::OpenInMemory()) {}
// Defaulted here and not in the header, because the unique_ptr needs the complete PreferenceStore
// type to delete it.
MemorySave::~MemorySave() = default;
void MemorySave::SetInt(std::string_view key, int value) { store_->SetInt(key, value); }
void MemorySave::SetFloat(std::string_view key, float value) { store_->SetFloat(key, value); }
void MemorySave::SetString(std::string_view key, std::string_view value) { store_->SetString(key, value); }
int MemorySave::GetInt(std::string_view key, int fallback) const { return store_->GetInt(key, fallback); }
float MemorySave::GetFloat(std::string_view key, float fallback) const { return store_->GetFloat(key, fallback); }
std::string MemorySave::GetString(std::string_view key, std::string_view fallback) const {
    return store_->GetString(key, fallback);
}
bool MemorySave::HasKey(std::string_view key) const { return store_->HasKey(key); }

namespace {
// A function-local static is built on first use, so the slot is filled even when another static
// initializer calls Save.
std::shared_ptr<ISave>& Slot() {
    static std::shared_ptr<ISave> implementation = std::make_shared<MemorySave>();
    return implementation;
}
}  // namespace

void Save::SetImplementation(std::shared_ptr<ISave> implementation) {
    // Null installs a new, empty MemorySave. The slot therefore never holds null, and
    // Implementation can dereference it without a check.
    Slot() = implementation ? std::move(implementation) : std::make_shared<MemorySave>();
}

ISave& Save::Implementation() { return *Slot(); }

}  // namespace kalden
