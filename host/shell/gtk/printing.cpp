#include "printing.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "downloads.hpp"

namespace lexivo::shell {
namespace {

constexpr guint kPrintTimeoutSeconds = 120;
constexpr const char* kDialogFileName = "Lexivo.pdf";

// PDF output to `path`; with `file_printer` the file printer is chosen, as no dialog will.
GtkPrintSettings* pdf_settings(const std::filesystem::path& path, bool file_printer)
{
    GtkPrintSettings* settings = gtk_print_settings_new();
    // GTK names its file printer in the user's language.
    if (file_printer) gtk_print_settings_set_printer(settings, g_dgettext("gtk30", "Print to File"));
    g_autofree char* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
    return settings;
}

GtkPageSetup* a4_portrait()
{
    GtkPageSetup* setup = gtk_page_setup_new();
    GtkPaperSize* a4 = gtk_paper_size_new(GTK_PAPER_NAME_A4);
    gtk_page_setup_set_paper_size_and_default_margins(setup, a4);
    gtk_paper_size_free(a4);
    gtk_page_setup_set_orientation(setup, GTK_PAGE_ORIENTATION_PORTRAIT);
    return setup;
}

// One print to a file: `done(error)` runs once when it ended, with an empty error on success.
struct PdfPrint {
    std::filesystem::path path;
    std::function<void(const std::string& error)> done;
    std::string error;
};

void on_failed(WebKitPrintOperation*, GError* error, gpointer data)
{
    auto* print = static_cast<PdfPrint*>(data);
    if (print->error.empty()) print->error = error && error->message ? error->message : "the print operation failed";
}

void on_finished(WebKitPrintOperation* operation, gpointer data)
{
    auto* print = static_cast<PdfPrint*>(data);
    std::error_code size_error;
    if (print->error.empty() && std::filesystem::file_size(print->path, size_error) == 0)
        print->error = "nothing was written";
    if (!print->error.empty()) {
        std::error_code ignored;
        std::filesystem::remove(print->path, ignored);
    }
    g_signal_handlers_disconnect_by_data(operation, print);
    print->done(print->error);
    delete print;
    g_object_unref(operation);
}

// Starts printing `view` to the file reserved for `file_name`; returns its path.
std::filesystem::path start_pdf_print(WebKitWebView* view, const std::string& file_name,
                                      std::function<void(const std::string&)> done)
{
    std::filesystem::path path;
    try {
        path = reserve_in_user_downloads(file_name);
    } catch (const std::exception& err) {
        throw std::runtime_error(std::string("Cannot print: ") + err.what());
    }
    WebKitPrintOperation* operation = webkit_print_operation_new(view);
    g_autoptr(GtkPrintSettings) settings = pdf_settings(path, true);
    g_autoptr(GtkPageSetup) setup = a4_portrait();
    webkit_print_operation_set_print_settings(operation, settings);
    webkit_print_operation_set_page_setup(operation, setup);
    auto* print = new PdfPrint{path, std::move(done), {}};
    g_signal_connect(operation, "failed", G_CALLBACK(on_failed), print);
    g_signal_connect(operation, "finished", G_CALLBACK(on_finished), print);
    webkit_print_operation_print(operation);
    return path;
}

struct Wait {
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    bool finished = false;
    std::string error;
    ~Wait() { g_main_loop_unref(loop); }
};

// The dialog opens on A4, and its file printer proposes the downloads folder.
gboolean on_print_request(WebKitWebView*, WebKitPrintOperation* operation, gpointer)
{
    g_autoptr(GtkPrintSettings) settings = pdf_settings(user_downloads_folder() / kDialogFileName, false);
    g_autoptr(GtkPageSetup) setup = a4_portrait();
    webkit_print_operation_set_print_settings(operation, settings);
    webkit_print_operation_set_page_setup(operation, setup);
    return FALSE;
}

}  // namespace

std::string print_view_to_pdf(WebKitWebView* view, const std::string& file_name)
{
    // Shared with the callbacks, which may outlive this call when the wait times out.
    auto wait = std::make_shared<Wait>();
    const auto path = start_pdf_print(view, file_name, [wait](const std::string& error) {
        wait->finished = true;
        wait->error = error;
        g_main_loop_quit(wait->loop);
    });
    const guint timeout = g_timeout_add_seconds(kPrintTimeoutSeconds, [](gpointer loop) {
        g_main_loop_quit(static_cast<GMainLoop*>(loop));
        return G_SOURCE_REMOVE;
    }, wait->loop);
    // The document waits for the answer meanwhile; the web process keeps drawing the pages.
    g_main_loop_run(wait->loop);
    if (wait->finished) g_source_remove(timeout);
    if (!wait->finished) throw std::runtime_error("Cannot print: the print did not finish in time");
    if (!wait->error.empty()) throw std::runtime_error("Cannot print: " + wait->error);
    return path.string();
}

void offer_print_dialog(WebKitWebView* view)
{
    g_signal_connect(view, "print", G_CALLBACK(on_print_request), nullptr);
}

}  // namespace lexivo::shell
