#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/net/IWebClient.h"
#include "engine/tasks/MainThreadQueue.h"

namespace engine::net {

// libcurl on one worker thread, requests in the order sent, one connection kept alive
// between them. Certificates and host names are verified for https. Destroying the client
// drops the requests not yet sent and waits for the one in flight (bounded by its
// time-out); their callbacks never run.
class CurlWebClient final : public IWebClient {
public:
    explicit CurlWebClient(std::shared_ptr<tasks::MainThreadQueue> mainThread);
    ~CurlWebClient() override;
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    void Send(WebRequest request, std::function<void(WebResponse)> done) override;

private:
    struct Pending {
        WebRequest request;
        std::function<void(WebResponse)> done;
    };
    struct Alive {
        std::mutex mutex;
        bool alive = true;
    };

    void Run();

    std::shared_ptr<tasks::MainThreadQueue> mainThread_;
    std::shared_ptr<Alive> alive_ = std::make_shared<Alive>();
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Pending> queue_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine::net
