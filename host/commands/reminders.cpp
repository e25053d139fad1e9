/*
 * Checks the arguments of two reminder commands and hands them on: claiming passes a list of keys
 * to the store, showing passes one notification to the platform's notifier. The size limits are
 * tested before either call, so a refused argument reaches neither the store nor the desktop. A
 * failed check throws; there is no error value to look for.
 */
#include "reminders.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "notifier.hpp"
#include "store/shown_reminders.hpp"

namespace lexivo::commands {
namespace {

// Far above what a day of reminders needs; refuses a runaway page, not a large profile.
constexpr std::size_t kMaxKeys = 50000;
constexpr std::size_t kMaxKeyBytes = 512;
constexpr std::size_t kMaxIdBytes = 512;
constexpr std::size_t kMaxTitleBytes = 256;
constexpr std::size_t kMaxBodyBytes = 4096;

// The reference points into args and lives no longer than it; a missing name or a value that is
// not a string throws.
const std::string& text_arg(const nlohmann::json& args, const char* name) {
    return args.at(name).get_ref<const std::string&>();
}

void check_length(const char* what, const std::string& value, std::size_t most, bool may_be_empty) {
    if ((!may_be_empty && value.empty()) || value.size() > most)
        throw std::invalid_argument(std::string("Invalid ") + what + ": " + (may_be_empty ? "" : "not empty, ") +
                                    "at most " + std::to_string(most) + " bytes");
}

std::vector<std::string> checked_keys(const std::string& keys_json) {
    // With exceptions off, unreadable text gives a discarded value, which is not an array and so
    // meets the same refusal as a wrong shape.
    const auto parsed = nlohmann::json::parse(keys_json, nullptr, false);
    const char* expected = "Invalid reminder keys: a JSON array of non-empty strings is expected";
    if (!parsed.is_array() || parsed.size() > kMaxKeys) throw std::invalid_argument(expected);
    std::vector<std::string> keys;
    keys.reserve(parsed.size());
    for (const auto& key : parsed) {
        // The type test must come first, as get_ref throws its own error on anything but a string.
        if (!key.is_string() || key.get_ref<const std::string&>().empty() ||
            key.get_ref<const std::string&>().size() > kMaxKeyBytes)
            throw std::invalid_argument(expected);
        keys.push_back(key.get<std::string>());
    }
    return keys;
}

}  // namespace

nlohmann::ordered_json reminders_claim(const Context& context, const nlohmann::json& args) {
    const auto keys = checked_keys(text_arg(args, "keysJson"));
    return store::claim_reminders(context.app_id, text_arg(args, "profileId"), keys);
}

nlohmann::ordered_json notify_show(const Context& context, const nlohmann::json& args) {
    const auto& id = text_arg(args, "id");
    const auto& title = text_arg(args, "title");
    const auto& body = text_arg(args, "body");
    check_length("notification id", id, kMaxIdBytes, false);
    check_length("notification title", title, kMaxTitleBytes, false);
    check_length("notification body", body, kMaxBodyBytes, true);
    if (!context.platform.notifier) throw std::runtime_error("Notifications: no notification service on this system");
    context.platform.notifier->show(id, title, body);
    return true;
}

}  // namespace lexivo::commands
