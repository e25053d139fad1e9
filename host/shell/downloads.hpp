#pragma once
// Downloads the document starts (a link with a download name) land in the user's downloads
// folder, and the document is told where each one went.
#include <webkit2/webkit2.h>

namespace lexivo::shell {

void save_downloads_to_user_folder(WebKitWebContext* context);

}  // namespace lexivo::shell
