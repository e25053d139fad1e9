#pragma once
#include <sys/resource.h>

#include <filesystem>
#include <string>

namespace lexivo::testing {

// Makes writing file contents into `dir` fail for the lifetime of the object.
// Read-only permission bits are tried first; where they do not stop the
// process (running as root), the file-size limit is set to 0 instead, which
// makes any non-empty write fail with EFBIG.
class WriteBlocker {
public:
    explicit WriteBlocker(const std::filesystem::path& dir);
    WriteBlocker(const WriteBlocker&) = delete;
    WriteBlocker& operator=(const WriteBlocker&) = delete;
    ~WriteBlocker();

    // "read-only directory" or "file size limit", for test messages.
    std::string method() const;

private:
    std::filesystem::path dir_;
    std::filesystem::perms previous_perms_;
    bool by_permissions_ = false;
    rlimit previous_limit_{};
    void (*previous_handler_)(int) = nullptr;
};

}  // namespace lexivo::testing
