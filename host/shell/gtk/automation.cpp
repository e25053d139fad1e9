#include "automation.hpp"

#include <string>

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
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), view);
}

void on_close(WebKitWebView*, gpointer window)
{
    gtk_window_close(GTK_WINDOW(window));
}

// Date as the page has it, moved by the distance from the real clock to `start_ms` at load.
std::string test_clock_script(gint64 start_ms)
{
    return "(() => {"
           "  const RealDate = Date;"
           "  const shift = " + std::to_string(start_ms) + " - RealDate.now();"
           "  class TestClockDate extends RealDate {"
           "    constructor(...args) { if (args.length === 0) super(RealDate.now() + shift); else super(...args); }"
           "    static now() { return RealDate.now() + shift; }"
           "  }"
           "  globalThis.Date = TestClockDate;"
           "})();";
}

}  // namespace

void install_test_clock(WebKitUserContentManager* content)
{
    const char* start = g_getenv("LEXIVO_TEST_NOW");
    if (!start) return;
    g_autoptr(GDateTime) instant = g_date_time_new_from_iso8601(start, nullptr);
    if (!instant) {
        g_warning("LEXIVO_TEST_NOW n'est pas un instant ISO 8601 : %s", start);
        return;
    }
    const gint64 start_ms = g_date_time_to_unix(instant) * 1000 + g_date_time_get_microsecond(instant) / 1000;
    const std::string source = test_clock_script(start_ms);
    WebKitUserScript* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
}

void accept_automation(WebKitWebContext* context, WebKitWebView* view, GtkWindow* window)
{
    webkit_web_context_set_automation_allowed(context, TRUE);
    g_signal_connect(context, "automation-started", G_CALLBACK(on_automation_started), view);
    // The driver ends its session by closing the browsing context.
    g_signal_connect(view, "close", G_CALLBACK(on_close), window);
}

}  // namespace lexivo::shell
