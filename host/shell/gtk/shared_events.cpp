#include "shared_events.hpp"

#include <string>

namespace lexivo::shell {

namespace {

struct PendingEvent {
    WebKitWebView* const* view;
    std::string script;
};

gboolean dispatch(gpointer data)
{
    const auto* pending = static_cast<PendingEvent*>(data);
    if (*pending->view)
        webkit_web_view_evaluate_javascript(*pending->view, pending->script.c_str(), -1, nullptr, nullptr, nullptr,
                                            nullptr, nullptr);
    delete pending;
    return G_SOURCE_REMOVE;
}

}  // namespace

shared::SyncEvents shared_events_to(WebKitWebView* const* view)
{
    return [view](const nlohmann::ordered_json& detail) {
        // The detail travels as a JSON literal, never as script text.
        auto* pending = new PendingEvent{view, "document.dispatchEvent(new CustomEvent('lx-shared', { detail: " +
                                                   detail.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace) +
                                                   " }));"};
        g_idle_add(dispatch, pending);
    };
}

}  // namespace lexivo::shell
