/*
 * Keeps byte strings as files named by id, in whichever folder the caller passes. Each operation
 * on a single id goes through require_blob_id first, because the id becomes a path component.
 * System errors are turned into StoreError, and reading tells a missing blob apart from other
 * failures. Writing and moving also sync the folders, so that the file names last as well as the
 * bytes.
 */
#include "blob_store.hpp"

#include <algorithm>
#include <system_error>

#include "error.hpp"
#include "file_io.hpp"
#include "paths.hpp"

namespace lexivo::store {
namespace fs = std::filesystem;

fs::path blobs_dir(const fs::path& data, std::string_view profile_id) {
    return data / "attachments" / profile_id / "blobs";
}

fs::path held_blobs_dir(const fs::path& data, std::string_view profile_id) {
    return data / "attachments" / profile_id / "orphans";
}

void require_blob_id(std::string_view id) {
    require_single_component("blob id", id);
    if (id.front() == '.') throw StoreError("Invalid blob id \"" + std::string(id) + "\": it must not start with '.'");
}

void put_blob(const fs::path& dir, std::string_view id, std::string_view bytes) {
    require_blob_id(id);
    create_directory_or_fail(dir, "Cannot create dir");
    try {
        // replace_file syncs the bytes before its rename; the folder sync after it makes the new
        // name durable. Both are needed before success may be reported.
        replace_file(dir / id, bytes);
        sync_directory(dir);
    } catch (const std::system_error& error) {
        fail("Cannot write blob", error.code());
    }
}

namespace {

// Shared by the whole and the ranged read, so both check the id and report errors alike; `read`
// receives the full path and is expected to throw std::system_error.
template <typename Read>
std::string read_blob(const fs::path& dir, std::string_view id, Read read) {
    require_blob_id(id);
    try {
        return read(dir / id);
    } catch (const std::system_error& error) {
        if (error.code() == std::errc::no_such_file_or_directory) throw StoreError("Blob not found: " + std::string(id));
        fail("Cannot read blob", error.code());
    }
}

}  // namespace

std::string get_blob(const fs::path& dir, std::string_view id) {
    return read_blob(dir, id, [](const fs::path& path) { return read_file(path); });
}

std::string get_blob_range(const fs::path& dir, std::string_view id, std::uint64_t offset, std::uint64_t length) {
    return read_blob(dir, id, [&](const fs::path& path) { return read_file_range(path, offset, length); });
}

void delete_blob(const fs::path& dir, std::string_view id) {
    require_blob_id(id);
    std::error_code error;
    // remove returns false with no error set when the file does not exist, which counts as done
    // here.
    if (fs::remove(dir / id, error) || !error) return;
    fail("Cannot delete blob", error);
}

bool move_blob(const fs::path& from, const fs::path& to, std::string_view id) {
    require_blob_id(id);
    std::error_code error;
    if (!fs::exists(from / id, error)) return false;
    create_directory_or_fail(to, "Cannot create dir");
    fs::rename(from / id, to / id, error);
    if (error) fail("Cannot move blob", error);
    try {
        // The destination is synced first, so the new name is made durable before the old one's
        // removal is.
        sync_directory(to);
        sync_directory(from);
    } catch (const std::system_error& failure) {
        fail("Cannot move blob", failure.code());
    }
    return true;
}

std::vector<std::string> list_blobs(const fs::path& dir) {
    std::vector<std::string> ids;
    std::error_code error;
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with('.') && it->is_regular_file()) ids.push_back(name);
    }
    if (error && error != std::errc::no_such_file_or_directory) fail("Cannot list blobs", error);
    // Directory iteration has no defined order, so the sort is what gives callers a stable list.
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace lexivo::store
