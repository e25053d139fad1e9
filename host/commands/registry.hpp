#pragma once
// The host's commands as the document calls them: name + JSON object of
// named arguments in, JSON value or one plain error message out.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace lexivo::commands {

struct Reply {
    bool ok = false;
    nlohmann::ordered_json value;  // set when ok; ordered so records keep their member order
    std::string error;             // set when !ok: the plain message the promise rejects with
};

// Hands a path to the system's default handler; returns the system's error text on failure.
using PathOpener = std::function<std::optional<std::string>(const std::string& path)>;

// Prints the view on display to a PDF file named `file_name` (a plain, checked name) in the
// user's downloads folder, without a dialog; returns the saved path, throws on failure.
using PagePrinter = std::function<std::string(const std::string& file_name)>;

class Registry {
public:
    Registry(std::string app_id, PathOpener opener, PagePrinter printer = {});

    // Checks the command name and its arguments before anything touches the disk.
    // Never throws: every failure becomes the Reply's error.
    Reply invoke(std::string_view command, const nlohmann::json& args) const;

private:
    std::string app_id_;
    PathOpener opener_;
    PagePrinter printer_;
};

}  // namespace lexivo::commands
