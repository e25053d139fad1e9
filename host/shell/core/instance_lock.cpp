#include "instance_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace lexivo::shell {

InstanceLock::InstanceLock(const std::filesystem::path& file)
    : fd_(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
{
    if (fd_ < 0) throw std::system_error(errno, std::generic_category(), file.string());
    // The kernel drops the lock with the process, however it ends (a kill included).
    held_ = ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
}

InstanceLock::~InstanceLock()
{
    if (fd_ >= 0) ::close(fd_);
}

bool folder_cannot_be_written(int error)
{
    return error == EROFS || error == ENOSPC || error == EDQUOT || error == EACCES || error == EPERM;
}

std::filesystem::path instance_socket_path(const std::filesystem::path& data_dir)
{
    return data_dir / "lexivo.sock";
}

}  // namespace lexivo::shell
