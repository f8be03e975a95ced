// Scene and template files: any text in scenes/fuzz.json loads as a scene with its bad
// fields logged and skipped, or fails to load with a logged reason. Templates it names come
// from the game's own templates folder, and templates/fuzz.json is the same text, so a
// template can name itself.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <unistd.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "tests/fuzz/FuzzQuiet.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Root() {
    static const fs::path root = [] {
        const fs::path dir = fs::temp_directory_path() / ("carparty_fuzz_scene_" + std::to_string(::getpid()));
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "templates");
        for (const auto& entry : fs::directory_iterator(fs::path(CP_ASSETS_DIR) / "templates")) {
            std::error_code ec;
            fs::copy_file(entry.path(), dir / "templates" / entry.path().filename(), fs::copy_options::skip_existing, ec);
        }
        return dir;
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogs();
    static const engine::scene::ComponentRegistry registry;
    for (const char* folder : {"scenes", "templates"}) {
        std::ofstream(Root() / folder / "fuzz.json", std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                                            static_cast<std::streamsize>(size));
    }
    engine::scene::SceneManager scenes(engine::scene::AssetPaths{Root()}, registry);
    scenes.LoadScene("fuzz");
    scenes.ApplyPendingLoad();
    scenes.Update();
    scenes.Instantiate("fuzz");
    scenes.FlushDestroyed();
    return 0;
}
