/*
 * Drives the reminders_claim and notify_show commands through a Registry and checks the values and
 * error texts that come back. Each test sets up a temporary data home before building a registry,
 * because claims are kept in a file under the profile's folder and a later registry must find them
 * there. Notifications end in a notifier that records them in memory or throws on demand, so no
 * desktop service is needed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "commands/notifier.hpp"
#include "commands/registry.hpp"
#include "temp_data_home.hpp"

namespace lexivo::commands {
namespace {
using nlohmann::json;

const std::string app = "fr.lexivo.test";

// `shown` is mutable because show() is const in the interface. Once `refusal` is set, show()
// throws before recording, so a refused notification leaves no entry.
struct RecordingNotifier : Notifier {
    mutable std::vector<std::vector<std::string>> shown;
    std::optional<std::string> refusal;
    void show(const std::string& id, const std::string& title, const std::string& body) const override {
        if (refusal) throw std::runtime_error(*refusal);
        shown.push_back({id, title, body});
    }
};

Registry registry_with(const Notifier* notifier) {
    return {app, {.notifier = notifier}};
}

TEST(Reminders, AClaimAnswersOnlyKeysNoStartClaimedBeforeAndTheFileOutlivesTheProgram) {
    lexivo::testing::TempDataHome home;
    const json first = {{"profileId", "p1"}, {"keysJson", R"(["CTR-1:fin:2026-03-10@0","LIT-1:aud:2026-03-11@1"])"}};
    // Shares only the LIT-1 key with `first`, so a claim made after the restart must answer CTR-2
    // alone.
    const json again = {{"profileId", "p1"}, {"keysJson", R"(["LIT-1:aud:2026-03-11@1","CTR-2:fin:2026-03-17@7"])"}};
    {
        const auto registry = registry_with(nullptr);
        EXPECT_EQ(registry.invoke("reminders_claim", first).value, json({"CTR-1:fin:2026-03-10@0", "LIT-1:aud:2026-03-11@1"}));
        // Claiming the same keys twice is not an error: the second answer is an empty array.
        EXPECT_EQ(registry.invoke("reminders_claim", first).value, json::array());
    }
    // a restart: a new registry reads what the previous program kept
    const auto registry = registry_with(nullptr);
    EXPECT_EQ(registry.invoke("reminders_claim", again).value, json({"CTR-2:fin:2026-03-17@7"}));
    // another profile has its own
    EXPECT_EQ(registry.invoke("reminders_claim", {{"profileId", "p2"}, {"keysJson", first["keysJson"]}}).value.size(), 2u);
    EXPECT_EQ(lexivo::testing::read_text(home.data_dir(app) / "profiles" / "p1" / "reminders-shown.json").empty(), false);
}

TEST(Reminders, BadClaimsAndNotificationsAreRefusedAndChangeNothing) {
    lexivo::testing::TempDataHome home;
    RecordingNotifier notifier;
    const auto registry = registry_with(&notifier);
    const std::string keys_error = "Invalid reminder keys: a JSON array of non-empty strings is expected";
    // In turn: not an array, an element that is not a string, an empty string, and text that does
    // not parse.
    for (const char* keys : {"{}", "[1]", "[\"\"]", "pas du JSON"})
        EXPECT_EQ(registry.invoke("reminders_claim", {{"profileId", "p1"}, {"keysJson", keys}}).error, keys_error) << keys;
    EXPECT_EQ(registry.invoke("reminders_claim", {{"profileId", "../p1"}, {"keysJson", "[\"a\"]"}}).ok, false);
    EXPECT_EQ(registry.invoke("notify_show", {{"id", "x"}, {"title", ""}, {"body", "b"}}).error,
              "Invalid notification title: not empty, at most 256 bytes");
    // A missing body is refused, while an empty one is accepted: further down, a call with an
    // empty body gets as far as the notifier.
    EXPECT_EQ(registry.invoke("notify_show", {{"id", "x"}, {"title", "t"}}).error,
              "Missing argument 'body' for command 'notify_show'");
    EXPECT_TRUE(notifier.shown.empty());

    ASSERT_TRUE(registry.invoke("notify_show", {{"id", "groupe"}, {"title", "6 échéances aujourd'hui"}, {"body", "…"}}).ok);
    EXPECT_EQ(notifier.shown, (std::vector<std::vector<std::string>>{{"groupe", "6 échéances aujourd'hui", "…"}}));
    // The registry was given a pointer to this same object, so the change takes effect without
    // building another; the exception's text becomes the command's error.
    notifier.refusal = "Notifications: service refused";
    EXPECT_EQ(registry.invoke("notify_show", {{"id", "x"}, {"title", "t"}, {"body", ""}}).error, "Notifications: service refused");
    EXPECT_EQ(registry_with(nullptr).invoke("notify_show", {{"id", "x"}, {"title", "t"}, {"body", ""}}).error,
              "Notifications: no notification service on this system");
}

}  // namespace
}  // namespace lexivo::commands
