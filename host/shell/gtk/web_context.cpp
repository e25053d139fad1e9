#include "web_context.hpp"

#include "asset_scheme.hpp"

namespace lexivo::shell {

WebKitWebContext* create_web_context(const std::filesystem::path& storage_dir)
{
    // Explicit directories: without them WebKit keeps local storage in a place tied to the
    // program name, and an ephemeral session would lose it.
    const auto cache_dir = storage_dir / "cache";
    WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
        "base-data-directory", storage_dir.c_str(), "base-cache-directory", cache_dir.c_str(), nullptr);
    WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(manager);
    g_object_unref(manager);

    // One local document: no need for a browser's page and resource caches.
    webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    register_asset_scheme(context);
    return context;
}

}  // namespace lexivo::shell
