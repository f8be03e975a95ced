// The remote-configuration override file (remote_config.json in the data folder) and the
// remote values read from it: any text fetches or fails with a warning, and every key
// reads as its typed value or its in-code default.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/LocalRemoteConfig.h"
#include "services/remoteconfig/FirebaseConstants.h"
#include "tests/fuzz/FuzzQuiet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using services::remoteconfig::FirebaseConstants;
    fuzz::QuietLogs();
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("carparty_fuzz_remote_" + std::to_string(::getpid()) + ".json");
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    platform::LocalRemoteConfig remote(file);
    remote.SetDefaults(FirebaseConstants::Defaults());
    bool answered = false;
    remote.FetchAndActivate([&](bool) { answered = true; });
    if (!answered) __builtin_trap();  // a fetch of the file always answers
    for (const auto& key : FirebaseConstants::Keys()) {
        (void)remote.GetString(key.name);
        (void)remote.GetBool(key.name);
        (void)remote.GetDouble(key.name);
        // Each key through the reader of its kind, as the game reads it.
        switch (key.kind) {
            case FirebaseConstants::Kind::Bool: (void)FirebaseConstants::ReadBool(remote, key.name); break;
            case FirebaseConstants::Kind::Double:
                if (!std::isfinite(FirebaseConstants::ReadDouble(remote, key.name))) __builtin_trap();
                break;
            case FirebaseConstants::Kind::Json: (void)FirebaseConstants::ReadJsonText(remote, key.name); break;
        }
    }
    return 0;
}
