#pragma once
// One running program per data directory: an exclusive lock on a file inside it.
#include <filesystem>

namespace lexivo::shell {

class InstanceLock {
public:
    // Creates `file` when missing and tries to lock it without waiting.
    // Throws std::system_error when the file cannot be opened.
    explicit InstanceLock(const std::filesystem::path& file);
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

    // False when another program (or another open of the file) holds the lock.
    bool held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

// True for the failures (an errno value) that mean the data folder cannot be written at all:
// a read-only mount, no space left, no permission. The program then opens read-only.
bool folder_cannot_be_written(int error);

// Where the running program listens for a second start: <data dir>/lexivo.sock.
std::filesystem::path instance_socket_path(const std::filesystem::path& data_dir);

}  // namespace lexivo::shell
