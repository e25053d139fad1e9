#include "command_table.hpp"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>

#include "ai_endpoints.hpp"
#include "ai_request.hpp"
#include "held_parts.hpp"
#include "autostart_commands.hpp"
#include "open_target.hpp"
#include "profile_list.hpp"
#include "reminders.hpp"
#include "service_keys.hpp"
#include "shared_profiles.hpp"
#include "store/attachment_store.hpp"
#include "store/base64.hpp"
#include "store/database_store.hpp"
#include "store/error.hpp"
#include "store/paths.hpp"
#include "store/uuid.hpp"

namespace lexivo::commands {
namespace {

namespace store = lexivo::store;
using Json = nlohmann::ordered_json;
constexpr auto text = ArgumentType::string;
constexpr auto optional_text = ArgumentType::optional_string;
constexpr auto optional_count = ArgumentType::optional_count;
constexpr auto file_name = ArgumentType::file_name;
constexpr auto absolute_path = ArgumentType::absolute_path;
constexpr auto whole_number = ArgumentType::whole_number;
constexpr auto flag = ArgumentType::flag;

const std::string& arg(const nlohmann::json& args, const char* name) {
    return args.at(name).get_ref<const std::string&>();
}

std::optional<std::string> optional_arg(const nlohmann::json& args, const char* name) {
    const auto found = args.find(name);
    if (found == args.end() || found->is_null()) return std::nullopt;
    return found->get<std::string>();
}

Json save_database(const Context& context, const nlohmann::json& args) {
    store::save_database(context.app_id, arg(args, "profileId"), arg(args, "dataJson"));
    return true;
}

Json load_database(const Context& context, const nlohmann::json& args) {
    const auto saved = store::load_database(context.app_id, arg(args, "profileId"));
    return saved ? Json(*saved) : Json(nullptr);
}

Json save_attachment(const Context& context, const nlohmann::json& args) {
    return store::save_attachment(context.app_id, {
        .profile_id = arg(args, "profileId"),
        .litige_ref = arg(args, "litigeRef"),
        .event_id = arg(args, "eventId"),
        .file_name = arg(args, "fileName"),
        .data_base64 = arg(args, "fileDataBase64"),
        .mime_type = arg(args, "mimeType"),
    });
}

Json read_attachment(const Context& context, const nlohmann::json& args) {
    return store::read_attachment(context.app_id, arg(args, "profileId"), arg(args, "storedName"));
}

Json delete_attachment(const Context& context, const nlohmann::json& args) {
    store::delete_attachment(context.app_id, arg(args, "profileId"), arg(args, "storedName"),
                             arg(args, "attachmentId"));
    return true;
}

Json list_attachments(const Context& context, const nlohmann::json& args) {
    return store::list_attachments(context.app_id, arg(args, "profileId"), optional_arg(args, "litigeRef"));
}

Json get_storage_stats(const Context& context, const nlohmann::json& args) {
    return store::get_storage_stats(context.app_id, arg(args, "profileId"));
}

// Only a folder or a viewed document of the data folder reaches the system (see open_target.hpp).
Json open_in_explorer(const Context& context, const nlohmann::json& args) {
    const auto target = open_target(arg(args, "path"), store::resolve_data_dir(context.app_id));
    if (!context.platform.opener) throw store::StoreError("Cannot open: nothing on this system opens files");
    if (const auto reason = context.platform.opener(target.string())) throw store::StoreError("Cannot open: " + *reason);
    return true;
}

Json data_folder_state(const Context& context, const nlohmann::json&) {
    if (!context.read_only) return {{"writable", true}, {"reason", nullptr}};
    return {{"writable", false}, {"reason", *context.read_only}};
}

// The whole store as one text, as the window tests and tools read it; the document reads
// it in parts (records_open).
Json records_load(const Context& context, const nlohmann::json& args) {
    auto text = context.session.records_load(arg(args, "profileId"));
    return text ? Json(std::move(*text)) : Json(nullptr);
}

// The records in parts of about 2 MB, for the page to ask for side by side (see held_parts.hpp):
// {seq, parts: [token, ...], recovery?}, each part a JSON object of entries (records' histories on lines after
// it, see RecordStore::entry_part) written when taken with records_part.
// `recovery` (only when opening repaired a damaged store, and only once) says what was done,
// as store::Recovery holds it, for the page to tell in its own words.
// The tokens are "<reading>/<index>" for the page's own `reading` id (a new one when left out),
// so the page can ask for the first parts without waiting for this answer: commands run in the
// order they are called, and a part asked for beyond the last is not found.
// Sent all in ASCII: the web view then holds the text at one byte per character on both
// sides of the bridge, which halves the crossing of a large profile.
constexpr std::size_t kRecordsPartBytes = 2 * 1024 * 1024;

bool is_reading_id(std::string_view id) {
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

Json records_open(const Context& context, const nlohmann::json& args) {
    const std::string reading = optional_arg(args, "reading").value_or(store::new_uuid_v4());
    if (!is_reading_id(reading)) throw store::StoreError("Invalid reading id: letters, digits, - and _ only, at most 64");
    const std::string& profile_id = arg(args, "profileId");
    auto loaded = context.session.records_in_parts(profile_id, kRecordsPartBytes);
    if (!loaded) return nullptr;
    Json tokens = Json::array();
    for (std::size_t i = 0; i < loaded->starts.size(); ++i) {
        std::optional<std::string> to;
        if (i + 1 < loaded->starts.size()) to = loaded->starts[i + 1];
        const std::string token = reading + "/" + std::to_string(i);
        context.held.hold(token, {profile_id, loaded->seq, std::move(loaded->starts[i]), std::move(to)});
        tokens.push_back(token);
    }
    Json answer = {{"seq", loaded->seq}, {"parts", std::move(tokens)}};
    if (const auto& recovery = loaded->recovery) {
        // The page words it: what was repaired, with the names it needs.
        answer["recovery"] = {{"code", recovery->code},       {"keys", recovery->keys},
                              {"refs", recovery->refs},       {"kept", recovery->kept},
                              {"snapshot", recovery->snapshot}, {"changesLost", recovery->changes_lost}};
    }
    return answer;
}

Json records_part(const Context& context, const nlohmann::json& args) {
    const auto part = context.held.take(arg(args, "token"));
    if (!part) throw store::StoreError("Records part not found: it was taken already or let go");
    return context.session.records_part(part->profile_id, part->seq, part->from, part->to);
}

// A shared profile's changes are also queued for the department's server.
Json records_commit(const Context& context, const nlohmann::json& args) {
    return {{"seq", context.shared.commit(context.session, arg(args, "profileId"), arg(args, "batchJson"))}};
}

Json shared_join(const Context& context, const nlohmann::json& args) {
    return context.shared.join(context.session, {.profile_id = arg(args, "profileId"),
                                                 .host = arg(args, "host"),
                                                 .port = args.at("port").get<std::int64_t>(),
                                                 .database = arg(args, "database"),
                                                 .user = arg(args, "user"),
                                                 .password = arg(args, "password"),
                                                 .ca_file = arg(args, "caFile"),
                                                 .author = arg(args, "author"),
                                                 .create = args.at("create").get<bool>()});
}

Json shared_status(const Context& context, const nlohmann::json& args) {
    return context.shared.status(context.session, arg(args, "profileId"));
}

Json blob_put(const Context& context, const nlohmann::json& args) {
    context.session.blob_put(arg(args, "profileId"), arg(args, "id"), store::decode_base64_lenient(arg(args, "dataBase64")));
    return true;
}

std::optional<std::uint64_t> optional_count_arg(const nlohmann::json& args, const char* name) {
    const auto found = args.find(name);
    if (found == args.end() || found->is_null()) return std::nullopt;
    return found->get<std::uint64_t>();
}

// The whole file, or a piece of it (`offset`, `length` in bytes), so a large file can cross to
// the page in pieces that never hold it for long.
Json blob_get(const Context& context, const nlohmann::json& args) {
    const auto offset = optional_count_arg(args, "offset");
    const auto length = optional_count_arg(args, "length");
    if (!offset && !length) return store::encode_base64(context.session.blob_get(arg(args, "profileId"), arg(args, "id")));
    return store::encode_base64(context.session.blob_get_range(arg(args, "profileId"), arg(args, "id"), offset.value_or(0),
                                                               length.value_or(std::numeric_limits<std::uint64_t>::max())));
}

Json blob_delete(const Context& context, const nlohmann::json& args) {
    context.session.blob_delete(arg(args, "profileId"), arg(args, "id"));
    return true;
}

Json blob_list(const Context& context, const nlohmann::json& args) {
    return context.session.blob_list(arg(args, "profileId"));
}

Json snapshots_list(const Context& context, const nlohmann::json& args) {
    return context.session.snapshots_list(arg(args, "profileId"));
}

Json snapshot_restore(const Context& context, const nlohmann::json& args) {
    context.session.snapshot_restore(arg(args, "profileId"), arg(args, "id"));
    return true;
}

constexpr std::size_t kMaxFileNameBytes = 255;

// The page names the file; it must stay a plain name, ending in one of `extensions`, in the
// downloads folder.
void check_download_name(const std::string& name, std::initializer_list<std::string_view> extensions) {
    const bool plain = !name.empty() && name.size() <= kMaxFileNameBytes && name != "." && name != ".." &&
                       name.front() != '.' &&
                       name.find_first_of("/\\") == std::string::npos &&
                       std::none_of(name.begin(), name.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    const bool named = extensions.size() == 0 ||
                       std::any_of(extensions.begin(), extensions.end(), [&name](std::string_view extension) {
                           return name.size() > extension.size() && name.ends_with(extension);
                       });
    if (!plain || !named) {
        std::string listed;
        for (const std::string_view extension : extensions) (listed += listed.empty() ? "" : " or ") += extension;
        throw store::StoreError("Invalid file name: a plain name" + (listed.empty() ? "" : " ending in " + listed) +
                                " is expected");
    }
}

// A new file of the downloads folder for `name`, removed again when `write` fails.
std::filesystem::path write_into_downloads(const Context& context, const std::string& name,
                                           const std::function<void(const std::filesystem::path&)>& write) {
    if (!context.platform.downloads) throw store::StoreError("Cannot export: no downloads folder");
    const auto path = context.platform.downloads(name);
    try {
        write(path);
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        throw;
    }
    return path;
}

// The stored file copied into the downloads folder, under the name the page gives (a plain
// name, numbered beside an existing file): the page never chooses where the host writes.
// Answers the file's path.
Json export_attachment(const Context& context, const nlohmann::json& args) {
    const std::string& name = arg(args, "targetPath");
    check_download_name(name, {});
    const auto path = write_into_downloads(context, name, [&](const std::filesystem::path& target) {
        store::export_attachment(context.app_id, arg(args, "profileId"), arg(args, "storedName"), target.string());
    });
    return path.string();
}

Json print_to_pdf(const Context& context, const nlohmann::json& args) {
    const std::string& name = arg(args, "fileName");
    check_download_name(name, {".pdf"});
    if (!context.platform.printer) throw store::StoreError("Cannot print: no window to print");
    return context.platform.printer(name);
}

// The JSON backup, or the standalone HTML copy, with every attachment's bytes, written by
// the host into the downloads folder as a stream (see store/backup_file.hpp). Answers the
// file's path.
Json backup_export(const Context& context, const nlohmann::json& args) {
    const std::string& name = arg(args, "fileName");
    check_download_name(name, {".json", ".html"});
    const auto path = write_into_downloads(context, name, [&](const std::filesystem::path& target) {
        context.session.backup_export(arg(args, "profileId"), arg(args, "text"), arg(args, "marker"), target);
    });
    return path.string();
}

}  // namespace

std::span<const Command> command_table() {
    static const std::vector<Command> table = {
        {"save_attachment",
         {{"profileId", text}, {"litigeRef", file_name}, {"eventId", text}, {"fileName", file_name},
          {"fileDataBase64", text}, {"mimeType", text}},
         save_attachment, Runs::on_main_thread, Result::value, Writes::data_folder},
        {"read_attachment", {{"profileId", text}, {"storedName", text}}, read_attachment},
        {"delete_attachment", {{"profileId", text}, {"storedName", text}, {"attachmentId", text}}, delete_attachment,
         Runs::on_main_thread, Result::value, Writes::data_folder},
        // targetPath is a plain file name, written into the downloads folder.
        {"export_attachment", {{"profileId", text}, {"storedName", text}, {"targetPath", file_name}}, export_attachment},
        {"save_database", {{"profileId", text}, {"dataJson", text}}, save_database, Runs::on_main_thread, Result::value,
         Writes::data_folder},
        {"load_database", {{"profileId", text}}, load_database},
        {"get_storage_stats", {{"profileId", text}}, get_storage_stats},
        {"list_attachments", {{"profileId", text}, {"litigeRef", optional_text}}, list_attachments},
        {"open_in_explorer", {{"path", absolute_path}}, open_in_explorer},
        {"data_folder_state", {}, data_folder_state},
        // The host's copy of the profile list: read at once at start (a small file, never behind a
        // profile's records being read), written in call order with the records.
        {"profile_list_read", {}, profile_list_read},
        {"profile_list_save", {{"listJson", text}}, profile_list_save, Runs::on_writer_thread, Result::value,
         Writes::data_folder},
        // The per-record store and its blobs and snapshots: one writer thread, in call order.
        {"records_load", {{"profileId", text}}, records_load, Runs::on_writer_thread, Result::text},
        {"records_open", {{"profileId", text}, {"reading", optional_text}}, records_open, Runs::on_writer_thread},
        {"records_part", {{"token", text}}, records_part, Runs::on_writer_thread, Result::text},
        {"records_commit", {{"profileId", text}, {"batchJson", text}}, records_commit, Runs::on_writer_thread,
         Result::value, Writes::data_folder},
        {"blob_put", {{"profileId", text}, {"id", text}, {"dataBase64", text}}, blob_put, Runs::on_writer_thread,
         Result::value, Writes::data_folder},
        {"blob_get", {{"profileId", text}, {"id", text}, {"offset", optional_count}, {"length", optional_count}}, blob_get,
         Runs::on_writer_thread},
        {"blob_delete", {{"profileId", text}, {"id", text}}, blob_delete, Runs::on_writer_thread, Result::value,
         Writes::data_folder},
        {"blob_list", {{"profileId", text}}, blob_list, Runs::on_writer_thread},
        {"snapshots_list", {{"profileId", text}}, snapshots_list, Runs::on_writer_thread},
        {"snapshot_restore", {{"profileId", text}, {"id", text}}, snapshot_restore, Runs::on_writer_thread,
         Result::value, Writes::data_folder},
        {"backup_export", {{"profileId", text}, {"fileName", text}, {"text", text}, {"marker", text}}, backup_export,
         Runs::on_writer_thread},
        {"read_service_key", {{"service", text}}, read_service_key},
        {"save_service_key", {{"service", text}, {"key", text}}, save_service_key},
        {"delete_service_key", {{"service", text}}, delete_service_key},
        {"print_to_pdf", {{"fileName", text}}, print_to_pdf},
        {"ai_request", {{"service", text}, {"path", text}, {"headersJson", text}, {"body", text}}, ai_request,
         Runs::on_network_thread},
        {"ai_endpoints_read", {}, ai_endpoints_read},
        {"ai_endpoints_save", {{"endpointsJson", text}}, ai_endpoints_save, Runs::on_main_thread, Result::value,
         Writes::data_folder},
        // Desktop reminders: which ones no start has shown yet (kept per profile), and one notification.
        {"reminders_claim", {{"profileId", text}, {"keysJson", text}}, reminders_claim, Runs::on_writer_thread,
         Result::value, Writes::data_folder},
        {"notify_show", {{"id", text}, {"title", text}, {"body", text}}, notify_show},
        // Sharing a profile with the department's server: joining waits for the server's records
        // to be in the local store, so it runs in turn with the saves.
        {"shared_join",
         {{"profileId", text}, {"host", text}, {"port", whole_number}, {"database", text}, {"user", text},
          {"password", text}, {"caFile", text}, {"author", text}, {"create", flag}},
         shared_join, Runs::on_writer_thread, Result::value, Writes::data_folder},
        {"shared_status", {{"profileId", text}}, shared_status, Runs::on_writer_thread},
        {"autostart_read", {}, autostart_read},
        {"autostart_set", {{"state", text}}, autostart_set},
    };
    return table;
}

}  // namespace lexivo::commands
