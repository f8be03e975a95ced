/*
 * Sends hand-made HTTP requests to the embedded game server and checks the status codes that come
 * back. Each request goes through the real web client on the harness's frame loop, and Await makes
 * it look like a plain blocking call. A table of accepted and refused requests comes first, then
 * the rules for logging in, then an answer that is delayed on purpose. Working below the
 * leaderboard client lets the tests send broken JSON, bad limits and altered tokens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/WebAwaiter.h"
#include "platform/Base64.h"
#include "tests/services/leaderboard/LoopbackHarness.h"

namespace services::leaderboard {
namespace {

using engine::net::WebMethod;
using engine::net::WebRequest;
using engine::net::WebResponse;

class GameServerWireTest : public testing::LoopbackHarness {
protected:
    // Returns once the answer is in, since Await runs the frames meanwhile. An empty authorization
    // leaves the header out altogether, which is how the rows without a session are made.
    WebResponse Send(WebMethod method, const std::string& path, const std::string& authorization,
                     const std::string& body = {}) {
        WebRequest request;
        request.method = method;
        request.url = BaseUrl() + path;
        if (!authorization.empty()) request.headers.emplace_back("Authorization", authorization);
        request.body = body;
        // Client and request are passed as parameters because a coroutine keeps its parameters in
        // its own frame. Captures would live only as long as the lambda, which is a temporary of
        // this statement.
        return Await([](engine::net::IWebClient& web, WebRequest r) -> engine::tasks::Task<WebResponse> {
            co_return co_await engine::net::WebAwaiter(web, std::move(r));
        }(*web, std::move(request)));
    }
    // Basic authentication encodes "user:password". The key takes the place of the user and the
    // password is empty, hence the colon at the end.
    std::string Basic(const std::string& key) { return "Basic " + platform::Base64Encode(key + ":"); }
    // Creates the user on the test's fresh server. If the answer holds no token, at() throws and
    // the test ends here, not later in a row of confusing 401s.
    std::string Bearer() {
        const WebResponse answer = Send(WebMethod::Post, "/v2/account/authenticate/custom?create=true",
                                        Basic(testing::kServerKey), R"({"id":"wire-device-01"})");
        return "Bearer " + nlohmann::json::parse(answer.body).at("token").get<std::string>();
    }
};

struct WireCase {
    const char* name;
    WebMethod method;
    const char* path;
    bool withSession;
    const char* body;
    long status;
};

TEST_F(GameServerWireTest, RefusesWhatTheInterfaceDoesNotAllowWithItsStatus) {
    const std::string bearer = Bearer();
    const std::vector<WireCase> cases = {
        {"health", WebMethod::Get, "/healthcheck", false, "", 200},
        {"no session", WebMethod::Get, "/v2/account", false, "", 401},
        {"account", WebMethod::Get, "/v2/account", true, "", 200},
        {"limit 0", WebMethod::Get, "/v2/leaderboard/global_leaderboard?limit=0", true, "", 400},
        {"limit 101", WebMethod::Get, "/v2/leaderboard/global_leaderboard?limit=101", true, "", 400},
        {"limit text", WebMethod::Get, "/v2/leaderboard/global_leaderboard?limit=5;DROP", true, "", 400},
        {"limit 100", WebMethod::Get, "/v2/leaderboard/global_leaderboard?limit=100", true, "", 200},
        {"other board", WebMethod::Get, "/v2/leaderboard/other?limit=5", true, "", 404},
        {"bad operator", WebMethod::Post, "/v2/leaderboard/global_leaderboard", true,
         R"({"score":"1","operator":"BEST"})", 400},
        {"negative score", WebMethod::Post, "/v2/leaderboard/global_leaderboard", true, R"({"score":"-4"})", 400},
        {"score text", WebMethod::Post, "/v2/leaderboard/global_leaderboard", true, R"({"score":"1e3"})", 400},
        {"not json", WebMethod::Post, "/v2/leaderboard/global_leaderboard", true, "{score", 400},
        {"write", WebMethod::Post, "/v2/leaderboard/global_leaderboard", true, R"({"score":"3","operator":"SET"})", 200},
        {"name not text", WebMethod::Put, "/v2/account", true, R"({"username":5})", 400},
        {"name bad UTF-8", WebMethod::Put, "/v2/account", true, "{\"username\":\"\xFF\xFE\"}", 400},
        {"name control", WebMethod::Put, "/v2/account", true, R"({"username":"a\u0001b"})", 400},
        {"name too long", WebMethod::Put, "/v2/account", true, R"({"display_name":"abcdefghijklmnopqrstu"})", 400},
        {"name ok", WebMethod::Put, "/v2/account", true, R"({"username":"Wire","display_name":"Wire"})", 200},
    };
    for (const WireCase& c : cases) {
        const WebResponse response = Send(c.method, c.path, c.withSession ? bearer : "", c.body);
        // Without a completed answer the status means nothing, so the test stops here and shows
        // the transport error.
        ASSERT_TRUE(response.completed) << c.name << ": " << response.error;
        EXPECT_EQ(response.statusCode, c.status) << c.name << ": " << response.body;
    }
}

TEST_F(GameServerWireTest, AuthenticationNeedsTheServerKeyAndCreatesOnlyWhenAsked) {
    const std::string body = R"({"id":"wire-device-02"})";
    EXPECT_EQ(Send(WebMethod::Post, "/v2/account/authenticate/custom?create=true", "", body).statusCode, 401);
    EXPECT_EQ(Send(WebMethod::Post, "/v2/account/authenticate/custom?create=true", Basic("wrong"), body).statusCode, 401);
    // Must come before the call that creates the user. The 404 also shows that the two refused
    // attempts above did not create it.
    EXPECT_EQ(Send(WebMethod::Post, "/v2/account/authenticate/custom?create=false", Basic(testing::kServerKey), body)
                  .statusCode,
              404);
    EXPECT_EQ(Send(WebMethod::Post, "/v2/account/authenticate/custom?create=true", Basic(testing::kServerKey),
                   R"({"id":"short"})")
                  .statusCode,
              400);
    const WebResponse created =
        Send(WebMethod::Post, "/v2/account/authenticate/custom?create=true", Basic(testing::kServerKey), body);
    ASSERT_EQ(created.statusCode, 200);
    EXPECT_TRUE(nlohmann::json::parse(created.body).at("created").get<bool>());
    const WebResponse again =
        Send(WebMethod::Post, "/v2/account/authenticate/custom?create=false", Basic(testing::kServerKey), body);
    EXPECT_FALSE(nlohmann::json::parse(again.body).at("created").get<bool>());
    // A made-up token with the right shape is no session.
    const std::string token = nlohmann::json::parse(again.body).at("token").get<std::string>();
    // Keeps the token up to and including its last dot and swaps the rest, so "h.p.s" becomes
    // "h.p.AAAA". The user and expiry parts stay intact, which leaves the last part as the reason
    // for the 401.
    const std::string forged = token.substr(0, token.rfind('.') + 1) + "AAAA";
    EXPECT_EQ(Send(WebMethod::Get, "/v2/account", "Bearer " + forged).statusCode, 401);
}

TEST_F(GameServerWireTest, ASlowServerStillAnswersWithinTheRequestTimeOut) {
    // A frame takes at least 0.3 ms of real time, so 200 ms pass within about 667 frames, well
    // below Await's limit of 3000.
    server->SetResponseDelay(std::chrono::milliseconds(200));
    EXPECT_EQ(Send(WebMethod::Get, "/healthcheck", "").statusCode, 200);
}

}  // namespace
}  // namespace services::leaderboard
