#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace platform::gameserver {

// Writes the game server's data file behind the requests: a change marks the data dirty,
// and a worker thread takes a snapshot shortly after and replaces the file with it (written
// to a temporary file, flushed to disk, then renamed over the old one). So no request waits
// on the disk; what changed in the last moment before a crash of the process is lost, never
// the file as a whole. Flush writes at once.
class StoreWriter {
public:
    // The bytes to store, or nothing when `version` (that of the last bytes written) is still
    // current; sets `version` to that of the bytes it gives. Called on the worker thread.
    using Snapshot = std::function<std::optional<std::string>(std::int64_t& version)>;

    static constexpr int kBatchMilliseconds = 50;

    StoreWriter(std::filesystem::path file, Snapshot snapshot);
    // Writes what is still dirty, then stops the worker.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    void MarkDirty();
    // Writes now, on the calling thread; false when the file could not be written.
    bool Flush();

    // Replaces `file` with `bytes` as described above.
    static bool WriteFileAtomically(const std::filesystem::path& file, const std::string& bytes);

private:
    void Run();

    std::filesystem::path file_;
    Snapshot snapshot_;
    std::mutex mutex_;
    std::mutex writeMutex_;
    std::condition_variable wake_;
    std::int64_t written_ = -1;
    bool dirty_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace platform::gameserver
