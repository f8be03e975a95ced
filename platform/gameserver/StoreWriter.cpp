/*
 * A worker thread sleeps until data is marked dirty, waits briefly, then asks the snapshot for
 * bytes and replaces the file. Two locks split the work: one guards the flags and is free during
 * disk writes, the other lets one flush run at a time. A failed write leaves the data dirty for
 * another try.
 */
#include "platform/gameserver/StoreWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include <spdlog/spdlog.h>

namespace platform::gameserver {

// The thread starts in the initializer list, which is sound because worker_ is declared last, so
// every member Run uses already exists.
StoreWriter::StoreWriter(std::filesystem::path file, Snapshot snapshot)
    : file_(std::move(file)), snapshot_(std::move(snapshot)), worker_([this] { Run(); }) {}

StoreWriter::~StoreWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
    Flush();
}

void StoreWriter::MarkDirty() {
    {
        std::lock_guard lock(mutex_);
        dirty_ = true;
    }
    wake_.notify_all();
}

void StoreWriter::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        wake_.wait(lock, [this] { return stopping_ || dirty_; });
        if (stopping_) break;
        // Changes that come close together go out in one write.
        wake_.wait_for(lock, std::chrono::milliseconds(kBatchMilliseconds), [this] { return stopping_; });
        // Cleared before the snapshot is taken: a change that arrives during the write sets it
        // again and gets its own round.
        dirty_ = false;
        lock.unlock();
        if (!Flush()) {
            lock.lock();
            dirty_ = true;
            // Not at once again: the disk may be full or gone for a while.
            wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stopping_; });
            continue;
        }
        lock.lock();
    }
}

bool StoreWriter::Flush() {
    // Held from snapshot to rename, so an older snapshot cannot replace a newer file. The snapshot
    // must therefore not call Flush itself.
    std::lock_guard write(writeMutex_);
    std::int64_t version = written_;
    std::optional<std::string> bytes = snapshot_(version);
    if (!bytes) return true;
    if (!WriteFileAtomically(file_, *bytes)) return false;
    // Advanced only after success, so a failed write is offered again by the next snapshot call.
    written_ = version;
    return true;
}

bool StoreWriter::WriteFileAtomically(const std::filesystem::path& file, const std::string& bytes) {
    const std::filesystem::path temporary = file.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        spdlog::error("game server: cannot write its data file: {}", std::strerror(errno));
        return false;
    }
    std::size_t written = 0;
    bool ok = true;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    // Synced before the rename; otherwise a system crash could leave the new name on incomplete
    // contents.
    ok = ok && ::fsync(fd) == 0;
    // Kept now because close may change errno before it is logged.
    const int error = errno;
    ::close(fd);
    std::error_code renamed;
    if (ok) std::filesystem::rename(temporary, file, renamed);
    if (!ok || renamed) {
        spdlog::error("game server: cannot write its data file: {}", ok ? renamed.message() : std::strerror(error));
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return true;
}

}  // namespace platform::gameserver
