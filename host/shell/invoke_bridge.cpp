/*
 * Connects the page's script channel to the command registry. Each posted message is answered
 * through its reply object, which settles the promise the page is waiting on, and a script added
 * at document start gives the page its entry point.
 */
#include "invoke_bridge.hpp"

#include <string>

#include "invoke_protocol.hpp"

namespace lexivo::shell {
namespace {

gboolean on_invoke(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer registry)
{
    g_autofree char* message_json = jsc_value_to_json(message, 0);
    const auto answer = answer_invoke(*static_cast<const commands::Registry*>(registry),
                                      message_json ? message_json : "");
    if (!answer.ok) {
        // An error reply rejects the page's promise; TRUE tells WebKit that the reply has been
        // dealt with.
        webkit_script_message_reply_return_error_message(reply, answer.text.c_str());
        return TRUE;
    }
    g_autoptr(JSCValue) result = jsc_value_new_from_json(jsc_value_get_context(message), answer.text.c_str());
    webkit_script_message_reply_return_value(reply, result);
    return TRUE;
}

}  // namespace

void install_invoke_bridge(WebKitUserContentManager* content, const commands::Registry& registry)
{
    const std::string channel(kInvokeChannel);
    // The signal detail must equal the registered channel name, or the handler does not run. It is
    // connected before registration so that no message arrives unheard.
    const std::string signal = "script-message-with-reply-received::" + channel;
    g_signal_connect(content, signal.c_str(), G_CALLBACK(on_invoke), const_cast<commands::Registry*>(&registry));
    webkit_user_content_manager_register_script_message_handler_with_reply(content, channel.c_str(), nullptr);

    const std::string source = invoke_entry_script();
    // Only the top frame gets the entry, ahead of the page's own scripts.
    WebKitUserScript* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
}

}  // namespace lexivo::shell
