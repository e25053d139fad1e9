/*
 * Ties together the record stores, blob folders and snapshots of one program's profiles. records
 * opens a store at first use and keeps it in open_ for later calls. start_up belongs before other
 * work, since it removes temporaries that a running call could be using; a profile that fails to
 * open there is remembered, and the next read of its records reports it. A blob is either live or
 * held: deletion and tidying move it to the held folder, reading moves it back, and only
 * purge_held_blobs deletes it. Commits also drive the daily snapshots through snapshot_day_.
 */
#include "store_session.hpp"

#include <ctime>
#include <set>
#include <system_error>

#include "backup_file.hpp"
#include "blob_store.hpp"
#include "error.hpp"
#include "file_io.hpp"
#include "json_scan.hpp"
#include "paths.hpp"

namespace lexivo::store {
namespace fs = std::filesystem;
namespace {

fs::path profile_dir(const fs::path& data, std::string_view profile_id) { return data / "profiles" / profile_id; }

// A log alone counts too: its batches may not have been folded into the records file yet.
bool has_record_files(const fs::path& dir) {
    std::error_code ignored;
    return fs::exists(dir / records_file_name, ignored) || fs::exists(dir / records_log_name, ignored);
}

// Sub-folders of `root` (one per profile), by name.
std::vector<std::string> profile_ids(const fs::path& root) {
    std::vector<std::string> ids;
    std::error_code error;
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error))
        if (it->is_directory()) ids.push_back(it->path().filename().string());
    return ids;
}

// The store's own temporaries are hidden names ending in ".tmp" (file_io, snapshots).
void remove_temporaries(const fs::path& folder) {
    std::error_code error;
    // Paths are gathered first and removed afterwards, because changing a folder during its
    // iteration leaves it unspecified what the iterator still visits.
    std::vector<fs::path> left;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with('.') && name.ends_with(".tmp")) left.push_back(it->path());
    }
    for (const auto& path : left) fs::remove_all(path, error);
}

long local_day_now(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Year and day of the year in one number: 5 March 2024 gives 2024064. It serves only to tell
    // whether the day changed; differences mean nothing across a new year. No present-day date
    // gives 0, which leaves 0 free to mean "try again".
    return (local.tm_year + 1900L) * 1000 + local.tm_yday;
}

}  // namespace

StoreSession::StoreSession(std::string app_id, Clock clock) : app_id_(std::move(app_id)), clock_(std::move(clock)) {}

fs::path StoreSession::data() const { return data_dir(app_id_); }

RecordStore& StoreSession::records(std::string_view profile_id) {
    require_single_component("profile id", profile_id);
    if (const auto found = open_.find(profile_id); found != open_.end()) return *found->second;
    const fs::path snapshots = snapshots_dir(data(), profile_id);
    // The snapshots are listed only if the store asks for them. The lambda refers to the local
    // path above, so it must not be called after this method returns.
    const SnapshotRecords fallbacks = [&snapshots] {
        std::vector<fs::path> files;
        for (const auto& info : list_snapshots(snapshots)) files.push_back(snapshots / info.id / records_file_name);
        return files;
    };
    // If the constructor throws, nothing enters open_, and the next call for this profile tries to
    // open it afresh.
    auto store = std::make_unique<RecordStore>(profile_dir(data(), profile_id), clock_(), fallbacks);
    return *open_.emplace(std::string(profile_id), std::move(store)).first->second;
}

void StoreSession::start_up() {
    const fs::path root = data();
    for (const auto& id : profile_ids(root / "profiles")) remove_temporaries(root / "profiles" / id);
    for (const auto& id : profile_ids(root / "attachments")) remove_temporaries(blobs_dir(root, id));
    for (const auto& id : profile_ids(root / "snapshots")) remove_temporaries(snapshots_dir(root, id));
    // Set before the loop, so that a failure below can put it back to 0 and have the next commit
    // try again.
    snapshot_day_ = local_day_now(clock_());
    for (const auto& id : profile_ids(root / "profiles")) {
        if (!has_record_files(profile_dir(root, id))) continue;
        try {
            records(id);
        } catch (const StoreError& failure) {
            // One damaged profile must not stop the others from opening. The message waits here
            // until existing_records throws it to whoever reads this profile.
            unreported_failures_[id] = failure.what();
            continue;
        }
        try {
            // Tidying comes first so that the snapshot does not link blobs that the records no
            // longer name.
            hold_orphan_blobs(id);
            snapshot_if_due(id);
        } catch (const StoreError&) {
            // The records are whole: the snapshot is tried again by the next commit, the tidying at the next start.
            snapshot_day_ = 0;
        }
    }
}

namespace {

// The blobs of `candidates` that a string of `text` names, taken out of it.
void take_named(std::string_view text, std::set<std::string, std::less<>>& candidates, std::set<std::string>& named) {
    for_each_json_string(text, [&](std::string_view string) {
        // A blob found once leaves the candidates, so callers can stop as soon as that set is
        // empty. Only a whole string equal to the id counts as naming it.
        if (const auto found = candidates.find(string); found != candidates.end()) {
            named.insert(*found);
            candidates.erase(found);
        }
    });
}

// Files that may name blobs besides the live records: every snapshot's records and every
// set-aside file (damaged, so they are searched as plain text).
std::vector<fs::path> other_namers(const fs::path& profile, const fs::path& snapshots) {
    std::vector<fs::path> files;
    std::error_code error;
    // This takes each sub-folder, not just those list_snapshots accepts, so a snapshot with a
    // damaged snapshot.json still protects the blobs its records name.
    for (fs::directory_iterator it(snapshots, error), end; !error && it != end; it.increment(error))
        if (it->is_directory()) files.push_back(it->path() / records_file_name);
    for (fs::directory_iterator it(profile, error), end; !error && it != end; it.increment(error))
        if (it->path().filename().string().find(".illisible-") != std::string::npos) files.push_back(it->path());
    return files;
}

}  // namespace

// Sorts blobs by whether the live records name them: named ones waiting in the held folder return,
// unnamed live ones go there. What stays held is then offered to purge_held_blobs.
void StoreSession::hold_orphan_blobs(std::string_view profile_id) {
    const RecordStore& store = records(profile_id);
    if (!store.exists()) return;  // a first move of old data may be half done: it is done again
    const fs::path blobs = blobs_dir(data(), profile_id);
    const fs::path held = held_blobs_dir(data(), profile_id);
    const auto live = list_blobs(blobs);
    const auto waiting = list_blobs(held);
    if (live.empty() && waiting.empty()) return;
    // Starts with the blobs of both folders as unnamed; take_named then moves each id it finds
    // over to named.
    std::set<std::string, std::less<>> unnamed(live.begin(), live.end());
    unnamed.insert(waiting.begin(), waiting.end());
    std::set<std::string> named;
    for (const auto& [key, value] : store.entries()) {
        take_named(value, unnamed, named);
        if (unnamed.empty()) break;
    }
    for (const auto& id : waiting)
        if (named.contains(id)) move_blob(held, blobs, id);
    for (const auto& id : live)
        if (unnamed.contains(id)) move_blob(blobs, held, id);
    // By now the unnamed ids are all in the held folder, whether they were there before or were
    // moved just above.
    std::vector<std::string> held_now;
    for (const auto& id : unnamed) held_now.push_back(id);
    purge_held_blobs(profile_id, std::move(held_now));
}

// Here `held` is the list of deletion candidates: erasing an id from it keeps the file. A blob is
// deleted only if it is older than the oldest listed snapshot and none of the files read below
// contains its id.
void StoreSession::purge_held_blobs(std::string_view profile_id, std::vector<std::string> held) {
    const auto snapshots = list_snapshots(snapshots_dir(data(), profile_id));
    // Without a snapshot there is no age to compare with, so nothing is deleted.
    if (snapshots.empty() || held.empty()) return;
    // The list is ordered by save sequence, so its last entry need not have the smallest time; the
    // minimum is searched for.
    const auto oldest = std::min_element(snapshots.begin(), snapshots.end(), [](const auto& a, const auto& b) {
        return a.time < b.time;
    })->time;
    const fs::path folder = held_blobs_dir(data(), profile_id);
    std::erase_if(held, [&](const std::string& id) {
        std::error_code error;
        const auto written = fs::last_write_time(folder / id, error);
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
            std::chrono::file_clock::to_sys(written).time_since_epoch()).count();
        // With the oldest snapshot at second 1,000, a blob written at 1,000 or later stays, and
        // one written at 999 goes on to the text search. A blob whose time cannot be read stays.
        return error || seconds >= oldest;
    });
    for (const fs::path& file : other_namers(profile_dir(data(), profile_id), snapshots_dir(data(), profile_id))) {
        if (held.empty()) return;
        std::string text;
        try {
            text = read_file(file);
        } catch (const std::system_error&) {
            continue;  // a snapshot being built or without records names nothing
        }
        // A plain text search also works in damaged files. It may match an id inside a longer
        // string, which only keeps a blob longer.
        std::erase_if(held, [&](const std::string& id) { return text.find(id) != std::string::npos; });
    }
    for (const auto& id : held) delete_blob(folder, id);
}

void StoreSession::bring_back(std::string_view profile_id, std::string_view id) {
    const fs::path blobs = blobs_dir(data(), profile_id);
    std::error_code error;
    // When a live file already has this id it is left as it is, and the held folder is not
    // touched.
    if (!fs::exists(blobs / id, error)) move_blob(held_blobs_dir(data(), profile_id), blobs, id);
}

void StoreSession::snapshot_if_due(std::string_view profile_id) {
    RecordStore& store = records(profile_id);
    if (!store.exists()) return;
    const fs::path dir = snapshots_dir(data(), profile_id);
    const auto now = clock_();
    const auto kind = due_snapshot(list_snapshots(dir), now);
    if (!kind) return;
    // take_snapshot copies the records file alone, so batches still in the log must be folded into
    // it first or the snapshot would lack them.
    store.compact();
    take_snapshot(dir, profile_dir(data(), profile_id) / records_file_name, store.seq(), blobs_dir(data(), profile_id),
                  *kind, now);
    // Rotation follows the new snapshot, so an old one is given up only once its successor is in
    // place.
    rotate_snapshots(dir);
}

void StoreSession::snapshot_all_if_new_day() {
    const long today = local_day_now(clock_());
    if (today == snapshot_day_) return;
    // Set before the loop, because a failing profile resets it to 0. The next commit then goes
    // through the profiles again, and those that already have today's snapshot are skipped by
    // due_snapshot.
    snapshot_day_ = today;
    for (const auto& id : profile_ids(data() / "profiles")) {
        if (!has_record_files(profile_dir(data(), id))) continue;
        try {
            snapshot_if_due(id);
        } catch (const StoreError&) {
            // A snapshot is not a save: the commit goes on, and the next one tries again.
            snapshot_day_ = 0;
        }
    }
}

// Gives the store for reading, or null when the profile has no records yet. A failure kept by
// start_up is thrown once and forgotten; the call after that tries to open the store again.
const RecordStore* StoreSession::existing_records(std::string_view profile_id) {
    require_single_component("profile id", profile_id);
    if (const auto found = unreported_failures_.find(profile_id); found != unreported_failures_.end()) {
        // Copied because the erase destroys the string that found points to.
        const std::string message = found->second;
        unreported_failures_.erase(found);
        throw StoreError(message);
    }
    const RecordStore& store = records(profile_id);
    return store.exists() ? &store : nullptr;
}

std::optional<std::string> StoreSession::records_load(std::string_view profile_id) {
    const RecordStore* store = existing_records(profile_id);
    if (!store) return std::nullopt;
    return store->text();
}

std::optional<StoreSession::RecordsInParts> StoreSession::records_in_parts(std::string_view profile_id,
                                                                           std::size_t part_bytes) {
    const RecordStore* store = existing_records(profile_id);
    if (!store) return std::nullopt;
    // The seq goes out with the part starts so that records_part can tell whether they still fit.
    // records is called again because take_recovery needs a store that is not const.
    return RecordsInParts{store->seq(), store->part_starts(part_bytes), records(profile_id).take_recovery()};
}

std::string StoreSession::records_part(std::string_view profile_id, std::uint64_t seq, std::string_view from,
                                       const std::optional<std::string>& to) {
    const RecordStore* store = existing_records(profile_id);
    // Part starts belong to one state of the records: starts handed out at seq 41 are refused once
    // the store is at 42, as parts of two states would not fit together.
    if (!store || store->seq() != seq) throw StoreError("Records changed while being read: load them again");
    return store->entry_part(from, to);
}

std::uint64_t StoreSession::records_commit(std::string_view profile_id, std::string_view batch_text) {
    require_single_component("profile id", profile_id);
    // Runs before the batch is applied, so the first snapshot of a day holds the records as they
    // were before that day's first commit.
    snapshot_all_if_new_day();
    return records(profile_id).commit(batch_text);
}

const std::map<std::string, std::string>& StoreSession::records_entries(std::string_view profile_id) {
    // Goes straight to records, so a failure kept by start_up is not thrown or cleared here.
    return records(profile_id).entries();
}

std::uint64_t StoreSession::records_seq(std::string_view profile_id) { return records(profile_id).seq(); }

fs::path StoreSession::profile_folder(std::string_view profile_id) const {
    require_single_component("profile id", profile_id);
    return profile_dir(data(), profile_id);
}

void StoreSession::blob_put(std::string_view profile_id, std::string_view id, std::string_view bytes) {
    require_single_component("profile id", profile_id);
    require_blob_id(id);
    put_blob(blobs_dir(data(), profile_id), id, bytes);
}

std::string StoreSession::blob_get(std::string_view profile_id, std::string_view id) {
    require_single_component("profile id", profile_id);
    require_blob_id(id);
    // Reading can move a file: a blob that was deleted or tidied away, but is asked for again,
    // becomes live first.
    bring_back(profile_id, id);
    return get_blob(blobs_dir(data(), profile_id), id);
}

std::string StoreSession::blob_get_range(std::string_view profile_id, std::string_view id, std::uint64_t offset,
                                         std::uint64_t length) {
    require_single_component("profile id", profile_id);
    require_blob_id(id);
    bring_back(profile_id, id);
    return get_blob_range(blobs_dir(data(), profile_id), id, offset, length);
}

void StoreSession::blob_delete(std::string_view profile_id, std::string_view id) {
    require_single_component("profile id", profile_id);
    require_blob_id(id);
    // Deleting only moves the bytes to the held folder, since a snapshot's records may still name
    // them. The tidying at a later start decides whether they can go.
    move_blob(blobs_dir(data(), profile_id), held_blobs_dir(data(), profile_id), id);
}

std::vector<std::string> StoreSession::blob_list(std::string_view profile_id) {
    require_single_component("profile id", profile_id);
    // Held blobs are not listed, although blob_get would still find them.
    return list_blobs(blobs_dir(data(), profile_id));
}

void StoreSession::backup_export(std::string_view profile_id, std::string_view text, std::string_view marker,
                                 const std::filesystem::path& target) {
    require_single_component("profile id", profile_id);
    write_backup(target, text, marker, blobs_dir(data(), profile_id));
}

std::vector<SnapshotInfo> StoreSession::snapshots_list(std::string_view profile_id) {
    require_single_component("profile id", profile_id);
    return list_snapshots(snapshots_dir(data(), profile_id));
}

// Puts a profile back to an earlier snapshot: check the snapshot, save the present state, bring in
// the blobs, replace the records, then hold the blobs the snapshot did not have.
void StoreSession::snapshot_restore(std::string_view profile_id, std::string_view snapshot_id) {
    require_single_component("profile id", profile_id);
    require_single_component("snapshot id", snapshot_id);
    const fs::path snapshots = snapshots_dir(data(), profile_id);
    const fs::path folder = snapshot_path(snapshots, snapshot_id);
    std::string text;
    try {
        text = read_file(folder / records_file_name);
        std::uint64_t seq = 0;
        std::map<std::string, std::string> entries;
        // Parsed only as a check, and the results are dropped. It must pass before anything live
        // is touched.
        read_compacted_records(text, seq, entries);
    } catch (const std::system_error& error) {
        fail("Cannot read snapshot", error.code());
    } catch (const std::invalid_argument& reason) {
        // Moved out of the way under a new name, so a damaged snapshot is not offered again.
        const std::string aside = set_aside(folder, clock_());
        throw StoreError("Unreadable snapshot: " + std::string(reason.what()) + "; it was set aside as " + aside);
    }

    RecordStore& store = records(profile_id);
    const fs::path blobs = blobs_dir(data(), profile_id);
    if (store.exists()) {
        // The present state becomes a snapshot of its own, which lets the user undo the restore.
        // Compacting first puts the whole state into the copied file.
        store.compact();
        take_snapshot(snapshots, profile_dir(data(), profile_id) / records_file_name, store.seq(), blobs,
                      SnapshotKind::before_restore, clock_());
    }
    // Bytes first, records next, unnamed bytes last: a kill at any point leaves records
    // whose attachments are all on disk.
    const auto restored = list_blobs(folder / "blobs");
    create_directory_or_fail(blobs, "Cannot create dir");
    for (const auto& id : restored) {
        // The hidden name ending in ".tmp" is one that start_up clears if the restore is cut
        // short.
        const fs::path incoming = blobs / ("." + id + ".restore.tmp");
        std::error_code error;
        // A leftover of an earlier restore would make both the link and the copy fail, since
        // neither overwrites.
        fs::remove(incoming, error);
        fs::create_hard_link(folder / "blobs" / id, incoming, error);
        if (error) fs::copy_file(folder / "blobs" / id, incoming, error);
        // The rename swaps a complete file into place, so no reader sees a half-copied blob under
        // its real id.
        if (!error) fs::rename(incoming, blobs / id, error);
        if (error) fail("Cannot restore blob", error);
    }
    try {
        // The new names must be on disk before the records that rely on them.
        sync_directory(blobs);
    } catch (const std::system_error& error) {
        fail("Cannot restore blob", error.code());
    }
    store.replace_with(text);
    const std::set<std::string> kept(restored.begin(), restored.end());
    for (const auto& id : list_blobs(blobs))
        if (!kept.contains(id)) move_blob(blobs, held_blobs_dir(data(), profile_id), id);
    // Rotation waits until the end: the snapshot taken above may be the fifth
    // "avant-restauration", and the one it pushes out can be the very one being restored.
    rotate_snapshots(snapshots);
}

void StoreSession::compact_long_logs() {
    for (auto& [id, store] : open_) {
        // Only stores that ask for it are compacted, and a failure in one does not keep the others
        // from their turn.
        if (!store->compaction_due()) continue;
        try {
            store->compact();
        } catch (const StoreError&) {
            // The log still holds every batch; the next idle moment, the exit or the next start fold it.
        }
    }
}

// Folds the log of each open store, due or not. The stores stay in open_, so this ends no session
// by itself.
void StoreSession::close() {
    for (auto& [id, store] : open_) {
        try {
            store->compact();
        } catch (const StoreError&) {
            // The log still holds every batch; the next start replays it.
        }
    }
}

}  // namespace lexivo::store
