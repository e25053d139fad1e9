// Blobs by id, daily snapshots with their rotation under a controlled clock, restore, and
// the start-up tidying of what a kill leaves behind.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "store/error.hpp"
#include "store/store_session.hpp"
#include "store/write_faults.hpp"
#include "temp_data_home.hpp"

namespace lexivo::store {
namespace {
namespace fs = std::filesystem;
using lexivo::testing::read_text;
using lexivo::testing::tree_listing;
using lexivo::testing::write_text;
using nlohmann::json;
using namespace std::chrono_literals;

// Selects the data directory: the session is opened with this id, and the tests look below
// home.data_dir(app) for the files it writes.
const std::string app = "fr.lexivo.test";
const auto first_day = std::chrono::system_clock::from_time_t(1'765'800'000);  // 2025-12-15 12:00 UTC

// Members are built in the order declared and destroyed in reverse. home has to come before
// session, which is told only the app and the clock and not the directory, and now has to come
// before the clock that reads it.
class Session : public ::testing::Test {
protected:
    lexivo::testing::TempDataHome home;
    std::chrono::system_clock::time_point now = first_day;
    // The clock reads now on every call, so a test moves the session through time just by
    // assigning to it.
    StoreSession session{app, [this] { return now; }};
    fs::path data = home.data_dir(app);

    std::uint64_t commit(const std::string& pid, const json& put, const json& del = json::array()) {
        // The batch is built on the seq stored at this moment, so this helper never conflicts;
        // stale batches are tried in the record store's own tests. It returns the new seq.
        const std::uint64_t base = seq(pid);
        return session.records_commit(pid, json{{"seq", base + 1}, {"base", base}, {"put", put}, {"del", del}}.dump());
    }
    std::uint64_t seq(const std::string& pid) {
        // A profile without a store loads as nullopt and counts as 0, which makes its first batch
        // seq 1 on base 0.
        const auto text = session.records_load(pid);
        return text ? json::parse(*text)["seq"].get<std::uint64_t>() : 0;
    }
    // Only for a profile that has a store, as the optional is read without a test.
    json entries(const std::string& pid) { return json::parse(*session.records_load(pid))["entries"]; }
    std::vector<std::string> kinds(const std::string& pid) {
        std::vector<std::string> out;
        for (const auto& info : session.snapshots_list(pid)) out.push_back(info.kind);
        return out;
    }
    // The faults are set through a free function and not on the session, so they are cleared here
    // in case an assertion ends a test before its own reset.
    ~Session() override { set_write_faults(""); }
    // A clean exit folds the logs; a kill does not.
    void restart(bool clean = true) {
        if (clean) session.close();
        // The session is destroyed and built again in the same storage, so the member keeps its
        // name and address for the test while nothing it held in memory carries over. Only the
        // files, and now, connect the two runs.
        session.~StoreSession();
        new (&session) StoreSession(app, [this] { return now; });
        // Recovery, tidying and the day's snapshot belong to the start, so a test sees their
        // effects as soon as restart returns.
        session.start_up();
    }
};

TEST_F(Session, BlobsAreWrittenReadListedAndDeletedById) {
    // The length is given because the text holds a zero byte. It counts 17 written characters and
    // the literal's closing zero, so the valid offsets are 0 to 17.
    const std::string pdf("%PDF-1.7\0\xff binary", 18);
    session.blob_put("p1", "pj-1734000000000-a1b2c3", pdf);
    session.blob_put("p1", "pj-2", "deux");
    // A second put under the same id replaces the bytes.
    session.blob_put("p1", "pj-2", "deux bis");
    EXPECT_EQ(session.blob_get("p1", "pj-1734000000000-a1b2c3"), pdf);
    EXPECT_EQ(session.blob_get("p1", "pj-2"), "deux bis");
    // a range: cut at the end, empty past it, binary bytes kept
    struct Range { std::uint64_t offset, length; std::string bytes; };
    // Offset 7 crosses the zero byte and 0xff; offset 18 is exactly the size and 400 far beyond
    // it, and both give an empty result rather than an error. So does a length of 0.
    for (const Range& r : {Range{0, 4, "%PDF"}, Range{7, 4, std::string("7\0\xff ", 4)}, Range{11, 6, "binary"},
                           Range{18, 4, ""}, Range{400, 4, ""}, Range{3, 0, ""}})
        EXPECT_EQ(session.blob_get_range("p1", "pj-1734000000000-a1b2c3", r.offset, r.length), r.bytes) << r.offset;
    EXPECT_EQ(session.blob_list("p1"), (std::vector<std::string>{"pj-1734000000000-a1b2c3", "pj-2"}));
    // A profile never written to lists as empty.
    EXPECT_EQ(session.blob_list("p2"), std::vector<std::string>{});

    session.blob_delete("p1", "pj-2");
    session.blob_delete("p1", "pj-2");  // already gone: not an error
    EXPECT_EQ(session.blob_list("p1"), std::vector<std::string>{"pj-1734000000000-a1b2c3"});
    // held, not deleted (see the held blobs below)
    EXPECT_EQ(tree_listing(data / "attachments"),
              "p1\np1/blobs\np1/blobs/pj-1734000000000-a1b2c3\np1/orphans\np1/orphans/pj-2\n");
    try {
        session.blob_get("p1", "pj-3");
        FAIL();
    } catch (const StoreError& error) {
        EXPECT_EQ(std::string(error.what()), "Blob not found: pj-3");
    }
    // A missing blob throws for a range too, so an empty answer can only mean that the range held
    // no bytes.
    EXPECT_THROW(session.blob_get_range("p1", "pj-3", 0, 4), StoreError);
}

TEST_F(Session, PathComponentsAreCheckedBeforeTheDiskIsTouched) {
    // Each call has one component that would climb out of its directory, hide behind a leading dot
    // or add a level. The dot matters because the start removes temporaries named that way.
    EXPECT_THROW(session.blob_put("p1", "../records.json", "x"), StoreError);
    EXPECT_THROW(session.blob_put("p1", ".hidden.tmp", "x"), StoreError);
    EXPECT_THROW(session.blob_get("..", "pj-1"), StoreError);
    EXPECT_THROW(session.blob_get_range("p1", "../records.json", 0, 4), StoreError);
    EXPECT_THROW(session.records_commit("a/b", "{}"), StoreError);
    EXPECT_THROW(session.snapshot_restore("p1", "../../profiles/p1"), StoreError);
    // Nothing at all exists below the home, so neither building the session nor any of the refused
    // calls created a directory.
    EXPECT_EQ(tree_listing(home.root()), "");
}

TEST_F(Session, AProfileWithoutStoreLoadsAsNullAndGetsNoSnapshot) {
    session.start_up();
    // nullopt, and not an empty store: the caller can tell a profile that never had one from a
    // store that lost its entries.
    EXPECT_EQ(session.records_load("p1"), std::nullopt);
    EXPECT_TRUE(session.snapshots_list("p1").empty());
}

TEST_F(Session, OneSnapshotADayKeepingSevenDailyAndFourWeeklyWithBlobsSharedByLinks) {
    // The record names pj-1, which keeps the blob from being taken for an orphan when the session
    // starts.
    commit("p1", {{"r:a", {{"attachments", {{{"id", "pj-1"}, {"name", "Assignation.pdf"}}}}}}});
    session.blob_put("p1", "pj-1", std::string(1000, 'x'));
    session.start_up();
    session.start_up();  // a second start the same day adds nothing
    // The first snapshot of all is a weekly one, and the second start has not added to it.
    ASSERT_EQ(kinds("p1"), std::vector<std::string>{"weekly"});
    const auto first = session.snapshots_list("p1").front();
    EXPECT_EQ(first.date, "2025-12-15T12:00:00+00:00");
    // The size counts the linked blob of 1000 bytes as well as the records.
    EXPECT_GT(first.size_bytes, 1000u);
    struct stat live {}, kept {};
    ::stat((data / "attachments/p1/blobs/pj-1").c_str(), &live);
    ::stat((data / "snapshots/p1" / first.id / "blobs/pj-1").c_str(), &kept);
    // The same inode means the snapshot holds a hard link to the live blob, so keeping it for many
    // days costs no second copy.
    EXPECT_EQ(live.st_ino, kept.st_ino);

    // Forty days of use, one edit a day, the day change seen by the first commit of the day.
    for (int day = 1; day <= 40; ++day) {
        // No start happens in this loop; the commit alone notices the new day and takes the
        // snapshot.
        now = first_day + day * 24h;
        commit("p1", {{"cnt", day}});
    }
    const auto kept_kinds = kinds("p1");
    // Seven daily and four weekly make up the eleven that remain after 41 days with a snapshot.
    EXPECT_EQ(std::count(kept_kinds.begin(), kept_kinds.end(), "daily"), 7);
    EXPECT_EQ(std::count(kept_kinds.begin(), kept_kinds.end(), "weekly"), 4);
    EXPECT_EQ(kept_kinds.size(), 11u);
    const auto list = session.snapshots_list("p1");
    // The dates share one format and one offset, so comparing them as text orders them by time.
    for (std::size_t i = 1; i < list.size(); ++i) EXPECT_GT(list[i - 1].date, list[i].date);
    EXPECT_EQ(list.front().date, "2026-01-24T12:00:00+00:00");  // the 40th day, newest first
    // The newest snapshot holds the state of its day, before that day's edit.
    const json snapshot = json::parse(read_text(data / "snapshots/p1" / list.front().id / "records.json"));
    // The commit of day 40 takes its snapshot first and applies its own batch after, so the
    // snapshot has the 39 of the day before.
    EXPECT_EQ(snapshot["entries"]["cnt"], 39);
}

TEST_F(Session, RestoreKeepsTheReplacedStateAndBringsBackRecordsAndBlobs) {
    commit("p1", {{"r:a", {{"obj", "avant"}, {"attachments", {{{"id", "pj-1"}}}}}}});
    session.blob_put("p1", "pj-1", "bytes one");
    session.start_up();
    const std::string daily = session.snapshots_list("p1").front().id;

    // Two hours later is still the same day, so the commit below adds no snapshot and the list can
    // be expected to hold exactly two at the end.
    now += 2h;
    session.blob_put("p1", "pj-2", "bytes two");
    commit("p1", {{"r:a", {{"obj", "après"}, {"attachments", {{{"id", "pj-2"}}}}}}});
    // The live records no longer name pj-1, but the snapshot does, and the restore has to bring
    // its bytes back.
    session.blob_delete("p1", "pj-1");
    const std::uint64_t before = seq("p1");

    session.snapshot_restore("p1", daily);
    EXPECT_EQ(entries("p1"), (json{{"r:a", {{"obj", "avant"}, {"attachments", {{{"id", "pj-1"}}}}}}}));
    EXPECT_GT(seq("p1"), before);  // a window still holding the replaced state cannot commit over it
    // pj-2 leaves the list because the restored records do not name it.
    EXPECT_EQ(session.blob_list("p1"), std::vector<std::string>{"pj-1"});
    EXPECT_EQ(session.blob_get("p1", "pj-1"), "bytes one");

    const auto list = session.snapshots_list("p1");
    ASSERT_EQ(list.size(), 2u);
    // The restore first takes a snapshot of the state it is about to replace, which is what makes
    // it possible to undo.
    EXPECT_EQ(list.front().kind, "avant-restauration");
    // Restoring the kept state undoes the restore.
    session.snapshot_restore("p1", list.front().id);
    EXPECT_EQ(entries("p1")["r:a"]["obj"], "après");
    EXPECT_EQ(session.blob_get("p1", "pj-2"), "bytes two");
    // Going back is a restore like any other and keeps the state it replaces in the same way.
    EXPECT_EQ(session.snapshots_list("p1").front().kind, "avant-restauration");
}

TEST_F(Session, AnUnreadableSnapshotIsSetAsideAndNothingIsRestored) {
    commit("p1", {{"r:a", "un"}});
    session.start_up();
    const std::string id = session.snapshots_list("p1").front().id;
    commit("p1", {{"r:a", "deux"}});
    // Snapshot files are hard links: damage a fresh copy, not the live file.
    const fs::path file = data / "snapshots/p1" / id / "records.json";
    // The file is removed first so that the write makes a new one; writing through the link could
    // change the live records as well.
    fs::remove(file);
    write_text(file, "{\"format\":\"lexivo-records-1\",\"seq\":1,\"entries\":{\"r:a\":\"u");
    try {
        session.snapshot_restore("p1", id);
        FAIL();
    } catch (const StoreError& error) {
        // Only the start of the message is fixed by this test.
        EXPECT_TRUE(std::string(error.what()).starts_with("Unreadable snapshot: ")) << error.what();
    }
    EXPECT_EQ(entries("p1")["r:a"], "deux");
    // The renamed directory no longer counts as a snapshot, so it is not offered for a restore
    // again.
    EXPECT_TRUE(session.snapshots_list("p1").empty());
    EXPECT_TRUE(fs::exists(data / "snapshots/p1" / (id + ".illisible-20251215T120000Z")));
    // A well-formed id that matches no snapshot is refused as well.
    EXPECT_THROW(session.snapshot_restore("p1", "20990101T000000Z-daily"), StoreError);
}

TEST_F(Session, StartUpRemovesTemporariesAndBlobsNoRecordNames) {
    commit("p1", {{"r:a", {{"attachments", {{{"id", "pj-kept"}}}}}}});
    session.blob_put("p1", "pj-kept", "gardé");
    session.blob_put("p1", "pj-orphan", "écrit, jamais référencé");
    // What a kill leaves behind starts with a dot and ends in .tmp: a blob, a records file and,
    // below, a whole snapshot directory that was never given its final name.
    write_text(data / "attachments/p1/blobs/.pj-x.123.tmp", "half");
    write_text(data / "profiles/p1/.records.json.77.tmp", "half");
    write_text(data / "snapshots/p1/.20251215T120000Z-daily.tmp/records.json", "half");
    // The old attachment store is not the host's to tidy, whatever the names.
    write_text(data / "attachments/p1/LIT-0001_abcd1234.tmp", "pièce");
    // Blobs of a profile whose first move to the store has not committed yet are kept.
    session.blob_put("p2", "pj-waiting", "en attente");
    // p2 has a blob and a database.json but no records. With no records to name its blobs they
    // would all look like orphans, so the tidying must leave this profile alone.
    write_text(data / "profiles/p2/database.json", "{}");

    restart();
    // pj-orphan is no longer listed, since no record names it.
    EXPECT_EQ(session.blob_list("p1"), std::vector<std::string>{"pj-kept"});
    EXPECT_EQ(session.blob_list("p2"), std::vector<std::string>{"pj-waiting"});
    EXPECT_FALSE(fs::exists(data / "attachments/p1/blobs/.pj-x.123.tmp"));
    EXPECT_FALSE(fs::exists(data / "profiles/p1/.records.json.77.tmp"));
    EXPECT_FALSE(fs::exists(data / "snapshots/p1/.20251215T120000Z-daily.tmp"));
    EXPECT_TRUE(fs::exists(data / "attachments/p1/LIT-0001_abcd1234.tmp"));
    EXPECT_EQ(kinds("p1"), std::vector<std::string>{"weekly"});
}

TEST_F(Session, AnUnreadableStoreWithoutSnapshotIsSetAsideAndToldByTheNextOpeningOnly) {
    write_text(data / "profiles/p1/records.json", "{\"format\":\"lexivo-records-1\",\"seq\":2,\"entr");
    session.start_up();
    // The recovery travels with the records: the opening that reads them receives it, and the one
    // after does not.
    const auto opened = session.records_in_parts("p1", 1024);
    ASSERT_TRUE(opened);
    ASSERT_TRUE(opened->recovery);
    EXPECT_EQ(opened->recovery->code, "set_aside");
    // The cut text still shows seq 2, and the new store starts one past it.
    EXPECT_EQ(opened->seq, 3u);  // an empty store past the damaged one, not a profile to fill from old copies
    EXPECT_FALSE(session.records_in_parts("p1", 1024)->recovery);
    EXPECT_EQ(entries("p1"), json::object());
    EXPECT_TRUE(fs::exists(data / "profiles/p1/records.json.illisible-20251215T120000Z"));
}

TEST_F(Session, ADamagedLogLineFoundAtStartIsToldOnceWithWhatItHeld) {
    // Writes a log line as a batch with its line break, each based on the seq before it.
    const auto line = [](int seq, const json& put) {
        return json{{"seq", seq}, {"base", seq - 1}, {"put", put}, {"del", json::array()}}.dump() + "\n";
    };
    // The middle line breaks off inside a name and ends in a control byte, but its line break is
    // there, so the line after it can still be found.
    write_text(data / "profiles/p1/records.log",
               line(1, {{"r:a", "un"}}) + R"({"seq":2,"base":1,"put":{"r:b":{"ref":"SOC-0002","nom":"Be)" + "\x01\n" +
                   line(3, {{"r:c", "trois"}}));
    session.start_up();
    const auto opened = session.records_in_parts("p1", 1024);
    ASSERT_TRUE(opened && opened->recovery);
    EXPECT_EQ(opened->recovery->code, "log_lines_skipped");
    // The key and the reference are picked out of the broken text, so the user can be told which
    // record to look at even though it could not be read.
    EXPECT_EQ(opened->recovery->keys, std::vector<std::string>{"r:b"});
    EXPECT_EQ(opened->recovery->refs, std::vector<std::string>{"SOC-0002"});
    // Batch 3 is applied although the batch it was based on is lost; one bad line does not cost
    // the lines after it.
    EXPECT_EQ(entries("p1"), (json{{"r:a", "un"}, {"r:c", "trois"}}));
    EXPECT_FALSE(session.records_in_parts("p1", 1024)->recovery);
    // The seq goes on from 3, the last line that was read, and the skipped one leaves no hole to
    // fill.
    EXPECT_EQ(commit("p1", {{"r:d", "quatre"}}), 4u);
    restart();
    EXPECT_FALSE(session.records_in_parts("p1", 1024)->recovery);
    EXPECT_EQ(entries("p1").size(), 3u);
}

TEST_F(Session, ACutRecordsFileIsRebuiltFromTheDaysSnapshotAndTheLog) {
    commit("p1", {{"r:a", "un"}});
    session.start_up();  // the day's snapshot, of records.json as compacted
    // This batch is in the log only, as the snapshot and records.json were both written before it.
    commit("p1", {{"r:b", "deux"}});
    const std::string whole = read_text(data / "profiles/p1/records.json");
    write_text(data / "profiles/p1/records.json", whole.substr(0, whole.size() / 2));
    // Restarted without close, which would fold the log and so write records.json again before the
    // damage is met.
    restart(false);
    const auto opened = session.records_in_parts("p1", 1024);
    ASSERT_TRUE(opened && opened->recovery);
    EXPECT_EQ(opened->recovery->code, "rebuilt_from_snapshot");
    EXPECT_EQ(opened->recovery->snapshot, session.snapshots_list("p1").front().id);
    // The snapshot holds seq 1 and the log seq 2, so together they give back everything.
    EXPECT_FALSE(opened->recovery->changes_lost);
    EXPECT_EQ(entries("p1"), (json{{"r:a", "un"}, {"r:b", "deux"}}));
}

TEST_F(Session, AFailingDiskAtStartDoesNotStopTheRecordsFromLoadingOrSaving) {
    commit("p1", {{"r:a", "un"}});
    // Fails the step that puts a new records.json in place. A commit only appends to the log and
    // does not need that step.
    set_write_faults("replace-rename:records.json");  // no compaction, so no snapshot either
    // The clean exit meets the fault too, and neither close nor the start may throw because of it.
    restart();
    EXPECT_EQ(entries("p1"), (json{{"r:a", "un"}}));
    EXPECT_EQ(commit("p1", {{"r:b", "deux"}}), 2u);
    // The commit above tried for the missing snapshot as well, and saved its batch although that
    // failed.
    EXPECT_TRUE(session.snapshots_list("p1").empty());
    set_write_faults("");
    EXPECT_EQ(commit("p1", {{"r:c", "trois"}}), 3u);  // the snapshot missed at start is taken now
    EXPECT_EQ(kinds("p1"), std::vector<std::string>{"weekly"});
}

TEST_F(Session, BlobsNoRecordNamesAreHeldUntilNothingNamesThemAndTheyAreOlderThanEverySnapshot) {
    commit("p1", {{"r:a", {{"attachments", {{{"id", "pj-named"}}}}}}});
    // Each blob holds its own id as its bytes, so a blob that comes back can be checked against
    // its name.
    for (const char* id : {"pj-named", "pj-unnamed", "pj-in-set-aside", "pj-recent"}) session.blob_put("p1", id, id);
    session.start_up();  // the day's snapshot names pj-named
    // From here on only the snapshot names pj-named, and that must be enough to keep it.
    commit("p1", {{"r:a", "sans pièce"}});
    session.blob_delete("p1", "pj-named");
    // A file set aside may be unreadable, so an id in quotes anywhere in its text counts as a
    // name.
    write_text(data / "profiles/p1/records.log.illisible-20251214T120000Z", R"(garbage "pj-in-set-aside" garbage)");
    const fs::path held = data / "attachments/p1/orphans";
    now += 24h;
    restart();
    EXPECT_EQ(session.blob_list("p1"), std::vector<std::string>{});
    // All four are out of the live list but still held, even the one that nothing names, because
    // none is older than the oldest snapshot yet.
    EXPECT_EQ(tree_listing(held), "pj-in-set-aside\npj-named\npj-recent\npj-unnamed\n");

    // Written before the oldest snapshot: deleted when nothing names them, kept when something does.
    const auto before_snapshots = std::chrono::file_clock::from_sys(first_day - 1h);
    // The files carry the machine's own write time and not the test's clock, so three of them are
    // dated by hand to an hour before the first snapshot. pj-recent keeps its real date.
    for (const char* id : {"pj-named", "pj-unnamed", "pj-in-set-aside"}) fs::last_write_time(held / id, before_snapshots);
    restart();
    // pj-unnamed fails both conditions and goes. The snapshot keeps pj-named, the file set aside
    // keeps pj-in-set-aside, and its age alone keeps pj-recent.
    EXPECT_EQ(tree_listing(held), "pj-in-set-aside\npj-named\npj-recent\n");

    // A record naming a held blob again gets its bytes back.
    commit("p1", {{"r:a", {{"attachments", {{{"id", "pj-named"}}}}}}});
    EXPECT_EQ(session.blob_get("p1", "pj-named"), "pj-named");
    EXPECT_EQ(session.blob_list("p1"), std::vector<std::string>{"pj-named"});
    // The record still names the blob here, so deleting it only holds it until the next start puts
    // it back.
    session.blob_delete("p1", "pj-named");
    restart();  // or by the start's tidying
    EXPECT_EQ(session.blob_list("p1"), std::vector<std::string>{"pj-named"});
}

TEST_F(Session, SnapshotsAreListedBySaveSequenceWhateverTheClockSays) {
    commit("p1", {{"r:a", "un"}});
    session.start_up();  // weekly, at seq 1
    commit("p1", {{"r:a", "deux"}});
    // The next snapshot gets an earlier date than the first one, although its records are newer.
    now -= 24h;  // the clock set back a day
    restart();
    const auto list = session.snapshots_list("p1");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].kind, "daily");  // the newer state, though dated the day before
    // The list is ordered by this seq, 2 before 1; by date the older state would come first and be
    // taken for the latest.
    EXPECT_EQ(list[0].seq, 2u);
    EXPECT_EQ(list[1].kind, "weekly");
    EXPECT_EQ(json::parse(read_text(data / "snapshots/p1" / list[0].id / "records.json"))["entries"]["r:a"], "deux");
    // A snapshot written before the sequence was kept still lists, after those that have it.
    write_text(data / "snapshots/p1/20251220T120000Z-daily/snapshot.json",
               R"({"kind":"daily","date":"2025-12-20T12:00:00+00:00","time":1766232000})");
    // Dated 20 December, it is later than both others and still comes last, because it has no seq
    // to be ordered by.
    EXPECT_EQ(session.snapshots_list("p1").back().id, "20251220T120000Z-daily");
}

TEST_F(Session, CloseFoldsTheLogSoTheNextStartReadsOneFile) {
    commit("p1", {{"r:a", "un"}});
    commit("p1", {{"r:a", "deux"}});
    session.close();
    EXPECT_EQ(read_text(data / "profiles/p1/records.log"), "");
    // restart closes the session a second time, which has to be harmless.
    restart();
    EXPECT_EQ(entries("p1"), (json{{"r:a", "deux"}}));
    // Folding keeps the seq, so a window opened before the exit can still commit on base 2.
    EXPECT_EQ(seq("p1"), 2u);
}

TEST_F(Session, OnlyLongLogsAreFoldedBetweenSavesAndAFailureOrAKillThereLosesNothing) {
    // Four megabytes make the log of p2 long enough to be folded, while the one small batch of p1
    // is not.
    const std::string big(4 * 1024 * 1024, 'x');
    commit("p1", {{"r:a", "un"}});
    commit("p2", {{"r:big", big}});
    session.compact_long_logs();
    EXPECT_NE(read_text(data / "profiles/p1/records.log"), "");  // short: left to the exit
    EXPECT_EQ(read_text(data / "profiles/p2/records.log"), "");

    // The steps of a compaction in their order, from writing the new records.json to emptying the
    // log. Up to the rename the old file and the log hold everything; at the truncation the new
    // file is in place and the lines left in the log are old ones, skipped by their seq.
    for (const char* step : {"replace-write:records.json", "replace-sync:records.json", "replace-rename:records.json",
                             "sync-dir", "truncate:records.log"}) {
        // Each round saves a different value, so one left over from the round before cannot pass
        // for this one.
        const std::string value = big + step;
        commit("p2", {{"r:big", value}});
        // Set after the commit, so the batch is already saved and only the folding meets the
        // fault.
        set_write_faults(step);
        session.compact_long_logs();  // told to no one: the batches are saved
        set_write_faults("");
        // A clean restart would fold the log on its way out and hide what the failed step left
        // behind.
        restart(false);  // killed before the next try
        EXPECT_EQ(entries("p2"), (json{{"r:big", value}})) << step;
        EXPECT_EQ(entries("p1"), (json{{"r:a", "un"}})) << step;
    }
}

}  // namespace
}  // namespace lexivo::store
