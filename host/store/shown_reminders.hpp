#pragma once
// Which desktop reminders a profile has shown: a small file per profile,
// "profiles"/profile id/"reminders-shown.json", a JSON array of reminder keys.
// Claimed on the writer thread only, so two claims never interleave; the
// single-instance lock keeps a second program off the same folder.
#include <string>
#include <string_view>
#include <vector>

namespace lexivo::store {

// Records `keys` as shown and answers those that were not before, in the order given.
// The file keeps the latest `kShownRemindersKept` keys.
std::vector<std::string> claim_reminders(std::string_view app_id, std::string_view profile_id,
                                         const std::vector<std::string>& keys);

inline constexpr std::size_t kShownRemindersKept = 20000;

}  // namespace lexivo::store
