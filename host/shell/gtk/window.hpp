#pragma once
// The window "main": one web view showing the document, with its prompts, links and invoke entry.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "commands/registry.hpp"

namespace lexivo::shell {

struct MainWindow {
    GtkWindow* window;
    WebKitWebView* view;
};

// registry must outlive the window.
// `digest`: the document opens on the day's digest.
MainWindow create_main_window(WebKitWebContext* context, const commands::Registry& registry, bool automation,
                              bool digest = false);

}  // namespace lexivo::shell
