#include "close_flush.hpp"

#include <chrono>
#include <cstdio>

#include "single_instance.hpp"

namespace lexivo::shell {
namespace {

constexpr guint kDocumentFlushMs = 5000;
constexpr std::chrono::milliseconds kWriterDrain{10000};
constexpr const char* kFlushScript =
    "return await (globalThis.__LX_FLUSH__ ? globalThis.__LX_FLUSH__() : true);";

struct Closing {
    GtkWindow* window;
    WebKitWebView* view;
    const commands::Registry& registry;
    bool flushing = false;
    bool flushed = false;
    guint timer = 0;
};

void close_now(Closing* closing)
{
    if (closing->flushed) return;
    closing->flushed = true;
    if (closing->timer) g_source_remove(closing->timer);
    closing->timer = 0;
    if (!closing->registry.finish(kWriterDrain))
        std::fprintf(stderr, "lexivo: the last saves were still being written when the window closed\n");
    gtk_window_close(closing->window);
}

void on_document_flushed(GObject* view, GAsyncResult* result, gpointer data)
{
    g_autoptr(GError) error = nullptr;
    g_autoptr(JSCValue) value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
    if (error) std::fprintf(stderr, "lexivo: the document could not finish its saves: %s\n", error->message);
    close_now(static_cast<Closing*>(data));
}

gboolean on_flush_timeout(gpointer data)
{
    auto* closing = static_cast<Closing*>(data);
    closing->timer = 0;
    std::fprintf(stderr, "lexivo: the document did not finish its saves in time\n");
    close_now(closing);
    return G_SOURCE_REMOVE;
}

gboolean on_delete_event(GtkWidget*, GdkEvent*, gpointer data)
{
    auto* closing = static_cast<Closing*>(data);
    if (closing->flushed) return FALSE;
    if (!closing->flushing) {
        closing->flushing = true;
        mark_window_closing(closing->window);
        webkit_web_view_call_async_javascript_function(closing->view, kFlushScript, -1, nullptr, nullptr, nullptr,
                                                       nullptr, on_document_flushed, closing);
        closing->timer = g_timeout_add(kDocumentFlushMs, on_flush_timeout, closing);
    }
    return TRUE;
}

}  // namespace

void flush_before_close(GtkWindow* window, WebKitWebView* view, const commands::Registry& registry)
{
    // Lives as long as the process: the callbacks above may still arrive while it ends.
    auto* closing = new Closing{window, view, registry};
    g_signal_connect(window, "delete-event", G_CALLBACK(on_delete_event), closing);
}

}  // namespace lexivo::shell
