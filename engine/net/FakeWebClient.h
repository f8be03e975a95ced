#pragma once

#include <deque>
#include <vector>

#include "engine/net/IWebClient.h"

namespace engine::net {

// A scripted web client for tests: requests are kept in order and answered when the test
// says so, with the scripted responses in order (an unanswered time-out when none is left).
class FakeWebClient final : public IWebClient {
public:
    void Send(WebRequest request, std::function<void(const WebResponse&)> done) override {
        requests_.push_back(request);
        pending_.push_back({std::move(request), std::move(done)});
    }

    void Script(WebResponse response) { script_.push_back(std::move(response)); }
    // Answers every request sent so far; returns how many.
    std::size_t AnswerAll() {
        std::deque<Pending> now = std::move(pending_);
        pending_.clear();
        for (Pending& p : now) {
            WebResponse response;
            if (!script_.empty()) {
                response = std::move(script_.front());
                script_.pop_front();
            } else {
                response.error = "timed out";
            }
            if (p.done) p.done(response);
        }
        return now.size();
    }
    const std::vector<WebRequest>& Requests() const { return requests_; }
    std::size_t PendingCount() const { return pending_.size(); }

private:
    struct Pending {
        WebRequest request;
        std::function<void(const WebResponse&)> done;
    };
    std::vector<WebRequest> requests_;
    std::deque<Pending> pending_;
    std::deque<WebResponse> script_;
};

}  // namespace engine::net
