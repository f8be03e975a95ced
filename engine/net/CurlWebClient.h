#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/net/IWebClient.h"
#include "engine/tasks/MainThreadQueue.h"

namespace engine::net {

// libcurl on one worker thread (GET, HEAD, and POST and PUT with a body); answers are posted to the main thread's queue. Only http and
// https, certificates and host names verified, no redirects, bodies capped at 1 MiB (or less,
// per request). The worker keeps its connections open between requests to the same server.
// Destroying the client waits for the request in flight (bounded by its time-out) and drops
// the ones still queued.
class CurlWebClient final : public IWebClient {
public:
    static constexpr std::size_t kMaxBodyBytes = 1u << 20;

    explicit CurlWebClient(std::shared_ptr<tasks::MainThreadQueue> mainThread);
    ~CurlWebClient() override;
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    void Send(WebRequest request, std::function<void(const WebResponse&)> done) override;

    // The transfer itself, on the calling thread (the worker; tests).
    // `handle`: the worker's easy handle, reset and reused so its connections to a server are
    // kept open between requests; null makes a handle for this request only.
    static WebResponse Perform(const WebRequest& request, void* handle = nullptr);

private:
    struct Job {
        WebRequest request;
        std::function<void(const WebResponse&)> done;
    };
    void Run();

    std::shared_ptr<tasks::MainThreadQueue> mainThread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine::net
