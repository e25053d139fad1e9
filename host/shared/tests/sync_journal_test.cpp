// What the journal hands the document from the server's changes, without a server.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "shared/sync_journal.hpp"

namespace lexivo::shared {
namespace {

namespace fs = std::filesystem;

struct TempFolder {
    fs::path path;
    TempFolder() {
        std::string name = (fs::temp_directory_path() / "lexivo-journal-XXXXXX").string();
        path = mkdtemp(name.data());
    }
    ~TempFolder() { fs::remove_all(path); }
};

ChangesSince pulled(std::int64_t last_seq, const std::map<std::string, std::pair<std::string, std::int64_t>>& entries) {
    ChangesSince changes{.entries = {}, .last_seq = last_seq};
    for (const auto& [key, entry] : entries)
        changes.entries.push_back({.key = key, .value = entry.first, .version = entry.second, .author = "Me Durand", .changed_at = {}});
    return changes;
}

std::vector<std::string> keys_of(const std::map<std::string, ServerValue>& values) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : values) keys.push_back(key);
    return keys;
}

// Another lawyer's new record and the order list that places it can arrive in two pulls (the
// list, merged, is stored in a commit of its own); the document places the record only when
// both are in hand, so the record left waiting goes again with the list.
TEST(SharedJournal, ARecordNotStoredBackGoesAgainWithTheNextNewsButNeverOverTheUsersChange) {
    TempFolder folder;
    SyncJournal::begin(folder.path, {{"o:ctr", 1}, {"r:a", 1}}, 5);
    SyncJournal journal(folder.path, 0, {{"o:ctr", R"(["a"])"}, {"r:a", R"({"titre":"A"})"}});

    EXPECT_EQ(keys_of(journal.note_pulled(pulled(6, {{"r:b", {R"({"titre":"B"})", 1}}, {"r:c", {R"({"titre":"C"})", 1}}}))),
              (std::vector<std::string>{"r:b", "r:c"}));
    // The document left r:b and r:c out, having no place for them; the user then changed r:c.
    journal.record_local_commit(1, {{"r:c", R"({"titre":"C, ma version"})"}}, [](const std::string&) { return std::nullopt; },
                                [] {});
    EXPECT_TRUE(journal.note_pulled(pulled(6, {})).empty()) << "no news: nothing is handed again";
    const auto second = journal.note_pulled(pulled(7, {{"o:ctr", {R"(["a","b","c"])", 2}}}));
    EXPECT_EQ(keys_of(second), (std::vector<std::string>{"o:ctr", "r:b"}));
    EXPECT_EQ(second.at("r:b").value, R"({"titre":"B"})");
}

}  // namespace
}  // namespace lexivo::shared
