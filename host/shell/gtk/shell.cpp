#include "shell.hpp"

#include <chrono>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "app_identity.hpp"
#include "automation.hpp"
#include "close_flush.hpp"
#include "printing.hpp"
#include "commands/registry.hpp"
#include "downloads.hpp"
#include "instance_lock.hpp"
#include "libnotify_notifier.hpp"
#include "notification_clicks.hpp"
#include "quit_signals.hpp"
#include "single_instance.hpp"
#include "store/paths.hpp"
#include "secret_service_vault.hpp"
#include "shared_events.hpp"
#include "soup_http_client.hpp"
#include "system_opener.hpp"
#include "web_context.hpp"
#include "window.hpp"
#include "xdg_autostart.hpp"

namespace lexivo::shell {
namespace {

// 30 s in steps of 100 ms: a closing program may still be writing its last saves.
constexpr int kInstanceWaitSteps = 300;

// The data folder, created when missing, and the instance lock in it; or, when the folder
// cannot be written, no lock and the reason, so the records still open, read-only.
struct DataFolder {
    std::filesystem::path path;
    std::optional<InstanceLock> lock;
    std::optional<std::string> read_only;
};

void open_data_folder(DataFolder& folder)
{
    folder.path = store::resolve_data_dir(LEXIVO_APP_ID);
    std::error_code error;
    std::filesystem::create_directories(folder.path, error);
    try {
        if (error) throw std::system_error(error, folder.path.string());
        folder.lock.emplace(folder.path / "lexivo.lock");
    } catch (const std::system_error& failure) {
        if (!folder_cannot_be_written(failure.code().value())) throw;
        folder.read_only = failure.code().message();
        std::fprintf(stderr, "lexivo: %s cannot be written (%s); the records are opened read-only\n",
                     folder.path.c_str(), folder.read_only->c_str());
    }
}

}  // namespace

std::optional<std::string> run_shell(int* argc, char*** argv, const ShellOptions& options)
{
    DataFolder folder;
    open_data_folder(folder);
    const std::filesystem::path& data_dir = folder.path;
    // Two windows on one data directory would overwrite each other's records. The running
    // program presents its window; one that is starting or closing is waited for. A folder
    // that cannot be written holds no lock: its windows write nothing there, so they cannot
    // overwrite each other, and each start opens its own read-only window.
    const auto socket = instance_socket_path(data_dir);
    for (int attempt = 0; folder.lock && !folder.lock->held(); ++attempt) {
        if (ask_running_instance_to_present(socket)) {
            std::fprintf(stderr, "lexivo: already running on %s; its window was brought to the front\n",
                         data_dir.c_str());
            return std::nullopt;
        }
        if (attempt == kInstanceWaitSteps)
            return "Lexivo is already running on " + data_dir.string() + " but does not answer";
        g_usleep(100 * 1000);
        folder.lock.emplace(data_dir / "lexivo.lock");
    }

    name_the_application();
    if (!gtk_init_check(argc, argv)) {
        const char* display = g_getenv("DISPLAY");
        return std::string("cannot open the display (DISPLAY=") + (display ? display : "") + ")";
    }
    give_windows_the_application_icon();

    const keyring::SecretServiceVault keys;
    g_autofree char* program = g_file_read_link("/proc/self/exe", nullptr);
    const XdgAutostart autostart(LEXIVO_APP_ID, program ? program : (*argv)[0]);
    // Outlives the registry, whose end cancels the assistant's requests still under way.
    const network::SoupHttpClient http;
    // The window is made after the commands; until then there is nothing to print.
    WebKitWebView* printed_view = nullptr;
    // Where the shared profiles' events go; emptied when the view goes.
    WebKitWebView* event_view = nullptr;
    GtkWindow* shown_window = nullptr;
    // Outlives the registry; a click before the window exists has nowhere to go.
    const notifications::LibnotifyNotifier notifier("Lexivo", LEXIVO_APP_ID, [&](const std::string& id) {
        if (shown_window && printed_view) bring_forward_on_notification(shown_window, printed_view, id);
    });
    const commands::PlatformServices platform{
        .opener = open_path_with_system,
        .printer = [&printed_view](const std::string& name) {
            if (!printed_view) throw std::runtime_error("Cannot print: no window to print");
            return print_view_to_pdf(printed_view, name);
        },
        .downloads = reserve_in_user_downloads,
        .keys = &keys,
        .http = &http,
        .notifier = &notifier,
        .autostart = &autostart,
        .shared_events = shared_events_to(&event_view),
    };
    const commands::Registry registry(LEXIVO_APP_ID, platform, folder.read_only);
    // Runs on the writer thread while the web view starts.
    registry.start_up();

    WebKitWebContext* context = create_web_context(data_dir / "webview");
    save_downloads_to_user_folder(context);
    const MainWindow main = create_main_window(context, registry, options.automation, options.digest);
    printed_view = main.view;
    event_view = main.view;
    g_object_add_weak_pointer(G_OBJECT(main.view), reinterpret_cast<gpointer*>(&event_view));
    shown_window = main.window;
    offer_print_dialog(main.view);
    if (options.automation) accept_automation(context, main.view, main.window);
    flush_before_close(main.window, main.view, registry);
    g_signal_connect(main.window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    close_on_quit_signals(main.window);
    if (folder.lock) present_window_on_second_start(socket, main.window);

    gtk_widget_show_all(GTK_WIDGET(main.window));
    gtk_main();
    registry.finish(std::chrono::seconds(10));
    g_object_unref(context);
    return std::nullopt;
}

}  // namespace lexivo::shell
