#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lexivo::store {

struct AttachmentInfo {
    std::string id;
    std::string original_name;
    std::string stored_name;
    std::uint64_t size = 0;
    std::string mime_type;
    std::string created_at;
    std::string litige_ref;
    std::string event_id;

    bool operator==(const AttachmentInfo&) const = default;
};

// Members in declaration order; the index file and command results rely on it.
void to_json(nlohmann::ordered_json& json, const AttachmentInfo& info);
// Every member required; unknown members ignored.
void from_json(const nlohmann::ordered_json& json, AttachmentInfo& info);

inline constexpr std::string_view index_file_name = "_index.json";

// A missing file reads as an empty index. Read and parse failures throw
// StoreError with the bare system or JSON reader text; the file is left alone.
std::vector<AttachmentInfo> read_index(const std::filesystem::path& index_path);

// Whole array, two-space indentation, replaced atomically.
void write_index(const std::filesystem::path& index_path, const std::vector<AttachmentInfo>& entries);

}  // namespace lexivo::store
