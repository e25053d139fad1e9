#pragma once
// WebDriver control, only for a process started with --automation.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace lexivo::shell {

// view must have been created with is-controlled-by-automation.
void accept_automation(WebKitWebContext* context, WebKitWebView* view, GtkWindow* window);

}  // namespace lexivo::shell
