#pragma once
// Serves the embedded document on lexivo://app/.
#include <webkit2/webkit2.h>

namespace lexivo::shell {

void register_asset_scheme(WebKitWebContext* context);

// Opens the embedded start document at its lexivo:// address.
void load_start_document(WebKitWebView* view);

}  // namespace lexivo::shell
