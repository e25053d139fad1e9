#pragma once
// Maps a request on the app origin to the embedded asset that answers it.
#include <optional>
#include <string>
#include <string_view>

namespace lexivo::shell {

inline constexpr std::string_view kAppScheme = "lexivo";
inline constexpr std::string_view kStartPath = "/index.html";
inline constexpr std::string_view kStartUri = "lexivo://app/index.html";

struct AssetRef {
    std::string name;       // path inside the bundled document, e.g. "fonts/a.woff2"
    std::string mime_type;
};

// nullopt when the path cannot name an asset (empty segment, "." or "..", backslash).
std::optional<AssetRef> asset_for_path(std::string_view request_path);

}  // namespace lexivo::shell
