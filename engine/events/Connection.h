#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
class SlotOwner {
public:
    virtual ~SlotOwner() = default;
    virtual void Disconnect(std::uint64_t slotId) = 0;
    virtual bool IsConnected(std::uint64_t slotId) const = 0;
};
}  // namespace detail

// Owner-held subscription: destroying or reassigning it disconnects the callback, so an
// event can never call into an object that no longer exists. Safe to outlive the event.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::SlotOwner> owner, std::uint64_t slotId)
        : owner_(std::move(owner)), slotId_(slotId) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept
        : owner_(std::move(other.owner_)), slotId_(std::exchange(other.slotId_, 0)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            owner_ = std::move(other.owner_);
            slotId_ = std::exchange(other.slotId_, 0);
        }
        return *this;
    }
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (slotId_ == 0) return;
        if (auto owner = owner_.lock()) owner->Disconnect(slotId_);
        owner_.reset();
        slotId_ = 0;
    }
    bool Connected() const {
        if (slotId_ == 0) return false;
        auto owner = owner_.lock();
        return owner && owner->IsConnected(slotId_);
    }

private:
    std::weak_ptr<detail::SlotOwner> owner_;
    std::uint64_t slotId_ = 0;
};

// A bag of connections that all end together, for owners with many subscriptions.
class ConnectionList {
public:
    void Add(Connection connection) { connections_.push_back(std::move(connection)); }
    ConnectionList& operator+=(Connection connection) {
        Add(std::move(connection));
        return *this;
    }
    void Clear() { connections_.clear(); }
    std::size_t Size() const { return connections_.size(); }

private:
    std::vector<Connection> connections_;
};

}  // namespace engine
