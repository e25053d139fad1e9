// Disk failures provoked with things in the way (a file where a folder must go,
// a folder where a file must go), which stop root as well as anyone else.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "store/attachment_store.hpp"
#include "store/database_store.hpp"
#include "store/error.hpp"
#include "temp_data_home.hpp"

namespace lexivo::store {
namespace {
namespace fs = std::filesystem;
using lexivo::testing::tree_listing;
using lexivo::testing::write_text;

const std::string app = "fr.lexivo.test";

// One row of the table: `obstruct` puts the obstacle into the application's data directory, `act`
// makes the store call that must run into it, and `message_start` is the fixed part of the
// expected error.
struct WriteFailureCase {
    const char* name;
    std::function<void(const fs::path& data)> obstruct;
    std::function<void(const fs::path& root)> act;
    const char* message_start;
};

class WriteFailure : public ::testing::TestWithParam<WriteFailureCase> {
protected:
    // GoogleTest builds a new fixture for each case, so obstacles don't carry over, and
    // XDG_DATA_HOME is already set when `obstruct` runs.
    lexivo::testing::TempDataHome home;
};

TEST_P(WriteFailure, ReportsTheReasonAndChangesNothing) {
    const WriteFailureCase& c = GetParam();
    c.obstruct(home.data_dir(app));
    // Taken after `obstruct`, so the obstacle belongs to the expected state. The listing holds
    // names only: a leftover temporary file or a new folder shows up, changed contents don't.
    const std::string before = tree_listing(home.root());
    try {
        c.act(home.root());
        // FAIL returns from the test, so the listings are not compared when the call wrongly
        // succeeds.
        FAIL() << "no error";
    } catch (const StoreError& error) {
        const std::string message = error.what();
        EXPECT_TRUE(message.starts_with(c.message_start)) << message;
        // Strictly longer than the prefix: a message that stops after "Cannot create dir: " gives
        // no cause and fails here.
        EXPECT_GT(message.size(), std::string(c.message_start).size()) << "reason missing";
    }
    EXPECT_EQ(tree_listing(home.root()), before);
}

// Used by both save_attachment cases; its profile_id is the folder name that the second of them
// blocks with a file.
const NewAttachment attachment{.profile_id = "p1", .litige_ref = "LIT-0001", .event_id = "",
                               .file_name = "a.pdf", .data_base64 = "QUJD", .mime_type = "application/pdf"};

// The last argument turns `name` into the test's suffix, so names must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteFailure,
    ::testing::Values(
        WriteFailureCase{"data_dir_is_a_file",
                         [](const fs::path& data) { write_text(data, "x"); },
                         [](const fs::path&) { load_database(app, "p1"); },
                         "Cannot create data dir: "},
        WriteFailureCase{"profile_database_folder_is_a_file",
                         [](const fs::path& data) { write_text(data / "profiles" / "p1", "x"); },
                         [](const fs::path&) { save_database(app, "p1", "{}"); },
                         "Cannot create dir: "},
        WriteFailureCase{"database_file_is_a_folder",
                         [](const fs::path& data) { fs::create_directories(data / "profiles/p1/database.json/x"); },
                         [](const fs::path&) { save_database(app, "p1", "{}"); },
                         "Cannot write database: "},
        WriteFailureCase{"attachments_dir_is_a_file",
                         [](const fs::path& data) { write_text(data / "attachments", "x"); },
                         [](const fs::path&) { save_attachment(app, attachment); },
                         "Cannot create attachments dir: "},
        WriteFailureCase{"profile_attachment_folder_is_a_file",
                         [](const fs::path& data) { write_text(data / "attachments" / "p1", "x"); },
                         [](const fs::path&) { save_attachment(app, attachment); },
                         "Cannot create profile dir: "},
        WriteFailureCase{"stored_file_cannot_be_deleted",
                         [](const fs::path& data) {
                             // The child `x` matters: a plain remove would succeed on an empty
                             // folder, but not on one with something in it.
                             fs::create_directories(data / "attachments/p1/LIT-0001_0badf00d.pdf/x");
                             write_text(data / "attachments/p1/_index.json", "[]");
                         },
                         [](const fs::path&) { delete_attachment(app, "p1", "LIT-0001_0badf00d.pdf", "id"); },
                         "Cannot delete file: "},
        WriteFailureCase{"export_target_folder_missing",
                         [](const fs::path& data) { write_text(data / "attachments/p1/LIT-0001_0badf00d.pdf", "x"); },
                         [](const fs::path& root) {
                             // The source exists and `none` doesn't, so the copy fails on its
                             // target. The listing check also proves that the export doesn't
                             // create the folder.
                             export_attachment(app, "p1", "LIT-0001_0badf00d.pdf", (root / "none" / "a.pdf").string());
                         },
                         "Cannot copy file: "}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lexivo::store
