/*
 * Answers which of the given reminder keys are new for a profile and records them in the same
 * call. The stored list is read, the new keys go at its end, and the whole file is replaced. A
 * missing file counts as an empty list.
 */
#include "shown_reminders.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "error.hpp"
#include "file_io.hpp"
#include "paths.hpp"

namespace lexivo::store {
namespace fs = std::filesystem;

std::vector<std::string> claim_reminders(std::string_view app_id, std::string_view profile_id,
                                         const std::vector<std::string>& keys) {
    require_single_component("profile id", profile_id);
    const fs::path folder = data_dir(app_id) / "profiles" / profile_id;
    const fs::path file = folder / "reminders-shown.json";
    std::vector<std::string> shown;
    if (fs::exists(file)) {
        std::string text;
        try {
            text = read_file(file);
        } catch (const std::system_error& error) {
            fail("Cannot read shown reminders", error.code());
        }
        // An unreadable file is started again: showing a reminder twice is better than never.
        const auto parsed = nlohmann::json::parse(text, nullptr, false);
        if (parsed.is_array())
            for (const auto& key : parsed)
                if (key.is_string()) shown.push_back(key.get<std::string>());
    }
    // Starting from the stored keys and growing in the loop, this also drops a key given twice in
    // one call.
    std::unordered_set<std::string> seen(shown.begin(), shown.end());
    std::vector<std::string> fresh;
    for (const auto& key : keys)
        if (seen.insert(key).second) fresh.push_back(key);
    if (fresh.empty()) return fresh;
    shown.insert(shown.end(), fresh.begin(), fresh.end());
    // New keys are at the end, so the oldest go first: 19,999 stored plus 3 new make 20,002, and
    // the first 2 are erased.
    if (shown.size() > kShownRemindersKept) shown.erase(shown.begin(), shown.end() - kShownRemindersKept);
    // The file is written before the answer is given, so a failed write throws and no key is
    // handed out unrecorded.
    create_directory_or_fail(folder, "Cannot create dir");
    try {
        replace_file(file, nlohmann::json(shown).dump());
    } catch (const std::system_error& error) {
        fail("Cannot write shown reminders", error.code());
    }
    return fresh;
}

}  // namespace lexivo::store
