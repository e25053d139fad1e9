#include "invoke_bridge.hpp"

#include <string>
#include <utility>

namespace lexivo::shell {
namespace {

using nlohmann::json;

bool is_plain_object(JSCValue* value) { return jsc_value_is_object(value) && !jsc_value_is_array(value); }

// One copy of the script string's UTF-8 bytes; embedded NULs are kept.
std::string script_string(JSCValue* value)
{
    g_autoptr(GBytes) bytes = jsc_value_to_string_as_bytes(value);
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    return std::string(data ? data : "", size);
}

// Anything but a string goes through JSON text: such values are small, and their
// type is what the argument checks name. Discarded when the text is not JSON.
json script_value(JSCValue* value)
{
    if (jsc_value_is_string(value)) return script_string(value);
    g_autofree char* text = jsc_value_to_json(value, 0);
    return json::parse(text ? text : "", nullptr, false);
}

// Arguments carry whole databases and files, so string members are read straight from the
// script value instead of serialising the whole message to JSON text and parsing it back.
// Members left undefined are left out, as JSON would.
json script_arguments(JSCValue* args)
{
    if (jsc_value_is_undefined(args)) return json::object();
    if (!is_plain_object(args)) return script_value(args);
    json members = json::object();
    g_auto(GStrv) names = jsc_value_object_enumerate_properties(args);
    for (char** name = names; name && *name; ++name) {
        g_autoptr(JSCValue) member = jsc_value_object_get_property(args, *name);
        if (jsc_value_is_undefined(member)) continue;
        json value = script_value(member);
        if (value.is_discarded()) return value;
        members[*name] = std::move(value);
    }
    return members;
}

struct Bridge {
    const commands::Registry& registry;
    std::string key;
};

// A reply travelling back to the window's thread.
struct PendingReply {
    JSCContext* context;
    WebKitScriptMessageReply* reply;
    InvokeAnswer answer;
};

void send(JSCContext* context, WebKitScriptMessageReply* reply, const InvokeAnswer& answer)
{
    if (!answer.ok) {
        webkit_script_message_reply_return_error_message(reply, answer.text.c_str());
        return;
    }
    if (answer.is_string) {
        g_autoptr(GBytes) bytes = g_bytes_new_static(answer.text.data(), answer.text.size());
        g_autoptr(JSCValue) result = jsc_value_new_string_from_bytes(context, bytes);
        webkit_script_message_reply_return_value(reply, result);
        return;
    }
    g_autoptr(JSCValue) result = jsc_value_new_from_json(context, answer.text.c_str());
    webkit_script_message_reply_return_value(reply, result);
}

gboolean send_pending(gpointer data)
{
    auto* pending = static_cast<PendingReply*>(data);
    send(pending->context, pending->reply, pending->answer);
    webkit_script_message_reply_unref(pending->reply);
    g_object_unref(pending->context);
    delete pending;
    return G_SOURCE_REMOVE;
}

gboolean on_invoke(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer data)
{
    const auto& bridge = *static_cast<const Bridge*>(data);
    auto call = read_invoke_call(message);
    if (const auto refusal = refuse_invoke(call, bridge.key)) {
        webkit_script_message_reply_return_error_message(reply, refusal->c_str());
        return TRUE;
    }
    auto* pending = new PendingReply{JSC_CONTEXT(g_object_ref(jsc_value_get_context(message))),
                                     webkit_script_message_reply_ref(reply), {}};
    bridge.registry.dispatch(call->command, std::move(call->args), [pending](commands::Reply answer) {
        pending->answer = invoke_answer(std::move(answer));
        // Writer-thread commands finish on their own thread; the reply goes out from the window's.
        if (g_main_context_is_owner(g_main_context_default())) send_pending(pending);
        else g_idle_add(send_pending, pending);
    });
    return TRUE;
}

}  // namespace

std::optional<InvokeCall> read_invoke_call(JSCValue* message)
{
    if (!is_plain_object(message)) return std::nullopt;
    g_autoptr(JSCValue) command = jsc_value_object_get_property(message, "command");
    if (!jsc_value_is_string(command)) return std::nullopt;
    g_autoptr(JSCValue) args = jsc_value_object_get_property(message, "args");
    json arguments = script_arguments(args);
    if (arguments.is_discarded()) return std::nullopt;
    g_autoptr(JSCValue) key = jsc_value_object_get_property(message, "key");
    return InvokeCall{script_string(command), std::move(arguments), jsc_value_is_string(key) ? script_string(key) : ""};
}

void install_invoke_bridge(WebKitUserContentManager* content, const commands::Registry& registry)
{
    const std::string channel(kInvokeChannel);
    const std::string signal = "script-message-with-reply-received::" + channel;
    auto* bridge = new Bridge{registry, new_invoke_key()};
    g_signal_connect_data(content, signal.c_str(), G_CALLBACK(on_invoke), bridge,
                          [](gpointer data, GClosure*) { delete static_cast<Bridge*>(data); }, GConnectFlags{});
    webkit_user_content_manager_register_script_message_handler_with_reply(content, channel.c_str(), nullptr);

    const std::string source = invoke_entry_script(bridge->key);
    WebKitUserScript* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
}

}  // namespace lexivo::shell
