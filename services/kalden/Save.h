/*
 * Lets the layer store small values by key through static calls, whatever store lies behind them.
 * Save has no data of its own and forwards to the current ISave, which SetImplementation replaces.
 * Both implementations wrap a PreferenceStore: one borrows it, the other owns it.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine::store {
// Declared only, since a reference and a unique_ptr member need no more, which spares users of
// this header the store's own header.
class PreferenceStore;
}

namespace kalden {

// The layer's own persistence, apart from the game's save keys.
class ISave {
public:
    virtual ~ISave() = default;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual int GetInt(std::string_view key, int fallback) const = 0;
    virtual float GetFloat(std::string_view key, float fallback) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback) const = 0;
    // Tells a stored value from a fallback: a GetInt with fallback 0 that returns 0 may mean
    // either.
    virtual bool HasKey(std::string_view key) const = 0;
};

// Writes to the preference store and flushes it after every set.
class PreferenceStoreSave final : public ISave {
public:
    // Keeps a reference and does not own the store, so the store must outlive this object.
    explicit PreferenceStoreSave(engine::store::PreferenceStore& store) : store_(store) {}
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    int GetInt(std::string_view key, int fallback) const override;
    float GetFloat(std::string_view key, float fallback) const override;
    std::string GetString(std::string_view key, std::string_view fallback) const override;
    bool HasKey(std::string_view key) const override;

private:
    engine::store::PreferenceStore& store_;
};

// Keeps values in memory only: the layer's state before start-up gives it a store, and tests.
class MemorySave final : public ISave {
public:
    MemorySave();
    ~MemorySave() override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    int GetInt(std::string_view key, int fallback) const override;
    float GetFloat(std::string_view key, float fallback) const override;
    std::string GetString(std::string_view key, std::string_view fallback) const override;
    bool HasKey(std::string_view key) const override;

private:
    // Owned here, so the values are lost when this object is destroyed or replaced in Save.
    std::unique_ptr<engine::store::PreferenceStore> store_;
};

// The static facade the layer calls; forwards to Implementation.
class Save {
public:
    // Shares ownership of the new implementation and lets go of the previous one. Null selects an
    // empty in-memory store.
    static void SetImplementation(std::shared_ptr<ISave> implementation);
    // Do not keep the reference across SetImplementation: the old object is destroyed there if
    // nothing else owns it.
    static ISave& Implementation();

    // The implementation is looked up on each call, so a replacement takes effect with the next
    // one.
    static void SetInt(std::string_view key, int value) { Implementation().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Implementation().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Implementation().SetString(key, value); }
    static int GetInt(std::string_view key, int fallback) { return Implementation().GetInt(key, fallback); }
    static float GetFloat(std::string_view key, float fallback) { return Implementation().GetFloat(key, fallback); }
    static std::string GetString(std::string_view key, std::string_view fallback) {
        return Implementation().GetString(key, fallback);
    }
    static bool HasKey(std::string_view key) { return Implementation().HasKey(key); }
};

}  // namespace kalden
