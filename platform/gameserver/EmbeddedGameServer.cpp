#include "platform/gameserver/EmbeddedGameServer.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/json/DateTime.h"
#include "platform/Base64.h"
#include "platform/gameserver/GameServerStore.h"
#include "platform/gameserver/UsernameRules.h"

namespace platform::gameserver {

namespace {

using Json = nlohmann::json;

// gRPC status codes, as the real server puts them in its error bodies.
enum GrpcCode { kInvalidArgument = 3, kNotFound = 5, kAlreadyExists = 6, kInternal = 13, kUnauthenticated = 16 };

// The HTTP status and the gRPC code are passed separately because they do not map one to one here;
// the message goes out under two keys.
void Fail(httplib::Response& response, int status, GrpcCode code, const std::string& message) {
    response.status = status;
    response.set_content(Json{{"error", message}, {"code", code}, {"message", message}}.dump(), "application/json");
}

void Answer(httplib::Response& response, const Json& body) {
    response.status = 200;
    // With the replace handler, text that is not valid UTF-8 gets replacement characters; the
    // default handler would throw and lose the whole answer.
    response.set_content(body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
}

// Shifts Unix seconds onto the tick scale of DateTime: 0 seconds lands exactly on kUnixEpochTicks,
// and each second adds kTicksPerSecond.
std::string TimeText(std::int64_t unixSeconds) {
    const std::int64_t ticks = engine::json::DateTime::kUnixEpochTicks + unixSeconds * engine::json::DateTime::kTicksPerSecond;
    return engine::json::DateTime::FromTicks(ticks, engine::json::DateTimeKind::Utc).ToIsoString();
}

std::string Sha256Hex(std::string_view text) {
    // The buffer fits the largest digest OpenSSL offers; SHA-256 fills 32 bytes of it, which gives
    // 64 hexadecimal digits.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 0x0F]);
    }
    return out;
}

std::string RandomBytes(std::size_t count) {
    std::random_device device;
    std::string bytes(count, '\0');
    // Each byte takes its own draw from the device and keeps the lowest eight bits.
    for (char& b : bytes) b = static_cast<char>(device() & 0xFF);
    return bytes;
}

// A JWT-shaped token: the client reads the user and expiry from the middle part; the
// random last part makes it unguessable. The server keeps only its digest.
std::string MakeToken(const ServerUser& user, std::int64_t expires) {
    // The last part is random and not a signature over the first two. A token is accepted by
    // looking up the digest of its whole text, so a changed user or expiry in the payload gives a
    // digest that was not stored.
    const Json header{{"alg", "HS256"}, {"typ", "JWT"}};
    const Json payload{{"uid", user.id}, {"usn", user.username}, {"exp", expires}};
    return Base64UrlEncode(header.dump()) + "." + Base64UrlEncode(payload.dump()) + "." +
           Base64UrlEncode(RandomBytes(32));
}

// A custom id is 6 to 128 printable ASCII characters.
bool IsAcceptableCustomId(const std::string& id) {
    if (id.size() < 6 || id.size() > 128) return false;
    // The lower bound leaves out the space as well as control characters, and bytes outside ASCII
    // fail one of the two bounds whether char is signed or not.
    return std::all_of(id.begin(), id.end(), [](char c) { return c > 0x20 && c < 0x7F; });
}

// Gives an empty optional for a body that is too large, malformed or not an object. An empty body
// counts as an empty object, so callers still have to check for the fields they need.
std::optional<Json> ParseBody(const httplib::Request& request) {
    if (request.body.size() > 64 * 1024) return std::nullopt;
    Json body = request.body.empty() ? Json::object() : Json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) return std::nullopt;
    return body;
}

// A limit query of 1..100; absent means 1.
std::optional<int> ReadLimit(const httplib::Request& request) {
    if (!request.has_param("limit")) return 1;
    const std::string text = request.get_param_value("limit");
    int limit = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), limit);
    // The whole text must be consumed, so "10x", "+5" and an empty value are refused instead of
    // being read in part.
    if (error != std::errc() || end != text.data() + text.size() || limit < 1 || limit > 100) return std::nullopt;
    return limit;
}

std::optional<std::int64_t> ReadScore(const Json& value) {
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        return u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                   ? std::nullopt
                   : std::optional<std::int64_t>(static_cast<std::int64_t>(u));
    }
    // Scores may also come as text. "250" gives 250, while "12.5", trailing characters and values
    // beyond the signed 64-bit range are refused; a JSON number with a fraction ends here too.
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    std::int64_t score = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), score);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return score;
}

// Score and rank are sent as text, so large 64-bit values survive clients that read JSON numbers
// as doubles. The expiry is the season's end handed in by the caller, not a property of the
// record.
Json RecordJson(const ServerRecord& record, std::int64_t seasonEnd) {
    return Json{{"leaderboard_id", EmbeddedGameServer::kLeaderboardId},
                {"owner_id", record.ownerId},
                {"username", record.username},
                {"score", std::to_string(record.score)},
                {"subscore", "0"},
                {"num_score", 1},
                {"create_time", TimeText(record.createTime)},
                {"update_time", TimeText(record.updateTime)},
                {"expiry_time", TimeText(seasonEnd)},
                {"rank", std::to_string(record.rank)}};
}

Json RecordListJson(const std::vector<ServerRecord>& records, std::int64_t seasonEnd) {
    Json list = Json::array();
    for (const ServerRecord& record : records) list.push_back(RecordJson(record, seasonEnd));
    return list;
}

}  // namespace

// The store and the session length are read from options_ after the move, so options_ must stay
// declared ahead of both members.
EmbeddedGameServer::EmbeddedGameServer(EmbeddedGameServerOptions options)
    : options_(std::move(options)),
      store_(std::make_unique<GameServerStore>(options_.dataFile)),
      sessionSeconds_(options_.sessionSeconds) {}

// Destroying a thread object that is still joinable ends the process, so the server has to be
// stopped first.
EmbeddedGameServer::~EmbeddedGameServer() { Stop(); }

// A clock given in the options replaces the system clock, which lets expiry and seasons be driven
// without waiting.
std::int64_t EmbeddedGameServer::Now() const {
    if (options_.now) return options_.now();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void EmbeddedGameServer::SetResponseDelay(std::chrono::milliseconds delay) {
    // Negative delays become 0 and a delay of 45 seconds becomes 30.
    delayMs_ = std::clamp<std::int64_t>(delay.count(), 0, 30'000);
}

void EmbeddedGameServer::Delay() const {
    // Read once, so the check and the sleep work with the same value.
    const std::int64_t ms = delayMs_;
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Calling this while the server runs changes nothing and returns true. The first successful start
// picks a free port and remembers it, and later starts bind that same port, so an address handed
// out earlier works again after a stop.
bool EmbeddedGameServer::Start() {
    if (running_) return true;
    server_ = std::make_unique<httplib::Server>();
    // Idle connections close soon, so a stop does not wait long for them.
    server_->set_keep_alive_timeout(1);
    // The game's one client keeps its connection; the library's default of five requests per
    // connection made every fifth request pay for a new one.
    server_->set_keep_alive_max_count(100000);
    // Answers go out at once rather than waiting on the client's acknowledgement.
    server_->set_tcp_nodelay(true);
    // The routes are in place before the port is bound, so the first request already finds its
    // handler.
    Route(*server_);
    if (port_ == 0) {
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) {
            // Back to 0, so the next start asks for a free port again instead of trying to bind an
            // error value.
            port_ = 0;
            spdlog::error("game server: no local port could be bound");
            return false;
        }
    } else if (!server_->bind_to_port("127.0.0.1", port_)) {
        spdlog::error("game server: port {} could not be bound again", port_);
        return false;
    }
    running_ = true;
    // The thread holds a plain pointer to the server, so the server must outlive it; Stop joins
    // before it resets server_ for this reason.
    thread_ = std::thread([server = server_.get()] { server->listen_after_bind(); });
    // A stop only reaches a server whose accept loop runs, so Start returns once it does.
    for (int waited = 0; !server_->is_running() && waited < 5000; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Without a server there is nothing to do, so a second call returns at once.
void EmbeddedGameServer::Stop() {
    if (!server_) return;
    // A stop soon after a start could come before the accept loop, so this waits for the loop
    // within a limit.
    for (int waited = 0; !server_->is_running() && waited < 5000; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
    running_ = false;
    // A stopped server's file holds everything it answered.
    std::lock_guard lock(storeMutex_);
    // The flush comes after the join, when no handler can add further changes, and still takes the
    // lock that guards the store.
    store_->Flush();
}

void EmbeddedGameServer::Route(httplib::Server& server) {
    // The same limit as in ParseBody, applied by the library before a handler runs.
    server.set_payload_max_length(64 * 1024);
    // Wraps a handler with the delay and a catch for exceptions. The delay runs before the handler
    // takes storeMutex_, so a slow answer does not block the store. An exception unwinds the
    // handler's lock before the 500 answer is written.
    const auto guarded = [this](void (EmbeddedGameServer::*handler)(const httplib::Request&, httplib::Response&)) {
        return [this, handler](const httplib::Request& request, httplib::Response& response) {
            Delay();
            try {
                (this->*handler)(request, response);
            } catch (const std::exception& e) {
                spdlog::error("game server: {} {} failed: {}", request.method, request.path, e.what());
                Fail(response, 500, kInternal, "Internal server error.");
            }
        };
    };
    // This route is not wrapped and needs neither a token nor the store lock.
    server.Get("/healthcheck", [this](const httplib::Request&, httplib::Response& response) {
        Delay();
        Answer(response, Json::object());
    });
    server.Post("/v2/account/authenticate/custom", guarded(&EmbeddedGameServer::Authenticate));
    server.Get("/v2/account", guarded(&EmbeddedGameServer::GetAccount));
    server.Put("/v2/account", guarded(&EmbeddedGameServer::UpdateAccount));
    // The group takes one path segment without a slash, so a path that continues with /owner/ does
    // not match here. The handlers read the groups as matches[1] for the leaderboard and
    // matches[2] for the owner.
    server.Get(R"(/v2/leaderboard/([^/]+))", guarded(&EmbeddedGameServer::ListRecords));
    server.Post(R"(/v2/leaderboard/([^/]+))", guarded(&EmbeddedGameServer::WriteRecord));
    server.Get(R"(/v2/leaderboard/([^/]+)/owner/([^/]+))", guarded(&EmbeddedGameServer::ListAroundOwner));
}

void EmbeddedGameServer::Authenticate(const httplib::Request& request, httplib::Response& response) {
    // Basic auth: the server key as the user, an empty password.
    const std::string authorization = request.get_header_value("Authorization");
    const std::string prefix = "Basic ";
    std::optional<std::string> credentials;
    if (authorization.rfind(prefix, 0) == 0) credentials = Base64Decode(authorization.substr(prefix.size()));
    // An empty server key in the options refuses every login instead of accepting empty
    // credentials. The trailing colon separates the user from the empty password.
    if (!credentials || options_.serverKey.empty() || *credentials != options_.serverKey + ":") {
        Fail(response, 401, kUnauthenticated, "Server key invalid");
        return;
    }
    const std::optional<Json> body = ParseBody(request);
    if (!body || !body->contains("id") || !(*body)["id"].is_string()) {
        Fail(response, 400, kInvalidArgument, "Custom ID is required.");
        return;
    }
    const std::string customId = (*body)["id"].get<std::string>();
    if (!IsAcceptableCustomId(customId)) {
        Fail(response, 400, kInvalidArgument, "Invalid custom ID, must be 6-128 printable characters.");
        return;
    }
    // A missing parameter reads as empty text, so an account is created when the client asks for
    // it explicitly.
    const bool create = request.get_param_value("create") == "true";
    const std::int64_t now = Now();
    // Lookup and creation happen under one lock, so two simultaneous logins with the same new id
    // cannot both create a user.
    std::lock_guard lock(storeMutex_);
    std::optional<ServerUser> user = store_->FindByCustomId(customId);
    bool created = false;
    if (!user) {
        if (!create) {
            Fail(response, 404, kNotFound, "User account not found.");
            return;
        }
        user = store_->CreateUser(customId, now);
        created = true;
    }
    // A session length of zero or less still gives one second. With now at 1000 and a length of
    // 3600 the token expires at 4600.
    const std::int64_t expires = now + std::max<std::int64_t>(1, sessionSeconds_);
    const std::string token = MakeToken(*user, expires);
    store_->AddSession(Sha256Hex(token), user->id, expires);
    Answer(response, Json{{"created", created}, {"token", token}, {"refresh_token", ""}});
}

// The caller must hold storeMutex_, because the session lookup reads the store. On true userId is
// filled; on false it is untouched and the 401 answer is already written, so the caller just
// returns.
bool EmbeddedGameServer::Authorize(const httplib::Request& request, httplib::Response& response, std::string& userId) {
    const std::string authorization = request.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    if (authorization.rfind(prefix, 0) == 0) {
        std::optional<std::string> user = store_->SessionUser(Sha256Hex(authorization.substr(prefix.size())), Now());
        if (user) {
            userId = std::move(*user);
            return true;
        }
    }
    Fail(response, 401, kUnauthenticated, "Auth token invalid");
    return false;
}

void EmbeddedGameServer::GetAccount(const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(storeMutex_);
    std::string userId;
    if (!Authorize(request, response, userId)) return;
    const std::optional<ServerUser> user = store_->FindById(userId);
    // A session can name a user the store does not find, so a valid token alone is not enough.
    if (!user) {
        Fail(response, 404, kNotFound, "Account not found.");
        return;
    }
    Answer(response, Json{{"user",
                           {{"id", user->id},
                            {"username", user->username},
                            {"display_name", user->displayName},
                            {"create_time", TimeText(user->createTime)}}}});
}

void EmbeddedGameServer::UpdateAccount(const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(storeMutex_);
    std::string userId;
    if (!Authorize(request, response, userId)) return;
    const std::optional<Json> body = ParseBody(request);
    const std::optional<ServerUser> user = store_->FindById(userId);
    if (!body || !user) {
        Fail(response, 400, kInvalidArgument, "Invalid account update.");
        return;
    }
    // Starting from the stored names means a field left out of the request keeps its value.
    std::string username = user->username;
    std::string displayName = user->displayName;
    // Both fields are checked into local copies before anything is stored, so a bad display_name
    // also leaves the username as it was. A field that is present but null is refused, because it
    // is not a string.
    for (auto [field, target] : {std::pair{"username", &username}, std::pair{"display_name", &displayName}}) {
        if (!body->contains(field)) continue;
        const Json& value = (*body)[field];
        if (!value.is_string() || !UsernameRules::IsAcceptable(value.get_ref<const std::string&>())) {
            Fail(response, 400, kInvalidArgument, std::string("Invalid ") + field + ".");
            return;
        }
        *target = value.get<std::string>();
    }
    // A refusal by the store is reported as a name conflict with status 409.
    if (!store_->UpdateNames(userId, username, displayName)) {
        Fail(response, 409, kAlreadyExists, "Username is already in use.");
        return;
    }
    Answer(response, Json::object());
}

// The shared checks of both list handlers, which must hold storeMutex_ when they call it. The
// token is checked first, so a caller without one gets 401 even for an unknown leaderboard. An
// empty result means the error answer is already written.
std::optional<int> EmbeddedGameServer::AcceptListRequest(const httplib::Request& request,
                                                         httplib::Response& response) {
    std::string userId;
    if (!Authorize(request, response, userId)) return std::nullopt;
    if (request.matches[1] != kLeaderboardId) {
        Fail(response, 404, kNotFound, "Leaderboard not found.");
        return std::nullopt;
    }
    const std::optional<int> limit = ReadLimit(request);
    if (!limit) Fail(response, 400, kInvalidArgument, "Invalid limit - limit must be between 1 and 100.");
    return limit;
}

void EmbeddedGameServer::ListRecords(const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(storeMutex_);
    const std::optional<int> limit = AcceptListRequest(request, response);
    if (!limit) return;
    // Called before the list is read and under the same lock; the end it returns becomes the
    // expiry_time of each record in the answer.
    const std::int64_t seasonEnd = store_->EnsureSeason(Now(), options_.seasonSeconds, options_.seasonEpoch);
    Answer(response, Json{{"records", RecordListJson(store_->ListTop(*limit), seasonEnd)},
                          {"owner_records", Json::array()}});
}

void EmbeddedGameServer::ListAroundOwner(const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(storeMutex_);
    const std::optional<int> limit = AcceptListRequest(request, response);
    if (!limit) return;
    const std::int64_t seasonEnd = store_->EnsureSeason(Now(), options_.seasonSeconds, options_.seasonEpoch);
    // The list is built around the owner named in the path, who need not be the user behind the
    // token.
    const std::string ownerId = request.matches[2];
    Answer(response, Json{{"records", RecordListJson(store_->ListAroundOwner(ownerId, *limit), seasonEnd)}});
}

// The record is written for the user behind the token; the request body has no say in whose score
// changes.
void EmbeddedGameServer::WriteRecord(const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(storeMutex_);
    std::string userId;
    if (!Authorize(request, response, userId)) return;
    if (request.matches[1] != kLeaderboardId) {
        Fail(response, 404, kNotFound, "Leaderboard not found.");
        return;
    }
    const std::optional<Json> body = ParseBody(request);
    std::optional<std::int64_t> score;
    if (body && body->contains("score")) score = ReadScore((*body)["score"]);
    // Negative amounts are refused for each operator, so the direction of a change is given by the
    // operator and not by the sign. Zero is accepted.
    if (!score || *score < 0) {
        Fail(response, 400, kInvalidArgument, "Invalid score.");
        return;
    }
    ScoreOperator op = ScoreOperator::Set;
    // The body can be used without a check here, because a score was read from it. Without this
    // field the operation stays Set.
    if (body->contains("operator")) {
        const Json& value = (*body)["operator"];
        // An operator that is not a string becomes empty text, which matches no name below and
        // ends in the 400 answer.
        const std::string text = value.is_string() ? value.get<std::string>() : std::string();
        if (text == "INCREMENT") {
            op = ScoreOperator::Increment;
        } else if (text == "DECREMENT") {
            op = ScoreOperator::Decrement;
        } else if (text != "SET") {
            Fail(response, 400, kInvalidArgument, "Invalid operator.");
            return;
        }
    }
    // One reading of the clock serves both the season and the write, so a season boundary cannot
    // fall between the two.
    const std::int64_t now = Now();
    const std::int64_t seasonEnd = store_->EnsureSeason(now, options_.seasonSeconds, options_.seasonEpoch);
    Answer(response, RecordJson(store_->WriteRecord(userId, *score, op, now), seasonEnd));
}

}  // namespace platform::gameserver
