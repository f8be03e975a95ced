/*
 * Checks the order in which ResolveDataFolder picks a folder: an explicit override, then an
 * absolute XDG_DATA_HOME, then .local/share under HOME. ScopedEnv objects nest, so the inner value
 * is undone before the outer one.
 */
#include "engine/store/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine::store {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string, since a later setenv may invalidate the pointer from getenv. The
        // optional keeps "unset" apart from "set but empty".
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFolder, OverrideThenAbsoluteXdgThenHome) {
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        // The override is returned as given, without the application name appended.
        EXPECT_EQ(ResolveDataFolder("carparty", "/tmp/run1"), "/tmp/run1");
        EXPECT_EQ(ResolveDataFolder("carparty"), "/data/xdg/carparty");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/path");
        EXPECT_EQ(ResolveDataFolder("carparty"), "/home/player/.local/share/carparty");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(ResolveDataFolder("carparty"), "/home/player/.local/share/carparty");
    }
}

}  // namespace
}  // namespace engine::store
