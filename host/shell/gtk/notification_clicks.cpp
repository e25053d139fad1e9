#include "notification_clicks.hpp"

#include <nlohmann/json.hpp>

namespace lexivo::shell {

void bring_forward_on_notification(GtkWindow* window, WebKitWebView* view, const std::string& id)
{
    gtk_window_present(window);
    // The id travels as a JSON literal, never as script text.
    const nlohmann::json detail = {{"id", id}};
    const std::string script = "document.dispatchEvent(new CustomEvent('lx-notification', { detail: "
        + detail.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace) + " }));";
    webkit_web_view_evaluate_javascript(view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace lexivo::shell
