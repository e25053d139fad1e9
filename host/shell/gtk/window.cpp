/*
 * Builds the top-level window and the web view inside it, then starts loading the document. The
 * invoke entry, dialogs and navigation rules are attached before the load begins, so they already
 * apply to the first page.
 */
#include "window.hpp"

#include "asset_catalog.hpp"
#include "asset_scheme.hpp"
#include "automation.hpp"
#include "dialogs.hpp"
#include "invoke_bridge.hpp"
#include "navigation.hpp"

namespace lexivo::shell {
namespace {

constexpr int kWidth = 1400;
constexpr int kHeight = 900;
constexpr int kMinWidth = 900;
constexpr int kMinHeight = 600;

WebKitWebView* create_view(WebKitWebContext* context, const commands::Registry& registry, bool automation)
{
    // The bridge script runs at document start, so it is added to the content manager before a
    // view exists that could load anything.
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    install_invoke_bridge(content, registry);
    if (automation) install_test_clock(content);
    // The context, content manager and automation flag can only be set at construction, hence
    // g_object_new with properties.
    auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW,
                                              "web-context", context,
                                              "user-content-manager", content,
                                              "is-controlled-by-automation", automation,
                                              nullptr));
    // The view holds its own reference to the manager; this drops the one from creation.
    g_object_unref(content);
    return view;
}

}  // namespace

MainWindow create_main_window(WebKitWebContext* context, const commands::Registry& registry, bool automation,
                              bool digest)
{
    GtkWindow* window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_window_set_role(window, "main");
    gtk_window_set_title(window, "Lexivo");
    gtk_window_set_default_size(window, kWidth, kHeight);
    GdkGeometry limits{};
    limits.min_width = kMinWidth;
    limits.min_height = kMinHeight;
    gtk_window_set_geometry_hints(window, nullptr, &limits, GDK_HINT_MIN_SIZE);
    gtk_window_set_position(window, GTK_WIN_POS_CENTER);

    WebKitWebView* view = create_view(context, registry, automation);
    use_native_dialogs(view, window);
    keep_navigation_in_app(view);
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
    // Comes last: the handlers above must be in place when loading starts.
    load_start_document(view, digest ? "?digest" : "");
    return {window, view};
}

}  // namespace lexivo::shell
