/*
 * Keeps a profile's list of attachments as one JSON array, read and written whole. File and JSON
 * reader errors are turned into StoreError, so callers of read_index handle one type.
 */
#include "attachment_index.hpp"

#include <system_error>

#include "error.hpp"
#include "file_io.hpp"

namespace lexivo::store {
namespace fs = std::filesystem;

void to_json(nlohmann::ordered_json& json, const AttachmentInfo& info) {
    json = nlohmann::ordered_json{
        {"id", info.id},
        {"original_name", info.original_name},
        {"stored_name", info.stored_name},
        {"size", info.size},
        {"mime_type", info.mime_type},
        {"created_at", info.created_at},
        {"litige_ref", info.litige_ref},
        {"event_id", info.event_id},
    };
}

void from_json(const nlohmann::ordered_json& json, AttachmentInfo& info) {
    // at() throws when a member is missing, so an incomplete entry fails the whole read instead of
    // loading half empty.
    json.at("id").get_to(info.id);
    json.at("original_name").get_to(info.original_name);
    json.at("stored_name").get_to(info.stored_name);
    // get_to would silently wrap a negative or truncate a fractional size.
    if (const auto& size = json.at("size"); !size.is_number_unsigned())
        throw StoreError("size must be an unsigned integer, but is " + size.dump());
    json.at("size").get_to(info.size);
    json.at("mime_type").get_to(info.mime_type);
    json.at("created_at").get_to(info.created_at);
    json.at("litige_ref").get_to(info.litige_ref);
    json.at("event_id").get_to(info.event_id);
}

std::vector<AttachmentInfo> read_index(const fs::path& index_path) {
    std::string text;
    try {
        text = read_file(index_path);
    } catch (const std::system_error& error) {
        // The normal state before the first save. Other errors must not read as empty, or the next
        // write would replace the list with a nearly empty one.
        if (error.code() == std::errc::no_such_file_or_directory) return {};
        // Uses the code's message because what() may add a prefix.
        throw StoreError(error.code().message());
    }
    try {
        return nlohmann::ordered_json::parse(text).get<std::vector<AttachmentInfo>>();
    } catch (const nlohmann::json::exception& error) {
        throw StoreError(error.what());
    }
}

void write_index(const fs::path& index_path, const std::vector<AttachmentInfo>& entries) {
    try {
        replace_file(index_path, nlohmann::ordered_json(entries).dump(2));
    } catch (const std::system_error& error) {
        throw StoreError(error.code().message());
    }
}

}  // namespace lexivo::store
