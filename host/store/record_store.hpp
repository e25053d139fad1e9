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
#include <map>
#include <optional>
#include <string>
#include <vector>
#include <string_view>

namespace lexivo::store {

inline constexpr std::string_view records_file_name = "records.json";
inline constexpr std::string_view records_log_name = "records.log";

class RecordStore {
public:
    // Reads the folder's files. An unreadable records.json or log is renamed
    // "<name>.illisible-<UTC time>" (so it is never overwritten and never reported twice)
    // and StoreError "Unreadable records: ..." names it; the instance is then not usable.
    // A torn last log line (a write cut by a kill) is dropped from the file.
    RecordStore(std::filesystem::path dir, std::chrono::system_clock::time_point now);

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
    std::uint64_t commit(std::string_view batch_text);

    // Rewrites records.json from memory and empties the log, when the log holds anything
    // or records.json lacks the check the store writes.
    void compact();
    std::uintmax_t log_size() const { return log_size_; }

    // Replaces every entry by those of a compacted text (a snapshot's records.json); the
    // seq moves past the current one, so a document holding the older state cannot commit.
    void replace_with(std::string_view compacted_text);

private:
    void write_compacted();

    std::filesystem::path dir_;
    std::uint64_t seq_ = 0;
    std::map<std::string, std::string> entries_;
    std::uintmax_t log_size_ = 0;
    bool rewrite_due_ = false;  // records.json lacks its check: the next compaction writes it
};

// Reads a compacted records text into `seq` and `entries`; throws std::invalid_argument
// with the reason when it is not UTF-8 JSON of that form. True when the text carried the
// check the store writes and matched it; an older text without one is checked as JSON.
bool read_compacted_records(std::string_view text, std::uint64_t& seq, std::map<std::string, std::string>& entries);

// "20261215T094501Z", the stamp of set-aside files and snapshot names.
std::string file_time_stamp(std::chrono::system_clock::time_point when);

// Renames `file` to "<file>.illisible-<stamp>" and returns that name (kept, never read again).
std::string set_aside(const std::filesystem::path& file, std::chrono::system_clock::time_point now);

}  // namespace lexivo::store
