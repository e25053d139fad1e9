/*
 * Turns a request path into the name of a bundled file and its MIME type, without looking whether
 * that file exists. asset_for_path strips the leading slashes first, so the segment check sees a
 * relative name.
 */
#include "asset_catalog.hpp"

#include <array>
#include <utility>

namespace lexivo::shell {
namespace {

std::string mime_type_for(std::string_view name)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kTypes{{
        {".html", "text/html"},
        {".js", "text/javascript"},
        {".css", "text/css"},
        {".json", "application/json"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".woff2", "font/woff2"},
        {".woff", "font/woff"},
    }};
    // The comparison is case-sensitive: "a.PNG" matches no row and gets the fallback type.
    for (const auto& [extension, type] : kTypes) {
        if (name.ends_with(extension)) return std::string(type);
    }
    return "application/octet-stream";
}

bool is_plain_relative_path(std::string_view path)
{
    if (path.find('\\') != std::string_view::npos) return false;
    std::size_t start = 0;
    // The bound is <= so that a trailing slash still yields a last, empty segment: in "fonts/"
    // (size 6) start reaches 6 and the path is refused.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

std::optional<AssetRef> asset_for_path(std::string_view request_path)
{
    while (request_path.starts_with('/')) request_path.remove_prefix(1);
    const std::string name = request_path.empty() ? std::string("index.html") : std::string(request_path);
    if (!is_plain_relative_path(name)) return std::nullopt;
    return AssetRef{name, mime_type_for(name)};
}

}  // namespace lexivo::shell
