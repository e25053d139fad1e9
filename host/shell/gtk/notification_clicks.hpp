#pragma once
// A click on one of the program's desktop notifications: the window comes to the
// front and the document hears of it as the event "lx-notification" ({ id }).
#include <string>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace lexivo::shell {

void bring_forward_on_notification(GtkWindow* window, WebKitWebView* view, const std::string& id);

}  // namespace lexivo::shell
