#pragma once
// Where a file the document downloads is written: the user's downloads folder, under the
// name the document gave it, never over a file already there.
#include <filesystem>
#include <string>
#include <string_view>

namespace lexivo::shell {

// The desktop's downloads folder when it names one (`user_download_dir` may be null),
// else ~/Téléchargements when that exists, else the home folder itself.
std::filesystem::path download_folder(const char* user_download_dir, const std::filesystem::path& home);

// The suggested name reduced to a plain file name: no folder part can steer the file elsewhere.
std::string download_file_name(std::string_view suggested);

// The n-th candidate for a name: "Assignation.pdf", then "Assignation (2).pdf", "Assignation (3).pdf"…
std::string numbered_file_name(const std::string& name, int n);

// Creates `folder` when missing and an empty file there under the first free candidate name,
// and returns its path. Creating it exclusively means neither an existing file nor a second
// download of the same name is ever overwritten. Throws std::system_error when it cannot.
std::filesystem::path reserve_download_path(const std::filesystem::path& folder, const std::string& name);

}  // namespace lexivo::shell
