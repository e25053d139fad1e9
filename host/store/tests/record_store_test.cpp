// The per-profile record store: batches on disk before they count, the seq/base check,
// a torn last line after a kill, compaction, and damaged files set aside once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "store/error.hpp"
#include "store/record_store.hpp"
#include "temp_data_home.hpp"

namespace lexivo::store {
namespace {
namespace fs = std::filesystem;
using lexivo::testing::read_text;
using lexivo::testing::tree_listing;
using lexivo::testing::write_text;
using nlohmann::json;

const auto noon = std::chrono::system_clock::from_time_t(1'765'800'000);

std::string batch(int seq, const json& put, const json& del = json::array()) {
    return json{{"seq", seq}, {"base", seq - 1}, {"put", put}, {"del", del}}.dump();
}

class RecordStoreTest : public ::testing::Test {
protected:
    lexivo::testing::TempDataHome home;
    fs::path dir = home.root() / "p1";

    // The stored state, without the check of the file (its own test looks at it).
    json loaded() {
        json state = json::parse(RecordStore(dir, noon).text());
        state.erase("check");
        return state;
    }

    std::string failure(std::string_view expected_start) {
        try {
            RecordStore store(dir, noon);
        } catch (const StoreError& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with(expected_start)) << error.what();
            return error.what();
        }
        ADD_FAILURE() << "the damaged store opened";
        return {};
    }
};

TEST_F(RecordStoreTest, CommittedBatchesAreOnDiskAndReloadInOrder) {
    RecordStore store(dir, noon);
    EXPECT_FALSE(store.exists());
    EXPECT_FALSE(fs::exists(dir));  // nothing is written before the first commit

    EXPECT_EQ(store.commit(batch(1, {{"meta", {"soc", "lit"}}, {"o:lit", {"a1"}}, {"r:a1", {{"ref", "LIT-0001"}}},
                                     {"cnt", {{"l", 1}}}})),
              1u);
    EXPECT_EQ(store.commit(batch(2, {{"r:a1", {{"ref", "LIT-0001"}, {"stat", "Clôturé"}}}})), 2u);
    EXPECT_EQ(store.commit(batch(3, {{"r:b2", {{"nom", "Société \"Alpha\"\n"}}}}, {"cnt"})), 3u);

    const json state = loaded();
    EXPECT_EQ(state["format"], "lexivo-records-1");
    EXPECT_EQ(state["seq"], 3);
    EXPECT_EQ(state["entries"], (json{{"meta", {"soc", "lit"}},
                                      {"o:lit", {"a1"}},
                                      {"r:a1", {{"ref", "LIT-0001"}, {"stat", "Clôturé"}}},
                                      {"r:b2", {{"nom", "Société \"Alpha\"\n"}}}}));
    EXPECT_EQ(tree_listing(dir), "records.log\n");
}

// Every part, from each start up to the next.
std::vector<std::string> entry_parts(const RecordStore& store, std::size_t limit) {
    const auto starts = store.part_starts(limit);
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < starts.size(); ++i)
        parts.push_back(store.entry_part(starts[i], i + 1 < starts.size() ? std::optional(starts[i + 1]) : std::nullopt));
    return parts;
}

TEST_F(RecordStoreTest, EntryPartsHoldEveryEntryOnceWithoutCuttingOne) {
    RecordStore store(dir, noon);
    EXPECT_EQ(entry_parts(store, 64), std::vector<std::string>{"{}"});
    json put = {{"meta", {"lit"}}, {"cnt", {{"l", 4}}}};
    for (int i = 0; i < 40; ++i) put["r:" + std::to_string(i)] = {{"obj", std::string(i, 'e') + "Société « Ève »"}};
    put["r:long"] = {{"obj", std::string(300, 'x')}};
    store.commit(batch(1, put));
    for (const std::size_t limit : {1, 64, 200, 100000}) {
        const auto parts = entry_parts(store, limit);
        json merged = json::object();
        for (const auto& part : parts) {
            EXPECT_TRUE(std::all_of(part.begin(), part.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) << part;
            const json entries = json::parse(part);
            EXPECT_EQ(std::count(part.begin(), part.end(), '\n'), std::max<std::ptrdiff_t>(0, entries.size() - 1)) << part;
            // only an entry too long for a part by itself makes one longer than the limit
            if (part.size() > limit) EXPECT_EQ(entries.size(), 1u) << limit << " " << part;
            for (const auto& [key, value] : entries.items()) {
                EXPECT_FALSE(merged.contains(key)) << key;
                merged[key] = value;
            }
        }
        EXPECT_EQ(merged, put) << limit;
        EXPECT_EQ(parts.size() == 1, limit == 100000) << limit;
    }
}

TEST_F(RecordStoreTest, AStaleOrMalformedBatchChangesNothing) {
    RecordStore store(dir, noon);
    store.commit(batch(1, {{"cnt", 1}}));
    store.commit(batch(2, {{"cnt", 2}}));
    const std::string log = read_text(dir / "records.log");

    struct Case { std::string text; std::string message; };
    const Case cases[] = {
        {batch(2, {{"cnt", 9}}), "Conflict: stored copy is newer (seq 2)"},
        {json{{"seq", 9}, {"base", 7}, {"put", {{"cnt", 9}}}}.dump(), "Conflict: stored copy is newer (seq 2)"},
        {json{{"seq", 5}, {"base", 2}}.dump(), "Invalid batch: \"seq\" must be \"base\" + 1"},
        {R"({"seq":3,"base":2,"put":{"cnt":)", "Invalid batch: the batch is not complete JSON text"},
        {R"({"seq":3,"base":2,"put":[1]})", "Invalid batch: not a JSON object"},
        {R"({"seq":"3","base":2})", "Invalid batch: \"seq\" must be a whole number, not \"3\""},
        {R"({"seq":3,"base":2,"del":[7]})", "Invalid batch: \"del\" must be an array of keys"},
        {"{\"seq\":3,\"base\":2,\"put\":{\"r\":\"caf\xe9\"}}", "Invalid batch: the batch is not complete JSON text"},
    };
    for (const auto& c : cases) {
        try {
            store.commit(c.text);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const StoreError& error) {
            EXPECT_EQ(std::string(error.what()), c.message) << c.text;
        }
    }
    EXPECT_EQ(read_text(dir / "records.log"), log);
    EXPECT_EQ(loaded()["entries"]["cnt"], 2);
}

TEST_F(RecordStoreTest, ATornLastLineIsDroppedAndTheNextCommitFollowsTheLastWholeOne) {
    {
        RecordStore store(dir, noon);
        store.commit(batch(1, {{"r:a", "un"}}));
        store.commit(batch(2, {{"r:a", "deux"}}));
    }
    const std::string whole = read_text(dir / "records.log");
    for (const std::string torn : {std::string(R"({"seq":3,"base":2,"put":{"r:a":"tr)"), std::string("\0\0\0\0", 4),
                                   std::string("{\"seq\":3,\"ba\n")}) {
        write_text(dir / "records.log", whole + torn);
        RecordStore store(dir, noon);
        EXPECT_EQ(store.seq(), 2u);
        EXPECT_EQ(read_text(dir / "records.log"), whole);  // cleaned, so an append never follows the torn bytes
        EXPECT_EQ(store.commit(batch(3, {{"r:a", "trois"}})), 3u);
        EXPECT_EQ(loaded()["entries"]["r:a"], "trois");
        write_text(dir / "records.log", whole);
    }
}

TEST_F(RecordStoreTest, CompactionFoldsTheLogAndSurvivesAKillBeforeTheLogIsEmptied) {
    RecordStore store(dir, noon);
    store.commit(batch(1, {{"r:a", "un"}, {"r:b", "b"}}));
    const std::string log_before = read_text(dir / "records.log");
    store.commit(batch(2, {{"r:a", "deux"}}, {"r:b"}));
    store.compact();
    EXPECT_EQ(tree_listing(dir), "records.json\nrecords.log\n");
    EXPECT_EQ(read_text(dir / "records.log"), "");
    EXPECT_EQ(loaded(), (json{{"format", "lexivo-records-1"}, {"seq", 2}, {"entries", {{"r:a", "deux"}}}}));

    // A kill after records.json was replaced but before the log was emptied: old lines are skipped.
    write_text(dir / "records.log", log_before);
    EXPECT_EQ(loaded()["entries"], (json{{"r:a", "deux"}}));
    RecordStore reopened(dir, noon);
    EXPECT_EQ(reopened.commit(batch(3, {{"r:c", "c"}})), 3u);
    EXPECT_EQ(loaded()["entries"], (json{{"r:a", "deux"}, {"r:c", "c"}}));
}

TEST_F(RecordStoreTest, ALargeLogIsCompactedOnItsOwn) {
    RecordStore store(dir, noon);
    const std::string big(5 * 1024 * 1024, 'x');
    store.commit(batch(1, {{"r:big", big}}));
    EXPECT_EQ(store.log_size(), 0u);
    EXPECT_EQ(loaded()["entries"]["r:big"], big);
}

TEST_F(RecordStoreTest, AnUnreadableRecordsFileIsSetAsideOnceWithItsLog) {
    const struct { const char* what; std::string text; } cases[] = {
        {"truncated", R"({"format":"lexivo-records-1","seq":4,"entries":{"r:a":"un)"},
        {"not JSON", "<html>"},
        {"not UTF-8", "{\"format\":\"lexivo-records-1\",\"seq\":4,\"entries\":{\"r:a\":\"caf\xe9\"}}"},
        {"another format", R"({"seq":4,"entries":{}})"},
    };
    for (const auto& c : cases) {
        fs::remove_all(dir);
        write_text(dir / "records.json", c.text);
        write_text(dir / "records.log", batch(5, {{"r:a", "cinq"}}) + "\n");
        const std::string message = failure("Unreadable records: records.json (");
        EXPECT_NE(message.find("was set aside as records.json.illisible-20251215T"), std::string::npos) << message;
        EXPECT_EQ(tree_listing(dir), "records.json.illisible-20251215T120000Z\nrecords.log.illisible-20251215T120000Z\n")
            << c.what;
        EXPECT_EQ(read_text(dir / "records.json.illisible-20251215T120000Z"), c.text) << c.what;
        // Reported once: the next open finds no store, and a new one never overwrites the kept file.
        RecordStore store(dir, noon);
        EXPECT_FALSE(store.exists()) << c.what;
        store.commit(batch(1, {{"r:a", "neuf"}}));
        EXPECT_EQ(read_text(dir / "records.json.illisible-20251215T120000Z"), c.text) << c.what;
    }
}

// records.json opens with a check of the rest of the file, so a file written whole is read without
// checking its JSON again: any change after the writing must still be caught.
TEST_F(RecordStoreTest, TheWrittenFileCarriesACheckThatCatchesEveryLaterChange) {
    {
        RecordStore store(dir, noon);
        store.commit(batch(1, {{"r:a", "Société"}, {"r:b", {{"n", 2}}}}));
        store.compact();
    }
    const std::string written = read_text(dir / "records.json");
    ASSERT_TRUE(written.starts_with(R"({"format":"lexivo-records-1","check":"crc32:)")) << written;
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::string text = written;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // what the store writes for these entries, checked or not before
    const auto written_for = [&](const json& a) {
        const fs::path other = home.root() / "other";
        fs::remove_all(other);
        RecordStore store(other, noon);
        store.commit(batch(1, {{"r:a", a}, {"r:b", {{"n", 2}}}}));
        store.compact();
        return read_text(other / "records.json");
    };
    const struct { const char* what; std::string text; const char* a; } readable[] = {
        {"as written", written, "Société"},
        {"changed by hand, still JSON", replaced("Soci", "SOCI"), "SOCIété"},
        {"an older file, without the check", R"({"format":"lexivo-records-1","seq":1,"entries":{"r:a":"Société","r:b":{"n":2}}})", "Société"},
    };
    for (const auto& c : readable) {
        write_text(dir / "records.json", c.text);
        {
            RecordStore store(dir, noon);
            EXPECT_EQ(json::parse(store.entries().at("r:a")), c.a) << c.what;
            store.compact();  // a file that does not match its check is written again, with its check
        }
        EXPECT_EQ(read_text(dir / "records.json"), written_for(c.a)) << c.what;
    }
    const struct { const char* what; std::string text; } damaged[] = {
        {"cut short", written.substr(0, written.size() - 1)},
        {"a byte made invalid UTF-8", replaced("\xc3\xa9", "\xe9\xa9")},
        {"not JSON any more", replaced(R"("r:b":{)", R"("r:b":{{)")},
    };
    for (const auto& c : damaged) {
        fs::remove_all(dir);
        write_text(dir / "records.json", c.text);
        failure("Unreadable records: records.json (");
        EXPECT_EQ(read_text(dir / "records.json.illisible-20251215T120000Z"), c.text) << c.what;
    }
}

TEST_F(RecordStoreTest, ADamagedLineInsideTheLogSetsTheLogAsideAndKeepsTheCompactedState) {
    {
        RecordStore store(dir, noon);
        store.commit(batch(1, {{"r:a", "un"}}));
        store.compact();
    }
    write_text(dir / "records.log", "garbage\n" + batch(2, {{"r:a", "deux"}}) + "\n");
    failure("Unreadable records: records.log (");
    EXPECT_EQ(tree_listing(dir), "records.json\nrecords.log.illisible-20251215T120000Z\n");
    EXPECT_EQ(loaded()["entries"]["r:a"], "un");
}

TEST_F(RecordStoreTest, ReplacingWithASnapshotMovesTheSeqPastTheCurrentOne) {
    RecordStore store(dir, noon);
    store.commit(batch(1, {{"r:a", "un"}}));
    store.commit(batch(2, {{"r:a", "deux"}, {"r:b", "b"}}));
    store.replace_with(R"({"format":"lexivo-records-1","seq":1,"entries":{"r:a":"un"}})");
    EXPECT_EQ(store.seq(), 3u);
    EXPECT_EQ(loaded(), (json{{"format", "lexivo-records-1"}, {"seq", 3}, {"entries", {{"r:a", "un"}}}}));
    EXPECT_THROW(store.commit(batch(3, {{"r:a", "stale"}})), StoreError);
    EXPECT_THROW(store.replace_with("{\"format\":"), StoreError);
    EXPECT_EQ(loaded()["seq"], 3);
}

}  // namespace
}  // namespace lexivo::store
