/*
 * Keeps one process-wide connectivity flag with the coroutine that refreshes it, and holds the
 * storage of the engine's update, pause and focus events. Each round of the coroutine sends a
 * request, waits frame by frame for the answer, writes the flag and then sleeps.
 */
#include "services/kalden/Network.h"

#include <memory>

#include "services/kalden/EngineEvents.h"

namespace kalden {

namespace {
bool& Connected() {
    static bool connected = true;
    return connected;
}
}  // namespace

engine::Event<float>& EngineEvents::OnUpdate() {
    static engine::Event<float> event;
    return event;
}
engine::Event<bool>& EngineEvents::OnPause() {
    static engine::Event<bool> event;
    return event;
}
engine::Event<bool>& EngineEvents::OnFocus() {
    static engine::Event<bool> event;
    return event;
}

bool Network::HasConnection() { return Connected(); }
void Network::SetHasConnection(bool connected) { Connected() = connected; }

bool Network::IsPingEndpoint(const std::string& endpoint) { return endpoint.rfind("https://", 0) == 0 && endpoint.size() > 8; }

engine::tasks::Task<void> Network::CheckConnectionRoutine(engine::tasks::TaskScheduler& scheduler,
                                                          std::shared_ptr<engine::net::IWebClient> web,
                                                          std::string endpoint, std::function<int()> cooldownSeconds,
                                                          engine::tasks::CancellationToken token) {
    while (!token.IsCancelled()) {
        // Asked anew each round, so a changed cooldown applies from the next ping; without a
        // function it is 5 seconds.
        const int cooldown = cooldownSeconds ? cooldownSeconds() : 5;
        // Shared with the callback, so an answer that arrives after this coroutine is gone still
        // has somewhere to write.
        auto answer = std::make_shared<std::optional<bool>>();
        engine::net::WebRequest request{engine::net::WebMethod::Head, endpoint, static_cast<double>(cooldown), {}, {}};
        web->Send(request, [answer](const engine::net::WebResponse& response) { *answer = response.Succeeded(); });
        while (!answer->has_value()) co_await scheduler.NextFrame(token);
        SetHasConnection(**answer);
        co_await scheduler.Delay(static_cast<float>(cooldown), engine::tasks::TimeKind::Unscaled, token);
    }
}

}  // namespace kalden
