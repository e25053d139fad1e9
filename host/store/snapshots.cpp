/*
 * Builds, lists, ages out and finds the snapshot folders of a profile. take_snapshot fills a
 * hidden folder, writes snapshot.json last and renames the folder to its id. list_snapshots reads
 * that file back through read_info, and rotation works from this list, so a folder that cannot be
 * read is neither counted nor deleted. Nothing is kept in memory: the folders themselves are the
 * whole state.
 */
#include "snapshots.hpp"

#include <algorithm>
#include <ctime>
#include <map>
#include <system_error>

#include "error.hpp"
#include "file_io.hpp"
#include "paths.hpp"
#include "record_store.hpp"
#include "rfc3339.hpp"

namespace lexivo::store {
namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;
namespace {

constexpr std::string_view meta_file = "snapshot.json";

// These names are stored in snapshot.json and end the folder ids. rotate_snapshots and
// due_snapshot compare against the same words, so a change here must be made there too and would
// orphan the snapshots already on disk.
std::string_view kind_name(SnapshotKind kind) {
    switch (kind) {
    case SnapshotKind::daily: return "daily";
    case SnapshotKind::weekly: return "weekly";
    case SnapshotKind::before_restore: return "avant-restauration";
    }
    return "daily";
}

// Days since the epoch of the local calendar date of `when`.
long local_day(std::int64_t when) {
    const std::time_t seconds = when;
    std::tm local{};
    localtime_r(&seconds, &local);
    const std::chrono::year_month_day date{std::chrono::year(local.tm_year + 1900),
                                           std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                           std::chrono::day(static_cast<unsigned>(local.tm_mday))};
    // Counting calendar dates rather than elapsed seconds keeps the difference of two days exact
    // when a clock change makes a day 23 or 25 hours long.
    return std::chrono::sys_days(date).time_since_epoch().count();
}

void link_or_copy(const fs::path& from, const fs::path& to) {
    std::error_code error;
    // A hard link takes no extra space but fails across file systems, for example, so a plain copy
    // is the second try. Only the copy's error is reported.
    fs::create_hard_link(from, to, error);
    if (error) fs::copy_file(from, to, error);
    if (error) fail("Cannot write snapshot", error);
}

std::uint64_t folder_size(const fs::path& dir) {
    std::uint64_t total = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (it->is_regular_file(ignored)) total += it->file_size(ignored);
    }
    return total;
}

std::optional<SnapshotInfo> read_info(const fs::path& folder) {
    const std::string id = folder.filename().string();
    // Hidden folders are still being built, and ".illisible-" marks those set aside as damaged.
    if (id.starts_with('.') || id.find(".illisible-") != std::string::npos) return std::nullopt;
    try {
        const auto meta = nlohmann::json::parse(read_file(folder / meta_file));
        SnapshotInfo info{id, meta.at("date").get<std::string>(), meta.at("kind").get<std::string>(), 0,
                          meta.at("time").get<std::int64_t>(), std::nullopt};
        if (meta.contains("seq")) info.seq = meta.at("seq").get<std::uint64_t>();
        info.size_bytes = folder_size(folder);
        return info;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

void to_json(nlohmann::ordered_json& json, const SnapshotInfo& info) {
    json = {{"id", info.id}, {"date", info.date}, {"kind", info.kind}, {"size_bytes", info.size_bytes}};
}

fs::path snapshots_dir(const fs::path& data, std::string_view profile_id) { return data / "snapshots" / profile_id; }

std::string take_snapshot(const fs::path& dir, const fs::path& records_file, std::uint64_t seq, const fs::path& blobs,
                          SnapshotKind kind, Clock::time_point now) {
    create_directory_or_fail(dir, "Cannot create dir");
    std::string id = file_time_stamp(now) + "-" + std::string(kind_name(kind));
    // A second daily snapshot with the same time stamp gets "-2" between stamp and kind, a third
    // "-3".
    for (int n = 2; fs::exists(dir / id); ++n) id = file_time_stamp(now) + "-" + std::to_string(n) + "-" + std::string(kind_name(kind));
    const fs::path building = dir / ("." + id + ".tmp");
    create_directory_or_fail(building / "blobs", "Cannot write snapshot");
    std::error_code error;
    fs::copy_file(records_file, building / records_file_name, error);
    if (error) fail("Cannot write snapshot", error);
    for (fs::directory_iterator it(blobs, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with('.') && it->is_regular_file()) link_or_copy(it->path(), building / "blobs" / name);
    }
    // A profile without a blobs folder is normal and gives a snapshot with an empty one.
    if (error && error != std::errc::no_such_file_or_directory) fail("Cannot write snapshot", error);
    const nlohmann::json meta = {{"kind", kind_name(kind)},
                                 {"date", format_rfc3339_utc(std::chrono::floor<std::chrono::seconds>(now))},
                                 {"time", Clock::to_time_t(now)},
                                 {"seq", seq}};
    try {
        // The contents reach the disk before the rename makes them visible under the final id, and
        // the last sync makes the rename itself durable. Renaming earlier could leave a visible
        // but incomplete snapshot after a power cut.
        replace_file(building / meta_file, meta.dump());
        sync_directory(building / "blobs");
        sync_directory(building);
        fs::rename(building, dir / id);
        sync_directory(dir);
    } catch (const std::system_error& error) {
        fail("Cannot write snapshot", error.code());
    }
    return id;
}

std::vector<SnapshotInfo> list_snapshots(const fs::path& dir) {
    std::vector<SnapshotInfo> found;
    std::error_code error;
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_directory()) continue;
        if (auto info = read_info(it->path())) found.push_back(std::move(*info));
    }
    // A clock set back must not put an older state above a newer one.
    std::sort(found.begin(), found.end(), [](const SnapshotInfo& a, const SnapshotInfo& b) {
        if (a.seq.has_value() != b.seq.has_value()) return a.seq.has_value();
        // Both have a seq here: the line above settled the mixed case, and two empty ones compare
        // equal.
        if (a.seq != b.seq) return *a.seq > *b.seq;
        return a.time != b.time ? a.time > b.time : a.id > b.id;
    });
    return found;
}

void rotate_snapshots(const fs::path& dir) {
    const std::map<std::string, int> kept = {{"daily", 7}, {"weekly", 4}, {"avant-restauration", 4}};
    std::map<std::string, int> seen;
    for (const auto& info : list_snapshots(dir)) {
        const auto limit = kept.find(info.kind);
        // The list is newest first, so the count says how many of this kind are at least as new:
        // the eighth daily makes 8 > 7 and is removed. Unknown kinds are left alone.
        if (limit == kept.end() || ++seen[info.kind] <= limit->second) continue;
        std::error_code error;
        fs::remove_all(dir / info.id, error);
        if (error) fail("Cannot remove old snapshot", error);
    }
}

std::optional<SnapshotKind> due_snapshot(const std::vector<SnapshotInfo>& existing, Clock::time_point now) {
    const long today = local_day(Clock::to_time_t(now));
    bool recent_weekly = false;
    for (const auto& info : existing) {
        // A copy made before a restore does not stand in for the regular one of that day.
        if (info.kind == "avant-restauration") continue;
        const long day = local_day(info.time);
        if (day == today) return std::nullopt;
        // With a weekly one on day 100, day 106 gives 6 and a daily; day 107 gives 7 and a new
        // weekly. An empty list gives a weekly.
        if (info.kind == "weekly" && today - day < 7) recent_weekly = true;
    }
    return recent_weekly ? SnapshotKind::daily : SnapshotKind::weekly;
}

fs::path snapshot_path(const fs::path& dir, std::string_view id) {
    require_single_component("snapshot id", id);
    const fs::path folder = dir / id;
    std::error_code error;
    // Hidden names are refused so that a folder still being built cannot be opened as a snapshot.
    if (id.starts_with('.') || !fs::is_directory(folder, error)) throw StoreError("Snapshot not found: " + std::string(id));
    return folder;
}

}  // namespace lexivo::store
