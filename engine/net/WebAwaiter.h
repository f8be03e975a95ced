#pragma once

#include <coroutine>
#include <memory>
#include <optional>

#include "engine/net/IWebClient.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/TaskCancelled.h"

namespace engine::net {

// `co_await WebAwaiter(client, request, token)` inside a main-thread task: sends the request
// and resumes with its response on the main loop. A task destroyed while waiting is not
// resumed; a cancelled token makes the await throw TaskCancelled once the answer is in.
class WebAwaiter {
public:
    WebAwaiter(IWebClient& client, WebRequest request, tasks::CancellationToken token = {})
        : client_(client), request_(std::move(request)), token_(std::move(token)) {}
    WebAwaiter(const WebAwaiter&) = delete;
    WebAwaiter& operator=(const WebAwaiter&) = delete;
    ~WebAwaiter() { state_->alive = false; }

    bool await_ready() const noexcept { return token_.IsCancelled(); }
    void await_suspend(std::coroutine_handle<> handle) {
        state_->handle = handle;
        client_.Send(std::move(request_), [state = state_](const WebResponse& response) {
            if (!state->alive) return;
            state->response = response;
            state->handle.resume();
        });
    }
    WebResponse await_resume() {
        if (token_.IsCancelled()) throw tasks::TaskCancelled();
        return std::move(*state_->response);
    }

private:
    struct State {
        std::coroutine_handle<> handle;
        std::optional<WebResponse> response;
        bool alive = true;
    };

    IWebClient& client_;
    WebRequest request_;
    tasks::CancellationToken token_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine::net
