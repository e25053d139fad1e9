// The per-profile record store: batches on disk before they count, the seq/base check,
// a torn last line after a kill, compaction, and damaged files copied aside and repaired.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "store/error.hpp"
#include "store/json_scan.hpp"
#include "store/record_store.hpp"
#include "record_batches.hpp"
#include "temp_data_home.hpp"

namespace lexivo::store {
namespace {
namespace fs = std::filesystem;
using lexivo::testing::batch;
using lexivo::testing::read_text;
using lexivo::testing::tree_listing;
using lexivo::testing::write_text;
using nlohmann::json;

// 2025-12-15 12:00 UTC, handed to each store as its clock. It fixes the stamp in the names of
// files kept aside, so the tests can expect records.log.illisible-20251215T120000Z to the letter.
const auto noon = std::chrono::system_clock::from_time_t(1'765'800'000);


// Each test gets a fresh temporary home, and dir is only a path below it, which no one creates
// here. home must stay declared before dir, whose initializer reads it.
class RecordStoreTest : public ::testing::Test {
protected:
    lexivo::testing::TempDataHome home;
    fs::path dir = home.root() / "p1";

    // The stored state, without the check of the file (its own test looks at it).
    json loaded() {
        // A second store is opened on the same directory, so the result comes from disk and not
        // from the memory of the store a test still holds open. A commit that stayed in memory
        // would be missing here.
        json state = json::parse(RecordStore(dir, noon).text());
        // Dropping the check lets a test compare the whole object with format, seq and entries
        // alone; erasing a key that is absent does nothing.
        state.erase("check");
        return state;
    }

    // What opening the store repaired (nothing: an empty code).
    Recovery repaired(const SnapshotRecords& snapshots = {}) {
        // The store closes again on return, so a test that opens the directory afterwards sees the
        // repaired files. With no snapshots passed, the store has only records.json and the log to
        // work from.
        RecordStore store(dir, noon, snapshots);
        return store.take_recovery().value_or(Recovery{});
    }
};

TEST_F(RecordStoreTest, CommittedBatchesAreOnDiskAndReloadInOrder) {
    RecordStore store(dir, noon);
    // Opening a store on a missing directory is no error: it reads as not existing, and the
    // directory must still be absent after the constructor.
    EXPECT_FALSE(store.exists());
    EXPECT_FALSE(fs::exists(dir));  // nothing is written before the first commit

    EXPECT_EQ(store.commit(batch(1, {{"meta", {"soc", "lit"}}, {"o:lit", {"a1"}}, {"r:a1", {{"ref", "LIT-0001"}}},
                                     {"cnt", {{"l", 1}}}})),
              1u);
    EXPECT_EQ(store.commit(batch(2, {{"r:a1", {{"ref", "LIT-0001"}, {"stat", "Clôturé"}}}})), 2u);
    // The last argument lists keys to delete, so this batch adds r:b2 and removes cnt in one step.
    // The quotes and the line break in the name must survive a log that holds one batch per line.
    EXPECT_EQ(store.commit(batch(3, {{"r:b2", {{"nom", "Société \"Alpha\"\n"}}}}, {"cnt"})), 3u);

    // The writing store is still open here, so these checks prove that the three batches were
    // readable from disk as soon as commit returned.
    const json state = loaded();
    EXPECT_EQ(state["format"], "lexivo-records-1");
    EXPECT_EQ(state["seq"], 3);
    EXPECT_EQ(state["entries"], (json{{"meta", {"soc", "lit"}},
                                      {"o:lit", {"a1"}},
                                      {"r:a1", {{"ref", "LIT-0001"}, {"stat", "Clôturé"}}},
                                      {"r:b2", {{"nom", "Société \"Alpha\"\n"}}}}));
    // Commits append to the log alone; records.json appears only with a compaction.
    EXPECT_EQ(tree_listing(dir), "records.log\n");
}

// Every part, from each start up to the next.
std::vector<std::string> entry_parts(const RecordStore& store, std::size_t limit) {
    // Each start is the key where a part begins. A part runs up to the next start, and the last
    // one gets nullopt, which means up to the end of the store.
    const auto starts = store.part_starts(limit);
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < starts.size(); ++i)
        parts.push_back(store.entry_part(starts[i], i + 1 < starts.size() ? std::optional(starts[i + 1]) : std::nullopt));
    return parts;
}

// A part read as the page reads it: the object before the history lines, and the object with
// each history put back at its 0, which must be the entries as the store holds them.
struct ReadPart {
    // The text before the first history line, in which a record's set-apart history reads 0.
    std::string object;
    // The same text with the histories put back; this is what gets compared with the stored
    // entries.
    std::string whole;
    // How many history lines were read, so a test can tell a history set apart from one left in
    // place.
    std::size_t histories = 0;
};

ReadPart read_part(const std::string& part) {
    ReadPart read;
    // Entries are parted by line breaks too, so a break alone does not end the object; only one
    // followed by a digit does. Without such a line the object is the whole part and the loop over
    // histories never runs.
    std::size_t object_end = part.size();  // entry lines open with a quote, history lines with a digit
    for (std::size_t at = part.find('\n'); at != std::string::npos; at = part.find('\n', at + 1))
        if (at + 1 < part.size() && part[at + 1] >= '0' && part[at + 1] <= '9') {
            object_end = at;
            break;
        }
    read.object = part.substr(0, object_end);
    read.whole = read.object;
    const auto members = json_object_members(read.object);
    struct Put { std::size_t at; std::string_view history; };
    std::vector<Put> puts;
    // at rests on the line break before a history line. The last line has no break after it, so
    // find gives npos and min turns that into the end of the part.
    for (std::size_t at = object_end; at < part.size();) {
        const std::size_t end = std::min(part.find('\n', at + 1), part.size());
        const std::string_view line = std::string_view(part).substr(at + 1, end - at - 1);
        at = end;
        const char* const line_end = line.data() + line.size();
        std::size_t entry = 0;
        std::size_t offset = 0;
        const auto entry_read = std::from_chars(line.data(), line_end, entry);
        // The pointer is compared with line_end before it is read, since a line may end right
        // after its number.
        const bool entry_ok = entry_read.ec == std::errc() && entry_read.ptr < line_end && *entry_read.ptr == ' ';
        // The offset is parsed only after a good entry index; otherwise an error result is made
        // up, so the one test below rejects both kinds of bad line.
        const auto offset_read = entry_ok ? std::from_chars(entry_read.ptr + 1, line_end, offset)
                                          : std::from_chars_result{line_end, std::errc::invalid_argument};
        if (offset_read.ec != std::errc() || offset_read.ptr == line_end || *offset_read.ptr != ' ' ||
            entry >= members.size()) {
            // The failure is recorded without ending the test, and the early return leaves whole
            // without its histories, so no index is used that was not checked.
            ADD_FAILURE() << "bad history line: " << line;
            return read;
        }
        const std::string_view value = members[entry].value;
        EXPECT_TRUE(members[entry].key.starts_with("r:")) << line;
        EXPECT_EQ(value.substr(offset, 1), "0") << line;
        // value is a view into read.object, so the distance between the two pointers is where the
        // value starts. In {"r:a":{"hist":0}} the value starts at 7 and the offset is 8, which
        // gives 15. read.object must therefore not change while members is in use; the edits go to
        // read.whole.
        const std::size_t at_in_object = static_cast<std::size_t>(value.data() - read.object.data()) + offset;
        // Positions must strictly rise, which also rules out two histories for the same 0; the
        // replacement from the back relies on it.
        EXPECT_TRUE(puts.empty() || puts.back().at < at_in_object) << "not in entry order: " << line;
        puts.push_back({at_in_object, std::string_view(offset_read.ptr + 1, line_end)});
        ++read.histories;
    }
    // Going from the last position to the first keeps the earlier ones valid, because each
    // replacement changes the length of the text only behind them.
    for (auto put = puts.rbegin(); put != puts.rend(); ++put) read.whole.replace(put->at, 1, put->history);
    return read;
}

bool is_ascii(std::string_view text) {
    // The cast matters where char is signed: the byte 0xc3 would be negative there and pass as
    // less than 0x80.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

TEST_F(RecordStoreTest, EntryPartsHoldEveryEntryOnceWithoutCuttingOne) {
    RecordStore store(dir, noon);
    // An empty store still gives one part, an empty object, rather than no parts at all.
    EXPECT_EQ(entry_parts(store, 64), std::vector<std::string>{"{}"});
    // o:lit has a hist of its own but is not a record, so its array must stay in place.
    json put = {{"meta", {"lit"}}, {"cnt", {{"l", 4}}}, {"o:lit", {{"hist", {1}}}}};
    for (int i = 0; i < 40; ++i) {
        json& record = put["r:" + std::to_string(i)];
        // The growing run of letters gives every record another length, so the cuts fall at
        // different places. The accents have to be escaped, which makes the written text longer
        // than the stored one.
        record = {{"obj", std::string(i, 'e') + "Société « Ève »"}};
        // Every third i from 0 to 39 gets a history, which makes 14; r:long below brings the total
        // to the 15 expected for each limit. The lone bracket in the string must not be counted as
        // the start of an array.
        if (i % 3 == 0) record["hist"] = {{{"t", "Clôturé ["}, {"n", i}}};
    }
    // More than 600 characters in one entry, so it exceeds the limits of 1, 64 and 200 by itself
    // and has to come as a part of its own.
    put["r:long"] = {{"obj", std::string(300, 'x')}, {"hist", {std::string(300, 'h')}}};
    store.commit(batch(1, put));
    // With a limit of 1 every entry is too long and stands alone; with 100000 they all fit in one
    // part. The two limits between them cut the entries into groups.
    for (const std::size_t limit : {1, 64, 200, 100000}) {
        const auto parts = entry_parts(store, limit);
        json merged = json::object();
        std::size_t histories = 0;
        for (const auto& part : parts) {
            EXPECT_TRUE(is_ascii(part)) << part;
            const ReadPart read = read_part(part);
            histories += read.histories;
            const json object = json::parse(read.object);
            // Each entry has its own line, so n entries hold n - 1 line breaks; the max covers an
            // empty object, where that would be -1.
            EXPECT_EQ(std::count(read.object.begin(), read.object.end(), '\n'), std::max<std::ptrdiff_t>(0, object.size() - 1))
                << part;
            // only an entry too long for a part by itself makes one longer than the limit
            if (read.whole.size() > limit) EXPECT_EQ(object.size(), 1u) << limit << " " << part;
            // The limit was measured above on the text with its histories put back, not on the
            // shorter object.
            const json entries = json::parse(read.whole);
            for (const auto& [key, value] : entries.items()) {
                // A key seen in two parts fails here, and a key missing from all of them fails in
                // the comparison with put after the loop.
                EXPECT_FALSE(merged.contains(key)) << key;
                merged[key] = value;
                if (key.starts_with("r:") && value.contains("hist")) EXPECT_EQ(object[key]["hist"], 0) << key;
            }
        }
        EXPECT_EQ(merged, put) << limit;
        EXPECT_EQ(histories, 15u) << limit;
        EXPECT_EQ(parts.size() == 1, limit == 100000) << limit;
    }
}

// Only a record's own non-empty "hist" array is set apart; nothing else in its text, strings
// included, may be taken for one.
TEST_F(RecordStoreTest, AnEntryPartSetsApartOnlyARecordsOwnHistory) {
    // The store's output is compared as text, so the cases keep odd spacing, repeated keys and
    // escapes as written. A record with two hist keys, or one spelled with an escape, is expected
    // to keep its arrays in place. In the line break case each \r and \n becomes one space, so the
    // length between tokens stays the same.
    const struct {
        const char* what;
        std::string key;
        std::string stored;
        bool apart;
        std::string ascii = {};  // the entry as written in ASCII, when it differs from `stored`
    } cases[] = {
        {"brackets, braces and quotes in strings", "r:a",
         R"({"note":"\"hist\":[1]","hist":[{"t":"a ] } \" [ {","v":[1,[2,{}]]},{"t":"\\"}],"stat":"x"})", true},
        {"the last member", "r:a", R"({"ref":"hist","hist":[1]})", true},
        {"white space between tokens", "r:a", "{ \"ref\" : 1 ,\t\"hist\" :\t[ 1 , \"2\" ] , \"n\" : {} }", true},
        {"non-ASCII before and in it", "r:a", "{\"nom\":\"Soci\xc3\xa9t\xc3\xa9 \xf0\x9d\x84\x9e\",\"hist\":[\"Cl\xc3\xb4tur\xc3\xa9\"]}",
         true, R"({"nom":"Soci\u00e9t\u00e9 \ud834\udd1e","hist":["Cl\u00f4tur\u00e9"]})"},
        // held as a restart reads it back from the log: a raw line break would end the object early
        {"line breaks between tokens", "r:a", "{\"ref\":1,\n\"hist\":\r\n[1]}", true, R"({"ref":1, "hist":  [1]})"},
        {"empty", "r:a", R"({"hist":[],"n":1})", false},
        {"empty with a space", "r:a", R"({"hist":[ ],"n":1})", false},
        {"inside an event", "r:a", R"({"ev":[{"hist":[1,2]}],"sub":{"hist":[3]}})", false},
        {"a string", "r:a", R"({"hist":"[1]"})", false},
        {"an object", "r:a", R"({"hist":{"a":[1]}})", false},
        {"null", "r:a", R"({"hist":null})", false},
        {"twice", "r:a", R"({"hist":[1],"hist":[2]})", false},
        {"a key written with an escape", "r:a", R"({"h\u0069st":[1]})", false},
        {"not an object", "r:a", R"([{"hist":[1]}])", false},
        {"a collection list", "m:lit", R"({"hist":[1]})", false},
        {"an order", "o:lit", R"({"hist":[1]})", false},
        {"the counters", "cnt", R"({"hist":[1]})", false},
    };
    int n = 0;
    for (const auto& c : cases) {
        // A directory for each case gives each an empty store, on which a batch with base 0 is
        // accepted.
        RecordStore store(dir / std::to_string(++n), noon);
        // The batch is put together as text because a parsed and dumped json would lose the white
        // space, the member order and the second of two equal keys.
        store.commit(R"({"seq":1,"base":0,"put":{)" + json_quote(c.key) + ":" + c.stored + "}}");
        // An empty start key and no end cover the whole store, here its single entry.
        const std::string part = store.entry_part("", std::nullopt);
        EXPECT_TRUE(is_ascii(part)) << c.what << ": " << part;
        const ReadPart read = read_part(part);
        EXPECT_EQ(read.histories, c.apart ? 1u : 0u) << c.what << ": " << part;
        EXPECT_EQ(read.whole, "{" + json_quote(c.key) + ":" + (c.ascii.empty() ? c.stored : c.ascii) + "}") << c.what;
        const json object = json::parse(read.object);
        if (c.apart) EXPECT_EQ(object[c.key]["hist"], 0) << c.what;
    }
}

TEST_F(RecordStoreTest, AStaleOrMalformedBatchChangesNothing) {
    RecordStore store(dir, noon);
    store.commit(batch(1, {{"cnt", 1}}));
    store.commit(batch(2, {{"cnt", 2}}));
    // Taken after two good commits, so the comparison at the end shows that no refused batch left
    // a byte in the log.
    const std::string log = read_text(dir / "records.log");

    struct Case { std::string text; std::string message; };
    // The second case is wrong twice, with base 7 on a store at 2 and seq 9 instead of 8, and must
    // report the conflict: base is held against the store before seq is held against base. The
    // lone byte 0xe9 in the last case is invalid UTF-8 and gets the same message as text cut
    // short.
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
            // A commit that returns falls through to the failure, so a batch accepted by mistake
            // is reported and the other cases still run.
            store.commit(c.text);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const StoreError& error) {
            EXPECT_EQ(std::string(error.what()), c.message) << c.text;
        }
    }
    EXPECT_EQ(read_text(dir / "records.log"), log);
    EXPECT_EQ(loaded()["entries"]["cnt"], 2);
}

TEST_F(RecordStoreTest, ATornLastLineIsDroppedToldAndTheNextCommitFollowsTheLastWholeOne) {
    {
        RecordStore store(dir, noon);
        store.commit(batch(1, {{"r:a", "un"}}));
        store.commit(batch(2, {{"r:a", "deux"}}));
    }
    const std::string whole = read_text(dir / "records.log");
    // Three kinds of tail: a batch cut in the middle, zero bytes, and a cut line that still got
    // its line break. The zero bytes need the explicit length, as a string built from the bare
    // literal would be empty.
    for (const std::string torn : {std::string(R"({"seq":3,"base":2,"put":{"r:a":"tr)"), std::string("\0\0\0\0", 4),
                                   std::string("{\"seq\":3,\"ba\n")}) {
        // Clears what the round before left, its rewritten store and its copy set aside, so each
        // tail is met by a directory holding the log alone.
        fs::remove_all(dir);
        write_text(dir / "records.log", whole + torn);
        {
            RecordStore store(dir, noon);
            // The torn batch carried seq 3 but does not count, so the store stands at 2 and the
            // next batch may take 3.
            EXPECT_EQ(store.seq(), 2u);
            EXPECT_EQ(store.take_recovery().value_or(Recovery{}).code, "log_lines_skipped");
            // rewritten whole, so an append never follows the torn bytes, which are kept aside
            EXPECT_EQ(read_text(dir / "records.log"), "");
            EXPECT_EQ(read_text(dir / "records.log.illisible-20251215T120000Z"), whole + torn);
            EXPECT_EQ(store.commit(batch(3, {{"r:a", "trois"}})), 3u);
        }
        EXPECT_EQ(loaded()["entries"]["r:a"], "trois");
        EXPECT_EQ(repaired().code, "");  // told once
    }
}

TEST_F(RecordStoreTest, CompactionFoldsTheLogAndSurvivesAKillBeforeTheLogIsEmptied) {
    RecordStore store(dir, noon);
    store.commit(batch(1, {{"r:a", "un"}, {"r:b", "b"}}));
    // Holds batch 1 only, and is put back later as the stale log.
    const std::string log_before = read_text(dir / "records.log");
    store.commit(batch(2, {{"r:a", "deux"}}, {"r:b"}));
    store.compact();
    EXPECT_EQ(tree_listing(dir), "records.json\nrecords.log\n");
    EXPECT_EQ(read_text(dir / "records.log"), "");
    EXPECT_EQ(loaded(), (json{{"format", "lexivo-records-1"}, {"seq", 2}, {"entries", {{"r:a", "deux"}}}}));

    // A kill after records.json was replaced but before the log was emptied: old lines are skipped.
    write_text(dir / "records.log", log_before);
    // Batch 1 has a seq not above the 2 in records.json. Applied again it would turn r:a back to
    // un and bring the deleted r:b to life.
    EXPECT_EQ(loaded()["entries"], (json{{"r:a", "deux"}}));
    RecordStore reopened(dir, noon);
    // The new batch is added after that stale reading, and the next load must take it and still
    // leave batch 1 out.
    EXPECT_EQ(reopened.commit(batch(3, {{"r:c", "c"}})), 3u);
    EXPECT_EQ(loaded()["entries"], (json{{"r:a", "deux"}, {"r:c", "c"}}));
}

TEST_F(RecordStoreTest, ACommitOnlyAppendsAndALongLogIsDueForCompactionWithItsBatchesOnDisk) {
    RecordStore store(dir, noon);
    store.commit(batch(1, {{"r:a", "un"}}));
    store.compact();
    const std::string compacted = read_text(dir / "records.json");
    const std::string big(5 * 1024 * 1024, 'x');
    store.commit(batch(2, {{"r:big", big}}));
    // answered without rewriting records.json, as any other commit
    EXPECT_EQ(read_text(dir / "records.json"), compacted);
    // commit only reports through this that the log has grown long; the compaction is left to the
    // caller, so the answer to a save does not wait for it.
    EXPECT_TRUE(store.compaction_due());
    // a kill before the compaction: the log holds the batch
    EXPECT_EQ(loaded()["entries"], (json{{"r:a", "un"}, {"r:big", big}}));
    EXPECT_EQ(loaded()["seq"], 2);
    store.compact();
    EXPECT_FALSE(store.compaction_due());
    EXPECT_EQ(read_text(dir / "records.log"), "");
    EXPECT_EQ(loaded()["entries"], (json{{"r:a", "un"}, {"r:big", big}}));
}

TEST_F(RecordStoreTest, AnUnreadableRecordsFileWithoutSnapshotIsCopiedAsideAndTheLogKept) {
    // Four ways to be unreadable. The last is good JSON that lacks the format name, and it is
    // treated like the damaged ones.
    const struct { const char* what; std::string text; } cases[] = {
        {"truncated", R"({"format":"lexivo-records-1","seq":4,"entries":{"r:a":"un)"},
        {"not JSON", "<html>"},
        {"not UTF-8", "{\"format\":\"lexivo-records-1\",\"seq\":4,\"entries\":{\"r:a\":\"caf\xe9\"}}"},
        {"another format", R"({"seq":4,"entries":{}})"},
    };
    for (const auto& c : cases) {
        fs::remove_all(dir);
        write_text(dir / "records.json", c.text);
        // A whole batch that follows seq 4, so the log is readable even though the file below it
        // is not.
        const std::string log = batch(5, {{"r:b", "cinq"}}) + "\n";
        write_text(dir / "records.log", log);
        const Recovery found = repaired();
        EXPECT_EQ(found.code, "set_aside") << c.what;
        // The entries that were only in records.json are gone from the store, and the recovery has
        // to say so.
        EXPECT_TRUE(found.changes_lost) << c.what;
        EXPECT_EQ(found.kept, (std::vector<std::string>{"records.json.illisible-20251215T120000Z",
                                                        "records.log.illisible-20251215T120000Z"}))
            << c.what;
        EXPECT_EQ(read_text(dir / "records.json.illisible-20251215T120000Z"), c.text) << c.what;
        EXPECT_EQ(read_text(dir / "records.log.illisible-20251215T120000Z"), log) << c.what;
        // What the log held stays; the seq moves past the damaged file's, so a stale window cannot commit.
        RecordStore store(dir, noon);
        // This is the second opening, after the one inside repaired, so the entry and the seq come
        // from the repaired files. The log reached 5 and the store stands at 6, which refuses a
        // window that still sends base 5.
        EXPECT_TRUE(store.exists()) << c.what;
        EXPECT_EQ(json::parse(store.entries().at("r:b")), "cinq") << c.what;
        EXPECT_EQ(store.seq(), 6u) << c.what;
        EXPECT_FALSE(store.take_recovery()) << "told once: " << c.what;
        store.commit(batch(7, {{"r:a", "neuf"}}));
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
    // An assertion that stops the test, since all the cases below are made by editing this text.
    ASSERT_TRUE(written.starts_with(R"({"format":"lexivo-records-1","check":"crc32:)")) << written;
    // Changes the first match only. The searched text must occur in the file: find would otherwise
    // give npos, and replace throws on that.
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::string text = written;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // what the store writes for these entries, checked or not before
    const auto written_for = [&](const json& a) {
        // A separate directory, emptied on each call, so the same entries are written at seq 1 by
        // one commit and one compaction. That gives the exact text, check included, which the
        // store under test must arrive at.
        const fs::path other = home.root() / "other";
        fs::remove_all(other);
        RecordStore store(other, noon);
        store.commit(batch(1, {{"r:a", a}, {"r:b", {{"n", 2}}}}));
        store.compact();
        return read_text(other / "records.json");
    };
    // The file changed by hand no longer matches its check but is still valid, so its content is
    // taken; a failed check leads to a full reading and not straight to a refusal.
    const struct { const char* what; std::string text; const char* a; } readable[] = {
        {"as written", written, "Société"},
        {"changed by hand, still JSON", replaced("Soci", "SOCI"), "SOCIété"},
        {"an older file, without the check", R"({"format":"lexivo-records-1","seq":1,"entries":{"r:a":"Société","r:b":{"n":2}}})", "Société"},
    };
    for (const auto& c : readable) {
        // The compaction above left the log empty, so this file alone decides what the store
        // reads.
        write_text(dir / "records.json", c.text);
        {
            RecordStore store(dir, noon);
            EXPECT_EQ(json::parse(store.entries().at("r:a")), c.a) << c.what;
            store.compact();  // a file that does not match its check is written again, with its check
        }
        EXPECT_EQ(read_text(dir / "records.json"), written_for(c.a)) << c.what;
    }
    // In the second case 0xe9 opens a three-byte sequence, but the letter t follows after one
    // continuation byte, so the text stops being UTF-8 while its length stays the same.
    const struct { const char* what; std::string text; } damaged[] = {
        {"cut short", written.substr(0, written.size() - 1)},
        {"a byte made invalid UTF-8", replaced("\xc3\xa9", "\xe9\xa9")},
        {"not JSON any more", replaced(R"("r:b":{)", R"("r:b":{{)")},
    };
    for (const auto& c : damaged) {
        fs::remove_all(dir);
        write_text(dir / "records.json", c.text);
        EXPECT_EQ(repaired().code, "set_aside") << c.what;
        EXPECT_EQ(read_text(dir / "records.json.illisible-20251215T120000Z"), c.text) << c.what;
    }
}

TEST_F(RecordStoreTest, ReplacingWithASnapshotMovesTheSeqPastTheCurrentOne) {
    RecordStore store(dir, noon);
    store.commit(batch(1, {{"r:a", "un"}}));
    store.commit(batch(2, {{"r:a", "deux"}, {"r:b", "b"}}));
    // The snapshot carries seq 1 but is stored as 3, one past the current 2. It replaces
    // everything, so r:b, which it lacks, is gone.
    store.replace_with(R"({"format":"lexivo-records-1","seq":1,"entries":{"r:a":"un"}})");
    EXPECT_EQ(store.seq(), 3u);
    EXPECT_EQ(loaded(), (json{{"format", "lexivo-records-1"}, {"seq", 3}, {"entries", {{"r:a", "un"}}}}));
    // Batch 3 was made on seq 2, the state before the replacement, and would have been accepted
    // had the seq not moved.
    EXPECT_THROW(store.commit(batch(3, {{"r:a", "stale"}})), StoreError);
    // A snapshot cut short throws before anything is replaced; the seq on disk is still 3
    // afterwards.
    EXPECT_THROW(store.replace_with("{\"format\":"), StoreError);
    EXPECT_EQ(loaded()["seq"], 3);
}

}  // namespace
}  // namespace lexivo::store
