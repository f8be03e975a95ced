/*
 * Checks what a leaderboard client needs before it can talk to a server: a configuration, a device
 * id and a session token. Configuration comes from a file and from an environment lookup passed in
 * as a function, so a row can set variables without touching the process. The id is made once and
 * then read back from the save data, and the session is read out of the token. Malformed input
 * must lead to a defined result in each case: the default values, a new id or no session.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/Data.h"
#include "engine/store/PreferenceStore.h"
#include "platform/Base64.h"
#include "services/leaderboard/DeviceId.h"
#include "services/leaderboard/NakamaConfigLoader.h"
#include "services/leaderboard/NakamaSession.h"

namespace services::leaderboard {
namespace {

// An empty expected host marks a configuration that was refused as a whole. Scheme and port then
// fall back to https and 443 too, as the ftp row shows.
struct ConfigCase {
    const char* name;
    const char* file;  // nullptr: no file
    std::map<std::string, std::string> environment;
    const char* host;
    const char* scheme;
    int port;
};

TEST(NakamaConfigLoader, ReadsTheDataFolderFileThenTheEnvironmentAndFallsBackToTheLocalServer) {
    // In "environment wins" the key still comes from the file, while host and port come from the
    // variables. In "port text" the value 80x costs the whole configuration: the valid host "h" is
    // dropped along with the port.
    const std::vector<ConfigCase> cases = {
        {"nothing", nullptr, {}, "", "https", 443},
        {"file", R"({"Scheme":"https","Host":"game.example","Port":7350,"ServerKey":"k"})", {}, "game.example",
         "https", 7350},
        {"environment wins",
         R"({"Host":"game.example","ServerKey":"k"})",
         {{"CARPARTY_NAKAMA_HOST", "other.example"}, {"CARPARTY_NAKAMA_PORT", "8443"}},
         "other.example", "https", 8443},
        {"no key", R"({"Host":"game.example"})", {}, "", "https", 443},
        {"bad scheme", R"({"Scheme":"ftp","Host":"game.example","ServerKey":"k"})", {}, "", "https", 443},
        {"host with a path", R"({"Host":"game.example/x?y","ServerKey":"k"})", {}, "", "https", 443},
        {"port text", nullptr, {{"CARPARTY_NAKAMA_HOST", "h"}, {"CARPARTY_NAKAMA_SERVER_KEY", "k"},
                                 {"CARPARTY_NAKAMA_PORT", "80x"}}, "", "https", 443},
        {"broken file", "{", {}, "", "https", 443},
    };
    const std::filesystem::path dir = std::filesystem::path(CP_TEST_BINARY_DIR) / "nakama_config";
    for (const ConfigCase& c : cases) {
        // Cleared for each row, or a row without a file would read the one left by the row before.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before Load reads it.
        if (c.file) std::ofstream(dir / NakamaConfigLoader::kFileName) << c.file;
        const auto environment = [&](const char* name) -> std::optional<std::string> {
            auto it = c.environment.find(name);
            return it == c.environment.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        const NakamaConfig config = NakamaConfigLoader::Load(dir, environment);
        EXPECT_EQ(config.Host, c.host) << c.name;
        EXPECT_EQ(config.Scheme, c.scheme) << c.name;
        EXPECT_EQ(config.Port, c.port) << c.name;
    }
}

TEST(DeviceId, IsARandomVersion4UuidMadeOnceAndKept) {
    core::Data data(engine::store::PreferenceStore::OpenInMemory());
    const std::string id = DeviceId::LoadOrCreate(data);
    // A UUID is 32 hex digits and 4 hyphens. Index 14 (8+1+4+1) opens the third group and holds
    // the version; index 19 opens the fourth and holds the variant, one of 8, 9, a or b.
    ASSERT_EQ(id.size(), 36u);
    EXPECT_EQ(id[14], '4');
    EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos);
    EXPECT_EQ(DeviceId::LoadOrCreate(data), id);
    EXPECT_EQ(data.GetString(DeviceId::kSaveKey), id);

    // A second, empty store gets a different id, so the id does not derive from the machine.
    core::Data other(engine::store::PreferenceStore::OpenInMemory());
    EXPECT_NE(DeviceId::LoadOrCreate(other), id);
    // A stored value that is not a UUID is replaced.
    other.SetString(DeviceId::kSaveKey, "'; DROP TABLE x; --");
    EXPECT_EQ(DeviceId::LoadOrCreate(other).size(), 36u);
}

TEST(NakamaSession, ReadsUserAndExpiryFromTheTokenAndRefusesOtherShapes) {
    const std::string payload = platform::Base64UrlEncode(R"({"uid":"u-1","usn":"abc","exp":1800000000})");
    const auto session = NakamaSession::FromToken("h." + payload + ".sig");
    ASSERT_TRUE(session.has_value());
    EXPECT_EQ(session->UserId, "u-1");
    EXPECT_EQ(session->ExpireTime, 1800000000);
    // The expiry second itself already counts as expired.
    EXPECT_FALSE(session->HasExpired(1799999999));
    EXPECT_TRUE(session->HasExpired(1800000000));
    // The refused shapes are a wrong number of parts, a middle part that is not Base64, an expiry
    // given as text, and JSON that is an array and not an object.
    for (const std::string& bad : {std::string("no-dots"), std::string("a.b"), std::string("a.b.c.d"), std::string("h.!!!.s"),
                                  "h." + platform::Base64UrlEncode(R"({"uid":"u","exp":"soon"})") + ".s",
                                  "h." + platform::Base64UrlEncode(R"([1,2])") + ".s"}) {
        EXPECT_FALSE(NakamaSession::FromToken(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace services::leaderboard
