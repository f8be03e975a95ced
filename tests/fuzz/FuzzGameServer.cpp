// The embedded game server's request handling: raw bytes as they would arrive on its port,
// through the same HTTP parser and routes. "TOKEN" in the input stands for a valid bearer
// session, so the signed-in routes are reached too.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include <httplib.h>

#include "platform/gameserver/EmbeddedGameServer.h"
#include "tests/fuzz/FuzzQuiet.h"

namespace {

constexpr const char* kServerKey = "defaultkey";

// A connection whose incoming bytes are the fuzz input; answers are dropped.
class MemoryStream final : public httplib::Stream {
public:
    explicit MemoryStream(std::string bytes) : bytes_(std::move(bytes)) {}
    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    // Hands out at most what is left. At the end of the input it copies nothing and returns 0,
    // which the HTTP parser takes as a closed connection.
    ssize_t read(char* out, std::size_t size) override {
        const std::size_t n = std::min(size, bytes_.size() - offset_);
        std::memcpy(out, bytes_.data() + offset_, n);
        offset_ += n;
        return static_cast<ssize_t>(n);
    }
    // Keeps only the start of the answer, so a long one costs little memory, yet reports the full
    // size as written so the server carries on normally.
    ssize_t write(const char* text, std::size_t size) override {
        if (answer_.size() < 4096) answer_.append(text, std::min<std::size_t>(size, 4096));
        return static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override { ip = "127.0.0.1", port = 40000; }
    void get_local_ip_and_port(std::string& ip, int& port) const override { ip = "127.0.0.1", port = 7350; }
    socket_t socket() const override { return INVALID_SOCKET; }
    bool AtEnd() const { return offset_ >= bytes_.size(); }
    const std::string& Answer() const { return answer_; }

private:
    std::string bytes_;
    std::size_t offset_ = 0;
    std::string answer_;
};

// Derives from the server because process_request is protected there.
class FeedableServer final : public httplib::Server {
public:
    // Several requests may follow each other in one input, as on a kept-alive connection. Four is
    // the limit, and a failed or closing request ends the feed early.
    void Feed(MemoryStream& stream) {
        bool closed = false;
        for (int request = 0; request < 4 && !stream.AtEnd() && !closed; ++request) {
            if (!process_request(stream, false, closed, nullptr)) break;
        }
    }
};

struct Fixture {
    platform::gameserver::EmbeddedGameServer game{{{}, kServerKey}};
    FeedableServer http;
    std::string token;

    // Routes must be in place before the login is fed. The token is cut from the JSON answer: 9 is
    // the length of "token":" with its quotes and colon, so the text starts right after it and
    // runs to the next quote. If no token is found the string stays empty.
    Fixture() {
        game.Route(http);
        const std::string body = R"({"id":"fuzz-device-0001"})";
        MemoryStream login("POST /v2/account/authenticate/custom?create=true HTTP/1.1\r\nHost: x\r\n"
                           "Authorization: Basic ZGVmYXVsdGtleTo=\r\nContent-Type: application/json\r\n"
                           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
        http.Feed(login);
        const std::string& answer = login.Answer();
        const auto start = answer.find("\"token\":\"");
        if (start != std::string::npos) {
            const auto end = answer.find('"', start + 9);
            token = answer.substr(start + 9, end - start - 9);
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogs();
    // Built once and kept for the whole process, so the login happens once and server state
    // carries over from one input to the next.
    static Fixture* fixture = new Fixture();
    std::string bytes(reinterpret_cast<const char*>(data), size);
    // The search resumes one character past the last hit, so it moves forward even when the token
    // is empty.
    for (std::size_t at = bytes.find("TOKEN"); at != std::string::npos; at = bytes.find("TOKEN", at + 1)) {
        bytes.replace(at, 5, fixture->token);
    }
    MemoryStream stream(std::move(bytes));
    fixture->http.Feed(stream);
    return 0;
}
