#include "asset_scheme.hpp"

#include <string>

#include "asset_catalog.hpp"

namespace lexivo::shell {
namespace {

// Prefix given to the bundled files in the generated resource bundle.
constexpr const char* kResourcePrefix = "/lexivo/ui/";

void fail(WebKitURISchemeRequest* request, const char* path)
{
    g_autoptr(GError) error = g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "No embedded asset: %s", path);
    webkit_uri_scheme_request_finish_error(request, error);
}

GBytes* embedded_bytes(const AssetRef& asset)
{
    const std::string resource = kResourcePrefix + asset.name;
    return g_resources_lookup_data(resource.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
}

void serve_asset(WebKitURISchemeRequest* request, gpointer)
{
    const char* path = webkit_uri_scheme_request_get_path(request);
    const auto asset = asset_for_path(path ? path : "");
    if (!asset) return fail(request, path);

    g_autoptr(GBytes) bytes = embedded_bytes(*asset);
    if (!bytes) return fail(request, path);

    const auto length = static_cast<gint64>(g_bytes_get_size(bytes));
    g_autoptr(GInputStream) stream = g_memory_input_stream_new_from_bytes(bytes);
    webkit_uri_scheme_request_finish(request, stream, length, asset->mime_type.c_str());
}

}  // namespace

void register_asset_scheme(WebKitWebContext* context)
{
    // Deliberately not registered as local: that would block the document's blob: fetches.
    webkit_web_context_register_uri_scheme(context, std::string(kAppScheme).c_str(), serve_asset, nullptr, nullptr);
}

void load_start_document(WebKitWebView* view, std::string_view query)
{
    const std::string address = std::string(kStartUri) + std::string(query);
    const auto asset = asset_for_path(kStartPath);
    g_autoptr(GBytes) bytes = asset ? embedded_bytes(*asset) : nullptr;
    // Without it the scheme answers the load with its "No embedded asset" error.
    if (!bytes) return webkit_web_view_load_uri(view, address.c_str());

    // Handing the text over with the load saves the web process a round trip to this
    // process for the first bytes (about 60 ms at start). The address stays
    // lexivo://app/index.html, so the origin, its storage and the scheme's
    // assets are those of the served document.
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    const std::string html(data, size);
    webkit_web_view_load_html(view, html.c_str(), address.c_str());
}

}  // namespace lexivo::shell
