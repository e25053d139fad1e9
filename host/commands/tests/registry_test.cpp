/*
 * Drives the command registry from outside over a temporary data folder: commands go in by name
 * with JSON arguments, and the tests compare the replies, the files on disk and the calls that
 * reached the platform. The shared fixture supplies an opener and a printer that note their calls
 * and can be told to fail, plus a downloads folder. Tests of absent services or of a read-only
 * start build registries of their own. Many refusals are checked together with a listing of the
 * folder, so an error that still leaves a file behind is caught.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "commands/registry.hpp"
#include "store/utf8.hpp"
#include "temp_data_home.hpp"

namespace lexivo::commands {
namespace {
using nlohmann::json;
using lexivo::testing::read_text;
using lexivo::testing::tree_listing;

const std::string app = "fr.lexivo.test";

// Member order matters. The registry is declared last, so the folder and the lists its lambdas
// write to exist before it, and its threads have stopped before they go.
class Commands : public ::testing::Test {
protected:
    lexivo::testing::TempDataHome home;
    std::vector<std::string> opened;
    // The opener returns this as it is: nullopt means opened, a text is the reason it failed.
    std::optional<std::string> open_failure;
    std::vector<std::string> printed;
    // The printer reports failure by throwing instead, and a name is noted only when it does not
    // throw.
    std::optional<std::string> print_failure;
    // Where downloads land: a folder of its own beside the data folder.
    std::filesystem::path downloads = home.root() / "Téléchargements";
    Registry registry{app,
                      {.opener = [this](const std::string& path) {
                           opened.push_back(path);
                           return open_failure;
                       },
                       .printer = [this](const std::string& file_name) {
                           if (print_failure) throw std::runtime_error(*print_failure);
                           printed.push_back(file_name);
                           return "/home/u/Téléchargements/" + file_name;
                       },
                       .downloads = [this](const std::string& file_name) {
                           const auto path = downloads / file_name;
                           // A taken name is refused; a free one is reserved with an empty file,
                           // which the export then fills.
                           if (std::filesystem::exists(path)) throw std::runtime_error("exists: " + path.string());
                           lexivo::testing::write_text(path, "");
                           return path;
                       }}};

    // EXPECT and not ASSERT, since a fatal assertion needs a function returning void. After a
    // failure the test goes on with the value the reply holds.
    nlohmann::ordered_json ok(std::string_view command, const json& args) {
        const Reply reply = registry.invoke(command, args);
        EXPECT_TRUE(reply.ok) << command << ": " << reply.error;
        return reply.value;
    }
    std::string error(std::string_view command, const json& args) {
        const Reply reply = registry.invoke(command, args);
        EXPECT_FALSE(reply.ok) << command;
        return reply.error;
    }
};

TEST_F(Commands, BadCallsAreRefusedBeforeAnythingRuns) {
    struct Case {
        const char* command;
        json args;
        const char* message;
    };
    // The rows cover missing arguments, wrong JSON types, nulls, arguments that are no object,
    // unknown names and ids that would leave their folder. 'Save_Database' shows that names are
    // case-sensitive. For a whole number, -3 and 1.5 are refused like "3", and as the message
    // names the JSON type it then reads "not number".
    const Case cases[] = {
        {"save_database", {{"profileId", "p1"}}, "Missing argument 'dataJson' for command 'save_database'"},
        {"save_database", {{"profileId", "p1"}, {"dataJson", json::object()}},
         "Argument 'dataJson' of command 'save_database' must be a string, not object"},
        {"save_database", {{"profileId", nullptr}, {"dataJson", "{}"}},
         "Argument 'profileId' of command 'save_database' must be a string, not null"},
        {"save_attachment",
         {{"profileId", "p1"}, {"litigeRef", "LIT-0001"}, {"eventId", ""}, {"fileName", "a.pdf"}, {"mimeType", "x"}},
         "Missing argument 'fileDataBase64' for command 'save_attachment'"},
        {"list_attachments", {{"profileId", "p1"}, {"litigeRef", 7}},
         "Argument 'litigeRef' of command 'list_attachments' must be a string or null, not number"},
        {"open_in_explorer", {{"path", true}},
         "Argument 'path' of command 'open_in_explorer' must be an absolute path without control characters, not boolean"},
        {"export_attachment", {{"profileId", "p1"}, {"storedName", "a.pdf"}, {"targetPath", 7}},
         "Argument 'targetPath' of command 'export_attachment' must be a plain file name (not empty, at most 255 bytes, "
         "no '/', '\\' or control character, not '.' or '..'), not number"},
        {"open_in_explorer", {{"path", nullptr}},
         "Argument 'path' of command 'open_in_explorer' must be an absolute path without control characters, not null"},
        {"load_database", json::array({"p1"}), "Arguments of command 'load_database' must be a JSON object, not array"},
        {"drop_database", {{"profileId", "p1"}}, "Unknown command 'drop_database'"},
        {"Save_Database", {{"profileId", "p1"}, {"dataJson", "{}"}}, "Unknown command 'Save_Database'"},
        {"records_commit", {{"profileId", "p1"}}, "Missing argument 'batchJson' for command 'records_commit'"},
        {"records_commit", {{"profileId", "p1"}, {"batchJson", json{{"seq", 1}, {"base", 0}}}},
         "Argument 'batchJson' of command 'records_commit' must be a string, not object"},
        {"blob_put", {{"profileId", "p1"}, {"id", "pj-1"}}, "Missing argument 'dataBase64' for command 'blob_put'"},
        {"blob_get", {{"profileId", "p1"}, {"id", 3}}, "Argument 'id' of command 'blob_get' must be a string, not number"},
        {"blob_get", {{"profileId", "p1"}, {"id", "pj-1"}, {"offset", -3}},
         "Argument 'offset' of command 'blob_get' must be a whole number of 0 or more or null, not number"},
        {"blob_get", {{"profileId", "p1"}, {"id", "pj-1"}, {"length", 1.5}},
         "Argument 'length' of command 'blob_get' must be a whole number of 0 or more or null, not number"},
        {"blob_get", {{"profileId", "p1"}, {"id", "pj-1"}, {"length", "3"}},
         "Argument 'length' of command 'blob_get' must be a whole number of 0 or more or null, not string"},
        {"snapshot_restore", {{"profileId", "p1"}}, "Missing argument 'id' for command 'snapshot_restore'"},
        {"records_load", {{"profileId", "../p1"}},
         "Invalid profile id \"../p1\": it must be one single file name (not empty, no '/', '\\' or NUL, not '.' or '..')"},
        {"blob_delete", {{"profileId", "p1"}, {"id", ".."}},
         "Invalid blob id \"..\": it must be one single file name (not empty, no '/', '\\' or NUL, not '.' or '..')"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(error(c.command, c.args), c.message);
        // Listing after each row, not once at the end, ties a stray file to the command that left
        // it.
        EXPECT_EQ(tree_listing(home.root()), "") << c.command;
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(Commands, DatabaseRoundTrip) {
    // A profile never saved loads as null, not as an error. Afterwards the JSON text travels as a
    // plain string and is stored unchanged, byte for byte.
    EXPECT_EQ(ok("load_database", {{"profileId", "p1"}}), nullptr);
    EXPECT_EQ(ok("save_database", {{"profileId", "p1"}, {"dataJson", "{\"lit\":[]}"}}), true);
    EXPECT_EQ(ok("load_database", {{"profileId", "p1"}}), "{\"lit\":[]}");
    EXPECT_EQ(read_text(home.data_dir(app) / "profiles/p1/database.json"), "{\"lit\":[]}");
}

TEST_F(Commands, AttachmentLifecycleWithResultsInMemberOrder) {
    const auto info = ok("save_attachment", {{"profileId", "p1"}, {"litigeRef", "LIT-0001"}, {"eventId", "e1"},
                                             {"fileName", "a.pdf"}, {"fileDataBase64", "QUJD"},
                                             {"mimeType", "application/pdf"}});
    // The names are gathered in iteration order, which ordered_json keeps; plain json would sort
    // them and hide a change of order.
    std::vector<std::string> members;
    for (const auto& [name, value] : info.items()) members.push_back(name);
    EXPECT_EQ(members, (std::vector<std::string>{"id", "original_name", "stored_name", "size", "mime_type",
                                                 "created_at", "litige_ref", "event_id"}));
    const std::string stored = info["stored_name"];

    // A filter left out, a null one and the matching reference must all give the same list.
    for (const json& filter : {json::object({{"profileId", "p1"}}), json{{"profileId", "p1"}, {"litigeRef", nullptr}},
                               json{{"profileId", "p1"}, {"litigeRef", "LIT-0001"}}})
        EXPECT_EQ(ok("list_attachments", filter), nlohmann::ordered_json::array({info})) << filter;
    EXPECT_EQ(ok("list_attachments", {{"profileId", "p1"}, {"litigeRef", "LIT-0002"}}), nlohmann::ordered_json::array());
    // QUJD is base64 for ABC: reading answers the encoded text, while the exported file further
    // down holds the three decoded bytes.
    EXPECT_EQ(ok("read_attachment", {{"profileId", "p1"}, {"storedName", stored}}), "QUJD");

    // The copy goes into the downloads folder under the name given, and its path is answered.
    EXPECT_EQ(ok("export_attachment", {{"profileId", "p1"}, {"storedName", stored}, {"targetPath", "copie.pdf"}}),
              (downloads / "copie.pdf").string());
    EXPECT_EQ(read_text(downloads / "copie.pdf"), "ABC");

    const auto stats = ok("get_storage_stats", {{"profileId", "p1"}});
    // Thirty characters reach into the second member's name, so this fixes the count and the order
    // of the first members without depending on the size in bytes.
    EXPECT_EQ(stats.dump().substr(0, 30), R"({"total_files":2,"total_size_b)");
    EXPECT_EQ(stats["data_path"], home.data_dir(app).string());

    EXPECT_EQ(ok("delete_attachment", {{"profileId", "p1"}, {"storedName", stored}, {"attachmentId", info["id"]}}), true);
    EXPECT_EQ(ok("list_attachments", {{"profileId", "p1"}}), nlohmann::ordered_json::array());
}

TEST_F(Commands, StoreFailuresComeBackAsThePlainMessage) {
    EXPECT_EQ(error("read_attachment", {{"profileId", "p1"}, {"storedName", "LIT-0001_x.pdf"}}),
              "File not found: LIT-0001_x.pdf");
    // The underscore belongs to the URL variant of base64, not to the standard alphabet accepted
    // here.
    EXPECT_EQ(error("save_attachment", {{"profileId", "p1"}, {"litigeRef", "LIT-0001"}, {"eventId", ""},
                                        {"fileName", "a.pdf"}, {"fileDataBase64", "QU_J"}, {"mimeType", ""}}),
              "Invalid base64 char: _");

    // The index is cut off, and its last byte is é in Latin-1, which is not valid UTF-8 alone. A
    // parser message can quote such a byte, yet the reply must stay valid UTF-8, or writing it out
    // as JSON would throw.
    lexivo::testing::write_text(home.data_dir(app) / "attachments/p1/_index.json", "[\"caf\xe9");
    const std::string damaged = error("list_attachments", {{"profileId", "p1"}});
    EXPECT_TRUE(damaged.starts_with("[json.exception.parse_error")) << damaged;
    EXPECT_TRUE(store::is_valid_utf8(damaged)) << damaged;
}

TEST_F(Commands, OpenInExplorerOpensOnlyFoldersAndViewedDocumentsOfTheDataFolder) {
    const auto data = home.data_dir(app);
    const auto folder = data / "attachments/p1";
    lexivo::testing::write_text(folder / "LIT-0001_a.pdf", "%PDF");
    lexivo::testing::write_text(folder / "LIT-0001_b.PNG", "png");
    lexivo::testing::write_text(folder / "LIT-0001_c.sh", "#!/bin/sh\n");
    lexivo::testing::write_text(folder / "LIT-0001_d.desktop", "[Desktop Entry]\n");
    lexivo::testing::write_text(home.root() / "ailleurs/rapport.pdf", "%PDF");
    // Both links lie inside the data folder and lead out of it, one to a file and one to a folder;
    // the refusals below ask for them.
    std::filesystem::create_symlink(home.root() / "ailleurs/rapport.pdf", folder / "lien.pdf");
    std::filesystem::create_symlink(home.root() / "ailleurs", folder / "lien-dossier");

    // What is asked for, and what reaches the system: a folder or a viewed document as it is,
    // any other file only as the folder holding it.
    const struct { std::filesystem::path asked; std::filesystem::path opened; } opens[] = {
        {folder, folder},
        {data, data},
        {folder / "LIT-0001_a.pdf", folder / "LIT-0001_a.pdf"},
        {folder / "LIT-0001_b.PNG", folder / "LIT-0001_b.PNG"},
        {folder / "LIT-0001_c.sh", folder},
        {folder / "LIT-0001_d.desktop", folder},
        {folder / "../p1/./LIT-0001_a.pdf", folder / "LIT-0001_a.pdf"},
    };
    // The upper-case .PNG opens as itself, so the case of an extension does not matter, and the
    // path with '..' and '.' reaches the opener in its short form.
    for (const auto& c : opens) {
        // Emptied for each row, so the comparison below also proves that the opener was called
        // exactly once.
        opened.clear();
        EXPECT_EQ(ok("open_in_explorer", {{"path", c.asked.string()}}), true) << c.asked;
        EXPECT_EQ(opened, std::vector<std::string>{c.opened.string()}) << c.asked;
    }

    // Refused before the system is asked: outside the data folder (a link out of it too),
    // missing, relative, or carrying control characters.
    opened.clear();
    const std::string outside = "Cannot open: only files and folders of the data folder are opened";
    const std::string not_absolute =
        "Argument 'path' of command 'open_in_explorer' must be an absolute path without control characters";
    // The "-autre" path begins with the data folder's own text, so a bare prefix test would take
    // it for inside; as it does not exist, the system's error is answered. The string built with
    // length 3 holds NUL, '.' and 's': without the length it would end at the NUL and be empty.
    const struct { std::string path; std::string message; } refusals[] = {
        {(home.root() / "ailleurs/rapport.pdf").string(), outside},
        {(folder / "lien.pdf").string(), outside},
        {(folder / "lien-dossier").string(), outside},
        {(folder / "../../..").string(), outside},
        {data.string() + "-autre", "Cannot open: " + data.string() + "-autre: No such file or directory"},
        {"/bin/sh", outside},
        {"/", outside},
        {"attachments/p1", not_absolute},
        {"", not_absolute},
        {"https://example.org/x.sh", not_absolute},
        {folder.string() + std::string("\0.sh", 3), not_absolute},
        {folder.string() + "\n", not_absolute},
    };
    for (const auto& c : refusals) EXPECT_EQ(error("open_in_explorer", {{"path", c.path}}), c.message) << c.path;
    EXPECT_TRUE(opened.empty());

    // From here the opener fails, and its text must come back behind the "Cannot open: " prefix.
    open_failure = "No application is registered for this folder";
    EXPECT_EQ(error("open_in_explorer", {{"path", folder.string()}}),
              "Cannot open: No application is registered for this folder");

    // With no services given there is no opener; the folder itself is one that opened above, so
    // the refusal can come from nothing else.
    const Registry without_opener{app, {}};
    EXPECT_EQ(without_opener.invoke("open_in_explorer", {{"path", folder.string()}}).error,
              "Cannot open: nothing on this system opens files");
}

TEST_F(Commands, ExportAttachmentWritesOnlyANewFileOfTheDownloadsFolder) {
    const auto info = ok("save_attachment", {{"profileId", "p1"}, {"litigeRef", "LIT-0001"}, {"eventId", "e1"},
                                             {"fileName", "a.pdf"}, {"fileDataBase64", "QUJD"}, {"mimeType", ""}});
    const std::string stored = info["stored_name"];
    // Lies just above the downloads folder, where "../existant.pdf" would land if the name were
    // followed; its text shows whether it was overwritten.
    lexivo::testing::write_text(home.root() / "existant.pdf", "garder");
    // Made before the listing is taken, so that creating it does not count as a change later.
    std::filesystem::create_directories(downloads);
    const std::string before = tree_listing(home.root());
    const std::string plain = "Argument 'targetPath' of command 'export_attachment' must be a plain file name (not "
                              "empty, at most 255 bytes, no '/', '\\' or control character, not '.' or '..')";
    // The name of 256 letters is one byte over the limit. ".bashrc" passes the argument check,
    // which allows a leading dot, and is refused by the command itself, hence its different
    // message.
    const struct { std::string target; std::string message; } refusals[] = {
        {(home.root() / "existant.pdf").string(), plain},  // a path outside the data folder
        {"../existant.pdf", plain},
        {"sous-dossier/copie.pdf", plain},  // relative: would write in the working directory
        {"a\\b.pdf", plain},
        {std::string("copie.pdf\0.sh", 13), plain},
        {"copie\n.pdf", plain},
        {"copie\x7f.pdf", plain},
        {"", plain},
        {"..", plain},
        {std::string(256, 'a'), plain},
        {".bashrc", "Invalid file name: a plain name is expected"},
    };
    for (const auto& c : refusals) {
        EXPECT_EQ(error("export_attachment", {{"profileId", "p1"}, {"storedName", stored}, {"targetPath", c.target}}),
                  c.message) << c.target;
    }
    // Here the name is good but the source is missing, so a file may already be reserved for the
    // copy; the listing that follows must not show it.
    EXPECT_EQ(error("export_attachment", {{"profileId", "p1"}, {"storedName", "LIT-0001_x.pdf"}, {"targetPath", "x.pdf"}}),
              "Source file not found: LIT-0001_x.pdf");
    EXPECT_EQ(tree_listing(home.root()), before);  // nothing written, and the failed copy's reservation is gone
    EXPECT_EQ(read_text(home.root() / "existant.pdf"), "garder");

    const Registry without_downloads{app, {}};
    EXPECT_EQ(without_downloads.invoke("export_attachment", {{"profileId", "p1"}, {"storedName", stored}, {"targetPath", "x.pdf"}}).error,
              "Cannot export: no downloads folder");
}

TEST_F(Commands, SaveAttachmentRefusesNamesThatAreNotOnePlainFileName) {
    const std::string plain = " of command 'save_attachment' must be a plain file name (not empty, at most 255 bytes, "
                              "no '/', '\\' or control character, not '.' or '..')";
    // The lengths 9 and 6 count the NUL inside the text; without them the strings would stop
    // there, at the harmless "acte" and "LIT".
    const struct { const char* member; std::string value; } refusals[] = {
        {"fileName", std::string("acte\0.pdf", 9)},
        {"fileName", "acte.pdf\n"},
        {"fileName", "acte\t.pdf"},
        {"fileName", "a./../../evil"},  // its extension would steer the stored name out of the folder
        {"fileName", "/etc/passwd"},
        {"fileName", "..\\acte.pdf"},
        {"fileName", ""},
        {"litigeRef", std::string("LIT\0-1", 6)},
        {"litigeRef", "LIT-0001\r"},
        {"litigeRef", "../LIT"},
    };
    for (const auto& c : refusals) {
        // Starts from valid arguments and replaces one, so the refusal can come from that one
        // alone.
        json args = {{"profileId", "p1"}, {"litigeRef", "LIT-0001"}, {"eventId", ""}, {"fileName", "acte.pdf"},
                     {"fileDataBase64", "QUJD"}, {"mimeType", "application/pdf"}};
        args[c.member] = c.value;
        EXPECT_EQ(error("save_attachment", args), "Argument '" + std::string(c.member) + "'" + plain) << c.value;
    }
    EXPECT_EQ(tree_listing(home.root()), "");
    // An unusual but plain name is kept as given.
    const auto info = ok("save_attachment", {{"profileId", "p1"}, {"litigeRef", "LIT-0001"}, {"eventId", ""},
                                             {"fileName", ".Acte « signé ».PDF"}, {"fileDataBase64", "QUJD"},
                                             {"mimeType", ""}});
    // A leading dot, spaces and accents are allowed here, unlike the leading dot in an export's
    // target. The stored name keeps the extension in its own case.
    EXPECT_EQ(info["original_name"], ".Acte « signé ».PDF");
    EXPECT_TRUE(std::string(info["stored_name"]).ends_with(".PDF"));
}

TEST(ReadOnlyDataFolder, WritingCommandsAreRefusedAndReadingOnesStillAnswer) {
    lexivo::testing::TempDataHome home;
    {
        // Fills the folder through a registry that may write; the scope closes it before the
        // read-only one starts.
        const Registry writable{app, {}};
        const json batch = {{"seq", 1}, {"base", 0}, {"put", {{"r:a", {{"nom", "Alpha"}}}}}, {"del", json::array()}};
        ASSERT_TRUE(writable.invoke("records_commit", {{"profileId", "p1"}, {"batchJson", batch.dump()}}).ok);
        ASSERT_TRUE(writable.invoke("blob_put", {{"profileId", "p1"}, {"id", "pj-1"}, {"dataBase64", "QUJD"}}).ok);
        EXPECT_EQ(writable.invoke("data_folder_state", json::object()).value, (nlohmann::ordered_json{{"writable", true}, {"reason", nullptr}}));
    }
    const auto log = home.data_dir(app) / "profiles/p1/records.log";
    const std::string log_before = read_text(log);
    // The log must still hold the commit at this point: were it empty, the comparison at the end
    // could not tell whether the exit had folded it.
    ASSERT_NE(log_before, "");
    const std::string before = tree_listing(home.root());
    const Registry registry{app, {}, std::string("Read-only file system")};
    registry.start_up();  // nothing tidied, no snapshot taken

    EXPECT_EQ(registry.invoke("data_folder_state", json::object()).value,
              (nlohmann::ordered_json{{"writable", false}, {"reason", "Read-only file system"}}));
    const std::string refused = "Modification refusée : Lexivo est ouvert en lecture seule, car son dossier de données "
                                "ne peut pas être écrit (Read-only file system).";
    // The arguments are complete and well formed, so the read-only state is the one reason to
    // refuse. Some name a snapshot or an attachment that does not exist and still get this
    // message: the refusal comes before the store is searched.
    const struct { const char* command; json args; } writes[] = {
        {"records_commit", {{"profileId", "p1"}, {"batchJson", R"({"seq":2,"base":1,"put":{},"del":[]})"}}},
        {"blob_put", {{"profileId", "p1"}, {"id", "pj-2"}, {"dataBase64", "QUJD"}}},
        {"blob_delete", {{"profileId", "p1"}, {"id", "pj-1"}}},
        {"snapshot_restore", {{"profileId", "p1"}, {"id", "20251215T120000Z-daily"}}},
        {"save_database", {{"profileId", "p1"}, {"dataJson", "{}"}}},
        {"save_attachment", {{"profileId", "p1"}, {"litigeRef", "LIT-0001"}, {"eventId", ""}, {"fileName", "a.pdf"},
                             {"fileDataBase64", "QUJD"}, {"mimeType", ""}}},
        {"delete_attachment", {{"profileId", "p1"}, {"storedName", "a.pdf"}, {"attachmentId", "x"}}},
        {"ai_endpoints_save", {{"endpointsJson", "{}"}}},
        {"profile_list_save", {{"listJson", R"([{"id":"p1"}])"}}},
    };
    for (const auto& c : writes) EXPECT_EQ(registry.invoke(c.command, c.args).error, refused) << c.command;
    // An argument error still comes first.
    EXPECT_EQ(registry.invoke("records_commit", {{"profileId", "p1"}}).error,
              "Missing argument 'batchJson' for command 'records_commit'");

    const Reply loaded = registry.invoke("records_load", {{"profileId", "p1"}});
    ASSERT_TRUE(loaded.ok && loaded.text) << loaded.error;
    EXPECT_EQ(json::parse(*loaded.text)["entries"]["r:a"]["nom"], "Alpha");
    EXPECT_EQ(registry.invoke("blob_get", {{"profileId", "p1"}, {"id", "pj-1"}}).value, "QUJD");
    // With no exit work to do, finish must still answer true and not wait out its limit.
    EXPECT_TRUE(registry.finish(std::chrono::seconds(10)));
    EXPECT_EQ(read_text(log), log_before);  // not folded at exit
    EXPECT_EQ(tree_listing(home.root()), before);
}

TEST_F(Commands, RecordStoreCommandsAnswerAsTheDocumentExpects) {
    EXPECT_EQ(ok("records_load", {{"profileId", "p1"}}), nullptr);
    // In these braces {"lit"} becomes an array of one string and {{"l", 1}} an object with one
    // member.
    const json first = {{"seq", 1}, {"base", 0}, {"put", {{"meta", {"lit"}}, {"cnt", {{"l", 1}}}}}, {"del", json::array()}};
    EXPECT_EQ(ok("records_commit", {{"profileId", "p1"}, {"batchJson", first.dump()}}), (json{{"seq", 1}}));
    // The same batch again is a conflict, not a silent repeat: its base is 0 while the store now
    // stands at 1.
    EXPECT_EQ(error("records_commit", {{"profileId", "p1"}, {"batchJson", first.dump()}}),
              "Conflict: stored copy is newer (seq 1)");

    // The load answers its JSON text as a plain string, for the page to parse.
    const Reply loaded = registry.invoke("records_load", {{"profileId", "p1"}});
    ASSERT_TRUE(loaded.ok && loaded.text);
    json whole = json::parse(*loaded.text);
    whole.erase("check");  // the file's own check, the store's concern
    EXPECT_EQ(whole, (json{{"format", "lexivo-records-1"}, {"seq", 1}, {"entries", {{"cnt", {{"l", 1}}}, {"meta", {"lit"}}}}}));

    // Or in parts, each taken once, in ASCII.
    EXPECT_EQ(ok("records_open", {{"profileId", "p2"}}), nullptr);
    const json second = {{"seq", 2}, {"base", 1}, {"put", {{"r:a", {{"nom", "Société « Ève »"}}}}}, {"del", json::array()}};
    ok("records_commit", {{"profileId", "p1"}, {"batchJson", second.dump()}});
    const auto opened = ok("records_open", {{"profileId", "p1"}});
    EXPECT_EQ(opened["seq"], 2);
    ASSERT_EQ(opened["parts"].size(), 1u);
    const Reply part = registry.invoke("records_part", {{"token", opened["parts"][0]}});
    ASSERT_TRUE(part.ok && part.text);
    // The entries come sorted by key with a line break after each comma, and letters outside ASCII
    // are escaped: é is U+00E9, È is U+00C8.
    EXPECT_EQ(*part.text, "{\"cnt\":{\"l\":1},\n\"meta\":[\"lit\"],\n\"r:a\":{\"nom\":\"Soci\\u00e9t\\u00e9 \\u00ab \\u00c8ve \\u00bb\"}}");
    EXPECT_EQ(error("records_part", {{"token", opened["parts"][0]}}), "Records part not found: it was taken already or let go");
    // The page's own reading id names the parts, so it can ask for them before the answer.
    const auto named = ok("records_open", {{"profileId", "p1"}, {"reading", "r-1_a"}});
    // A token is the reading id, a slash and an index from 0, which lets the page work it out in
    // advance.
    EXPECT_EQ(named["parts"], json::array({"r-1_a/0"}));
    EXPECT_EQ(registry.invoke("records_part", {{"token", "r-1_a/0"}}).text, part.text);
    EXPECT_EQ(error("records_part", {{"token", "r-1_a/1"}}), "Records part not found: it was taken already or let go");
    // An empty id is refused, not treated as left out. A slash is barred because it separates the
    // id from the index in a token.
    for (const char* bad : {"", "../x", "a/b", "é"})
        EXPECT_EQ(error("records_open", {{"profileId", "p1"}, {"reading", bad}}),
                  "Invalid reading id: letters, digits, - and _ only, at most 64") << bad;
    // A part is written when taken: one asked for after a commit would mix two states.
    const auto before = ok("records_open", {{"profileId", "p1"}});
    const json third = {{"seq", 3}, {"base", 2}, {"put", {{"cnt", {{"l", 2}}}}}, {"del", json::array()}};
    ok("records_commit", {{"profileId", "p1"}, {"batchJson", third.dump()}});
    EXPECT_EQ(error("records_part", {{"token", before["parts"][0]}}), "Records changed while being read: load them again");

    // The line break inside the base64 is skipped; the text decodes to the 8 bytes of "%PDF-1.7"
    // and is read back without the break.
    EXPECT_EQ(ok("blob_put", {{"profileId", "p1"}, {"id", "pj-1"}, {"dataBase64", "JVBERi0x\nLjc="}}), true);
    EXPECT_EQ(read_text(home.data_dir(app) / "attachments/p1/blobs/pj-1"), "%PDF-1.7");
    EXPECT_EQ(ok("blob_get", {{"profileId", "p1"}, {"id", "pj-1"}}), "JVBERi0xLjc=");
    // in pieces: "%PD", "F-1", ".7", then nothing
    EXPECT_EQ(ok("blob_get", {{"profileId", "p1"}, {"id", "pj-1"}, {"offset", 0}, {"length", 3}}), "JVBE");
    EXPECT_EQ(ok("blob_get", {{"profileId", "p1"}, {"id", "pj-1"}, {"offset", 3}, {"length", 3}}), "Ri0x");
    // Of the 8 bytes two are left from offset 6; offset 9 is past the end and answers empty text,
    // not an error.
    EXPECT_EQ(ok("blob_get", {{"profileId", "p1"}, {"id", "pj-1"}, {"offset", 6}, {"length", 3}}), "Ljc=");
    EXPECT_EQ(ok("blob_get", {{"profileId", "p1"}, {"id", "pj-1"}, {"offset", 9}, {"length", 3}}), "");
    // A null length reads to the end: the five bytes "F-1.7" from offset 3.
    EXPECT_EQ(ok("blob_get", {{"profileId", "p1"}, {"id", "pj-1"}, {"offset", 3}, {"length", nullptr}}), "Ri0xLjc=");
    EXPECT_EQ(ok("blob_list", {{"profileId", "p1"}}), json::array({"pj-1"}));
    EXPECT_EQ(error("blob_put", {{"profileId", "p1"}, {"id", "pj-2"}, {"dataBase64", "QU_J"}}), "Invalid base64 char: _");
    EXPECT_EQ(ok("blob_delete", {{"profileId", "p1"}, {"id", "pj-1"}}), true);
    EXPECT_EQ(ok("blob_list", {{"profileId", "p1"}}), json::array());  // held aside until nothing names it
    EXPECT_EQ(error("blob_get", {{"profileId", "p1"}, {"id", "pj-9"}}), "Blob not found: pj-9");
    EXPECT_EQ(error("blob_get", {{"profileId", "p1"}, {"id", "pj-9"}, {"offset", 0}, {"length", 3}}), "Blob not found: pj-9");
    // start_up, which takes the day's snapshots, is not called in this test, so the list is empty
    // and the restore finds nothing.
    EXPECT_EQ(ok("snapshots_list", {{"profileId", "p1"}}), json::array());
    EXPECT_EQ(error("snapshot_restore", {{"profileId", "p1"}, {"id", "20251215T120000Z-daily"}}),
              "Snapshot not found: 20251215T120000Z-daily");
}

TEST_F(Commands, WriterCommandsRunOffTheCallersThreadInCallOrder) {
    const auto caller = std::this_thread::get_id();
    // The writer thread fills both vectors without a lock. That holds because the caller reads
    // them only after the promise is set, and the last callback sets it after its own entries are
    // in.
    std::vector<std::thread::id> threads;
    std::vector<std::string> answers;
    std::promise<void> all_done;
    const int count = 40;
    for (int seq = 1; seq <= count; ++seq) {
        // A blob then the commit naming it, as the document sends them, without waiting.
        const std::string id = "pj-" + std::to_string(seq);
        registry.dispatch("blob_put", {{"profileId", "p1"}, {"id", id}, {"dataBase64", "QUJD"}}, [](Reply) {});
        // Each batch builds on the one before (base = seq - 1), so a single commit run out of
        // order would answer a conflict instead of its number.
        const json batch = {{"seq", seq}, {"base", seq - 1}, {"put", {{"r:a", {{"pj", id}}}}}};
        // seq is captured by value, as the loop has moved on by the time the writer thread runs
        // the callback.
        registry.dispatch("records_commit", {{"profileId", "p1"}, {"batchJson", batch.dump()}}, [&, seq](Reply reply) {
            threads.push_back(std::this_thread::get_id());
            answers.push_back(reply.ok ? reply.value.dump() : reply.error);
            if (seq == count) all_done.set_value();
        });
    }
    // A main-thread command is answered at once, while writer commands may still be queued.
    bool answered_inline = false;
    // The callback may set a local variable because it runs on this thread, before dispatch
    // returns.
    registry.dispatch("load_database", {{"profileId", "p1"}}, [&](Reply) { answered_inline = true; });
    EXPECT_TRUE(answered_inline);

    all_done.get_future().wait();
    ASSERT_EQ(answers.size(), static_cast<std::size_t>(count));
    for (int seq = 1; seq <= count; ++seq) EXPECT_EQ(answers[seq - 1], json({{"seq", seq}}).dump());
    for (const auto& id : threads) EXPECT_NE(id, caller);
    // finish queues the folding and waits for it, so the two files can be read right after it.
    EXPECT_TRUE(registry.finish(std::chrono::seconds(10)));
    EXPECT_EQ(read_text(home.data_dir(app) / "profiles/p1/records.log"), "");  // folded at exit
    // Each commit replaces the entry "r:a", so after 40 of them "pj-40" is what remains.
    EXPECT_EQ(json::parse(read_text(home.data_dir(app) / "profiles/p1/records.json"))["entries"]["r:a"]["pj"],
              "pj-" + std::to_string(count));
}

TEST_F(Commands, ALongLogIsFoldedAfterTheSaveIsAnsweredWithoutWaitingForTheExit) {
    // One entry of 4 MiB makes the log long enough to fold. Neither start_up nor finish is called,
    // so nothing but the idle writer can empty it.
    const std::string big(4 * 1024 * 1024, 'x');
    const json batch = {{"seq", 1}, {"base", 0}, {"put", {{"r:big", big}}}};
    EXPECT_EQ(ok("records_commit", {{"profileId", "p1"}, {"batchJson", batch.dump()}}), json({{"seq", 1}}));
    const auto profile = home.data_dir(app) / "profiles/p1";
    // the writer folds it once idle: waited for, up to a bound far past any disk
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Ends as soon as the log is empty; if the time runs out, the check below fails and the test
    // does not hang.
    while (std::filesystem::file_size(profile / "records.log") > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(read_text(profile / "records.log"), "");
    EXPECT_EQ(json::parse(read_text(profile / "records.json"))["entries"]["r:big"], big);
}

TEST_F(Commands, PrintToPdfTakesOnlyAPlainPdfNameAndAnswersThePrintersPath) {
    EXPECT_EQ(ok("print_to_pdf", {{"fileName", "rapport-executif-2026-03-10.pdf"}}),
              "/home/u/Téléchargements/rapport-executif-2026-03-10.pdf");
    EXPECT_EQ(ok("print_to_pdf", {{"fileName", "fiche-LIT-0003 « Ève ».pdf"}}), "/home/u/Téléchargements/fiche-LIT-0003 « Ève ».pdf");
    const std::string refused = "Invalid file name: a plain name ending in .pdf is expected";
    // The names fail in different ways: empty, with a path, a backslash, a leading dot (".pdf" has
    // nothing before its ending either), another ending, or a line break inside.
    for (const char* name : {"", "../rapport.pdf", "/tmp/rapport.pdf", "a\\b.pdf", ".pdf", ".cache.pdf", "rapport.txt",
                             "rapport.pdf\n.sh", "rapport.PDF.exe"}) {
        EXPECT_EQ(error("print_to_pdf", {{"fileName", name}}), refused) << name;
    }
    // 252 letters and ".pdf" make 256 bytes, one too many for a file name.
    EXPECT_EQ(error("print_to_pdf", {{"fileName", std::string(252, 'a') + ".pdf"}}), refused);
    EXPECT_EQ(error("print_to_pdf", json::object()), "Missing argument 'fileName' for command 'print_to_pdf'");
    print_failure = "Cannot print: the print operation failed";
    // The printer's exception text comes back unchanged, with no prefix added as the opener's has.
    EXPECT_EQ(error("print_to_pdf", {{"fileName", "rapport.pdf"}}), "Cannot print: the print operation failed");
    // Neither the refused names nor the failed print appear, so a bad name never reached the
    // printer.
    EXPECT_EQ(printed, (std::vector<std::string>{"rapport-executif-2026-03-10.pdf", "fiche-LIT-0003 « Ève ».pdf"}));

    const Registry windowless{app, {}};
    EXPECT_EQ(windowless.invoke("print_to_pdf", {{"fileName", "rapport.pdf"}}).error, "Cannot print: no window to print");
}

TEST(BackupExport, WritesTheBackupWithItsBlobsInTheDownloadsFolderAndNothingOnFailure) {
    lexivo::testing::TempDataHome home;
    const auto downloads = home.root() / "Téléchargements";
    std::filesystem::create_directories(downloads);
    int reserved = 0;
    const Registry registry{app, {.downloads = [&](const std::string& name) {
                                // The number counts the calls, so the file names show later which
                                // exports had got as far as reserving a file.
                                const auto path = downloads / (std::to_string(++reserved) + "-" + name);
                                lexivo::testing::write_text(path, "");
                                return path;
                            }}};
    ASSERT_TRUE(registry.invoke("blob_put", {{"profileId", "p1"}, {"id", "pj-1"}, {"dataBase64", "JVBERi0xLjc="}}).ok);
    // The marker, a blob id and "@@" together hold the place of that blob's base64. The export
    // swaps in the content and leaves the text around it unchanged.
    const std::string marker = "@@lx-blob:00112233445566778899aabbccddeeff:";
    const json args = {{"profileId", "p1"}, {"fileName", "lx-backup-2026-12-16.json"}, {"marker", marker},
                       {"text", R"({"db":{"lit":[{"attachments":[{"data":"data:application/pdf;base64,)" + marker + R"(pj-1@@"}]}]}})"}};

    const Reply saved = registry.invoke("backup_export", args);
    ASSERT_TRUE(saved.ok) << saved.error;
    EXPECT_EQ(saved.value, (downloads / "1-lx-backup-2026-12-16.json").string());
    EXPECT_EQ(read_text(downloads / "1-lx-backup-2026-12-16.json"),
              R"({"db":{"lit":[{"attachments":[{"data":"data:application/pdf;base64,JVBERi0xLjc="}]}]}})");

    json missing = args;
    // pj-2 was never stored. The file reserved for this export, number 2, must be gone afterwards.
    missing["text"] = R"(["@@lx-blob:00112233445566778899aabbccddeeff:pj-2@@"])";
    EXPECT_EQ(registry.invoke("backup_export", missing).error, "Blob not found: pj-2");
    json outside = args;
    // A bad name is refused before any file is reserved, which is why the next export gets number
    // 3 and not 4.
    outside["fileName"] = "../lx-backup.json";
    EXPECT_EQ(registry.invoke("backup_export", outside).error,
              "Invalid file name: a plain name ending in .json or .html is expected");
    // the standalone copy of the application is written the same way (the refused export above took 2)
    json standalone = args;
    standalone["fileName"] = "lx-2026-12-16-autonome.html";
    standalone["text"] = "<script>var _PRELOAD_DB  = [\"data:application/pdf;base64," + marker + "pj-1@@\"];</script>";
    ASSERT_TRUE(registry.invoke("backup_export", standalone).ok);
    EXPECT_EQ(read_text(downloads / "3-lx-2026-12-16-autonome.html"),
              "<script>var _PRELOAD_DB  = [\"data:application/pdf;base64,JVBERi0xLjc=\"];</script>");
    // The full listing shows that the failed export left nothing, not even an empty file.
    EXPECT_EQ(tree_listing(downloads), "1-lx-backup-2026-12-16.json\n3-lx-2026-12-16-autonome.html\n");

    const Registry without_downloads{app, {}};
    EXPECT_EQ(without_downloads.invoke("backup_export", args).error, "Cannot export: no downloads folder");
}

}  // namespace
}  // namespace lexivo::commands
