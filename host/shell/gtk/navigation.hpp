#pragma once
// Keeps the window on the document: outside addresses go to the system, new windows are never opened.
#include <webkit2/webkit2.h>

namespace lexivo::shell {

void keep_navigation_in_app(WebKitWebView* view);

}  // namespace lexivo::shell
