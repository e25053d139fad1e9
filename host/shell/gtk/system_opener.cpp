/*
 * Launches the desktop's default handler for a URI; paths are turned into file URIs first and take
 * the same route.
 */
#include "system_opener.hpp"

#include <gio/gio.h>

namespace lexivo::shell {

std::optional<std::string> open_uri_with_system(const std::string& uri)
{
    g_autoptr(GError) error = nullptr;
    if (g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) return std::nullopt;
    return std::string(error->message);
}

std::optional<std::string> open_path_with_system(const std::string& path)
{
    g_autoptr(GFile) file = g_file_new_for_path(path.c_str());
    g_autofree char* uri = g_file_get_uri(file);
    return open_uri_with_system(uri);
}

}  // namespace lexivo::shell
