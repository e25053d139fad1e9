// The record store under failing writes and damaged files: what a commit answers is what
// the disk holds, a refused one changes nothing, and a damaged line or file loses only
// what it held.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "store/error.hpp"
#include "store/record_store.hpp"
#include "store/write_faults.hpp"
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

// A fixed time, because the names of the files set aside during a repair carry it and the tests
// spell those names out.
const auto noon = std::chrono::system_clock::from_time_t(1'765'800'000);


// Past the size at which the log is folded into records.json on its own.
const std::string big(4 * 1024 * 1024, 'x');

// Each test names the write steps that must fail, runs the store, clears the faults and opens the
// folder again to see what a restart would read.
class RecordStoreFaults : public ::testing::Test {
protected:
    lexivo::testing::TempDataHome home;
    fs::path dir = home.root() / "p1";
    // The faults are not tied to one store, so they are cleared even when an ASSERT leaves a test
    // early; otherwise the next test would inherit them.
    ~RecordStoreFaults() override { set_write_faults(""); }

    // Opens a second store on the folder, so the result is what a restart reads, not what a live
    // store holds in memory. Opening can itself repair files, so compare the raw disk before
    // calling this.
    json entries() { return json::parse(RecordStore(dir, noon).text())["entries"]; }
    // Every file with its text, to compare the disk before and after.
    std::string disk() {
        std::string out;
        for (const auto& name : {"records.json", "records.log"})
            out += std::string(name) + "=" + (fs::exists(dir / name) ? read_text(dir / name) : "<none>") + "\n";
        return out + tree_listing(dir);
    }
};

TEST_F(RecordStoreFaults, ARefusedCommitLeavesTheDiskAndTheEntriesAsTheyWere) {
    // The log is new at the first commit (its name is synced then) and grows at the next.
    const struct { const char* step; bool new_log; } cases[] = {
        {"append", true}, {"append", false}, {"append-sync", true}, {"append-sync", false},
        {"sync-dir", true}, {"truncate", true}, {"truncate", false},
    };
    for (const auto& [step, new_log] : cases) {
        {
            fs::remove_all(dir);
            RecordStore store(dir, noon);
            if (!new_log) store.commit(batch(1, {{"r:a", "un"}}));
            const std::uint64_t seq = store.seq();
            // Taken after the store is opened, so whatever opening does to the folder is not
            // mistaken for an effect of the refused commit.
            const std::string before = disk();
            // "truncate" fails only the cutting back: the append itself is made to fail too
            set_write_faults(std::string(step) + (std::string(step) == "truncate" ? "\nappend" : ""));
            // The batch carries the next sequence number and is otherwise valid, so it can be
            // refused only because of the fault.
            EXPECT_THROW(store.commit(batch(static_cast<int>(seq) + 1, {{"r:a", "refusé"}})), StoreError) << step;
            set_write_faults("");
            EXPECT_EQ(store.seq(), seq) << step;
            // unless the disk refused the cutting back too: then the next commit cuts it first
            if (std::string(step) != "truncate" || new_log) EXPECT_EQ(disk(), before) << step << " new log " << new_log;
            // Saving resumes where it stood, and a restart reads exactly what was answered.
            EXPECT_EQ(store.commit(batch(static_cast<int>(seq) + 1, {{"r:b", "après"}})), seq + 1) << step;
            // With a new log the refused batch was the first one, so "r:a" never existed;
            // otherwise it keeps its earlier value "un".
            const json expected = new_log ? json{{"r:b", "après"}} : json{{"r:a", "un"}, {"r:b", "après"}};
            EXPECT_EQ(entries(), expected) << step;
            EXPECT_EQ(RecordStore(dir, noon).seq(), seq + 1) << step;
        }
    }
}

TEST_F(RecordStoreFaults, AFailedCompactionOfALongLogLosesNoBatchAndCommitsGoOn) {
    // The part after the colon names the file the failing step applies to; "sync-dir" has none.
    for (const char* step : {"replace-write:records.json", "replace-sync:records.json", "replace-rename:records.json",
                             "sync-dir", "truncate:records.log"}) {
        fs::remove_all(dir);
        RecordStore store(dir, noon);
        // This commit comes before the faults are set: it creates the log and syncs its name,
        // which a failing "sync-dir" would refuse.
        store.commit(batch(1, {{"r:a", "un"}}));
        set_write_faults(step);
        // The large value takes the log past the folding size. The commit still succeeds under
        // each of these faults, because committing does not compact; that is a separate call.
        EXPECT_EQ(store.commit(batch(2, {{"r:big", big}})), 2u) << step;
        ASSERT_TRUE(store.compaction_due()) << step;
        // refused before records.json is replaced, or after: either way every batch is on disk
        try {
            // The outcome is deliberately not asserted, since either one is allowed; what counts
            // is that the commit below gets number 3 and a reopened store has the three entries.
            store.compact();
        } catch (const StoreError&) {
        }
        EXPECT_EQ(store.commit(batch(3, {{"r:c", "trois"}})), 3u) << step;
        EXPECT_EQ(RecordStore(dir, noon).seq(), 3u) << step;
        EXPECT_EQ(entries().size(), 3u) << step;
        EXPECT_TRUE(store.compaction_due()) << step;  // still due: tried again
        // Space freed: the next compaction folds the log, no restart needed.
        set_write_faults("");
        EXPECT_EQ(store.commit(batch(4, {{"r:a", "quatre"}})), 4u) << step;
        store.compact();
        // Both the store's own count and the file on disk must be empty, so a log that was folded
        // but not cut is noticed.
        EXPECT_EQ(store.log_size(), 0u) << step;
        EXPECT_EQ(read_text(dir / "records.log"), "") << step;
        EXPECT_EQ(entries(), (json{{"r:a", "quatre"}, {"r:big", big}, {"r:c", "trois"}})) << step;
    }
}

TEST_F(RecordStoreFaults, ARefusedReplacementKeepsTheStateAndItsSeq) {
    RecordStore store(dir, noon);
    store.commit(batch(1, {{"r:a", "un"}}));
    // Writing the new file works and the final rename fails, which is the last moment at which
    // records.json is still the old one.
    set_write_faults("replace-rename:records.json");
    EXPECT_THROW(store.replace_with(R"({"format":"lexivo-records-1","seq":0,"entries":{}})"), StoreError);
    set_write_faults("");
    EXPECT_EQ(store.seq(), 1u);
    // Number 2 is accepted only if the store still stands at 1. Had it taken over the refused
    // text, with its sequence 0, this commit would not follow on.
    EXPECT_EQ(store.commit(batch(2, {{"r:b", "deux"}})), 2u);
    EXPECT_EQ(entries(), (json{{"r:a", "un"}, {"r:b", "deux"}}));
}

TEST_F(RecordStoreFaults, ADamagedLogLineLosesOnlyItsOwnBatch) {
    const std::string one = batch(1, {{"r:a", "un"}}) + "\n";
    const std::string two = batch(2, {{"r:b", {{"ref", "SOC-0002"}, {"nom", "Beta"}}}}) + "\n";
    const std::string three = batch(3, {{"r:c", "trois"}}) + "\n";
    const std::string damaged_two = [&] {
        std::string line = two;
        // In compact JSON the character three places before "Beta" is the closing quote of "nom".
        // The line stops parsing, while the key "r:b" and the reference remain legible in it.
        line[line.find("Beta") - 3] = '{';  // one character changed: no longer JSON
        return line;
    }();
    struct Case {
        const char* what;
        std::string log;
        json entries;
        // What could still be made out in the skipped line, so that the loss can be reported by
        // record and not just as a count.
        std::vector<std::string> keys;
        std::vector<std::string> refs;
    };
    // Keys and references are reported only when the damaged line still shows them. A missing line
    // is noticed from the jump in sequence from 1 to 3 but names nothing, and neither does a last
    // line cut to 20 characters. Batches after the damage are still applied.
    const Case cases[] = {
        {"a middle line changed", one + damaged_two + three, {{"r:a", "un"}, {"r:c", "trois"}}, {"r:b"}, {"SOC-0002"}},
        {"a middle line missing", one + three, {{"r:a", "un"}, {"r:c", "trois"}}, {}, {}},
        {"the last line cut", one + two + three.substr(0, 20), {{"r:a", "un"}, {"r:b", {{"nom", "Beta"}, {"ref", "SOC-0002"}}}}, {}, {}},
        {"the first line changed", damaged_two + three, {{"r:c", "trois"}}, {"r:b"}, {"SOC-0002"}},
    };
    for (const auto& c : cases) {
        fs::remove_all(dir);
        write_text(dir / "records.log", c.log);
        {
            RecordStore store(dir, noon);
            // Asserted before use because the checks below dereference it.
            const auto found = store.take_recovery();
            ASSERT_TRUE(found) << c.what;
            EXPECT_EQ(found->code, "log_lines_skipped") << c.what;
            EXPECT_EQ(found->keys, c.keys) << c.what;
            EXPECT_EQ(found->refs, c.refs) << c.what;
            EXPECT_EQ(found->kept, std::vector<std::string>{"records.log.illisible-20251215T120000Z"}) << c.what;
            // the next commit follows what was read, and what was read is written whole
            const std::uint64_t read = store.seq();
            EXPECT_EQ(store.commit(batch(static_cast<int>(read) + 1, {{"r:d", "après"}})), read + 1) << c.what;
        }
        json expected = c.entries;
        expected["r:d"] = "après";
        EXPECT_EQ(entries(), expected) << c.what;
        // The set-aside copy holds the whole original log, including the lines that were read
        // without trouble.
        EXPECT_EQ(read_text(dir / "records.log.illisible-20251215T120000Z"), c.log) << c.what;
        // The first opening repaired the files, so a later one finds nothing to report.
        EXPECT_FALSE(RecordStore(dir, noon).take_recovery()) << "told once: " << c.what;
    }
}

TEST_F(RecordStoreFaults, ADamagedRecordsFileIsRebuiltFromTheNewestReadableSnapshotAndTheLog) {
    const fs::path snapshots = home.root() / "snapshots";
    std::string compacted_at_2;
    {
        RecordStore store(dir, noon);
        store.commit(batch(1, {{"r:a", "un"}}));
        store.commit(batch(2, {{"r:b", "deux"}}));
        store.compact();
        // The state at sequence 2 as the store itself writes it. It later serves as a good
        // snapshot and, damaged, as the broken records.json.
        compacted_at_2 = read_text(dir / "records.json");
        store.commit(batch(3, {{"r:c", "trois"}}));
    }
    // Compaction emptied the log, so it holds batch 3 alone. Batch 2 now exists only in
    // records.json and in a snapshot made from it.
    const std::string log = read_text(dir / "records.log");
    // Stands at sequence 1. With the log starting at 3, batch 2 is in neither, so a rebuild from
    // here loses "r:b" and must say so.
    write_text(snapshots / "old/records.json", R"({"format":"lexivo-records-1","seq":1,"entries":{"r:a":"un"}})");
    write_text(snapshots / "same/records.json", compacted_at_2);
    // Thirty characters end inside the header, so this snapshot cannot be read and the next one in
    // the list has to be tried.
    write_text(snapshots / "cut/records.json", compacted_at_2.substr(0, 30));
    struct Case {
        const char* what;
        std::vector<std::string> newest_first;
        std::string snapshot;
        bool changes_lost;
        json entries;
    };
    // From "same" the state at 2 plus batch 3 is complete, so no changes are lost. From "old" the
    // state at 1 plus batch 3 leaves a gap, yet batch 3 is still applied.
    const Case cases[] = {
        {"its snapshot, a cut newer one skipped", {"cut", "same", "old"}, "same", false,
         {{"r:a", "un"}, {"r:b", "deux"}, {"r:c", "trois"}}},
        {"an older snapshot", {"old"}, "old", true, {{"r:a", "un"}, {"r:c", "trois"}}},
    };
    for (const auto& c : cases) {
        // Two kinds of damage: the file cut in half, and one letter of "deux" turned into a quote,
        // which keeps the length but breaks the JSON.
        for (const std::string& damaged : {compacted_at_2.substr(0, compacted_at_2.size() / 2),
                                           std::string(compacted_at_2).replace(compacted_at_2.find("deux"), 1, "\"")}) {
            fs::remove_all(dir);
            write_text(dir / "records.json", damaged);
            write_text(dir / "records.log", log);
            {
                // The store takes the candidates in the order this function returns them, so the
                // caller is responsible for putting the newest first.
                RecordStore store(dir, noon, [&] {
                    std::vector<fs::path> files;
                    for (const auto& id : c.newest_first) files.push_back(snapshots / id / "records.json");
                    return files;
                });
                const auto found = store.take_recovery();
                ASSERT_TRUE(found) << c.what;
                EXPECT_EQ(found->code, "rebuilt_from_snapshot") << c.what;
                EXPECT_EQ(found->snapshot, c.snapshot) << c.what;
                EXPECT_EQ(found->changes_lost, c.changes_lost) << c.what;
                EXPECT_GT(store.seq(), 3u) << c.what;  // past the copy any window holds
            }
            EXPECT_EQ(entries(), c.entries) << c.what;
            EXPECT_EQ(read_text(dir / "records.json.illisible-20251215T120000Z"), damaged) << c.what;
            // The log is set aside as well, although it is intact, so the files as they stood
            // before the rebuild can be looked at together.
            EXPECT_EQ(read_text(dir / "records.log.illisible-20251215T120000Z"), log) << c.what;
        }
    }
}

TEST_F(RecordStoreFaults, ARepairThatCannotBeWrittenLeavesTheDamagedFilesForTheNextStart) {
    const std::string log = batch(1, {{"r:a", "un"}}) + "\ngarbage\n" + batch(3, {{"r:c", "trois"}}) + "\n";
    write_text(dir / "records.log", log);
    set_write_faults("replace-rename:records.json");
    // The repair runs inside the constructor, so a repair that cannot be written means no store
    // object at all, not one working on unsaved state.
    EXPECT_THROW(RecordStore(dir, noon), StoreError);
    set_write_faults("");
    // The log must be untouched: it is still the sole source of batches 1 and 3 for the next
    // attempt.
    EXPECT_EQ(read_text(dir / "records.log"), log);
    // The fallback turns a missing report into a failed comparison instead of reading an empty
    // optional.
    EXPECT_EQ(RecordStore(dir, noon).take_recovery().value_or(Recovery{}).code, "log_lines_skipped");
    EXPECT_EQ(entries(), (json{{"r:a", "un"}, {"r:c", "trois"}}));
}

}  // namespace
}  // namespace lexivo::store
