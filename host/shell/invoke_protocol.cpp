#include "invoke_protocol.hpp"

#include <exception>

namespace lexivo::shell {

std::string invoke_entry_script()
{
    // The channel is captured before the document runs so later page code cannot swap it.
    // WebKit rejects with an Error; callers expect the host's text itself.
    return R"JS((() => {
  const channel = window.webkit.messageHandlers.)JS" + std::string(kInvokeChannel) + R"JS(;
  const plain = (err) => (err instanceof Error ? err.message : String(err));
  window.__LX_HOST__ = Object.freeze({
    invoke(command, args) {
      try {
        return channel.postMessage({ command, args: args === undefined ? {} : args })
          .catch((err) => { throw plain(err); });
      } catch (err) {
        return Promise.reject(plain(err));
      }
    },
  });
})();
)JS";
}

InvokeAnswer answer_invoke(const commands::Registry& registry, const std::optional<InvokeCall>& call)
{
    if (!call) return {false, "Invalid invoke call: the command name must be a string"};
    try {
        const auto reply = registry.invoke(call->command, call->args);
        if (!reply.ok) return {false, reply.error};
        return {true, reply.value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
    } catch (const std::exception& err) {
        // A command must never take the window down with it.
        return {false, std::string("Command failed: ") + err.what()};
    }
}

}  // namespace lexivo::shell
