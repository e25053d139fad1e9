#pragma once
// The document's invoke entry: the script that publishes it and the handling of one call.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "commands/registry.hpp"

namespace lexivo::shell {

// Name of the script message channel the invoke entry posts to.
inline constexpr std::string_view kInvokeChannel = "lexivoInvoke";

// A fresh random key (32 hexadecimal digits) for one run of the program.
std::string new_invoke_key();

// Document-start script publishing window.__LX_HOST__ = { invoke(command, args) } -> Promise
// in the top document only. Every call carries `key`, which no other frame can read: the
// channel itself is reachable from every frame of the page, so the key is what tells the
// application's document apart. The promise rejects with the host's message as a plain string.
std::string invoke_entry_script(std::string_view key);

// One posted call: the command name, its arguments as the page passed them, and the key.
struct InvokeCall {
    std::string command;
    nlohmann::json args = nlohmann::json::object();
    std::string key;
};

struct InvokeAnswer {
    bool ok = false;
    std::string text;  // ok: the result as JSON text (or the string itself); otherwise the plain error message
    bool is_string = false;  // ok and `text` is the result string itself, not JSON
};

// Why a posted call is not run: nullopt when it is well formed and carries `key`.
// `call` is nullopt when the message was not an object with a string command name.
std::optional<std::string> refuse_invoke(const std::optional<InvokeCall>& call, std::string_view key);

InvokeAnswer invoke_answer(commands::Reply reply);

}  // namespace lexivo::shell
