#pragma once
// Serves the embedded document on lexivo://app/.
#include <webkit2/webkit2.h>

namespace lexivo::shell {

void register_asset_scheme(WebKitWebContext* context);

}  // namespace lexivo::shell
