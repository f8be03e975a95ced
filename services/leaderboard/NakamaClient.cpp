/*
 * Turns typed calls into HTTP requests and the JSON answers into accounts, sessions and records. A
 * call builds its request with Request and awaits Exchange, which returns the body on success,
 * throws on failure and raises the events that the connection state follows. Reads then pass the
 * body through ParseObject and the Text-based readers. Authentication is the only call that
 * retries; the others give their first failure straight to the caller.
 */
#include "services/leaderboard/NakamaClient.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>

#include "engine/net/WebAwaiter.h"
#include "engine/tasks/TaskCancelled.h"
#include "platform/Base64.h"
#include "services/leaderboard/NakamaErrors.h"

namespace services::leaderboard {

using engine::net::WebMethod;
using engine::net::WebRequest;
using engine::net::WebResponse;
using engine::tasks::CancellationToken;
using engine::tasks::Task;
using Json = nlohmann::json;

namespace {

// Escapes byte by byte, so an id stays one path segment whatever it holds: "a/b" becomes "a%2Fb",
// and a two-byte UTF-8 character becomes two escapes.
std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // A plain char can be negative for bytes above 0x7F, which std::isalnum does not accept
        // and which would index kHex out of range.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0F]);
        }
    }
    return out;
}

// Integers are turned into text, so a score sent as 7 or as "7" reads the same. The object check
// matters because Exchange passes error bodies here that may not have parsed at all.
std::string Text(const Json& object, const char* name) {
    if (!object.is_object()) return {};
    const auto it = object.find(name);
    if (it == object.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<long long>());
    return {};
}

// Parsing runs with exceptions off, so malformed text gives a discarded value. Both failures
// become NakamaTransportError, which the authentication loop retries.
Json ParseObject(const std::string& body) {
    Json document = Json::parse(body, nullptr, false);
    if (document.is_discarded() || !document.is_object()) throw NakamaTransportError("the server's answer is not a JSON object");
    return document;
}

LeaderboardRecord ReadRecord(const Json& row) {
    return {Text(row, "owner_id"), Text(row, "username"), Text(row, "score"), Text(row, "rank"),
            Text(row, "expiry_time")};
}

// A missing or wrong-typed "records" member gives an empty list instead of an error; NakamaService
// reads an empty list as "no record yet". Rows that are not objects are skipped.
std::vector<LeaderboardRecord> ReadRecords(const Json& document) {
    std::vector<LeaderboardRecord> records;
    const auto it = document.find("records");
    if (it == document.end() || !it->is_array()) return records;
    for (const Json& row : *it) {
        if (row.is_object()) records.push_back(ReadRecord(row));
    }
    return records;
}

const char* OperatorText(ScoreOperator op) {
    switch (op) {
        case ScoreOperator::Increment:
            return "INCREMENT";
        case ScoreOperator::Decrement:
            return "DECREMENT";
        case ScoreOperator::Set:
            break;
    }
    return "SET";
}

}  // namespace

// The scheduler is held by reference and has to outlive the client. A null web client is accepted
// here and reported by Exchange on the first call.
NakamaClient::NakamaClient(std::string baseUrl, std::string serverKey, std::shared_ptr<engine::net::IWebClient> web,
                           engine::tasks::TaskScheduler& scheduler, RetryPolicy retry)
    : baseUrl_(std::move(baseUrl)), serverKey_(std::move(serverKey)), web_(std::move(web)), scheduler_(scheduler),
      retry_(retry) {}

// Without a session no Authorization header is added, which leaves room for the Basic header of
// the authentication call. The session is read only during this call and its pointer is not kept.
WebRequest NakamaClient::Request(WebMethod method, const std::string& path, const NakamaSession* session,
                                 std::string body) const {
    WebRequest request;
    request.method = method;
    request.url = baseUrl_ + path;
    request.headers.emplace_back("Accept", "application/json");
    if (method == WebMethod::Post || method == WebMethod::Put) request.headers.emplace_back("Content-Type", "application/json");
    if (session) request.headers.emplace_back("Authorization", "Bearer " + session->Token);
    request.body = std::move(body);
    return request;
}

// TransportFailed is raised before the throw, so the connection state is already down when the
// caller catches the error. An error status raises no event, since the server did answer.
Task<std::string> NakamaClient::Exchange(WebRequest request, bool authenticated, CancellationToken token) {
    if (!web_) throw NakamaTransportError("no web client");
    const WebResponse response = co_await engine::net::WebAwaiter(*web_, std::move(request), token);
    if (!response.completed) {
        TransportFailed.Invoke(response.error);
        throw NakamaTransportError(response.error);
    }
    if (!response.Succeeded()) {
        std::string message;
        // An error body need not be JSON. The text comes from "message", then "error", then the
        // status itself, such as "status 502".
        const Json document = Json::parse(response.body, nullptr, false);
        message = Text(document, "message");
        if (message.empty()) message = Text(document, "error");
        if (message.empty()) message = "status " + std::to_string(response.statusCode);
        throw NakamaApiError(message, response.statusCode);
    }
    // The authentication call passes false, so getting a token does not by itself mark the
    // connection as up.
    if (authenticated) AuthenticatedAnswer.Invoke();
    co_return response.body;
}

// Makes up to maxRetries + 1 tries. Only transport errors are caught, so a NakamaApiError, where
// the server answered and refused, leaves at once.
Task<NakamaSession> NakamaClient::AuthenticateCustomAsync(std::string customId, bool create, CancellationToken token) {
    // The replace handler swaps invalid UTF-8 for the replacement character, where the default
    // handler would make dump throw.
    WebRequest request = Request(WebMethod::Post, std::string("/v2/account/authenticate/custom?create=") +
                                                      (create ? "true" : "false"),
                                 nullptr, Json{{"id", customId}}.dump(-1, ' ', false, Json::error_handler_t::replace));
    request.headers.emplace_back("Authorization", "Basic " + platform::Base64Encode(serverKey_ + ":"));
    for (int attempt = 0;; ++attempt) {
        try {
            // The request is copied, not moved, because a later try sends it again.
            const std::string body = co_await Exchange(request, false, token);
            const Json document = ParseObject(body);
            std::optional<NakamaSession> session = NakamaSession::FromToken(Text(document, "token"));
            // An unreadable token counts as a transport error and so takes part in the retries.
            if (!session) throw NakamaTransportError("the server's session token is unreadable");
            co_return std::move(*session);
        } catch (const NakamaTransportError&) {
            if (attempt >= retry_.maxRetries) throw;
        }
        // The wait doubles with each try: with the default 3000 ms base it is 3, 6 and 12 seconds.
        // It stands after the handler because co_await is not allowed inside a catch block.
        const double delay = retry_.baseDelayMs / 1000.0 * std::pow(2.0, attempt);
        co_await scheduler_.Delay(static_cast<float>(delay), engine::tasks::TimeKind::Unscaled, token);
    }
}

Task<NakamaAccount> NakamaClient::GetAccountAsync(NakamaSession session, CancellationToken token, double timeoutSeconds) {
    WebRequest request = Request(WebMethod::Get, "/v2/account", &session);
    request.timeoutSeconds = timeoutSeconds;
    const Json document = ParseObject(co_await Exchange(std::move(request), true, token));
    const auto user = document.find("user");
    // A missing user is an error, while a missing name inside the user only becomes an empty
    // string.
    if (user == document.end() || !user->is_object()) throw NakamaTransportError("the server's account has no user");
    NakamaAccount account;
    account.User = {Text(*user, "id"), Text(*user, "username"), Text(*user, "display_name")};
    co_return account;
}

Task<void> NakamaClient::UpdateAccountAsync(NakamaSession session, std::string username, std::string displayName) {
    const std::string body = Json{{"username", username}, {"display_name", displayName}}.dump(-1, ' ', false, Json::error_handler_t::replace);
    // The answer's body is dropped; a caller that needs the stored names has to read the account
    // again.
    co_await Exchange(Request(WebMethod::Put, "/v2/account", &session, body), true, {});
}

Task<std::vector<LeaderboardRecord>> NakamaClient::ListLeaderboardRecordsAsync(NakamaSession session,
                                                                              std::string leaderboardId, int limit,
                                                                              CancellationToken token) {
    // The limit goes out unchecked; NakamaService clamps it before calling.
    const std::string path = "/v2/leaderboard/" + PercentEncode(leaderboardId) + "?limit=" + std::to_string(limit);
    co_return ReadRecords(ParseObject(co_await Exchange(Request(WebMethod::Get, path, &session), true, token)));
}

Task<std::vector<LeaderboardRecord>> NakamaClient::ListLeaderboardRecordsAroundOwnerAsync(
    NakamaSession session, std::string leaderboardId, std::string ownerId, int limit, CancellationToken token) {
    const std::string path = "/v2/leaderboard/" + PercentEncode(leaderboardId) + "/owner/" + PercentEncode(ownerId) +
                             "?limit=" + std::to_string(limit);
    co_return ReadRecords(ParseObject(co_await Exchange(Request(WebMethod::Get, path, &session), true, token)));
}

Task<LeaderboardRecord> NakamaClient::WriteLeaderboardRecordAsync(NakamaSession session, std::string leaderboardId,
                                                                  std::int64_t score, ScoreOperator op) {
    // The score travels as decimal text, which keeps all 64 bits where a JSON reader using doubles
    // would round above 2^53. The operator gives the direction, so a decrease is a positive score
    // with "DECREMENT".
    const std::string body =
        Json{{"score", std::to_string(score)}, {"subscore", "0"}, {"operator", OperatorText(op)}}.dump(-1, ' ', false, Json::error_handler_t::replace);
    const std::string path = "/v2/leaderboard/" + PercentEncode(leaderboardId);
    co_return ReadRecord(ParseObject(co_await Exchange(Request(WebMethod::Post, path, &session, body), true, {})));
}

}  // namespace services::leaderboard
