#include "downloads.hpp"

#include <exception>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "download_target.hpp"

namespace lexivo::shell {
namespace {

constexpr const char* kStateKey = "lexivo-download";

struct DownloadState {
    std::string name;             // as the document suggested it
    std::filesystem::path path;   // the file reserved for it, empty until then
    std::string error;            // the first failure, empty when none
};

DownloadState& state_of(WebKitDownload* download)
{
    return *static_cast<DownloadState*>(g_object_get_data(G_OBJECT(download), kStateKey));
}

// The one place the host calls into the document: the page cannot learn otherwise where
// its file went. The values travel as a JSON literal, never as script text.
void tell_document(WebKitDownload* download, const DownloadState& state)
{
    WebKitWebView* view = webkit_download_get_web_view(download);
    if (!view) return;
    const nlohmann::json detail = {
        {"ok", state.error.empty()}, {"path", state.path.string()}, {"name", state.name}, {"error", state.error}};
    const std::string script = "document.dispatchEvent(new CustomEvent('lx-download', { detail: "
        + detail.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace) + " }));";
    webkit_web_view_evaluate_javascript(view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

gboolean on_decide_destination(WebKitDownload* download, const char* suggested, gpointer)
{
    auto& state = state_of(download);
    state.name = suggested ? suggested : "";
    try {
        state.path = reserve_in_user_downloads(state.name);
    } catch (const std::exception& err) {
        state.error = err.what();
        webkit_download_cancel(download);
        return TRUE;
    }
    g_autofree char* uri = g_filename_to_uri(state.path.c_str(), nullptr, nullptr);
    // The empty file reserved above is this download's own.
    webkit_download_set_allow_overwrite(download, TRUE);
    webkit_download_set_destination(download, uri);
    return TRUE;
}

void on_failed(WebKitDownload* download, GError* error, gpointer)
{
    auto& state = state_of(download);
    if (state.error.empty()) state.error = error && error->message ? error->message : "download failed";
}

void on_finished(WebKitDownload* download, gpointer)
{
    auto& state = state_of(download);
    if (!state.error.empty() && !state.path.empty()) {
        // Neither the reserved name nor a partial file is left behind.
        std::error_code ignored;
        std::filesystem::remove(state.path, ignored);
        state.path.clear();
    }
    tell_document(download, state);
}

void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer)
{
    g_object_set_data_full(G_OBJECT(download), kStateKey, new DownloadState{},
                           [](gpointer state) { delete static_cast<DownloadState*>(state); });
    g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), nullptr);
    g_signal_connect(download, "failed", G_CALLBACK(on_failed), nullptr);
    g_signal_connect(download, "finished", G_CALLBACK(on_finished), nullptr);
}

}  // namespace

std::filesystem::path user_downloads_folder()
{
    return download_folder(g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD), g_get_home_dir());
}

std::filesystem::path reserve_in_user_downloads(const std::string& suggested)
{
    return reserve_download_path(user_downloads_folder(), download_file_name(suggested));
}

void save_downloads_to_user_folder(WebKitWebContext* context)
{
    g_signal_connect(context, "download-started", G_CALLBACK(on_download_started), nullptr);
}

}  // namespace lexivo::shell
