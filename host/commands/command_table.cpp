#include "command_table.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "store/attachment_store.hpp"
#include "store/database_store.hpp"
#include "store/error.hpp"

namespace lexivo::commands {
namespace {

namespace store = lexivo::store;
using Json = nlohmann::ordered_json;
constexpr auto text = ArgumentType::string;
constexpr auto optional_text = ArgumentType::optional_string;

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

Json export_attachment(const Context& context, const nlohmann::json& args) {
    store::export_attachment(context.app_id, arg(args, "profileId"), arg(args, "storedName"),
                             arg(args, "targetPath"));
    return true;
}

Json list_attachments(const Context& context, const nlohmann::json& args) {
    return store::list_attachments(context.app_id, arg(args, "profileId"), optional_arg(args, "litigeRef"));
}

Json get_storage_stats(const Context& context, const nlohmann::json& args) {
    return store::get_storage_stats(context.app_id, arg(args, "profileId"));
}

Json open_in_explorer(const Context& context, const nlohmann::json& args) {
    if (const auto reason = context.opener(arg(args, "path")))
        throw store::StoreError("Cannot open: " + *reason);
    return true;
}

constexpr std::size_t kMaxFileNameBytes = 255;

// The page names the file; it must stay a plain PDF name in the downloads folder.
void check_pdf_file_name(const std::string& name) {
    const bool plain = !name.empty() && name.size() <= kMaxFileNameBytes && name != "." && name != ".." &&
                       name.front() != '.' &&
                       name.find_first_of("/\\") == std::string::npos &&
                       std::none_of(name.begin(), name.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    const bool pdf = name.size() > 4 && name.compare(name.size() - 4, 4, ".pdf") == 0;
    if (!plain || !pdf) throw store::StoreError("Invalid file name: a plain name ending in .pdf is expected");
}

Json print_to_pdf(const Context& context, const nlohmann::json& args) {
    const std::string& name = arg(args, "fileName");
    check_pdf_file_name(name);
    if (!context.printer) throw store::StoreError("Cannot print: no window to print");
    return context.printer(name);
}

}  // namespace

std::span<const Command> command_table() {
    static const std::vector<Command> table = {
        {"save_attachment",
         {{"profileId", text}, {"litigeRef", text}, {"eventId", text}, {"fileName", text},
          {"fileDataBase64", text}, {"mimeType", text}},
         save_attachment},
        {"read_attachment", {{"profileId", text}, {"storedName", text}}, read_attachment},
        {"delete_attachment", {{"profileId", text}, {"storedName", text}, {"attachmentId", text}}, delete_attachment},
        {"export_attachment", {{"profileId", text}, {"storedName", text}, {"targetPath", text}}, export_attachment},
        {"save_database", {{"profileId", text}, {"dataJson", text}}, save_database},
        {"load_database", {{"profileId", text}}, load_database},
        {"get_storage_stats", {{"profileId", text}}, get_storage_stats},
        {"list_attachments", {{"profileId", text}, {"litigeRef", optional_text}}, list_attachments},
        {"open_in_explorer", {{"path", text}}, open_in_explorer},
        {"print_to_pdf", {{"fileName", text}}, print_to_pdf},
    };
    return table;
}

}  // namespace lexivo::commands
