/*
 * Sorts an address by its scheme alone, the text before the first colon; the rest is not examined.
 */
#include "link_policy.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "asset_catalog.hpp"

namespace lexivo::shell {

LinkTarget classify_uri(std::string_view uri)
{
    const std::size_t colon = uri.find(':');
    if (colon == std::string_view::npos || colon == 0) return LinkTarget::Refused;
    std::string scheme(uri.substr(0, colon));
    std::ranges::transform(scheme, scheme.begin(), [](unsigned char c) { return std::tolower(c); });

    static constexpr std::array<std::string_view, 5> kInApp{kAppScheme, "about", "blob", "data", "javascript"};
    if (std::ranges::find(kInApp, scheme) != kInApp.end()) return LinkTarget::InApp;
    if (scheme == "file") return LinkTarget::Refused;
    return LinkTarget::System;
}

}  // namespace lexivo::shell
