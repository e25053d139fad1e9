#include "navigation.hpp"

#include <cstdio>

#include "asset_scheme.hpp"
#include "link_policy.hpp"
#include "system_opener.hpp"

namespace lexivo::shell {
namespace {

const char* request_uri(WebKitNavigationAction* action)
{
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    return uri ? uri : "";
}

void hand_to_system(const char* uri)
{
    if (const auto error = open_uri_with_system(uri)) {
        std::fprintf(stderr, "lexivo: cannot open %s: %s\n", uri, error->c_str());
    }
}

// Returns TRUE when the address was taken away from the web view.
bool divert(const char* uri)
{
    switch (classify_uri(uri)) {
    case LinkTarget::InApp: return false;
    case LinkTarget::System: hand_to_system(uri); return true;
    case LinkTarget::Refused: return true;
    }
    return true;
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer)
{
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
        // The window itself only ever shows the application: a page reached by any other
        // route (a script setting location to a data: or blob: address...) is not loaded.
        auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
        if (!webkit_response_policy_decision_is_main_frame_main_resource(response)) return FALSE;
        const char* uri = webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response));
        if (main_frame_may_show(uri ? uri : "")) return FALSE;
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    auto* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = request_uri(action);
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        // A target="_blank" link: never a second window.
        divert(uri);
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    if (!divert(uri)) return FALSE;
    webkit_policy_decision_ignore(decision);
    return TRUE;
}

// window.open: outside addresses go to the system; returning no view makes window.open give null,
// so the document falls back to its in-window solutions (e.g. the PDF viewer for blob: addresses).
GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction* action, gpointer)
{
    divert(request_uri(action));
    return nullptr;
}

// What no policy decision covers (about:blank has no response to refuse): a main frame
// that committed to anything but the application goes back to its start document.
void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer)
{
    if (event != WEBKIT_LOAD_COMMITTED) return;
    const char* uri = webkit_web_view_get_uri(view);
    if (main_frame_may_show(uri ? uri : "")) return;
    std::fprintf(stderr, "lexivo: the window left the application for %s; back to it\n", uri ? uri : "");
    load_start_document(view);
}

}  // namespace

void keep_navigation_in_app(WebKitWebView* view)
{
    g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), nullptr);
    g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
    g_signal_connect(view, "create", G_CALLBACK(on_create), nullptr);
}

}  // namespace lexivo::shell
