#include "engine/net/CurlWebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <string_view>

namespace engine::net {

namespace {

struct BodySink {
    std::string* body;
    std::size_t cap;
    bool overflowed = false;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const std::size_t bytes = size * count;
    if (sink->body->size() + bytes > sink->cap) {
        sink->overflowed = true;
        return 0;  // ends the transfer with CURLE_WRITE_ERROR
    }
    sink->body->append(data, bytes);
    return bytes;
}

bool IsWebUrl(std::string_view url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

WebResponse Perform(CURL* curl, const WebRequest& request) {
    WebResponse response;
    if (!IsWebUrl(request.url)) {
        response.error = "only http and https addresses are allowed";
        return response;
    }
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    const auto timeoutMs = static_cast<long>(std::clamp(request.timeoutSeconds, 0.001, 600.0) * 1000.0);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    switch (request.method) {
        case WebMethod::Get:
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
            break;
        case WebMethod::Head:
            curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
            break;
        case WebMethod::Post:
        case WebMethod::Put:
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            if (request.method == WebMethod::Put) curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
            break;
    }
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());
    // No "Expect: 100-continue" round trip for small bodies.
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    BodySink sink{&response.body, request.maxBodyBytes};
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    const CURLcode code = curl_easy_perform(curl);
    curl_slist_free_all(headers);
    if (sink.overflowed) {
        response.body.clear();
        response.error = "the answer is larger than " + std::to_string(request.maxBodyBytes) + " bytes";
        return response;
    }
    if (code != CURLE_OK) {
        response.error = curl_easy_strerror(code);
        return response;
    }
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.statusCode);
    response.completed = true;
    return response;
}

}  // namespace

CurlWebClient::CurlWebClient(std::shared_ptr<tasks::MainThreadQueue> mainThread) : mainThread_(std::move(mainThread)) {
    static const CURLcode globalInit = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)globalInit;
    worker_ = std::thread([this] { Run(); });
}

CurlWebClient::~CurlWebClient() {
    {
        std::lock_guard lock(alive_->mutex);
        alive_->alive = false;
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void CurlWebClient::Send(WebRequest request, std::function<void(WebResponse)> done) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({std::move(request), std::move(done)});
    }
    wake_.notify_one();
}

void CurlWebClient::Run() {
    CURL* curl = curl_easy_init();
    while (true) {
        Pending next;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) break;
            next = std::move(queue_.front());
            queue_.pop_front();
        }
        WebResponse response;
        if (curl) {
            response = Perform(curl, next.request);
        } else {
            response.error = "libcurl could not be started";
        }
        if (!mainThread_) continue;
        mainThread_->Post([alive = alive_, done = std::move(next.done), response = std::move(response)]() mutable {
            {
                std::lock_guard lock(alive->mutex);
                if (!alive->alive) return;
            }
            if (done) done(std::move(response));
        });
    }
    curl_easy_cleanup(curl);
}

}  // namespace engine::net
