/*
 * Stores attachments as files in one folder per profile, next to an index that describes them.
 * Operations check the names that become path components, then work on the file, the index or
 * both. Saving and deleting touch the file first and the index second. Because the index is read
 * whole, changed and written back whole, calls that change the same profile must not overlap.
 */
#include "attachment_store.hpp"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "base64.hpp"
#include "error.hpp"
#include "file_io.hpp"
#include "paths.hpp"
#include "rfc3339.hpp"
#include "utf8.hpp"
#include "uuid.hpp"

namespace lexivo::store {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view profile_role = "profile id";
constexpr std::string_view stored_name_role = "stored name";

// Index location; creating the profile folder reports the bare system text.
fs::path index_path(std::string_view app_id, std::string_view profile_id) {
    // Creates the folder even when the caller only wants to list, so an unknown profile gives an
    // empty list instead of an error.
    const fs::path folder = attachments_dir(app_id) / profile_id;
    create_directory_or_fail(folder, "");
    return folder / index_file_name;
}

fs::path existing_stored_file(std::string_view app_id, std::string_view profile_id,
                              std::string_view stored_name, std::string_view missing_prefix) {
    const fs::path file = attachments_dir(app_id) / profile_id / stored_name;
    std::error_code error;
    // exists() also returns false when the lookup itself fails, so such a failure is reported as a
    // missing file too.
    if (!fs::exists(file, error))
        throw StoreError(std::string(missing_prefix) + ": " + std::string(stored_name));
    return file;
}

std::string path_text(const fs::path& path) { return to_utf8_lossy(path.native()); }

// "<litige_ref>_<first 8 characters of id>.<extension>"; a name without any dot is taken for a PDF.
std::string stored_name_for(std::string_view litige_ref, std::string_view id, std::string_view file_name) {
    // Only the last dot counts: with reference "L-12" and an id starting "3f2a9c10", "scan.tar.gz"
    // gives "L-12_3f2a9c10.gz" and "scan" gives "L-12_3f2a9c10.pdf". The extension keeps its case.
    const auto last_dot = file_name.rfind('.');
    const std::string_view extension = last_dot == std::string_view::npos ? "pdf" : file_name.substr(last_dot + 1);
    return std::string(litige_ref) + "_" + std::string(id.substr(0, 8)) + "." + std::string(extension);
}

}  // namespace

void to_json(nlohmann::ordered_json& json, const StorageStats& stats) {
    json = nlohmann::ordered_json{
        {"total_files", stats.total_files},
        {"total_size_bytes", stats.total_size_bytes},
        {"attachments_path", stats.attachments_path},
        {"data_path", stats.data_path},
    };
}

AttachmentInfo save_attachment(std::string_view app_id, const NewAttachment& attachment) {
    // Both values end up in paths, and joining an absolute path would discard the folder before
    // it, so they are checked before any join.
    require_single_component(profile_role, attachment.profile_id);
    require_single_component("dispute reference", attachment.litige_ref);
    // Bad base64 must leave no trace, so it is refused before any folder is made.
    const std::string bytes = decode_base64_lenient(attachment.data_base64);

    const fs::path folder = attachments_dir(app_id) / attachment.profile_id;
    create_directory_or_fail(folder, "Cannot create profile dir");

    AttachmentInfo info;
    info.id = new_uuid_v4();
    info.original_name = attachment.file_name;
    info.stored_name = stored_name_for(attachment.litige_ref, info.id, attachment.file_name);
    // The size of the decoded content, not of the longer base64 text.
    info.size = bytes.size();
    info.mime_type = attachment.mime_type;
    info.litige_ref = attachment.litige_ref;
    info.event_id = attachment.event_id;
    try {
        // The file is written before its index entry, so a failed write leaves the index without
        // an entry for it.
        replace_file(folder / info.stored_name, bytes);
    } catch (const std::system_error& error) {
        fail("Cannot write file", error.code());
    }
    info.created_at = format_rfc3339_utc(std::chrono::system_clock::now());

    const fs::path index = folder / index_file_name;
    std::vector<AttachmentInfo> entries = read_index(index);
    entries.push_back(info);
    write_index(index, entries);
    return info;
}

std::string read_attachment(std::string_view app_id, std::string_view profile_id, std::string_view stored_name) {
    require_single_component(profile_role, profile_id);
    require_single_component(stored_name_role, stored_name);
    const fs::path file = existing_stored_file(app_id, profile_id, stored_name, "File not found");
    try {
        // The whole file is held in memory, and its base64 text is about a third larger.
        return encode_base64(read_file(file));
    } catch (const std::system_error& error) {
        fail("Cannot read file", error.code());
    }
}

void delete_attachment(std::string_view app_id, std::string_view profile_id, std::string_view stored_name,
                       std::string_view attachment_id) {
    require_single_component(profile_role, profile_id);
    require_single_component(stored_name_role, stored_name);
    const fs::path file = attachments_dir(app_id) / profile_id / stored_name;
    std::error_code error;
    // A file that is already gone leaves `error` clear, so the call goes on and removes the stale
    // index entry. A real failure is reported before the index changes, and the attachment stays
    // listed.
    if (fs::exists(file, error)) fs::remove(file, error);
    if (error) fail("Cannot delete file", error);

    const fs::path index = index_path(app_id, profile_id);
    std::vector<AttachmentInfo> entries = read_index(index);
    // Matches on the id, not the stored name; an unknown id removes nothing, and the index is
    // rewritten with the same entries.
    std::erase_if(entries, [&](const AttachmentInfo& entry) { return entry.id == attachment_id; });
    write_index(index, entries);
}

void export_attachment(std::string_view app_id, std::string_view profile_id, std::string_view stored_name,
                       std::string_view target_path) {
    require_single_component(profile_role, profile_id);
    require_single_component(stored_name_role, stored_name);
    const fs::path file = existing_stored_file(app_id, profile_id, stored_name, "Source file not found");
    std::error_code error;
    // Without overwrite_existing the copy would fail on a target that already exists.
    fs::copy_file(file, fs::path(target_path), fs::copy_options::overwrite_existing, error);
    if (error) fail("Cannot copy file", error);
}

std::vector<AttachmentInfo> list_attachments(std::string_view app_id, std::string_view profile_id,
                                             const std::optional<std::string>& litige_ref) {
    require_single_component(profile_role, profile_id);
    std::vector<AttachmentInfo> entries = read_index(index_path(app_id, profile_id));
    // No reference means every entry of the profile. An empty string is still a filter and keeps
    // only entries whose reference is empty.
    if (litige_ref)
        std::erase_if(entries, [&](const AttachmentInfo& entry) { return entry.litige_ref != *litige_ref; });
    return entries;
}

StorageStats get_storage_stats(std::string_view app_id, std::string_view profile_id) {
    require_single_component(profile_role, profile_id);
    // Unlike listing, this does not create the folder: a profile without one gets its paths back
    // with the counts untouched.
    const fs::path folder = attachments_dir(app_id) / profile_id;
    StorageStats stats;
    stats.attachments_path = path_text(folder);
    stats.data_path = path_text(data_dir(app_id));

    std::error_code error;
    const bool present = fs::exists(folder, error);
    if (error) throw StoreError(error.message());
    if (!present) return stats;
    fs::directory_iterator entry(folder, error);
    if (error) throw StoreError(error.message());
    // Only the folder's own regular files; unreadable entries are skipped.
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        std::error_code entry_error;
        // symlink_status looks at the link itself, so symbolic links are skipped rather than
        // followed and counted. The index is a regular file in this folder and is counted with the
        // others.
        if (entry->symlink_status(entry_error).type() != fs::file_type::regular) continue;
        const std::uintmax_t length = entry->file_size(entry_error);
        // On failure file_size returns the largest possible value, so the check must come before
        // the sum.
        if (entry_error) continue;
        ++stats.total_files;
        stats.total_size_bytes += length;
    }
    return stats;
}

}  // namespace lexivo::store
