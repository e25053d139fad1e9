#pragma once
// Closing the window first lets the document finish its saves and the writer put them on
// disk, each within a bound, so a close never loses the last edit nor hangs.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "commands/registry.hpp"

namespace lexivo::shell {

// registry must outlive the window.
void flush_before_close(GtkWindow* window, WebKitWebView* view, const commands::Registry& registry);

}  // namespace lexivo::shell
