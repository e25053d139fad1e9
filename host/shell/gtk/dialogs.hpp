#pragma once
// The document's alert and confirm as native message dialogs of the window.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace lexivo::shell {

void use_native_dialogs(WebKitWebView* view, GtkWindow* window);

}  // namespace lexivo::shell
