/*
 * Chooses the file a download goes to and reserves it by creating it empty. reserve_download_path
 * tries the numbered names in turn and joins them to the folder as given, so a name suggested by a
 * page must pass through download_file_name first.
 */
#include "download_target.hpp"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace lexivo::shell {
namespace {

constexpr int kMaxCandidates = 10000;
constexpr const char* kFallbackName = "document";

}  // namespace

std::filesystem::path download_folder(const char* user_download_dir, const std::filesystem::path& home)
{
    if (user_download_dir && *user_download_dir) return user_download_dir;
    // With an error code, a folder that cannot be examined counts as absent instead of throwing,
    // and home is used.
    std::error_code ignored;
    const auto french = home / "Téléchargements";
    return std::filesystem::is_directory(french, ignored) ? french : home;
}

std::string download_file_name(std::string_view suggested)
{
    const auto slash = suggested.find_last_of('/');
    const std::string_view base = slash == std::string_view::npos ? suggested : suggested.substr(slash + 1);
    if (base.empty() || base == "." || base == "..") return kFallbackName;
    return std::string(base);
}

std::string numbered_file_name(const std::string& name, int n)
{
    if (n <= 1) return name;
    // A leading dot starts a hidden name, not an extension.
    const auto dot = name.find_last_of('.');
    // In "archive.tar.gz" the last dot is at 11, so n = 3 gives "archive.tar (3).gz". Without an
    // extension the number goes at the end.
    const auto stem_end = dot == std::string::npos || dot == 0 ? name.size() : dot;
    return name.substr(0, stem_end) + " (" + std::to_string(n) + ")" + name.substr(stem_end);
}

std::filesystem::path reserve_download_path(const std::filesystem::path& folder, const std::string& name)
{
    std::filesystem::create_directories(folder);
    for (int n = 1; n <= kMaxCandidates; ++n) {
        const auto path = folder / numbered_file_name(name, n);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        // Only a taken name is worth another number; other failures are thrown at once.
        if (errno != EEXIST) throw std::system_error(errno, std::generic_category(), path.string());
    }
    throw std::system_error(EEXIST, std::generic_category(), (folder / name).string());
}

}  // namespace lexivo::shell
