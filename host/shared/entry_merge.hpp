#pragma once
// The entries every add touches: the order lists ("o:<member>"), the counters ("cnt") and
// the member list ("meta"). Two lawyers adding records at once both change them; instead of
// refusing the later, the host merges the two so that neither add is lost.
#include <optional>
#include <string>
#include <string_view>

namespace lexivo::shared {

bool is_merged_entry(std::string_view key);

// What to store for `key` when the server moved since the local change was made:
// an order list keeps the server's order, less the ids the local change removed, plus those it
// added; counters take the highest of each; the member list is the union. `base` is what the
// local change was made from, `local` what was saved, `server` what the server holds now
// (nullopt: nothing or deleted). Answers JSON text in the store's form (ASCII only).
std::string merge_entry(std::string_view key, const std::optional<std::string>& base,
                        const std::optional<std::string>& local, const std::optional<std::string>& server);

}  // namespace lexivo::shared
