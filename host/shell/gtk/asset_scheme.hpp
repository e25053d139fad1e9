#pragma once
// Serves the embedded document on lexivo://app/.
#include <string_view>

#include <webkit2/webkit2.h>

namespace lexivo::shell {

void register_asset_scheme(WebKitWebContext* context);

// Opens the embedded start document at its lexivo:// address.
// `query` ("?digest") is read by the document; the origin and storage stay the same.
void load_start_document(WebKitWebView* view, std::string_view query = "");

}  // namespace lexivo::shell
