/*
 * Saves and loads the one database text of a profile and checks that it comes back byte for byte.
 * The store treats the text as opaque except that it must be UTF-8 when loaded. The failure tests
 * also look at the folder itself, since a refused save must leave the earlier text and no
 * temporary file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "store/database_store.hpp"
#include "store/error.hpp"
#include "temp_data_home.hpp"
#include "write_blocker.hpp"

namespace lexivo::store {
namespace {
namespace fs = std::filesystem;
using lexivo::testing::read_text;
using lexivo::testing::tree_listing;

const std::string app = "fr.lexivo.test";

class DatabaseStore : public ::testing::Test {
protected:
    lexivo::testing::TempDataHome home;
    fs::path profile_dir(const std::string& id) const { return home.data_dir(app) / "profiles" / id; }
};

TEST_F(DatabaseStore, NeverSavedProfileLoadsAsNullWithoutCreatingItsFolder) {
    EXPECT_EQ(load_database(app, "p1"), std::nullopt);
    EXPECT_FALSE(fs::exists(profile_dir("p1")));
    // Loading must not create the parent folder either, so asking about an unknown profile leaves
    // no trace.
    EXPECT_FALSE(fs::exists(home.data_dir(app) / "profiles"));
}

TEST_F(DatabaseStore, SecondSaveReplacesTheFirstTextExactly) {
    save_database(app, "p1", R"({"soc":[{"nom":"Société Alpha"}],"lit":[]})");
    // The line break and the three-byte "€" would expose any reformatting or re-encoding on the
    // way to disk and back.
    const std::string second = "{\"soc\":[],\n\"ctr\":[\"€\"]}";
    save_database(app, "p1", second);

    EXPECT_EQ(read_text(profile_dir("p1") / "database.json"), second);
    EXPECT_EQ(load_database(app, "p1"), second);
    EXPECT_EQ(tree_listing(profile_dir("p1")), "database.json\n");  // no temporary file left behind
}

TEST_F(DatabaseStore, ProfilesAreKeptApart) {
    // "un" is not JSON and is still accepted: saving does not parse the text.
    save_database(app, "p1", "un");
    save_database(app, "p2", "deux");
    EXPECT_EQ(load_database(app, "p1"), "un");
    EXPECT_EQ(load_database(app, "p2"), "deux");
}

TEST_F(DatabaseStore, TextThatIsNotUtf8IsAnErrorNotAString) {
    // Written directly to the file, past save_database, because the lone byte E9 is not valid
    // UTF-8 and stands for damage on disk.
    lexivo::testing::write_text(profile_dir("p1") / "database.json", "{\"nom\":\"caf\xe9\"}");
    try {
        load_database(app, "p1");
        FAIL() << "damaged text returned";
    } catch (const StoreError& error) {
        EXPECT_TRUE(std::string(error.what()).starts_with("Cannot read database: ")) << error.what();
    }
}

TEST_F(DatabaseStore, UnwritableFolderFailsAndKeepsTheEarlierText) {
    save_database(app, "p1", "first");
    {
        // The block lasts for the inner scope, so the checks after it read a folder that is
        // accessible again.
        lexivo::testing::WriteBlocker blocked(profile_dir("p1"));
        try {
            save_database(app, "p1", "second");
            FAIL() << "write succeeded despite " << blocked.method();
        } catch (const StoreError& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with("Cannot write database: ")) << error.what();
        }
    }
    EXPECT_EQ(read_text(profile_dir("p1") / "database.json"), "first");
    // The listing must hold the one file: a temporary left by the failed save would show here.
    EXPECT_EQ(tree_listing(profile_dir("p1")), "database.json\n");
}

}  // namespace
}  // namespace lexivo::store
