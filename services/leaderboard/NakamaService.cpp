/*
 * Keeps the player's session, account and connection, and offers scores, ranks and lists on top of
 * NakamaClient. InitializeAsync authenticates, connects, loads the account and makes sure a record
 * exists; pause and focus changes later cancel or start a background loop that repeats those
 * steps. The score, rank and name getters return placeholders unless fully connected, while the
 * list calls need just a client and a session. Authentication has to come first, since the other
 * requests carry its session.
 */
#include "services/leaderboard/NakamaService.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "engine/tasks/TaskCancelled.h"
#include "platform/gameserver/UsernameRules.h"
#include "services/leaderboard/NakamaConstants.h"
#include "services/leaderboard/NakamaErrors.h"
#include "services/leaderboard/ParseNakamaTime.h"

namespace services::leaderboard {

using engine::tasks::CancellationToken;
using engine::tasks::Task;
using engine::tasks::TimeKind;

namespace {

// Placeholder that Username and GetScore return while not connected.
constexpr const char* kOffline = "...";

// The whole part of |amount| as a 64-bit score: beyond the range it stops at the maximum.
std::int64_t WholeScore(float amount) {
    // The sign is dropped because the caller expresses it through the operator: -12.7 gives 12.
    const double magnitude = std::fabs(static_cast<double>(amount));
    constexpr double kLimit = 9223372036854775807.0;  // rounds to 2^63
    // kLimit is one above the largest 64-bit value, so equality has to stop here too; converting
    // such a double would be undefined.
    if (magnitude >= kLimit) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(magnitude);
}

}  // namespace

// The parameter has been moved from by the second initializer, so it reads client_. Members are
// initialised in declaration order, so client_ must stay declared before connection_, which also
// makes the connection go first on destruction.
NakamaService::NakamaService(std::shared_ptr<NakamaClient> client, std::string deviceId,
                             engine::tasks::TaskScheduler& scheduler, Options options)
    : client_(std::move(client)),
      connection_(client_ ? std::make_unique<NakamaConnection>(*client_) : nullptr),
      deviceId_(std::move(deviceId)),
      scheduler_(scheduler),
      options_(std::move(options)) {}

NakamaService::~NakamaService() { CancelReconnection(); }

// A clock given in the options takes precedence over the system clock.
std::int64_t NakamaService::NowUnixSeconds() const {
    if (options_.nowUnixSeconds) return options_.nowUnixSeconds();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Callers dereference account_ and session_ after this check, so both must stay part of it.
bool NakamaService::IsConnected() const {
    return connection_ && connection_->IsConnected() && client_ && account_ && session_;
}

std::string NakamaService::Username() const {
    if (!IsConnected()) return kOffline;
    const NakamaUser& user = account_->User;
    // The name is shown only when display name and username match, as they do after
    // TryUpdateUsername; otherwise the player appears as "Player".
    return user.DisplayName == user.Username ? user.DisplayName : "Player";
}

std::string NakamaService::OwnerId() const { return IsConnected() ? session_->UserId : std::string(); }

Task<NakamaSession> NakamaService::Authenticate(CancellationToken token) {
    // Passing true for create lets a device id the server does not know yet get an account.
    NakamaSession session = co_await client_->AuthenticateCustomAsync(deviceId_, true, token);
    co_return session;
}

// Failures caught here are logged, not passed on, so completion does not prove a connection;
// Initialized does. If a step after authentication fails, session_ stays set and ReinitializeAsync
// can reuse it until it expires.
Task<void> NakamaService::InitializeAsync(CancellationToken token) {
    if (!client_) {
        spdlog::error("Nakama: no game-server client; the leaderboard stays offline");
        co_return;
    }
    try {
        session_ = co_await Authenticate(token);
        co_await connection_->ConnectAsync(*session_, token);
        if (token.IsCancelled()) throw engine::tasks::TaskCancelled();
        account_ = co_await client_->GetAccountAsync(*session_, token);
        co_await CheckEmptyLeaderboard(token);
        if (token.IsCancelled()) throw engine::tasks::TaskCancelled();
        Initialize();
    } catch (const std::exception& e) {
        spdlog::error("Nakama: the first connection failed: {}", e.what());
    }
}

// Runs after the first connection and again after each successful reconnection, so handlers of
// Initialized must cope with repeated calls.
void NakamaService::Initialize() {
    errorSubscription_ = connection_->ReceivedError.Connect(
        [](const std::string& error) { spdlog::error("Nakama connection error: {}", error); });
    Initialized.Invoke();
}

// Asks for one row around the player's own id. Callers dereference session_ through this, so it
// must be set, and they take the first row as the player's.
Task<std::vector<LeaderboardRecord>> NakamaService::OwnRecord(CancellationToken token) {
    std::vector<LeaderboardRecord> records = co_await client_->ListLeaderboardRecordsAroundOwnerAsync(
        *session_, NakamaConstants::LEADERBOARD_ID, session_->UserId, 1, token);
    co_return records;
}

Task<void> NakamaService::CheckEmptyLeaderboard(CancellationToken token) {
    const std::vector<LeaderboardRecord> records = co_await OwnRecord(token);
    if (records.empty()) {
        // Writes a zero score so that later reads find a row. Existing records are left alone,
        // which makes repeating this on every reconnection harmless to the score.
        co_await client_->WriteLeaderboardRecordAsync(*session_, NakamaConstants::LEADERBOARD_ID, 0, ScoreOperator::Set);
    }
}

// Three texts stand for special cases: "..." when not connected, "-1" when there is no record, and
// "0" when the record has no score.
Task<std::string> NakamaService::GetScore(CancellationToken token) {
    if (!IsConnected()) co_return kOffline;
    const std::vector<LeaderboardRecord> records = co_await OwnRecord(token);
    if (records.empty()) co_return "-1";
    co_return records.front().Score.empty() ? "0" : records.front().Score;
}

// Differs from GetScore when not connected: the answer is empty. "-1" covers both a missing record
// and a record without a rank.
Task<std::string> NakamaService::GetRank(CancellationToken token) {
    if (!IsConnected()) co_return std::string();
    const std::vector<LeaderboardRecord> records = co_await OwnRecord(token);
    if (records.empty() || records.front().Rank.empty()) co_return "-1";
    co_return records.front().Rank;
}

Task<std::optional<engine::json::DateTime>> NakamaService::GetSeasonExpire() {
    if (!IsConnected()) co_return std::nullopt;
    const std::vector<LeaderboardRecord> records = co_await OwnRecord({});
    if (records.empty()) co_return std::nullopt;
    co_return ParseNakamaTime(records.front().ExpiryTime);
}

// Changes made while not connected are dropped, not queued for later.
Task<void> NakamaService::AddOrSubtractScore(float ratingToAdd) {
    if (!IsConnected()) co_return;
    // Comparisons with NaN are false, so it would otherwise be taken for a decrement, and its
    // conversion to an integer is undefined.
    if (!std::isfinite(ratingToAdd)) {
        spdlog::warn("Nakama: a score change that is not a finite number was ignored");
        co_return;
    }
    // The fraction is cut, not rounded: -12.7 sends a decrement of 12 and 0.9 an increment of 0.
    const ScoreOperator op = ratingToAdd >= 0.0f ? ScoreOperator::Increment : ScoreOperator::Decrement;
    co_await client_->WriteLeaderboardRecordAsync(*session_, NakamaConstants::LEADERBOARD_ID, WholeScore(ratingToAdd), op);
}

Task<std::optional<std::vector<LeaderboardRecord>>> NakamaService::GetLeaderboardAsync(int recordsCount,
                                                                                      CancellationToken token) {
    // Zero or a negative count becomes 1, and large counts stop at the maximum.
    const int limit = std::clamp(recordsCount, 1, kMaxRecordsCount);
    try {
        // Tests the session and not IsConnected, so a list can be tried after a dropped
        // connection; a successful answer marks it connected again. The exception is caught below
        // and ends as nullopt.
        if (!client_ || !session_) throw NakamaTransportError("not connected");
        co_return co_await client_->ListLeaderboardRecordsAsync(*session_, NakamaConstants::LEADERBOARD_ID, limit, token);
    } catch (const NakamaApiError& e) {
        spdlog::warn("Error get Leaderboard: {0} {1}", e.Message, e.StatusCode);
    } catch (const engine::tasks::TaskCancelled&) {
        // Cancellation is passed on so the caller can tell it from a failed read, which gives
        // nullopt.
        throw;
    } catch (const std::exception& e) {
        spdlog::warn("Error get Leaderboard: {}", e.what());
    }
    co_return std::nullopt;
}

Task<std::optional<std::vector<LeaderboardRecord>>> NakamaService::GetLeaderboardAroundOwnerAsync(
    int recordsCount, CancellationToken token) {
    // Clamps and handles errors as GetLeaderboardAsync does, but the list is centred on the
    // player's own id.
    const int limit = std::clamp(recordsCount, 1, kMaxRecordsCount);
    try {
        if (!client_ || !session_) throw NakamaTransportError("not connected");
        co_return co_await client_->ListLeaderboardRecordsAroundOwnerAsync(*session_, NakamaConstants::LEADERBOARD_ID,
                                                                          session_->UserId, limit, token);
    } catch (const NakamaApiError& e) {
        spdlog::warn("Error get Leaderboard: {0} {1}", e.Message, e.StatusCode);
    } catch (const engine::tasks::TaskCancelled&) {
        throw;
    } catch (const std::exception& e) {
        spdlog::warn("Error get Leaderboard: {}", e.what());
    }
    co_return std::nullopt;
}

// Returns false when the name is unacceptable or the server refuses it. A missing session or a
// transport failure throws instead, so callers need to handle both.
Task<bool> NakamaService::TryUpdateUsername(std::string username) {
    if (!platform::gameserver::UsernameRules::IsAcceptable(username)) {
        spdlog::warn("Error updating username: the name is not acceptable");
        co_return false;
    }
    if (!client_ || !session_) throw NakamaTransportError("not connected");
    try {
        // The same text goes to both names, which is the condition for Username to show it.
        co_await client_->UpdateAccountAsync(*session_, username, username);
    } catch (const NakamaApiError& e) {
        spdlog::warn("Error updating username: {0} {1}", e.Message, e.StatusCode);
        co_return false;
    }
    spdlog::info("Success UpdateUsernameAsync");
    // Refreshes the cached account. The rename is already done here, so an exception from this
    // read does not mean it failed.
    co_await LoadAccountAsync();
    co_return true;
}

Task<void> NakamaService::LoadAccountAsync() {
    if (!client_ || !session_) throw NakamaTransportError("not connected");
    // If the read throws, the previous account stays in place and AccountUpdated is not raised.
    account_ = co_await client_->GetAccountAsync(*session_);
    AccountUpdated.Invoke(*account_);
}

void NakamaService::OnApplicationPause(bool paused) {
    if (paused) {
        CancelReconnection();
    } else {
        CheckAndReconnect();
    }
}

void NakamaService::OnApplicationFocus(bool focus) {
    if (focus) {
        CheckAndReconnect();
    } else {
        CancelReconnection();
    }
}

void NakamaService::CancelReconnection() {
    // Cancel has to come before the reset, because the running loop watches its own token from
    // this source.
    if (reconnection_) reconnection_->Cancel();
    reconnection_.reset();
}

// Resuming and regaining focus can both arrive here; the checks keep a second loop from starting.
// shared_from_this requires the service to be owned by a shared_ptr.
void NakamaService::CheckAndReconnect() {
    if (reconnecting_ || !client_ || !connection_) return;
    if (connection_->IsConnecting() || connection_->IsConnected()) return;
    scheduler_.Start(ReinitializeAsync(shared_from_this()), "Nakama reconnection");
}

// Takes a shared_ptr so the service stays alive while the loop is suspended. The loop goes on
// until a try succeeds or its token is cancelled.
Task<void> NakamaService::ReinitializeAsync(std::shared_ptr<NakamaService> self) {
    if (self->reconnecting_) co_return;
    self->reconnecting_ = true;
    self->CancelReconnection();
    self->reconnection_ = std::make_unique<engine::tasks::CancellationSource>();
    const CancellationToken token = self->reconnection_->Token();
    for (bool retry = false;; retry = true) {
        try {
            // The wait sits at the top of the try because a catch block cannot await, and so that
            // cancelling it reaches the handler below. With a retry delay of 5 s and a first delay
            // of 1 s, the first try starts after 1 s and each later one 6 s after a failure.
            if (retry) co_await self->scheduler_.Delay(self->options_.reconnectRetrySeconds, TimeKind::Unscaled, token);
            co_await self->scheduler_.Delay(self->options_.reconnectFirstDelaySeconds, TimeKind::Unscaled, token);
            // A session that is still valid is reused; one that is missing, expired or cleared
            // after a 401 is requested anew.
            if (!self->session_ || self->session_->HasExpired(self->NowUnixSeconds())) {
                self->session_ = co_await self->Authenticate(token);
            }
            if (!self->connection_->IsConnected()) co_await self->connection_->ConnectAsync(*self->session_, token);
            co_await self->LoadAccountAsync();
            co_await self->CheckEmptyLeaderboard(token);
            self->Initialize();
            break;
        } catch (const engine::tasks::TaskCancelled&) {
            spdlog::info("Reconnection cancelled");
            break;
        } catch (const NakamaApiError& e) {
            // A session the server no longer takes is replaced on the next try.
            if (e.StatusCode == 401) self->session_.reset();
            spdlog::error("Failed to reconnect to Nakama: {}", e.what());
            // A cancelled loop can also surface as an ordinary error, and this ends it without
            // another try.
            if (token.IsCancelled()) break;
        } catch (const std::exception& e) {
            spdlog::error("Failed to reconnect to Nakama: {}", e.what());
            if (token.IsCancelled()) break;
        }
    }
    // All exits from the loop lead here; while the flag is set CheckAndReconnect does nothing.
    self->reconnecting_ = false;
}

// Cancels the loop before clearing the state it works on. Afterwards IsConnected is false and the
// list calls return nullopt.
void NakamaService::Dispose() {
    CancelReconnection();
    errorSubscription_.Disconnect();
    AccountUpdated.DisconnectAll();
    session_.reset();
    account_.reset();
    if (connection_) connection_->Close();
}

}  // namespace services::leaderboard
