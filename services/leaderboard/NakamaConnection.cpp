/*
 * Derives a connected flag from the client's events, and offers a connect that is really an
 * account read.
 */
#include "services/leaderboard/NakamaConnection.h"

namespace services::leaderboard {

NakamaConnection::NakamaConnection(NakamaClient& client) : client_(client) {
    connections_ += client_.AuthenticatedAnswer.Connect([this] { connected_ = true; });
    connections_ += client_.TransportFailed.Connect([this](const std::string& error) {
        // The old state is read first, so ReceivedError is raised once per lost connection and not
        // for each failed retry.
        const bool wasConnected = connected_;
        connected_ = false;
        if (wasConnected) ReceivedError.Invoke(error);
    });
}

engine::tasks::Task<void> NakamaConnection::ConnectAsync(NakamaSession session, engine::tasks::CancellationToken token) {
    connecting_ = true;
    try {
        co_await client_.GetAccountAsync(std::move(session), token, kConnectTimeoutSeconds);
    } catch (...) {
        // Left set, this flag would make NakamaService::CheckAndReconnect return early from then
        // on.
        connecting_ = false;
        throw;
    }
    connecting_ = false;
    connected_ = true;
}

}  // namespace services::leaderboard
