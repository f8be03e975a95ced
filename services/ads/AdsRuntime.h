#pragma once

#include <filesystem>
#include <memory>

namespace engine::host {
class EngineHost;
}
namespace core::boot {
class GameBootstrap;
}
namespace platform {
class AnalyticsRecorder;
class LocalMediationSdk;
}  // namespace platform

namespace services::ads {

struct AdsRuntimeParts;

// The ads and analytics of one run: the local stand-ins, the layer started before the boot
// scene, the wrappers bound to the run, their remote defaults and the global registrations.
// Lives as long as the host; the layer and the wrappers are reset when it goes.
class AdsRuntime {
public:
    struct Options {
        std::filesystem::path dataDir;
        std::filesystem::path assetsDir;
    };

    AdsRuntime(engine::host::EngineHost& host, core::boot::GameBootstrap& game, const Options& options);
    ~AdsRuntime();
    AdsRuntime(const AdsRuntime&) = delete;
    AdsRuntime& operator=(const AdsRuntime&) = delete;

    platform::LocalMediationSdk& Mediation();
    platform::AnalyticsRecorder& Recorder();

private:
    std::unique_ptr<AdsRuntimeParts> parts_;
};

}  // namespace services::ads
