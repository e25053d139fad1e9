#pragma once
// One profile's records as a map of entries key -> JSON value plus a save sequence:
// <profile dir>/records.json holds the compacted state
//   {"format":"lexivo-records-1","check":"crc32:<crc>:<length>","seq":N,"entries":{...}}
// (the check covers what follows it; see record_store.cpp)
// and <profile dir>/records.log the batches committed since, one JSON line each.
// Not thread-safe: one thread (the host's writer) owns an instance.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lexivo::store {

inline constexpr std::string_view records_file_name = "records.json";
inline constexpr std::string_view records_log_name = "records.log";

// What opening a damaged store repaired, told once to the document (which words it).
struct Recovery {
    // "log_lines_skipped": log lines that could not be read were left out, the batches before
    // and after them kept. "rebuilt_from_snapshot": records.json could not be read; the
    // state is snapshot `snapshot` plus the log. "set_aside": records.json could not be read
    // and no snapshot could be: the state holds only what the log held.
    std::string code;
    std::vector<std::string> keys;  // the entry keys the unreadable lines named, as far as they can be read
    std::vector<std::string> refs;  // the "ref" texts those lines held, likewise
    std::vector<std::string> kept;  // the damaged files' copies, "<name>.illisible-<UTC time>"
    std::string snapshot;           // the snapshot rebuilt from
    bool changes_lost = false;      // that snapshot is older than the damaged file (or its age is unknown)
};

// records.json files of the profile's snapshots, newest first: where a damaged store is rebuilt from.
using SnapshotRecords = std::function<std::vector<std::filesystem::path>()>;

class RecordStore {
public:
    // Reads the folder's files. A damaged file is repaired, never dropped: an unreadable log
    // line is left out (the batches around it kept), an unreadable records.json is rebuilt from
    // the newest readable snapshot plus the log; the damaged files are first copied to
    // "<name>.illisible-<UTC time>" (never overwritten, never read again) and a good state is
    // written. recovery() tells what was done. StoreError when the disk cannot be read or
    // the repair cannot be written (the files are then left as found).
    RecordStore(std::filesystem::path dir, std::chrono::system_clock::time_point now,
                const SnapshotRecords& snapshots = {});

    // What opening repaired; given once.
    std::optional<Recovery> take_recovery() { return std::exchange(recovery_, std::nullopt); }

    // False while nothing was ever committed (records_load answers null then).
    bool exists() const { return seq_ > 0 || !entries_.empty(); }
    std::uint64_t seq() const { return seq_; }
    const std::map<std::string, std::string>& entries() const { return entries_; }

    // The compacted form, also the answer of records_load.
    std::string text() const;
    // The entries are read in parts: JSON objects {key: value, ...} written in ASCII (see
    // append_ascii_json), in key order, entries separated by ",\n" (the stored texts hold no
    // raw line break, so the page can take each entry's text as it is stored without
    // serialising the value again). part_starts gives where each part begins, the first at ""
    // (at least one part, empty when there are no entries): each part is at most about
    // `part_bytes` long unless one entry alone is longer, and an entry never spans two. entry_part
    // writes the part from key `from` up to the next start (`to`, or the end when nullopt). Parts are
    // written one by one as they are asked for, so the first can leave before the others exist.
    // Edit histories follow the object, so the page parses one only for the dispute it shows:
    // a record ("r:" key) whose object has one top-level "hist" array holding something has
    // that array replaced by 0, then given on a line after the object, in entry order:
    // "\n<index of the entry in the part> <offset of the 0 in its value> <array>", all in
    // the same ASCII form, so the array put back at the offset gives the entry as stored.
    std::vector<std::string> part_starts(std::size_t part_bytes) const;
    std::string entry_part(std::string_view from, const std::optional<std::string>& to) const;

    // Applies {"seq":N,"base":B,"put":{key:value},"del":[key]} after it is on disk.
    // Refused with "Conflict: stored copy is newer (seq X)" when B is not the stored seq.
    // A refused batch leaves the files and the entries as they were. A commit only appends
    // to the log: rewriting records.json costs as much as the whole profile, so folding a
    // long log is left to compact(), once the answer is out (compaction_due).
    std::uint64_t commit(std::string_view batch_text);

    // Rewrites records.json from memory and empties the log, when the log holds anything
    // or records.json lacks the check the store writes. A failure changes nothing.
    void compact();
    // The log has grown long enough to be folded into records.json.
    bool compaction_due() const;
    std::uintmax_t log_size() const { return log_size_; }

    // Replaces every entry by those of a compacted text (a snapshot's records.json); the
    // seq moves past the current one, so a document holding the older state cannot commit.
    void replace_with(std::string_view compacted_text);

private:
    struct LogReplay {
        bool damaged = false;                     // a line left out, or a batch missing in between
        std::optional<std::uint64_t> first_base;  // of the first batch applied
    };
    // Applies the log's batches past the current seq; unreadable lines are noted in `found`.
    LogReplay replay_log(std::string_view text, bool rebuilding, Recovery& found);
    // Replaces records.json by `compacted` and empties the log: StoreError when records.json
    // cannot be replaced (nothing changed then).
    void write_compacted(const std::string& compacted);

    std::filesystem::path dir_;
    std::uint64_t seq_ = 0;
    std::map<std::string, std::string> entries_;
    std::uintmax_t log_size_ = 0;
    bool rewrite_due_ = false;  // records.json lacks its check: the next compaction writes it
    bool log_tail_unsure_ = false;  // an append failed and may not have been cut back
    std::optional<Recovery> recovery_;
};

// Reads a compacted records text into `seq` and `entries`; throws std::invalid_argument
// with the reason when it is not UTF-8 JSON of that form. True when the text carried the
// check the store writes and matched it; an older text without one is checked as JSON.
bool read_compacted_records(std::string_view text, std::uint64_t& seq, std::map<std::string, std::string>& entries);

// The compacted form of `entries` at `seq`, as records.json holds it.
std::string compacted_text(std::uint64_t seq, const std::map<std::string, std::string>& entries);

// "20261215T094501Z", the stamp of set-aside files and snapshot names.
std::string file_time_stamp(std::chrono::system_clock::time_point when);

// Renames `file` to "<file>.illisible-<stamp>" and returns that name (kept, never read again).
std::string set_aside(const std::filesystem::path& file, std::chrono::system_clock::time_point now);
// The same name for a copy of `file`, which stays where it is.
std::string copy_aside(const std::filesystem::path& file, std::chrono::system_clock::time_point now);

}  // namespace lexivo::store
