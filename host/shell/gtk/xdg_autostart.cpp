/*
 * Turns start at login on and off by writing or deleting one desktop entry in the user's autostart
 * folder. The file is the only state: enabled() tests that it exists and does not read its
 * content, and set_enabled() rewrites it in full, so a changed program path takes effect at the
 * next enable.
 */
#include "xdg_autostart.hpp"

#include <cerrno>
#include <stdexcept>

#include <glib.h>
#include <glib/gstdio.h>

namespace lexivo::shell {
namespace {

// Exec values quote a path holding spaces or reserved characters between double quotes,
// with ", `, $ and \ escaped by a backslash.
std::string quoted_for_exec(const std::string& path)
{
    // The path `/opt/a$b` gives `"/opt/a\$b"`. The key file writer then doubles the backslash, as
    // its own string format requires.
    std::string out = "\"";
    for (const char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

XdgAutostart::XdgAutostart(const std::string& app_id, std::string program)
    : entry_(std::string(g_get_user_config_dir()) + "/autostart/" + app_id + ".desktop"), program_(std::move(program))
{
}

bool XdgAutostart::enabled() const
{
    return g_file_test(entry_.c_str(), G_FILE_TEST_EXISTS);
}

void XdgAutostart::set_enabled(bool on) const
{
    if (!on) {
        // An entry that is already gone counts as success, so disabling twice does not throw.
        if (g_unlink(entry_.c_str()) != 0 && errno != ENOENT)
            throw std::runtime_error(std::string("Autostart: cannot remove the entry: ") + g_strerror(errno));
        return;
    }
    g_autofree char* folder = g_path_get_dirname(entry_.c_str());
    // The autostart folder may not exist yet for a new user; an existing one is accepted as it is.
    if (g_mkdir_with_parents(folder, 0700) != 0)
        throw std::runtime_error(std::string("Autostart: cannot create the folder: ") + g_strerror(errno));
    g_autoptr(GKeyFile) file = g_key_file_new();
    const char* group = G_KEY_FILE_DESKTOP_GROUP;
    g_key_file_set_string(file, group, G_KEY_FILE_DESKTOP_KEY_TYPE, G_KEY_FILE_DESKTOP_TYPE_APPLICATION);
    g_key_file_set_string(file, group, G_KEY_FILE_DESKTOP_KEY_NAME, "Lexivo");
    g_key_file_set_string(file, group, G_KEY_FILE_DESKTOP_KEY_COMMENT, "Échéances du jour à l'ouverture de session");
    // Only the path is quoted: with the option inside the quotes, both would be read as one
    // program name.
    g_key_file_set_string(file, group, G_KEY_FILE_DESKTOP_KEY_EXEC, (quoted_for_exec(program_) + " --digest").c_str());
    g_key_file_set_boolean(file, group, G_KEY_FILE_DESKTOP_KEY_TERMINAL, FALSE);
    g_key_file_set_boolean(file, group, "X-GNOME-Autostart-enabled", TRUE);
    g_autoptr(GError) error = nullptr;
    // Written to a temporary file and renamed over the entry.
    if (!g_key_file_save_to_file(file, entry_.c_str(), &error))
        throw std::runtime_error(std::string("Autostart: cannot write the entry: ") + error->message);
}

}  // namespace lexivo::shell
