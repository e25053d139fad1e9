#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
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

class Commands : public ::testing::Test {
protected:
    lexivo::testing::TempDataHome home;
    std::vector<std::string> opened;
    std::optional<std::string> open_failure;
    std::vector<std::string> printed;
    std::optional<std::string> print_failure;
    Registry registry{app,
                      [this](const std::string& path) {
                          opened.push_back(path);
                          return open_failure;
                      },
                      [this](const std::string& file_name) {
                          if (print_failure) throw std::runtime_error(*print_failure);
                          printed.push_back(file_name);
                          return "/home/u/Téléchargements/" + file_name;
                      }};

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
        {"open_in_explorer", {{"path", true}}, "Argument 'path' of command 'open_in_explorer' must be a string, not boolean"},
        {"load_database", json::array({"p1"}), "Arguments of command 'load_database' must be a JSON object, not array"},
        {"drop_database", {{"profileId", "p1"}}, "Unknown command 'drop_database'"},
        {"Save_Database", {{"profileId", "p1"}, {"dataJson", "{}"}}, "Unknown command 'Save_Database'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(error(c.command, c.args), c.message);
        EXPECT_EQ(tree_listing(home.root()), "") << c.command;
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(Commands, DatabaseRoundTrip) {
    EXPECT_EQ(ok("load_database", {{"profileId", "p1"}}), nullptr);
    EXPECT_EQ(ok("save_database", {{"profileId", "p1"}, {"dataJson", "{\"lit\":[]}"}}), true);
    EXPECT_EQ(ok("load_database", {{"profileId", "p1"}}), "{\"lit\":[]}");
    EXPECT_EQ(read_text(home.data_dir(app) / "profiles/p1/database.json"), "{\"lit\":[]}");
}

TEST_F(Commands, AttachmentLifecycleWithResultsInMemberOrder) {
    const auto info = ok("save_attachment", {{"profileId", "p1"}, {"litigeRef", "LIT-0001"}, {"eventId", "e1"},
                                             {"fileName", "a.pdf"}, {"fileDataBase64", "QUJD"},
                                             {"mimeType", "application/pdf"}});
    std::vector<std::string> members;
    for (const auto& [name, value] : info.items()) members.push_back(name);
    EXPECT_EQ(members, (std::vector<std::string>{"id", "original_name", "stored_name", "size", "mime_type",
                                                 "created_at", "litige_ref", "event_id"}));
    const std::string stored = info["stored_name"];

    for (const json& filter : {json::object({{"profileId", "p1"}}), json{{"profileId", "p1"}, {"litigeRef", nullptr}},
                               json{{"profileId", "p1"}, {"litigeRef", "LIT-0001"}}})
        EXPECT_EQ(ok("list_attachments", filter), nlohmann::ordered_json::array({info})) << filter;
    EXPECT_EQ(ok("list_attachments", {{"profileId", "p1"}, {"litigeRef", "LIT-0002"}}), nlohmann::ordered_json::array());
    EXPECT_EQ(ok("read_attachment", {{"profileId", "p1"}, {"storedName", stored}}), "QUJD");

    const std::string target = (home.root() / "copie.pdf").string();
    EXPECT_EQ(ok("export_attachment", {{"profileId", "p1"}, {"storedName", stored}, {"targetPath", target}}), true);
    EXPECT_EQ(read_text(target), "ABC");

    const auto stats = ok("get_storage_stats", {{"profileId", "p1"}});
    EXPECT_EQ(stats.dump().substr(0, 30), R"({"total_files":2,"total_size_b)");
    EXPECT_EQ(stats["data_path"], home.data_dir(app).string());

    EXPECT_EQ(ok("delete_attachment", {{"profileId", "p1"}, {"storedName", stored}, {"attachmentId", info["id"]}}), true);
    EXPECT_EQ(ok("list_attachments", {{"profileId", "p1"}}), nlohmann::ordered_json::array());
}

TEST_F(Commands, StoreFailuresComeBackAsThePlainMessage) {
    EXPECT_EQ(error("read_attachment", {{"profileId", "p1"}, {"storedName", "LIT-0001_x.pdf"}}),
              "File not found: LIT-0001_x.pdf");
    EXPECT_EQ(error("save_attachment", {{"profileId", "p1"}, {"litigeRef", "LIT-0001"}, {"eventId", ""},
                                        {"fileName", "a.pdf"}, {"fileDataBase64", "QU_J"}, {"mimeType", ""}}),
              "Invalid base64 char: _");

    lexivo::testing::write_text(home.data_dir(app) / "attachments/p1/_index.json", "[\"caf\xe9");
    const std::string damaged = error("list_attachments", {{"profileId", "p1"}});
    EXPECT_TRUE(damaged.starts_with("[json.exception.parse_error")) << damaged;
    EXPECT_TRUE(store::is_valid_utf8(damaged)) << damaged;
}

TEST_F(Commands, OpenInExplorerGoesThroughTheInjectedOpener) {
    EXPECT_EQ(ok("open_in_explorer", {{"path", "/srv/dossiers"}}), true);
    open_failure = "No application is registered for this folder";
    EXPECT_EQ(error("open_in_explorer", {{"path", "/srv/autre"}}),
              "Cannot open: No application is registered for this folder");
    EXPECT_EQ(opened, (std::vector<std::string>{"/srv/dossiers", "/srv/autre"}));
}

TEST_F(Commands, PrintToPdfTakesOnlyAPlainPdfNameAndAnswersThePrintersPath) {
    EXPECT_EQ(ok("print_to_pdf", {{"fileName", "rapport-executif-2026-03-10.pdf"}}),
              "/home/u/Téléchargements/rapport-executif-2026-03-10.pdf");
    EXPECT_EQ(ok("print_to_pdf", {{"fileName", "fiche-LIT-0003 « Ève ».pdf"}}), "/home/u/Téléchargements/fiche-LIT-0003 « Ève ».pdf");
    const std::string refused = "Invalid file name: a plain name ending in .pdf is expected";
    for (const char* name : {"", "../rapport.pdf", "/tmp/rapport.pdf", "a\\b.pdf", ".pdf", ".cache.pdf", "rapport.txt",
                             "rapport.pdf\n.sh", "rapport.PDF.exe"}) {
        EXPECT_EQ(error("print_to_pdf", {{"fileName", name}}), refused) << name;
    }
    EXPECT_EQ(error("print_to_pdf", {{"fileName", std::string(252, 'a') + ".pdf"}}), refused);
    EXPECT_EQ(error("print_to_pdf", json::object()), "Missing argument 'fileName' for command 'print_to_pdf'");
    print_failure = "Cannot print: the print operation failed";
    EXPECT_EQ(error("print_to_pdf", {{"fileName", "rapport.pdf"}}), "Cannot print: the print operation failed");
    EXPECT_EQ(printed, (std::vector<std::string>{"rapport-executif-2026-03-10.pdf", "fiche-LIT-0003 « Ève ».pdf"}));

    const Registry windowless{app, [](const std::string&) { return std::optional<std::string>(); }};
    EXPECT_EQ(windowless.invoke("print_to_pdf", {{"fileName", "rapport.pdf"}}).error, "Cannot print: no window to print");
}

}  // namespace
}  // namespace lexivo::commands
