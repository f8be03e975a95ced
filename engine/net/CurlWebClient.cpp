/*
 * Performs HTTP requests one after another on a worker thread and posts their results to the main
 * thread's queue. Send stores a job and wakes the worker; Run takes jobs in order of arrival,
 * passes them to Perform with a long-lived curl handle and posts the callbacks. One mutex guards
 * the job list and the stop flag, but it is not held during a transfer, so Send does not wait for
 * the network.
 */
#include "engine/net/CurlWebClient.h"

#include <memory>

#include <curl/curl.h>

#include <spdlog/spdlog.h>

namespace engine::net {

namespace {

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

// The local static makes the setup run once, even when several threads arrive together.
void EnsureGlobalInit() {
    static CurlGlobal global;
}

struct BodySink {
    std::string* body;
    std::size_t cap;
};

// Curl delivers the body in pieces, so the cap applies to the running total: with 90 bytes held
// and a cap of 100, 10 more fit but 20 abort.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const std::size_t bytes = size * count;
    // Returning less than given aborts the transfer with CURLE_WRITE_ERROR.
    if (sink->body->size() + bytes > sink->cap) return 0;
    sink->body->append(data, bytes);
    return bytes;
}

}  // namespace

CurlWebClient::CurlWebClient(std::shared_ptr<tasks::MainThreadQueue> mainThread)
    : mainThread_(std::move(mainThread)) {
    EnsureGlobalInit();
    // Started last, because Run uses the mutex and the job list at once.
    worker_ = std::thread([this] { Run(); });
}

// Drops waiting jobs without calling their callbacks, then waits for a running transfer to finish
// or time out.
CurlWebClient::~CurlWebClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void CurlWebClient::Send(WebRequest request, std::function<void(const WebResponse&)> done) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        jobs_.push_back({std::move(request), std::move(done)});
    }
    wake_.notify_one();
}

void CurlWebClient::Run() {
    EnsureGlobalInit();
    // One handle for the worker's life: requests to the same server reuse its connection
    // instead of opening a new one each time.
    std::unique_ptr<CURL, void (*)(CURL*)> handle(curl_easy_init(), &curl_easy_cleanup);
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            // The condition is tested before sleeping, so a job queued while the worker was busy
            // is not missed.
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        WebResponse response = Perform(job.request, handle.get());
        if (mainThread_ && job.done) {
            // The closure owns both the callback and the response, so it can run after this client
            // is gone.
            mainThread_->Post([done = std::move(job.done), response = std::move(response)] { done(response); });
        }
    }
}

// A null `handle` makes this call create its own and free it at the end; a handle passed in stays
// the caller's.
WebResponse CurlWebClient::Perform(const WebRequest& request, void* handle) {
    EnsureGlobalInit();
    WebResponse response;
    CURL* curl = static_cast<CURL*>(handle);
    // Reset drops every option of the last request but keeps its live connections.
    if (curl) curl_easy_reset(curl);
    else curl = curl_easy_init();
    if (!curl) {
        response.error = "curl_easy_init failed";
        return response;
    }
    // 2.5 seconds become 2500 ms; zero or a negative value means 5000.
    const long timeoutMs = request.timeoutSeconds > 0.0 ? static_cast<long>(request.timeoutSeconds * 1000.0) : 5000L;
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect comes back as an ordinary response with its 3xx status.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Keeps curl from using signals for timeouts, which is unsuitable off the main thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (request.method == WebMethod::Head) curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    if (request.method == WebMethod::Post || request.method == WebMethod::Put) {
        // Curl keeps only the pointer, so the body must stay unchanged until the transfer ends.
        // The explicit size lets it contain zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        if (request.method == WebMethod::Put) curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
    }
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());
    // No "Expect: 100-continue" round trip for small bodies.
    if (!request.body.empty()) headers = curl_slist_append(headers, "Expect:");
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
    // A request can lower the limit but not raise it; 0 selects kMaxBodyBytes.
    BodySink sink{&response.body, request.maxBodyBytes > 0 && request.maxBodyBytes < kMaxBodyBytes
                                      ? request.maxBodyBytes
                                      : kMaxBodyBytes};
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
        // A 404 is CURLE_OK too: the status code says what the server answered.
        response.completed = true;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.statusCode);
    } else {
        response.error = curl_easy_strerror(code);
        // Discards a partly received body, so a failed response carries only the error.
        response.body.clear();
    }
    // The options pointed at these; the next request resets them before use.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_slist_free_all(headers);
    if (!handle) curl_easy_cleanup(curl);
    return response;
}

}  // namespace engine::net
