#pragma once
// How the synchronisation of shared profiles tells the document what happened: one JSON
// object per event ({type: 'status' | 'changes' | 'refused', profileId, ...}), handed over
// from whichever thread noticed it; the shell takes it to the document.
#include <functional>

#include <nlohmann/json.hpp>

namespace lexivo::shared {

using SyncEvents = std::function<void(const nlohmann::ordered_json& detail)>;

}  // namespace lexivo::shared
