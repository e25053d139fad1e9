/*
 * Makes writes fail by one of two means and undoes that means on destruction. The constructor
 * removes the directory's write bits, probes whether this stops the process, and otherwise falls
 * back to a file size limit, which holds for the whole process.
 */
#include "write_blocker.hpp"

#include <csignal>
#include <fstream>

namespace lexivo::testing {
namespace fs = std::filesystem;
namespace {

bool can_create_file_in(const fs::path& dir) {
    const fs::path probe = dir / ".write-probe";
    const bool created = std::ofstream(probe).is_open();
    std::error_code ignored;
    fs::remove(probe, ignored);
    return created;
}

}  // namespace

WriteBlocker::WriteBlocker(const fs::path& dir) : dir_(dir), previous_perms_(fs::status(dir).permissions()) {
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    by_permissions_ = !can_create_file_in(dir_);
    if (by_permissions_) return;
    fs::permissions(dir_, previous_perms_);
    getrlimit(RLIMIT_FSIZE, &previous_limit_);
    // Exceeding the limit raises SIGXFSZ, which by default kills the process; ignored, it lets the
    // write return an error.
    previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit none = previous_limit_;
    // The hard limit stays as it was, so the destructor can raise the soft one again without
    // privileges.
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
}

WriteBlocker::~WriteBlocker() {
    if (by_permissions_) {
        fs::permissions(dir_, previous_perms_);
        return;
    }
    setrlimit(RLIMIT_FSIZE, &previous_limit_);
    std::signal(SIGXFSZ, previous_handler_);
}

std::string WriteBlocker::method() const { return by_permissions_ ? "read-only directory" : "file size limit"; }

}  // namespace lexivo::testing
