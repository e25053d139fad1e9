#include "quit_signals.hpp"

#include <csignal>

#include <glib-unix.h>

namespace lexivo::shell {
namespace {

gboolean on_quit_signal(gpointer window)
{
    // Leaving through the main loop lets WebKit commit local storage written just before.
    gtk_window_close(GTK_WINDOW(window));
    return G_SOURCE_CONTINUE;
}

}  // namespace

void close_on_quit_signals(GtkWindow* window)
{
    g_unix_signal_add(SIGTERM, on_quit_signal, window);
    g_unix_signal_add(SIGINT, on_quit_signal, window);
}

}  // namespace lexivo::shell
