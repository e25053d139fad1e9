/*
 * Brings up GTK, the command registry, the web context and the window in that order, then blocks
 * in the main loop until the window is destroyed. Failure to open the display is returned as text;
 * exceptions from the later steps pass to the caller.
 */
#include "shell.hpp"

#include <stdexcept>
#include <string>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "automation.hpp"
#include "downloads.hpp"
#include "printing.hpp"
#include "store/paths.hpp"
#include "quit_signals.hpp"
#include "commands/registry.hpp"
#include "system_opener.hpp"
#include "web_context.hpp"
#include "window.hpp"

namespace lexivo::shell {

std::optional<std::string> run_shell(int* argc, char*** argv, const ShellOptions& options)
{
    // Unlike gtk_init, this returns on failure instead of ending the process, so the caller can
    // report the reason.
    if (!gtk_init_check(argc, argv)) {
        const char* display = g_getenv("DISPLAY");
        return std::string("cannot open the display (DISPLAY=") + (display ? display : "") + ")";
    }
    g_set_application_name("Lexivo");

    const std::filesystem::path data_dir = store::resolve_data_dir(LEXIVO_APP_ID);
    // The window is made after the commands; until then there is nothing to print.
    WebKitWebView* printed_view = nullptr;
    // Captures the variable by reference, not its current null value, so the command sees the view
    // assigned further down. Registry and variable both live until this function returns, after
    // the main loop has ended.
    const commands::Registry registry(LEXIVO_APP_ID, open_path_with_system, [&printed_view](const std::string& name) {
        if (!printed_view) throw std::runtime_error("Cannot print: no window to print");
        return print_view_to_pdf(printed_view, name);
    });

    WebKitWebContext* context = create_web_context(data_dir / "webview");
    save_downloads_to_user_folder(context);
    const MainWindow main = create_main_window(context, registry, options.automation);
    printed_view = main.view;
    offer_print_dialog(main.view);
    if (options.automation) accept_automation(context, main.view, main.window);
    // Without this, gtk_main would keep running after the window is gone.
    g_signal_connect(main.window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    close_on_quit_signals(main.window);

    gtk_widget_show_all(GTK_WIDGET(main.window));
    gtk_main();
    g_object_unref(context);
    return std::nullopt;
}

}  // namespace lexivo::shell
