/*
 * Runs CurlWebClient against a small HTTP server on the loopback interface and checks how the
 * outcome of a transfer shows up in the response. The server lives on its own thread, while the
 * test thread makes requests either through Perform, which returns the response, or through Send,
 * whose answer arrives when the main thread queue is drained. A server is listening by the time
 * its constructor returns, so a request can follow at once.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/net/CurlWebClient.h"
#include "engine/tasks/MainThreadQueue.h"

namespace {

using engine::net::CurlWebClient;
using engine::net::WebMethod;
using engine::net::WebRequest;
using engine::net::WebResponse;

// A one-connection-at-a-time HTTP server on 127.0.0.1 that answers every request with the
// same status line and body.
class LocalServer {
public:
    LocalServer(std::string status, std::string body) : status_(std::move(status)), body_(std::move(body)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, and getsockname reads the choice back for Url.
        addr.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 4);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, because Serve uses the socket. A client that connects before the thread
        // reaches accept waits in the listen backlog.
        thread_ = std::thread([this] { Serve(); });
    }
    ~LocalServer() {
        // The flag alone cannot wake a thread blocked in accept. On Linux, shutting down the
        // listening socket makes that accept fail, so Serve returns and join can finish.
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    // The scheme can be changed so that a test can speak https to this plain HTTP port.
    std::string Url(const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + "/generate_204";
    }
    int Requests() const { return requests_; }

private:
    void Serve() {
        while (!stop_) {
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) return;
            char buffer[4096];
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n > 0) {
                ++requests_;
                // A reply to HEAD announces the body's length but must not carry the body itself.
                const bool head = std::string(buffer, static_cast<std::size_t>(n)).rfind("HEAD", 0) == 0;
                std::string reply = "HTTP/1.1 " + status_ + "\r\nContent-Length: " + std::to_string(body_.size()) +
                                    "\r\nConnection: close\r\n\r\n" + (head ? "" : body_);
                ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            }
            ::close(client);
        }
    }

    std::string status_;
    std::string body_;
    int fd_ = -1;
    int port_ = 0;
    // Written by the thread that destroys the server and read by the server thread, hence atomic.
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

struct StatusCase {
    const char* status;
    long code;
    bool succeeded;
};

class CurlStatusTest : public ::testing::TestWithParam<StatusCase> {};

// A 404 or 500 is still a finished transfer, so completed is true in all three cases and the
// status code alone separates success from failure.
TEST_P(CurlStatusTest, TheResponseCodeDecidesSuccessNotTheTransfer) {
    LocalServer server(GetParam().status, "");
    const WebResponse response = CurlWebClient::Perform({WebMethod::Head, server.Url(), 5.0, {}, {}, 0});
    EXPECT_TRUE(response.completed) << response.error;
    EXPECT_EQ(response.statusCode, GetParam().code);
    EXPECT_EQ(response.Succeeded(), GetParam().succeeded);
}

INSTANTIATE_TEST_SUITE_P(Codes, CurlStatusTest,
                         ::testing::Values(StatusCase{"204 No Content", 204, true}, StatusCase{"404 Not Found", 404, false},
                                           StatusCase{"500 Internal Server Error", 500, false}));

TEST(CurlWebClientTest, GetReturnsTheBody) {
    LocalServer server("200 OK", "{\"usd\":1}");
    // The last field is the body cap. With 0 this nine-byte body still arrives, so 0 does not mean
    // an empty allowance.
    const WebResponse response = CurlWebClient::Perform({WebMethod::Get, server.Url(), 5.0, {}, {}, 0});
    EXPECT_TRUE(response.Succeeded());
    EXPECT_EQ(response.body, "{\"usd\":1}");
}

TEST(CurlWebClientTest, ABodyOverTheRequestsCapFailsTheRequest) {
    LocalServer server("200 OK", std::string(2000, 'x'));
    // The cap is inclusive: 2000 bytes fail against 1000 but pass against exactly 2000. Going over
    // it counts as an unfinished transfer, even though the server said 200.
    EXPECT_FALSE(CurlWebClient::Perform({WebMethod::Get, server.Url(), 5.0, {}, {}, 1000}).completed);
    EXPECT_TRUE(CurlWebClient::Perform({WebMethod::Get, server.Url(), 5.0, {}, {}, 2000}).Succeeded());
}

TEST(CurlWebClientTest, HttpsToAServerWithoutAVerifiedCertificateFails) {
    LocalServer server("204 No Content", "");
    // The server answers the TLS hello with plain HTTP text, so the handshake cannot finish and
    // the 204 must not be taken as an answer.
    const WebResponse response = CurlWebClient::Perform({WebMethod::Head, server.Url("https"), 3.0, {}, {}, 0});
    EXPECT_FALSE(response.completed);
    EXPECT_FALSE(response.Succeeded());
    EXPECT_FALSE(response.error.empty());
}

TEST(CurlWebClientTest, OtherSchemesAreRefused) {
    const WebResponse response = CurlWebClient::Perform({WebMethod::Get, "file:///etc/hostname", 1.0, {}, {}, 0});
    EXPECT_FALSE(response.completed);
}

TEST(CurlWebClientTest, AnswersArriveOnTheMainThreadQueueNeverInsideSend) {
    LocalServer server("204 No Content", "");
    auto queue = std::make_shared<engine::tasks::MainThreadQueue>();
    CurlWebClient client(queue);
    std::optional<WebResponse> answer;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id answeredOn;
    // The handler writes to locals by reference, so they have to outlive the wait below.
    client.Send({WebMethod::Head, server.Url(), 5.0, {}, {}, 0}, [&](const WebResponse& r) {
        answer = r;
        answeredOn = std::this_thread::get_id();
    });
    // Even if the reply is already in, nothing has drained the queue yet, so the handler cannot
    // have run.
    EXPECT_FALSE(answer.has_value());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Draining here is what runs the handler, and therefore on this thread. The deadline turns a
    // lost answer into a failure instead of a hang.
    while (!answer && std::chrono::steady_clock::now() < deadline) {
        queue->Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->Succeeded());
    EXPECT_EQ(answeredOn, mainThread);
}

}  // namespace
