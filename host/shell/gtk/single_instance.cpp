/*
 * Lets a later start on the same data directory hand over to the program already running. The
 * running side listens on a socket and, for each connection, presents its window and writes the
 * byte "1"; the starting side connects and waits for that byte. Once the window is marked as
 * closing, connections end without an answer and the starting side gets false. Both sides derive
 * the address from the path text, so they must spell the path identically.
 */
#include "single_instance.hpp"

#include <cstdio>
#include <functional>
#include <string>

#include <gio/gunixsocketaddress.h>
#include <glib/gstdio.h>

namespace lexivo::shell {
namespace {

constexpr const char* kClosingKey = "lexivo-closing";

// Socket paths are limited to about 100 bytes; a data directory deeper than that is keyed
// by a name in the abstract namespace derived from its path instead.
GSocketAddress* socket_address(const std::filesystem::path& socket)
{
    const std::string path = socket.string();
    // A 99-byte path is used as a socket file; from 100 bytes on, the name is a hash of the path
    // and no file appears.
    if (path.size() < 100) return g_unix_socket_address_new(path.c_str());
    const std::string name = "lexivo-" + std::to_string(std::hash<std::string>{}(path));
    return g_unix_socket_address_new_with_type(name.c_str(), -1, G_UNIX_SOCKET_ADDRESS_ABSTRACT);
}

gboolean on_incoming(GSocketService*, GSocketConnection* connection, GObject*, gpointer window)
{
    // A window already closing answers nothing: the second start waits for this program to end.
    if (window_is_closing(GTK_WINDOW(window))) return FALSE;
    gtk_window_present(GTK_WINDOW(window));
    GOutputStream* out = g_io_stream_get_output_stream(G_IO_STREAM(connection));
    g_output_stream_write_all(out, "1", 1, nullptr, nullptr, nullptr);
    return FALSE;
}

}  // namespace

void mark_window_closing(GtkWindow* window)
{
    g_object_set_data(G_OBJECT(window), kClosingKey, GINT_TO_POINTER(1));
}

bool window_is_closing(GtkWindow* window)
{
    return g_object_get_data(G_OBJECT(window), kClosingKey) != nullptr;
}

bool ask_running_instance_to_present(const std::filesystem::path& socket)
{
    g_autoptr(GSocketAddress) address = socket_address(socket);
    g_autoptr(GSocketClient) client = g_socket_client_new();
    // Limits the read as well as the connection: a program that accepts but does not reply costs
    // five seconds, not a hang.
    g_socket_client_set_timeout(client, 5);
    g_autoptr(GSocketConnection) connection =
        g_socket_client_connect(client, G_SOCKET_CONNECTABLE(address), nullptr, nullptr);
    if (!connection) return false;
    char answer = 0;
    GInputStream* in = g_io_stream_get_input_stream(G_IO_STREAM(connection));
    gsize read = 0;
    // End of stream also returns TRUE, with `read` at 0, which is what a closing window gives;
    // hence the check on the count.
    return g_input_stream_read_all(in, &answer, 1, &read, nullptr, nullptr) && read == 1 && answer == '1';
}

void present_window_on_second_start(const std::filesystem::path& socket, GtkWindow* window)
{
    g_autoptr(GSocketAddress) address = socket_address(socket);
    // Binding to an existing path fails, so a leftover file goes first. Abstract names have no
    // file to remove.
    if (G_IS_UNIX_SOCKET_ADDRESS(address) &&
        g_unix_socket_address_get_address_type(G_UNIX_SOCKET_ADDRESS(address)) == G_UNIX_SOCKET_ADDRESS_PATH)
        g_unlink(socket.c_str());
    GSocketService* service = g_socket_service_new();
    g_autoptr(GError) error = nullptr;
    if (!g_socket_listener_add_address(G_SOCKET_LISTENER(service), address, G_SOCKET_TYPE_STREAM,
                                       G_SOCKET_PROTOCOL_DEFAULT, nullptr, nullptr, &error)) {
        std::fprintf(stderr, "lexivo: cannot listen on %s: %s\n", socket.c_str(), error->message);
        g_object_unref(service);
        return;
    }
    // The service keeps its reference because it must go on listening after this returns.
    g_signal_connect(service, "incoming", G_CALLBACK(on_incoming), window);
    g_socket_service_start(service);
}

}  // namespace lexivo::shell
