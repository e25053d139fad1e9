#pragma once
// Decides where an address the document tries to open belongs.
#include <string_view>

namespace lexivo::shell {

enum class LinkTarget {
    InApp,    // the document's own origin and in-memory addresses: WebKit handles them
    System,   // web, mail and telephone addresses: the system's default handler
    Refused,  // anything else (local files, network shares, remote shells, other programs)
};

LinkTarget classify_uri(std::string_view uri);

// Whether the window's main frame may show `uri`: only the application's own scheme.
bool main_frame_may_show(std::string_view uri);

}  // namespace lexivo::shell
