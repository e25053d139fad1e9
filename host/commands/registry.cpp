#include "registry.hpp"

#include <algorithm>
#include <exception>
#include <utility>

#include "argument_check.hpp"
#include "command_table.hpp"
#include "store/utf8.hpp"

namespace lexivo::commands {
namespace {

// The message reaches the page as text, so it must be UTF-8 even when it quotes
// a damaged file (the JSON reader echoes the bytes it stopped at).
Reply refusal(const std::string& message) {
    Reply reply;
    reply.error = store::to_utf8_lossy(message);
    return reply;
}

Reply success(nlohmann::ordered_json value) {
    Reply reply;
    reply.ok = true;
    reply.value = std::move(value);
    return reply;
}

}  // namespace

Registry::Registry(std::string app_id, PathOpener opener, PagePrinter printer)
    : app_id_(std::move(app_id)), opener_(std::move(opener)), printer_(std::move(printer)) {}

Reply Registry::invoke(std::string_view command, const nlohmann::json& args) const {
    const auto table = command_table();
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&](const Command& entry) { return entry.name == command; });
    if (found == table.end()) return refusal("Unknown command '" + std::string(command) + "'");
    if (auto message = argument_error(*found, args)) return refusal(*message);
    try {
        return success(found->run(Context{app_id_, opener_, printer_}, args));
    } catch (const std::exception& failure) {
        // A command's failure never ends the host; it becomes the promise's rejection.
        return refusal(failure.what());
    }
}

}  // namespace lexivo::commands
