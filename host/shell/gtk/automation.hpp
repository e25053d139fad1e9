#pragma once
// WebDriver control, only for a process started with --automation.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace lexivo::shell {

// view must have been created with is-controlled-by-automation.
void accept_automation(WebKitWebContext* context, WebKitWebView* view, GtkWindow* window);

// For the window tests of what depends on the day: when LEXIVO_TEST_NOW holds an ISO 8601
// instant with its offset, the document's clock (Date) starts there at each load and runs
// on. To be called only for a process started with --automation.
void install_test_clock(WebKitUserContentManager* content);

}  // namespace lexivo::shell
