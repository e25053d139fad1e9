#pragma once
// Attachment bytes by id: <data dir>/attachments/<profile id>/blobs/<id>. A blob file is
// only ever created whole (temporary file, sync, rename), never changed in place, so
// snapshots can share it by hard link.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lexivo::store {

std::filesystem::path blobs_dir(const std::filesystem::path& data, std::string_view profile_id);
// Where blobs no record names wait, <data dir>/attachments/<profile id>/orphans/<id>, until
// nothing names them any more (see StoreSession): a record brought back finds them there.
std::filesystem::path held_blobs_dir(const std::filesystem::path& data, std::string_view profile_id);

// Refuses an id that is not one plain file name (hidden names are the store's temporaries).
void require_blob_id(std::string_view id);

// Durable once it returns.
void put_blob(const std::filesystem::path& dir, std::string_view id, std::string_view bytes);
// "Blob not found: <id>" when missing.
std::string get_blob(const std::filesystem::path& dir, std::string_view id);
// At most `length` bytes from `offset`; empty past the end. "Blob not found: <id>" when missing.
std::string get_blob_range(const std::filesystem::path& dir, std::string_view id, std::uint64_t offset,
                           std::uint64_t length);
// A missing blob is not an error.
void delete_blob(const std::filesystem::path& dir, std::string_view id);
// Moves blob `id` from folder `from` to folder `to` (created when missing), replacing one
// of that id there; false when `from` does not hold it.
bool move_blob(const std::filesystem::path& from, const std::filesystem::path& to, std::string_view id);
// Ids in name order; empty when the folder does not exist.
std::vector<std::string> list_blobs(const std::filesystem::path& dir);

}  // namespace lexivo::store
