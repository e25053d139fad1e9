#pragma once
// SIGTERM and SIGINT close the window like the user would, so WebKit's teardown runs.
#include <gtk/gtk.h>

namespace lexivo::shell {

void close_on_quit_signals(GtkWindow* window);

}  // namespace lexivo::shell
