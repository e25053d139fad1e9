#pragma once
// A second start of the program on the same data directory brings the running window
// to the front through a unix socket in that directory, instead of opening a second
// window on the same stores.
#include <filesystem>

#include <gtk/gtk.h>

namespace lexivo::shell {

// Asks the program listening on `socket` to present its window. True when it did; false
// when nothing answers (the program is starting or closing).
bool ask_running_instance_to_present(const std::filesystem::path& socket);

// A closing window is not presented any more: a second start then waits for the lock.
void mark_window_closing(GtkWindow* window);
bool window_is_closing(GtkWindow* window);

// Presents `window` whenever a second start connects to `socket`. Call only while holding
// the instance lock (a socket file left by a killed program is replaced).
void present_window_on_second_start(const std::filesystem::path& socket, GtkWindow* window);

}  // namespace lexivo::shell
