#pragma once
// Decides where an address the document tries to open belongs.
#include <string_view>

namespace lexivo::shell {

enum class LinkTarget {
    InApp,    // the document's own origin and in-memory addresses: WebKit handles them
    System,   // web, mail, telephone and application schemes: the system's default handler
    Refused,  // local files: the document is not granted opening them with the system
};

LinkTarget classify_uri(std::string_view uri);

}  // namespace lexivo::shell
