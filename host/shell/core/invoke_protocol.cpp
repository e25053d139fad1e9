/*
 * Holds both ends of an invoke call: the key and script given to the page, then the check and the
 * answer on the host's side. The key put into the script must be the one later passed to
 * refuse_invoke, or the document's own calls are refused.
 */
#include "invoke_protocol.hpp"

#include <cstdio>
#include <random>

namespace lexivo::shell {

std::string new_invoke_key()
{
    std::random_device entropy;
    std::string key;
    // Four draws of eight digits make the 32; zero padding keeps the length fixed, so 0x2a becomes
    // 0000002a.
    for (int i = 0; i < 4; ++i) {
        char part[9];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(entropy()));
        key += part;
    }
    return key;
}

std::string invoke_entry_script(std::string_view key)
{
    // The channel and the key are captured before the document runs so later page code
    // cannot swap them. WebKit rejects with an Error; callers expect the host's text itself.
    return R"JS((() => {
  const channel = window.webkit.messageHandlers.)JS" + std::string(kInvokeChannel) + R"JS(;
  const key = ")JS" + std::string(key) + R"JS(";
  const plain = (err) => (err instanceof Error ? err.message : String(err));
  window.__LX_HOST__ = Object.freeze({
    invoke(command, args) {
      try {
        return channel.postMessage({ command, args: args === undefined ? {} : args, key })
          .catch((err) => { throw plain(err); });
      } catch (err) {
        return Promise.reject(plain(err));
      }
    },
  });
})();
)JS";
}

std::optional<std::string> refuse_invoke(const std::optional<InvokeCall>& call, std::string_view key)
{
    if (!call) return "Invalid invoke call: the command name must be a string";
    if (call->key != key) return "Invoke refused: only the application's own document may call the host";
    return std::nullopt;
}

InvokeAnswer invoke_answer(commands::Reply reply)
{
    if (!reply.ok) return {false, std::move(reply.error)};
    // A text result wins over value and is passed on unquoted.
    if (reply.text) return {true, std::move(*reply.text), true};
    // By default dump throws on invalid UTF-8; with replace, a bad byte becomes U+FFFD and the
    // call still gets its answer.
    return {true, reply.value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
}

}  // namespace lexivo::shell
