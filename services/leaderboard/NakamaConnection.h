#pragma once

#include <string>

#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "services/leaderboard/NakamaClient.h"
#include "services/leaderboard/NakamaSession.h"

namespace services::leaderboard {

// The realtime socket's place. No game message travels on it, so it is the client's
// connection state: connecting while a connect runs, connected once an authenticated call
// is answered, dropped by a transport failure, which also raises ReceivedError. The
// handlers of ReceivedError only log.
class NakamaConnection {
public:
    static constexpr double kConnectTimeoutSeconds = 10.0;

    explicit NakamaConnection(NakamaClient& client);

    bool IsConnected() const { return connected_; }
    bool IsConnecting() const { return connecting_; }

    // An authenticated account read with the connect time-out; throws what the read throws.
    engine::tasks::Task<void> ConnectAsync(NakamaSession session, engine::tasks::CancellationToken token = {});
    void Close() { connected_ = false; }

    engine::Event<const std::string&> ReceivedError;

private:
    NakamaClient& client_;
    bool connected_ = false;
    bool connecting_ = false;
    engine::ConnectionList connections_;
};

}  // namespace services::leaderboard
