/*
 * Lets a WebDriver session drive the window that already exists. accept_automation allows
 * automation on the context and connects the signals; once a session starts, its create-web-view
 * signal is connected too, so that the driver is handed that same view. View and window travel as
 * plain signal data, without a reference, so they must outlive these connections.
 */
#include "automation.hpp"

namespace lexivo::shell {
namespace {

WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer view)
{
    // The driver gets the one window there is.
    return WEBKIT_WEB_VIEW(view);
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer view)
{
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, "Lexivo");
    webkit_application_info_set_version(info, LEXIVO_VERSION_MAJOR, LEXIVO_VERSION_MINOR, LEXIVO_VERSION_PATCH);
    webkit_automation_session_set_application_info(session, info);
    // The session keeps its own reference; this drops ours.
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), view);
}

void on_close(WebKitWebView*, gpointer window)
{
    gtk_window_close(GTK_WINDOW(window));
}

}  // namespace

void accept_automation(WebKitWebContext* context, WebKitWebView* view, GtkWindow* window)
{
    webkit_web_context_set_automation_allowed(context, TRUE);
    g_signal_connect(context, "automation-started", G_CALLBACK(on_automation_started), view);
    // The driver ends its session by closing the browsing context.
    g_signal_connect(view, "close", G_CALLBACK(on_close), window);
}

}  // namespace lexivo::shell
