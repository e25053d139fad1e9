#include "link_policy.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "asset_catalog.hpp"

namespace lexivo::shell {
namespace {

// Lower-case scheme of `uri`, empty when it has none.
std::string scheme_of(std::string_view uri)
{
    const std::size_t colon = uri.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme(uri.substr(0, colon));
    std::ranges::transform(scheme, scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme;
}

}  // namespace

LinkTarget classify_uri(std::string_view uri)
{
    const std::string scheme = scheme_of(uri);
    static constexpr std::array<std::string_view, 5> kInApp{kAppScheme, "about", "blob", "data", "javascript"};
    if (std::ranges::find(kInApp, scheme) != kInApp.end()) return LinkTarget::InApp;
    // The system would hand any other scheme to whatever program claims it (smb:, ssh:, ...).
    static constexpr std::array<std::string_view, 4> kSystem{"http", "https", "mailto", "tel"};
    if (std::ranges::find(kSystem, scheme) != kSystem.end()) return LinkTarget::System;
    return LinkTarget::Refused;
}

bool main_frame_may_show(std::string_view uri)
{
    return scheme_of(uri) == kAppScheme;
}

}  // namespace lexivo::shell
