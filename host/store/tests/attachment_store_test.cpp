/*
 * Calls the attachment functions on a temporary data home and checks their results against what
 * lies on disk: the stored files of a profile and the JSON index beside them. The fixture's save()
 * is the usual way in; the values it returns (id, stored name, creation time) feed the later list,
 * read, delete and export calls and the expected index text. Refusal tests go through failure_of()
 * and then compare the index or a folder listing, because a call that fails must also leave the
 * right files behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>

#include "store/attachment_store.hpp"
#include "store/error.hpp"
#include "temp_data_home.hpp"
#include "write_blocker.hpp"

namespace lexivo::store {
namespace {
namespace fs = std::filesystem;
using lexivo::testing::read_text;
using lexivo::testing::tree_listing;
using lexivo::testing::write_text;

const std::string app = "fr.lexivo.test";

class AttachmentStore : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so no test sees another's files. The store
    // functions get just the app id and find the folder themselves, so this object has to exist
    // before they are called.
    lexivo::testing::TempDataHome home;

    // The profile is fixed to "p1", the one save() writes to; a test that uses another profile has
    // to build its own path.
    fs::path folder() const { return home.data_dir(app) / "attachments" / "p1"; }
    fs::path index_file() const { return folder() / "_index.json"; }

    // "QUJD" decodes to the three bytes "ABC", which is why tests that keep the default expect
    // that text or a size of 3. The MIME type stays application/pdf whatever file name is passed.
    AttachmentInfo save(const std::string& ref, const std::string& file_name = "Assignation.pdf",
                        const std::string& base64 = "QUJD") const {
        return save_attachment(app, {.profile_id = "p1", .litige_ref = ref, .event_id = "ev-1",
                                     .file_name = file_name, .data_base64 = base64,
                                     .mime_type = "application/pdf"});
    }
};

// Runs `action` and returns the StoreError's message; fails the test when nothing is thrown.
std::string failure_of(const std::function<void()>& action) {
    // Only StoreError is caught. Another exception type leaves this function and gtest reports the
    // test as failed, so the error type is checked along with the message.
    try {
        action();
    } catch (const StoreError& error) {
        return error.what();
    }
    // ADD_FAILURE, because FAIL returns without a value and cannot be used in a function that
    // returns a string.
    ADD_FAILURE() << "no error";
    return "";
}

TEST_F(AttachmentStore, StoredNameIsReferenceIdPrefixAndExtension) {
    // The extension is what follows the last dot, with its case kept: "a.b.c.PDF" gives "PDF".
    // Without a dot it falls back to "pdf", while a trailing dot gives an empty extension, so that
    // stored name ends in ".".
    const std::pair<const char*, const char*> cases[] = {
        {"Assignation.pdf", "pdf"}, {"scan", "pdf"}, {"a.b.c.PDF", "PDF"}, {"note.", ""}};
    for (const auto& [file_name, extension] : cases) {
        const AttachmentInfo info = save("LIT-0001", file_name);
        EXPECT_EQ(info.stored_name, "LIT-0001_" + info.id.substr(0, 8) + "." + extension) << file_name;
        EXPECT_EQ(info.original_name, file_name);
        EXPECT_EQ(read_text(folder() / info.stored_name), "ABC");
    }
}

TEST_F(AttachmentStore, TwoSavesForOneDisputeGetDifferentNames) {
    const AttachmentInfo first = save("LIT-0001");
    const AttachmentInfo second = save("LIT-0001");
    // Reference and extension are the same for both saves, so the names can differ only through
    // the id prefix.
    EXPECT_NE(first.stored_name, second.stored_name);
    EXPECT_EQ(list_attachments(app, "p1", std::nullopt), (std::vector{first, second}));
}

TEST_F(AttachmentStore, EntryIsWrittenToTheIndexInItsExactForm) {
    // The line break is skipped and "QUJDRA==" decodes to "ABCD", so the size of 4 counts decoded
    // bytes, not the characters sent.
    const AttachmentInfo info = save("LIT-0007", "Conclusions adverses.pdf", "QUJD\nRA==");
    EXPECT_EQ(info.size, 4u);
    EXPECT_EQ(info.event_id, "ev-1");
    // The fraction may be absent or have 3, 6 or 9 digits, and the offset must be written
    // "+00:00"; a trailing "Z" would not match.
    EXPECT_TRUE(std::regex_match(info.created_at,
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d{3}|\.\d{6}|\.\d{9})?\+00:00)")))
        << info.created_at;

    // The comparison is on raw text, so member order, the two-space indent and the missing final
    // newline are all fixed here. A change that still gives equivalent JSON fails this test.
    EXPECT_EQ(read_text(index_file()),
              "[\n"
              "  {\n"
              "    \"id\": \"" + info.id + "\",\n"
              "    \"original_name\": \"Conclusions adverses.pdf\",\n"
              "    \"stored_name\": \"" + info.stored_name + "\",\n"
              "    \"size\": 4,\n"
              "    \"mime_type\": \"application/pdf\",\n"
              "    \"created_at\": \"" + info.created_at + "\",\n"
              "    \"litige_ref\": \"LIT-0007\",\n"
              "    \"event_id\": \"ev-1\"\n"
              "  }\n"
              "]");
}

TEST_F(AttachmentStore, IndexRoundTripKeepsOrderAndIgnoresUnknownMembers) {
    // The saves run left to right in a braced list. The references go 2, 1, 2, so an index sorted
    // by reference would not compare equal.
    const std::vector<AttachmentInfo> saved = {save("LIT-0002"), save("LIT-0001"), save("LIT-0002")};
    EXPECT_EQ(read_index(index_file()), saved);

    std::string text = read_text(index_file());
    // Replacing zero characters inserts the text. It goes before the first "event_id", so one
    // entry gets an unknown member, with an array as its value, and the others stay as written.
    text.replace(text.find("\"event_id\""), 0, "\"extra\": [1, 2],\n    ");
    write_text(index_file(), text);
    EXPECT_EQ(list_attachments(app, "p1", std::nullopt), saved);
}

TEST_F(AttachmentStore, ListFiltersOnTheExactReference) {
    const AttachmentInfo a = save("LIT-0001"), b = save("LIT-0002"), c = save("LIT-0001");
    EXPECT_EQ(list_attachments(app, "p1", std::nullopt), (std::vector{a, b, c}));
    EXPECT_EQ(list_attachments(app, "p1", "LIT-0001"), (std::vector{a, c}));
    // Different case, a trailing space and an unused reference each match nothing: the filter
    // neither folds case nor trims, and no match is an empty list, not an error.
    for (const char* other : {"lit-0001", "LIT-0001 ", "LIT-0009"})
        EXPECT_TRUE(list_attachments(app, "p1", std::string(other)).empty()) << other;
}

TEST_F(AttachmentStore, MissingIndexListsAsEmpty) {
    EXPECT_TRUE(list_attachments(app, "p1", std::nullopt).empty());
}

TEST_F(AttachmentStore, ReadGivesStandardPaddedBase64) {
    // The bytes are stored, not the text sent, so reading back gives canonical base64. In "QUJDR"
    // the lone "R" yields one more byte, "D", hence "QUJDRA==" for "ABCD".
    const std::pair<const char*, const char*> cases[] = {
        {"QUJD", "QUJD"}, {"QQ", "QQ=="}, {"QUJDR", "QUJDRA=="}, {"QU\r\nJD", "QUJD"}, {"", ""}};
    for (const auto& [sent, read_back] : cases)
        EXPECT_EQ(read_attachment(app, "p1", save("LIT-0001", "x.pdf", sent).stored_name), read_back) << sent;
}

TEST_F(AttachmentStore, RefusedBase64LeavesNoTrace) {
    for (const char* text : {"QUJD-", "QU_J"}) {
        // In "QUJD-" the character at index 4 is the minus. "QU_J" has four characters, so index 4
        // is its terminating null and the underscore is expected.
        EXPECT_EQ(failure_of([&] { save("LIT-0001", "x.pdf", text); }),
                  std::string("Invalid base64 char: ") + (text[4] == '-' ? "-" : "_"));
        // An empty listing of the whole home shows that decoding comes before the profile's folder
        // is created.
        EXPECT_EQ(tree_listing(home.root()), "");
    }
}

TEST_F(AttachmentStore, DeleteRemovesFileAndEntryEvenWhenFileIsGone) {
    const AttachmentInfo kept = save("LIT-0001"), deleted = save("LIT-0001"), vanished = save("LIT-0002");
    // The file is removed behind the store's back, so deleting this attachment has just an index
    // entry left to remove.
    fs::remove(folder() / vanished.stored_name);

    delete_attachment(app, "p1", deleted.stored_name, deleted.id);
    delete_attachment(app, "p1", vanished.stored_name, vanished.id);
    // Neither a file nor an entry matches here, and the call must still return without an error.
    delete_attachment(app, "p1", "LIT-0404_00000000.pdf", "no-such-id");

    EXPECT_FALSE(fs::exists(folder() / deleted.stored_name));
    EXPECT_EQ(list_attachments(app, "p1", std::nullopt), std::vector{kept});
}

TEST_F(AttachmentStore, ExportCopiesTheBytes) {
    const AttachmentInfo info = save("LIT-0001", "a.pdf", "JVBERi0xLjQK");
    const fs::path target = home.root() / "copie.pdf";
    // The existing target is longer than the nine bytes exported, so a copy that did not truncate
    // it would leave a visible tail.
    write_text(target, "older content to replace");
    export_attachment(app, "p1", info.stored_name, target.string());
    EXPECT_EQ(read_text(target), "%PDF-1.4\n");
}

TEST_F(AttachmentStore, AbsentStoredFileIsNamedInTheMessage) {
    EXPECT_EQ(failure_of([] { read_attachment(app, "p1", "LIT-0001_deadbeef.pdf"); }),
              "File not found: LIT-0001_deadbeef.pdf");
    // Reading and exporting word the same condition differently, so callers that match on the text
    // need both forms.
    EXPECT_EQ(failure_of([&] { export_attachment(app, "p1", "LIT-0001_deadbeef.pdf", (home.root() / "x").string()); }),
              "Source file not found: LIT-0001_deadbeef.pdf");
}

TEST_F(AttachmentStore, StatsCountEveryFileOfTheFolderIncludingTheIndex) {
    const StorageStats empty = get_storage_stats(app, "p1");
    EXPECT_EQ(empty.total_files, 0u);
    EXPECT_EQ(empty.total_size_bytes, 0u);
    // Asking for statistics must not create the folder of a profile that has none.
    EXPECT_FALSE(fs::exists(folder()));

    save("LIT-0001", "a.pdf", "QUJD");
    fs::create_directory(folder() / "sub");
    write_text(folder() / "sub" / "ignored.bin", "not counted");
    // The two files are the attachment and _index.json. The subfolder and the file inside it add
    // nothing to the count or to the size, which is 3 bytes plus the index.
    const StorageStats stats = get_storage_stats(app, "p1");
    EXPECT_EQ(stats.total_files, 2u);
    EXPECT_EQ(stats.total_size_bytes, 3 + fs::file_size(index_file()));
    EXPECT_EQ(stats.attachments_path, folder().string());
    EXPECT_EQ(stats.data_path, home.data_dir(app).string());
}

TEST_F(AttachmentStore, StatsReplaceInvalidUtf8InPaths) {
    // The byte E9 alone is not valid UTF-8. It is replaced by U+FFFD in the returned path, which
    // is therefore fit for display but no longer names the same folder.
    const std::string bad_profile = "caf\xe9";
    EXPECT_EQ(get_storage_stats(app, bad_profile).attachments_path,
              (home.data_dir(app) / "attachments").string() + "/caf\uFFFD");
}

TEST_F(AttachmentStore, CorruptIndexFailsWithTheReaderMessageAndStaysAsItWas) {
    // In turn: text that is not JSON, an object where the list belongs, an entry lacking members,
    // and a complete entry whose size is negative. The first three messages are those of the JSON
    // library, passed on with their start unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "[json.exception.parse_error"},
        {"{\"id\": \"x\"}", "[json.exception.type_error"},
        {"[{\"id\": \"x\"}]", "[json.exception.out_of_range"},
        {"[{\"id\":\"x\",\"original_name\":\"a\",\"stored_name\":\"b\",\"size\":-1,\"mime_type\":\"m\","
         "\"created_at\":\"t\",\"litige_ref\":\"r\",\"event_id\":\"e\"}]",
         "size must be an unsigned integer"},
    };
    for (const auto& [content, message_start] : cases) {
        write_text(index_file(), content);
        const std::function<void()> calls[] = {
            [&] { list_attachments(app, "p1", std::nullopt); },
            [&] { delete_attachment(app, "p1", "x.pdf", "x"); },
            [&] { save("LIT-0001"); },
        };
        // The content is written once for the three calls, so each one also runs on what the call
        // before it left.
        for (const auto& call : calls) {
            EXPECT_TRUE(failure_of(call).starts_with(message_start)) << content;
            EXPECT_EQ(read_text(index_file()), content);
        }
    }
}

TEST_F(AttachmentStore, IndexFailureAfterTheFileWriteLeavesTheFileWithoutEntry) {
    fs::create_directories(index_file() / "blocking");  // a folder where the index file belongs
    const std::string message = failure_of([&] { save("LIT-0001"); });
    // The message is the bare system text for EISDIR, with no prefix from the store.
    EXPECT_EQ(message, std::error_code(EISDIR, std::generic_category()).message());
    // Position 0 means the listing opens with the stored file, so it was written before the index
    // failed and is not removed afterwards.
    EXPECT_EQ(tree_listing(folder()).find("LIT-0001_"), 0u);
}

TEST_F(AttachmentStore, UnwritableFolderFailsBeforeTheIndexChanges) {
    const AttachmentInfo first = save("LIT-0001");
    const std::string index_before = read_text(index_file());
    const std::string files_before = tree_listing(folder());
    {
        // The inner scope lifts the block before the index and the folder are read again below.
        lexivo::testing::WriteBlocker blocked(folder());
        EXPECT_TRUE(failure_of([&] { save("LIT-0001"); }).starts_with("Cannot write file: ")) << blocked.method();
    }
    EXPECT_EQ(read_text(index_file()), index_before);
    EXPECT_EQ(tree_listing(folder()), files_before);
}

TEST_F(AttachmentStore, ValuesThatAreNotOneFileNameAreRefusedBeforeAnyDiskAccess) {
    for (const std::string bad : {"", ".", "..", "../p2", "a/b", "a\\b"}) {
        // "QQ" is valid base64, so the two saves can be refused only for the name. Each call puts
        // the bad value in one place and a valid one in the other.
        const std::function<void()> calls[] = {
            [&] { save_attachment(app, {.profile_id = bad, .litige_ref = "LIT-1", .data_base64 = "QQ"}); },
            [&] { save_attachment(app, {.profile_id = "p1", .litige_ref = bad, .data_base64 = "QQ"}); },
            [&] { read_attachment(app, bad, "x.pdf"); },
            [&] { read_attachment(app, "p1", bad); },
            [&] { delete_attachment(app, bad, "x.pdf", "id"); },
            [&] { delete_attachment(app, "p1", bad, "id"); },
            [&] { export_attachment(app, bad, "x.pdf", (home.root() / "out").string()); },
            [&] { export_attachment(app, "p1", bad, (home.root() / "out").string()); },
            [&] { list_attachments(app, bad, std::nullopt); },
            [&] { get_storage_stats(app, bad); },
        };
        for (const auto& call : calls) {
            const std::string message = failure_of(call);
            // The value is quoted as a JSON string, so a\b appears in the message with its
            // backslash doubled.
            EXPECT_TRUE(message.starts_with("Invalid ") && message.find(nlohmann::json(bad).dump()) != std::string::npos)
                << message;
        }
        EXPECT_EQ(tree_listing(home.root()), "") << bad;
    }
}

}  // namespace
}  // namespace lexivo::store
