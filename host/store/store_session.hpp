#pragma once
// The record store, blob store and snapshots of every profile, as the host's writer
// thread serves them. Not thread-safe: exactly one thread uses an instance.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record_store.hpp"
#include "snapshots.hpp"

namespace lexivo::store {

class StoreSession {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    explicit StoreSession(std::string app_id, Clock clock = std::chrono::system_clock::now);

    // At program start: removes the temporaries a kill left, opens every profile's records
    // (a damaged file is repaired, see RecordStore; what was done is given by the next
    // records_in_parts, a failure by the next load), moves blobs no record names (written
    // before a commit that was refused or cut) to the held blobs, and takes the day's snapshots.
    void start_up();

    // The compacted records text, or nullopt when the profile has no record store.
    std::optional<std::string> records_load(std::string_view profile_id);
    // The same records as seq + where each part starts (see RecordStore::part_starts),
    // nullopt likewise. records_part writes one of them: StoreError "Records changed while
    // being read" when the profile's records are no longer at `seq`.
    struct RecordsInParts {
        std::uint64_t seq;
        std::vector<std::string> starts;
        std::optional<Recovery> recovery;  // what opening the store repaired, given once
    };
    std::optional<RecordsInParts> records_in_parts(std::string_view profile_id, std::size_t part_bytes);
    std::string records_part(std::string_view profile_id, std::uint64_t seq, std::string_view from,
                             const std::optional<std::string>& to);
    std::uint64_t records_commit(std::string_view profile_id, std::string_view batch_text);
    // The profile's entries and save sequence as stored now (none and 0 before its first commit).
    const std::map<std::string, std::string>& records_entries(std::string_view profile_id);
    std::uint64_t records_seq(std::string_view profile_id);
    // The folder of the profile's records, where what belongs beside them is kept too.
    std::filesystem::path profile_folder(std::string_view profile_id) const;

    void blob_put(std::string_view profile_id, std::string_view id, std::string_view bytes);
    std::string blob_get(std::string_view profile_id, std::string_view id);
    // At most `length` bytes from `offset` (see get_blob_range).
    std::string blob_get_range(std::string_view profile_id, std::string_view id, std::uint64_t offset,
                               std::uint64_t length);
    // The blob is held, not deleted (see hold_orphan_blobs); blob_get brings it back.
    void blob_delete(std::string_view profile_id, std::string_view id);
    std::vector<std::string> blob_list(std::string_view profile_id);

    // Writes `text` (the JSON backup or the standalone HTML copy) to `target`, each marker
    // replaced by its blob's base64 (see backup_file.hpp).
    void backup_export(std::string_view profile_id, std::string_view text, std::string_view marker,
                       const std::filesystem::path& target);

    std::vector<SnapshotInfo> snapshots_list(std::string_view profile_id);
    // Snapshots the current state ("avant-restauration") first, then puts the snapshot's
    // records and blobs in place of the profile's.
    void snapshot_restore(std::string_view profile_id, std::string_view snapshot_id);

    // When the writer has nothing else to do: folds each log grown long into its
    // records.json (see RecordStore::compaction_due). One that fails is kept whole and tried
    // again the next time.
    void compact_long_logs();

    // At clean exit: folds every log into its records.json.
    void close();

private:
    std::filesystem::path data() const;
    // Opens (once) and returns the profile's store; throws StoreError when unreadable.
    RecordStore& records(std::string_view profile_id);
    // The profile's store when it holds records, else null; an unreadable one's message is
    // thrown once.
    const RecordStore* existing_records(std::string_view profile_id);
    void snapshot_if_due(std::string_view profile_id);
    void snapshot_all_if_new_day();
    // Blobs no record names go to the held blobs; a held one a record names comes back. A held
    // blob is deleted only when no snapshot and no set-aside file names it either, and it is
    // older than the oldest snapshot (so each snapshot still finds what its records name).
    void hold_orphan_blobs(std::string_view profile_id);
    void purge_held_blobs(std::string_view profile_id, std::vector<std::string> held);
    // Brings blob `id` back from the held blobs, when it is there.
    void bring_back(std::string_view profile_id, std::string_view id);

    std::string app_id_;
    Clock clock_;
    std::map<std::string, std::unique_ptr<RecordStore>, std::less<>> open_;
    std::map<std::string, std::string, std::less<>> unreported_failures_;
    long snapshot_day_ = 0;
};

}  // namespace lexivo::store
