#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "registry.hpp"
#include "store/store_session.hpp"

namespace lexivo::commands {

enum class ArgumentType {
    string,
    optional_string,  // string, null, or left out
    optional_count,   // whole number of 0 or more, null, or left out
    // A name for one file inside a folder the host chooses: not empty, at most 255 bytes,
    // no '/', '\\' or control character (NUL included), not "." or "..".
    file_name,
    absolute_path,  // starts with '/', no control character
    whole_number,   // an integer (its range is the command's to check)
    flag,           // true or false
};

struct Argument {
    std::string_view name;
    ArgumentType type;
};

class HeldParts;
class SharedProfiles;

struct Context {
    std::string_view app_id;
    const PlatformServices& platform;
    // Only commands that run on the writer thread may use it.
    store::StoreSession& session;
    HeldParts& held;  // writer thread only, like the session
    SharedProfiles& shared;  // writer thread only, like the session
    // Why the data folder cannot be written, when the program started without write access to it.
    const std::optional<std::string>& read_only;
};

enum class Runs {
    on_main_thread,    // answered at once, in the caller's turn
    on_writer_thread,  // queued behind earlier writer commands, answered when done
    // Queued behind earlier network commands on a thread of their own: a slow service
    // never holds up a save or the window.
    on_network_thread,
};

enum class Result {
    value,      // the handler's JSON value
    // A string result crosses to the page as one string, which the page parses: WebKit copies
    // tens of MB of objects between its processes in seconds, one string of that size at once.
    text,
};

// Runs with arguments already checked against the command's list; throws on failure.
using Handler = nlohmann::ordered_json (*)(const Context& context, const nlohmann::json& args);

enum class Writes {
    elsewhere,    // nothing, or only outside the data folder (downloads, credential store)
    data_folder,  // refused while the data folder is read-only
};

struct Command {
    std::string_view name;
    std::vector<Argument> arguments;
    Handler run;
    Runs runs = Runs::on_main_thread;
    Result result = Result::value;
    Writes writes = Writes::elsewhere;
};

std::span<const Command> command_table();

}  // namespace lexivo::commands
