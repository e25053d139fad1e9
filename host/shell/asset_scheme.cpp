/*
 * Answers requests on the application's scheme from the resources bundled with the program. Each
 * request path goes through asset_for_path, which checks it and picks the MIME type; the resulting
 * name is then looked up under the resource prefix and streamed back from memory. A refused path
 * and a name absent from the bundle end alike, in fail.
 */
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

void serve_asset(WebKitURISchemeRequest* request, gpointer)
{
    const char* path = webkit_uri_scheme_request_get_path(request);
    // A null path is treated as the empty one, which asset_for_path maps to index.html.
    const auto asset = asset_for_path(path ? path : "");
    if (!asset) return fail(request, path);

    const std::string resource = kResourcePrefix + asset->name;
    g_autoptr(GBytes) bytes = g_resources_lookup_data(resource.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
    if (!bytes) return fail(request, path);

    const auto length = static_cast<gint64>(g_bytes_get_size(bytes));
    // The stream holds its own reference on the bytes, so both may be dropped here while WebKit is
    // still reading.
    g_autoptr(GInputStream) stream = g_memory_input_stream_new_from_bytes(bytes);
    webkit_uri_scheme_request_finish(request, stream, length, asset->mime_type.c_str());
}

}  // namespace

void register_asset_scheme(WebKitWebContext* context)
{
    // Deliberately not registered as local: that would block the document's blob: fetches.
    webkit_web_context_register_uri_scheme(context, std::string(kAppScheme).c_str(), serve_asset, nullptr, nullptr);
}

}  // namespace lexivo::shell
