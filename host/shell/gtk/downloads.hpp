#pragma once
// Downloads the document starts (a link with a download name) land in the user's downloads
// folder, and the document is told where each one went.
#include <filesystem>
#include <string>

#include <webkit2/webkit2.h>

namespace lexivo::shell {

void save_downloads_to_user_folder(WebKitWebContext* context);

// The user's downloads folder (see download_folder).
std::filesystem::path user_downloads_folder();

// A new empty file in the user's downloads folder under the name the document suggested
// (reduced to a plain name, numbered beside an existing file); throws when it cannot be made.
// Downloads, PDF printing and the backup export all place their files with it.
std::filesystem::path reserve_in_user_downloads(const std::string& suggested);

}  // namespace lexivo::shell
