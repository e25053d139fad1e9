#pragma once
// Copies of a profile's records and attachment bytes kept under
// <data dir>/snapshots/<profile id>/<id>/: records.json (a copy: a damaged live file must
// not damage its snapshots), blobs/ (hard links to the live blob files, which are never
// changed in place) and snapshot.json (kind, time and the records' save sequence).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace lexivo::store {

enum class SnapshotKind { daily, weekly, before_restore };

struct SnapshotInfo {
    std::string id;
    std::string date;  // RFC 3339, UTC
    std::string kind;  // "daily", "weekly" or "avant-restauration"
    std::uint64_t size_bytes = 0;
    std::int64_t time = 0;  // seconds since the epoch
    std::optional<std::uint64_t> seq;  // the records' save sequence; none in snapshots older than it
};

// {"id","date","kind","size_bytes"}
void to_json(nlohmann::ordered_json& json, const SnapshotInfo& info);

std::filesystem::path snapshots_dir(const std::filesystem::path& data, std::string_view profile_id);

// Builds the snapshot in a hidden temporary folder and renames it into place, so a kill
// leaves either a whole snapshot or a temporary the next start removes. Returns its id.
std::string take_snapshot(const std::filesystem::path& dir, const std::filesystem::path& records_file,
                          std::uint64_t seq, const std::filesystem::path& blobs, SnapshotKind kind,
                          std::chrono::system_clock::time_point now);

// Newest first by save sequence, whatever the clock said when each was taken (those without
// one, older, follow by time); folders without a readable snapshot.json are left out (and left alone).
std::vector<SnapshotInfo> list_snapshots(const std::filesystem::path& dir);

// Keeps the newest 7 daily, 4 weekly and 4 "avant-restauration" snapshots.
void rotate_snapshots(const std::filesystem::path& dir);

// The kind of the regular snapshot to take now: none when one was taken on this local
// day, "weekly" when the latest weekly one is 7 days old or more, else "daily".
std::optional<SnapshotKind> due_snapshot(const std::vector<SnapshotInfo>& existing,
                                         std::chrono::system_clock::time_point now);

// The folder of snapshot `id`; "Snapshot not found: <id>" when it does not exist.
std::filesystem::path snapshot_path(const std::filesystem::path& dir, std::string_view id);

}  // namespace lexivo::store
