#include "record_store.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "crc32.hpp"
#include "error.hpp"
#include "file_io.hpp"
#include "json_scan.hpp"
#include "paths.hpp"
#include "utf8.hpp"

namespace lexivo::store {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view records_format = "lexivo-records-1";

// records.json as the store writes it opens with a check of the rest of the file, its CRC-32 and
// length: a file that still matches was written whole from texts checked as they came, so its
// JSON is not checked again (half a second for 29 MB, on the way to the first records at start).
constexpr std::string_view check_head = R"({"format":"lexivo-records-1","check":"crc32:)";
constexpr std::size_t check_digits = 8 + 1 + 16;  // crc:length, in hexadecimal
constexpr std::string_view check_tail = R"(",)";
constexpr std::size_t checked_from = check_head.size() + check_digits + check_tail.size();

std::string check_of(std::string_view checked) {
    char digits[check_digits + 1];
    std::snprintf(digits, sizeof digits, "%08x:%016llx", static_cast<unsigned>(crc32(checked)),
                  static_cast<unsigned long long>(checked.size()));
    return std::string(digits, check_digits);
}

bool carries_its_check(std::string_view text) {
    return text.size() >= checked_from && text.starts_with(check_head) &&
           text.substr(check_head.size() + check_digits, check_tail.size()) == check_tail &&
           text.substr(check_head.size(), check_digits) == check_of(text.substr(checked_from));
}

// Past this the log is due to be folded into records.json, so a start never replays much.
constexpr std::uintmax_t compact_log_at = 4 * 1024 * 1024;

struct Batch {
    std::uint64_t seq = 0;
    std::uint64_t base = 0;
    std::vector<JsonMember> put;
    std::vector<std::string> del;
};

const JsonMember* member(const std::vector<JsonMember>& members, std::string_view key) {
    const auto found = std::find_if(members.begin(), members.end(), [&](const JsonMember& m) { return m.key == key; });
    return found == members.end() ? nullptr : &*found;
}

std::uint64_t sequence_number(const std::vector<JsonMember>& members, std::string_view key) {
    const JsonMember* found = member(members, key);
    if (!found) throw std::invalid_argument("\"" + std::string(key) + "\" is missing");
    std::uint64_t value = 0;
    const auto* end = found->value.data() + found->value.size();
    const auto [stop, error] = std::from_chars(found->value.data(), end, value);
    if (error != std::errc() || stop != end)
        throw std::invalid_argument("\"" + std::string(key) + "\" must be a whole number, not " + std::string(found->value));
    return value;
}

std::vector<JsonMember> object_members(std::string_view text, std::string_view what) {
    if (!nlohmann::json::accept(text)) throw std::invalid_argument(std::string(what) + " is not complete JSON text");
    return json_object_members(text);
}

Batch read_batch(std::string_view text) {
    const auto members = object_members(text, "the batch");
    Batch batch;
    batch.seq = sequence_number(members, "seq");
    batch.base = sequence_number(members, "base");
    if (const JsonMember* put = member(members, "put")) batch.put = json_object_members(put->value);
    if (const JsonMember* del = member(members, "del")) {
        const auto keys = nlohmann::json::parse(del->value);
        if (!keys.is_array()) throw std::invalid_argument("\"del\" must be an array of keys");
        for (const auto& key : keys) {
            if (!key.is_string()) throw std::invalid_argument("\"del\" must be an array of keys");
            batch.del.push_back(key.get<std::string>());
        }
    }
    return batch;
}

void apply_batch(const Batch& batch, std::map<std::string, std::string>& entries) {
    for (const auto& [key, value] : batch.put) entries[key] = std::string(value);
    for (const auto& key : batch.del) entries.erase(key);
}

// A log line is one JSON text; white space between tokens is the only place a line break can be.
std::string as_log_line(std::string_view batch_text) {
    std::string line(batch_text);
    std::replace_if(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    line.push_back('\n');
    return line;
}

bool file_exists(const fs::path& file) {
    std::error_code error;
    const bool found = fs::exists(file, error);
    if (error) fail("Cannot read records", error);
    return found;
}

MappedFile mapped_or_fail(const fs::path& file) {
    try {
        return MappedFile(file);
    } catch (const std::system_error& error) {
        fail("Cannot read records", error.code());
    }
}

std::string read_or_fail(const fs::path& file) {
    try {
        return read_file(file);
    } catch (const std::system_error& error) {
        fail("Cannot read records", error.code());
    }
}

// The array of a record's one top-level "hist" member, when it holds something. Histories
// nested in events stay where they are; a text the scan cannot follow is written whole.
std::optional<std::pair<std::size_t, std::size_t>> history_in(std::string_view record) {
    try {
        const auto span = json_member_value_span(record, R"("hist")");
        if (!span || record[span->first] != '[') return std::nullopt;
        const std::size_t first = record.find_first_not_of(" \t\n\r", span->first + 1);
        return record[first] == ']' ? std::nullopt : span;
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

// The seq a damaged records.json was written with, when its head can still be read.
std::optional<std::uint64_t> written_seq(std::string_view text) {
    constexpr std::string_view name = R"("seq":)";
    const std::size_t at = text.substr(0, checked_from + 64).find(name);
    if (at == std::string_view::npos) return std::nullopt;
    std::uint64_t seq = 0;
    const char* begin = text.data() + at + name.size();
    const auto [stop, error] = std::from_chars(begin, text.data() + text.size(), seq);
    if (error != std::errc() || stop == begin || stop == text.data() + text.size() || *stop != ',') return std::nullopt;
    return seq;
}

// The texts that follow `opening` up to the next quote in damaged text, those that are still
// valid JSON string contents.
std::vector<std::string> quoted_after(std::string_view text, std::string_view opening) {
    constexpr std::size_t longest = 200;
    std::vector<std::string> found;
    for (std::size_t at = text.find(opening); at != std::string_view::npos; at = text.find(opening, at + 1)) {
        const std::size_t start = at + opening.size();
        const std::size_t end = text.find('"', start);
        if (end == std::string_view::npos || end == start || end - start > longest) continue;
        std::string content(text.substr(start, end - start));
        if (nlohmann::json::accept('"' + content + '"')) found.push_back(std::move(content));
    }
    return found;
}

void add_once(std::vector<std::string>& list, std::string item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(std::move(item));
}

void append_number(std::string& out, std::size_t n) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out.append(digits, end);
}

}  // namespace

std::string file_time_stamp(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

namespace {

fs::path aside_name(const fs::path& file, std::chrono::system_clock::time_point now) {
    fs::path aside = file;
    aside += ".illisible-" + file_time_stamp(now);
    for (int n = 2; fs::exists(aside); ++n) {
        aside = file;
        aside += ".illisible-" + file_time_stamp(now) + "-" + std::to_string(n);
    }
    return aside;
}

}  // namespace

std::string set_aside(const fs::path& file, std::chrono::system_clock::time_point now) {
    const fs::path aside = aside_name(file, now);
    std::error_code error;
    fs::rename(file, aside, error);
    if (error) fail("Cannot set the unreadable file aside", error);
    return aside.filename().string();
}

std::string copy_aside(const fs::path& file, std::chrono::system_clock::time_point now) {
    const fs::path aside = aside_name(file, now);
    try {
        replace_file(aside, read_file(file));
        sync_directory(aside.parent_path());
    } catch (const std::system_error& error) {
        fail("Cannot set the unreadable file aside", error.code());
    }
    return aside.filename().string();
}

bool read_compacted_records(std::string_view text, std::uint64_t& seq, std::map<std::string, std::string>& entries) {
    const bool checked = carries_its_check(text);
    if (!checked && !nlohmann::json::accept(text)) throw std::invalid_argument("the file is not complete JSON text");
    const auto members = json_object_members(text);
    const JsonMember* format = member(members, "format");
    if (!format || format->value != nlohmann::json(records_format).dump())
        throw std::invalid_argument("the file is not a Lexivo records file");
    seq = sequence_number(members, "seq");
    const JsonMember* stored = member(members, "entries");
    if (!stored) throw std::invalid_argument("\"entries\" is missing");
    entries.clear();
    for (auto& [key, value] : json_object_members(stored->value)) entries.emplace(std::move(key), value);
    return checked;
}

RecordStore::RecordStore(fs::path dir, std::chrono::system_clock::time_point now, const SnapshotRecords& snapshots)
    : dir_(std::move(dir)) {
    const fs::path records = dir_ / records_file_name;
    const fs::path log = dir_ / records_log_name;
    Recovery found;
    bool records_damaged = false;
    std::optional<std::uint64_t> damaged_seq;
    if (file_exists(records)) {
        const MappedFile mapped = mapped_or_fail(records);
        try {
            rewrite_due_ = !read_compacted_records(mapped.text(), seq_, entries_);
        } catch (const std::invalid_argument&) {
            records_damaged = true;
            damaged_seq = written_seq(mapped.text());
        }
    }
    if (records_damaged) {
        seq_ = 0;
        entries_.clear();
        found.code = "set_aside";
        found.changes_lost = true;
        for (const fs::path& file : snapshots ? snapshots() : std::vector<fs::path>{}) {
            try {
                read_compacted_records(read_file(file), seq_, entries_);
            } catch (const std::exception&) {
                seq_ = 0;
                entries_.clear();
                continue;  // an older one may still be read
            }
            found.code = "rebuilt_from_snapshot";
            found.snapshot = file.parent_path().filename().string();
            found.changes_lost = damaged_seq != seq_;
            break;
        }
    }
    const std::uint64_t rebuilt_seq = seq_;
    const bool log_found = file_exists(log);
    bool log_damaged = false;
    bool rewrite_now = records_damaged;
    if (log_found) {
        const std::string text = read_or_fail(log);
        const LogReplay replay = replay_log(text, records_damaged, found);
        log_damaged = replay.damaged;
        rewrite_now = rewrite_now || replay.damaged || (!text.empty() && !text.ends_with('\n'));
        // The log went on from the damaged file's seq: nothing was lost if that is the snapshot's.
        if (records_damaged && replay.first_base == rebuilt_seq) found.changes_lost = false;
        log_size_ = text.size();
    }
    if (records_damaged) seq_ = std::max(seq_, damaged_seq.value_or(0)) + 1;  // past any copy a window holds
    if (!rewrite_now) return;
    // Copies first: a failure below leaves the damaged files where they were, to be repaired at the next start.
    if (records_damaged) found.kept.push_back(copy_aside(records, now));
    if (log_found && (log_damaged || (records_damaged && log_size_ > 0))) found.kept.push_back(copy_aside(log, now));
    write_compacted(text());
    if (!found.code.empty()) recovery_ = std::move(found);
}

RecordStore::LogReplay RecordStore::replay_log(std::string_view text, bool rebuilding, Recovery& found) {
    LogReplay replay;
    const std::uint64_t compacted_seq = seq_;
    bool applied = false;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t line_end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, line_end - at);
        at = line_end + 1;
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        Batch batch;
        try {
            batch = read_batch(line);
        } catch (const std::invalid_argument&) {
            // One line is one batch: only it is left out (a torn last one was never acknowledged,
            // but what it held is told all the same).
            replay.damaged = true;
            if (found.code.empty()) found.code = "log_lines_skipped";
            for (auto& key : quoted_after(line, R"("r:)")) add_once(found.keys, "r:" + key);
            for (auto& ref : quoted_after(line, R"("ref":")")) add_once(found.refs, std::move(ref));
            continue;
        }
        // Batches up to the compacted seq are already in records.json (a kill between its
        // rename and the log's truncation).
        if (batch.seq <= compacted_seq) continue;
        if (!applied) replay.first_base = batch.base;
        // A batch that does not follow the one before it had one in between that is lost
        // (after a rebuild from an older snapshot, the first one follows the damaged file).
        if (batch.base != seq_ && (applied || !rebuilding)) {
            replay.damaged = true;
            if (found.code.empty()) found.code = "log_lines_skipped";
        }
        apply_batch(batch, entries_);
        seq_ = std::max(seq_, batch.seq);
        applied = true;
    }
    return replay;
}

std::string RecordStore::text() const { return compacted_text(seq_, entries_); }

std::string compacted_text(std::uint64_t seq, const std::map<std::string, std::string>& entries) {
    std::size_t size = 64;
    for (const auto& [key, value] : entries) size += key.size() + value.size() + 8;
    std::string out;
    out.reserve(size);
    out.append(check_head).append(check_digits, '0').append(check_tail);
    out.append(R"("seq":)").append(std::to_string(seq)).append(R"(,"entries":{)");
    bool first = true;
    for (const auto& [key, value] : entries) {
        if (!first) out.push_back(',');
        first = false;
        out.append(json_quote(key)).push_back(':');
        out.append(value);
    }
    out.append("}}");
    out.replace(check_head.size(), check_digits, check_of(std::string_view(out).substr(checked_from)));
    return out;
}

std::vector<std::string> RecordStore::part_starts(std::size_t part_bytes) const {
    constexpr std::size_t braces = 2;
    constexpr std::size_t separator = 2;  // ",\n"
    std::vector<std::string> starts{""};
    std::size_t size = braces;
    bool empty = true;
    for (const auto& [key, value] : entries_) {
        const std::size_t entry = ascii_json_size(json_quote(key)) + 1 + ascii_json_size(value);
        // an entry alone in its part stays, however long
        if (!empty && size + separator + entry > part_bytes) {
            starts.push_back(key);
            size = braces;
            empty = true;
        }
        size += (empty ? 0 : separator) + entry;
        empty = false;
    }
    return starts;
}

std::string RecordStore::entry_part(std::string_view from, const std::optional<std::string>& to) const {
    const auto begin = entries_.lower_bound(std::string(from));
    const auto end = to ? entries_.lower_bound(*to) : entries_.end();
    std::size_t room = 2;
    for (auto it = begin; it != end; ++it) room += it->first.size() + it->second.size() + 32;
    std::string part;
    part.reserve(room);
    // A record's history is written on a line of its own after the object, its place held by
    // a 0: the page parses histories only for the dispute it shows.
    struct Cut {
        std::size_t entry;
        std::size_t offset;  // of the 0 in the entry's value as written
        std::string_view history;
    };
    std::vector<Cut> cuts;
    std::size_t index = 0;
    part.push_back('{');
    for (auto it = begin; it != end; ++it, ++index) {
        if (it != begin) part.append(",\n");
        append_ascii_json(part, json_quote(it->first));
        part.push_back(':');
        const std::string_view value = it->second;
        const auto history = it->first.starts_with("r:") ? history_in(value) : std::nullopt;
        if (!history) {
            append_ascii_json(part, value);
            continue;
        }
        // cut at ASCII brackets, so the escaped halves are the escaped whole
        const std::size_t value_at = part.size();
        append_ascii_json(part, value.substr(0, history->first));
        cuts.push_back({index, part.size() - value_at, value.substr(history->first, history->second - history->first)});
        part.push_back('0');
        append_ascii_json(part, value.substr(history->second));
    }
    part.push_back('}');
    for (const Cut& cut : cuts) {
        part.push_back('\n');
        append_number(part, cut.entry);
        part.push_back(' ');
        append_number(part, cut.offset);
        part.push_back(' ');
        append_ascii_json(part, cut.history);
    }
    return part;
}

std::uint64_t RecordStore::commit(std::string_view batch_text) {
    // read from the line as logged, so the entries held match what a restart reads back
    const std::string line = as_log_line(batch_text);
    Batch batch;
    try {
        batch = read_batch(std::string_view(line).substr(0, line.size() - 1));
    } catch (const std::exception& reason) {
        throw StoreError(std::string("Invalid batch: ") + reason.what());
    }
    if (batch.base != seq_) throw StoreError("Conflict: stored copy is newer (seq " + std::to_string(seq_) + ")");
    if (batch.seq != batch.base + 1) throw StoreError("Invalid batch: \"seq\" must be \"base\" + 1");

    create_directory_or_fail(dir_, "Cannot create dir");
    const fs::path log = dir_ / records_log_name;
    bool new_log = false;
    try {
        if (log_tail_unsure_) truncate_durably(log, log_size_);
        log_tail_unsure_ = false;
        new_log = !fs::exists(log);
        append_durably(log, line);
        if (new_log) sync_directory(dir_);
    } catch (const std::system_error& error) {
        // Refused: the log goes back to what it held, or is cut back before the next append.
        log_tail_unsure_ = true;
        try {
            if (new_log) fs::remove(log);
            else truncate_durably(log, log_size_);
            log_tail_unsure_ = false;
        } catch (const std::exception&) {
        }
        fail("Cannot write records", error.code());
    }
    apply_batch(batch, entries_);
    seq_ = batch.seq;
    log_size_ += line.size();
    return seq_;
}

bool RecordStore::compaction_due() const { return log_size_ >= compact_log_at; }

void RecordStore::compact() {
    if (log_size_ > 0 || rewrite_due_ || !file_exists(dir_ / records_file_name)) write_compacted(text());
}

void RecordStore::write_compacted(const std::string& compacted) {
    create_directory_or_fail(dir_, "Cannot create dir");
    try {
        replace_file(dir_ / records_file_name, compacted);
    } catch (const std::system_error& error) {
        fail("Cannot write records", error.code());
    }
    rewrite_due_ = false;
    // records.json now holds every logged batch, which the next start skips: the log is
    // emptied when the new name is durable, and otherwise left for a later compaction.
    try {
        sync_directory(dir_);
        if (fs::exists(dir_ / records_log_name)) truncate_durably(dir_ / records_log_name, 0);
        log_size_ = 0;
        log_tail_unsure_ = false;
    } catch (const std::exception&) {
    }
}

void RecordStore::replace_with(std::string_view compacted_text_in) {
    std::uint64_t ignored_seq = 0;
    std::map<std::string, std::string> restored;
    try {
        read_compacted_records(compacted_text_in, ignored_seq, restored);
    } catch (const std::invalid_argument& reason) {
        throw StoreError(std::string("Unreadable snapshot: ") + reason.what());
    }
    write_compacted(compacted_text(seq_ + 1, restored));
    entries_ = std::move(restored);
    ++seq_;
}

}  // namespace lexivo::store
