/*
 * Saves a profile list through one registry and reads it through a second on the same temporary
 * folder, then checks that refused lists leave it alone and that a cut-off file reads as null.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "commands/registry.hpp"
#include "temp_data_home.hpp"

namespace lexivo::commands {
namespace {
using nlohmann::json;

const std::string app = "fr.lexivo.test";

// The braces build the Registry directly in the caller's variable; it can be neither copied nor
// moved.
Registry plain_registry() { return {app, {}}; }

TEST(ProfileList, TheSavedListOutlivesTheProgramAndBadListsChangeNothing) {
    lexivo::testing::TempDataHome home;
    const json list = json::parse(R"([{"id":"p1","name":"Profil 1","pin":""},{"id":"p2","name":"Contentieux","pin":"x"}])");
    {
        // This scope ends the first registry, writer thread included, before the second opens the
        // folder.
        const auto registry = plain_registry();
        EXPECT_EQ(registry.invoke("profile_list_read", json::object()).value, nullptr);
        EXPECT_EQ(registry.invoke("profile_list_save", {{"listJson", list.dump()}}).value, true);
    }
    const auto registry = plain_registry();  // a restart
    EXPECT_EQ(registry.invoke("profile_list_read", json::object()).value, list);

    const std::string refused = "Invalid profile list: a JSON array of objects with a non-empty \"id\" is expected";
    for (const char* bad : {"{}", "[1]", "[{\"id\":\"\"}]", "[{\"name\":\"sans id\"}]", "pas du JSON"})
        EXPECT_EQ(registry.invoke("profile_list_save", {{"listJson", bad}}).error, refused) << bad;
    EXPECT_EQ(registry.invoke("profile_list_read", json::object()).value, list);

    // A damaged copy reads as none; the document then saves its own list whole again.
    std::ofstream(home.data_dir(app) / "profiles.json", std::ios::trunc) << "[{\"id\":\"p1\"";
    // The same registry answered the list a moment ago, so each read goes to the disk.
    EXPECT_EQ(registry.invoke("profile_list_read", json::object()).value, nullptr);
    EXPECT_TRUE(registry.finish(std::chrono::seconds(10)));
}

}  // namespace
}  // namespace lexivo::commands
