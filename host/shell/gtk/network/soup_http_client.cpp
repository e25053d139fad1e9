#include "soup_http_client.hpp"

#include <stdexcept>
#include <string>

#include <libsoup/soup.h>

namespace lexivo::network {
namespace {

// A model may think for a while before its first byte; past this the user has given up.
constexpr guint kTimeoutSeconds = 120;

// GLib's own texts may quote the address, and the address may carry the key: only the kind
// of failure is told.
std::string failure_kind(const GError* error)
{
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) return "the application is closing";
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT)) return "no answer in time";
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CONNECTION_REFUSED)) return "connection refused";
    if (error && error->domain == G_RESOLVER_ERROR) return "unknown host";
    if (error && error->domain == G_TLS_ERROR) return "secure connection failed";
    return "connection failed";
}

[[noreturn]] void fail(GError* error)
{
    const std::string kind = failure_kind(error);
    g_clear_error(&error);
    throw std::runtime_error("Cannot reach the service: " + kind);
}

}  // namespace

SoupHttpClient::SoupHttpClient() : closing_(g_cancellable_new()) {}

SoupHttpClient::~SoupHttpClient() { g_object_unref(closing_); }

void SoupHttpClient::cancel_all() const { g_cancellable_cancel(closing_); }

commands::HttpResponse SoupHttpClient::post(const commands::HttpRequest& request) const
{
    GError* error = nullptr;
    g_autoptr(GUri) uri = g_uri_parse(request.url.c_str(), static_cast<GUriFlags>(SOUP_HTTP_URI_FLAGS), &error);
    if (!uri) fail(error);
    g_autoptr(SoupMessage) message = soup_message_new_from_uri(SOUP_METHOD_POST, uri);
    // A redirect would take the key to an address nobody configured: its status goes back as is.
    soup_message_add_flags(message, SOUP_MESSAGE_NO_REDIRECT);
    SoupMessageHeaders* headers = soup_message_get_request_headers(message);
    for (const auto& [name, value] : request.headers) soup_message_headers_append(headers, name.c_str(), value.c_str());
    g_autoptr(GBytes) body = g_bytes_new(request.body.data(), request.body.size());
    soup_message_set_request_body_from_bytes(message, nullptr, body);

    g_autoptr(SoupSession) session = soup_session_new_with_options("timeout", kTimeoutSeconds, "user-agent", "Lexivo/1.0", nullptr);
    g_autoptr(GBytes) answer = soup_session_send_and_read(session, message, closing_, &error);
    if (!answer) fail(error);
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(answer, &size));
    return {static_cast<int>(soup_message_get_status(message)), std::string(data ? data : "", size)};
}

}  // namespace lexivo::network
