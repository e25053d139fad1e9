#pragma once
// The shared profiles' events (online state, the department's changes, refusals) reach the
// document as the event "lx-shared" ({ detail }), from the window's thread whichever thread
// noticed them.
#include <webkit2/webkit2.h>

#include "shared/sync_events.hpp"

namespace lexivo::shell {

// Events go to `*view` while it is set (null before the window exists and once it is gone).
shared::SyncEvents shared_events_to(WebKitWebView* const* view);

}  // namespace lexivo::shell
