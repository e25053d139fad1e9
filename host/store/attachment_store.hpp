#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "attachment_index.hpp"

namespace lexivo::store {

// Files attached to disputes live in <data dir>/attachments/<profile id>/,
// listed in that folder's _index.json. Every failure throws StoreError.

struct NewAttachment {
    std::string_view profile_id;
    std::string_view litige_ref;
    std::string_view event_id;
    std::string_view file_name;
    std::string_view data_base64;
    std::string_view mime_type;
};

struct StorageStats {
    std::uint64_t total_files = 0;
    std::uint64_t total_size_bytes = 0;
    std::string attachments_path;
    std::string data_path;
};

void to_json(nlohmann::ordered_json& json, const StorageStats& stats);

AttachmentInfo save_attachment(std::string_view app_id, const NewAttachment& attachment);

// The file's bytes as standard padded base64.
std::string read_attachment(std::string_view app_id, std::string_view profile_id, std::string_view stored_name);

// Removes the file when present, then every index entry with that id.
void delete_attachment(std::string_view app_id, std::string_view profile_id, std::string_view stored_name,
                       std::string_view attachment_id);

void export_attachment(std::string_view app_id, std::string_view profile_id, std::string_view stored_name,
                       std::string_view target_path);

// Index order; only entries of `litige_ref` when given.
std::vector<AttachmentInfo> list_attachments(std::string_view app_id, std::string_view profile_id,
                                             const std::optional<std::string>& litige_ref);

StorageStats get_storage_stats(std::string_view app_id, std::string_view profile_id);

}  // namespace lexivo::store
