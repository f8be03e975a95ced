/*
 * Tests the connectivity ping by running its routine on a hand-stepped scheduler with scripted
 * answers. Starting the routine sends the first request; each answer is taken up in the next frame
 * and sets the shared connection flag, after which the routine waits and pings again. The endpoint
 * check is tested apart from this.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/loop/Clock.h"
#include "engine/net/FakeWebClient.h"
#include "engine/tasks/TaskScheduler.h"
#include "services/kalden/Network.h"

namespace {

using engine::net::WebResponse;

// The connectivity ping on a stepped clock with a scripted web client.
class NetworkPingTest : public ::testing::Test {
protected:
    // The flag is static, so it is put into a known state before the routine starts. The lambda
    // supplies the wait of 5 s between pings.
    void SetUp() override {
        kalden::Network::SetHasConnection(true);
        scheduler_.Start(kalden::Network::CheckConnectionRoutine(scheduler_, web_, "https://ping.example/", [] { return 5; },
                                                                 cancel_.Token()),
                         "ping");
    }
    // The frame after the cancel lets the routine notice it while the clock and web client still
    // exist; the flag is then put back for later tests.
    void TearDown() override {
        cancel_.Cancel();
        Frame();
        kalden::Network::SetHasConnection(true);
    }
    void Frame(float seconds = 0.1f) {
        clock_.BeginFrame(seconds);
        scheduler_.Update();
    }
    static WebResponse Answer(bool completed, long code) {
        WebResponse r;
        r.completed = completed;
        r.statusCode = code;
        return r;
    }

    engine::Clock clock_;
    engine::tasks::TaskScheduler scheduler_{clock_};
    std::shared_ptr<engine::net::FakeWebClient> web_ = std::make_shared<engine::net::FakeWebClient>();
    engine::tasks::CancellationSource cancel_;
};

// The request sent at the end of one turn is the one answered in the next. Rows alternate the
// outcome, so a flag that failed to change would show; the last is a request that got no response.
TEST_F(NetworkPingTest, EachAnswerSetsTheConnectionAndTheNextPingWaitsFiveSeconds) {
    ASSERT_EQ(web_->Requests().size(), 1u);
    EXPECT_EQ(web_->Requests()[0].method, engine::net::WebMethod::Head);
    EXPECT_DOUBLE_EQ(web_->Requests()[0].timeoutSeconds, 5.0);
    const std::pair<WebResponse, bool> table[] = {
        {Answer(true, 204), true}, {Answer(true, 404), false}, {Answer(true, 200), true},
        {Answer(true, 500), false}, {Answer(false, 0), false}};
    std::size_t expectedRequests = 1;
    for (const auto& [response, connected] : table) {
        web_->Script(response);
        web_->AnswerAll();
        Frame();
        EXPECT_EQ(kalden::Network::HasConnection(), connected) << response.statusCode;
        // 48 frames of 0.1 s make 4.8 s after the answer was taken up, and 3 more make 5.1 s.
        for (int i = 0; i < 48; ++i) Frame();
        EXPECT_EQ(web_->Requests().size(), expectedRequests) << "not before 5 s";
        for (int i = 0; i < 3; ++i) Frame();
        EXPECT_EQ(web_->Requests().size(), ++expectedRequests);
    }
}

TEST_F(NetworkPingTest, TheWaitIsRealTimeUnaffectedByTheTimeScale) {
    web_->Script(Answer(true, 204));
    web_->AnswerAll();
    clock_.SetTimeScale(0.0f);
    // The first frame takes up the answer; the other 51 make 5.1 s, enough for a second ping even
    // though scaled time stands still.
    for (int i = 0; i < 52; ++i) Frame();
    EXPECT_EQ(web_->Requests().size(), 2u);
}

TEST(NetworkTest, OnlyHttpsEndpointsArePinged) {
    EXPECT_TRUE(kalden::Network::IsPingEndpoint("https://connectivity.example/204"));
    EXPECT_FALSE(kalden::Network::IsPingEndpoint("http://connectivity.example/204"));
    // A scheme with no host after it is refused as well.
    EXPECT_FALSE(kalden::Network::IsPingEndpoint("https://"));
    EXPECT_FALSE(kalden::Network::IsPingEndpoint(""));
}

}  // namespace
