#pragma once
// What the platform lends the commands: each shell (GTK today) fills one of these with its
// own services, and tests fill it with fakes. A service left empty or null is one the
// platform does not offer; the commands that need it answer so instead of failing.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "shared/sync_events.hpp"
#include "store/store_session.hpp"

namespace lexivo::commands {

// Hands a path to the system's default handler; returns the system's error text on failure.
using PathOpener = std::function<std::optional<std::string>(const std::string& path)>;

// Prints the view on display to a PDF file named `file_name` (a plain, checked name) in the
// user's downloads folder, without a dialog; returns the saved path, throws on failure.
using PagePrinter = std::function<std::string(const std::string& file_name)>;

// Creates a new empty file for `file_name` (a plain, checked name) in the user's downloads
// folder, never over an existing one, and returns its path; throws when it cannot.
using DownloadPlace = std::function<std::filesystem::path(const std::string& file_name)>;

class KeyVault;
class HttpClient;
class Notifier;
class SessionAutostart;

// The pointed-to services must outlive the registry they are handed to.
struct PlatformServices {
    PathOpener opener;                             // empty where nothing opens a folder
    PagePrinter printer;                           // empty where no window can print
    DownloadPlace downloads;                       // empty where there is no downloads folder
    const KeyVault* keys = nullptr;                // null where there is no credential store
    const HttpClient* http = nullptr;              // null where there is no network client
    const Notifier* notifier = nullptr;            // null where the desktop shows no notifications
    const SessionAutostart* autostart = nullptr;   // null where the session cannot start the program
    store::StoreSession::Clock clock = std::chrono::system_clock::now;  // tests fix the day
    // Where shared profiles' events go (to the document); called from any thread. Empty: nowhere.
    shared::SyncEvents shared_events;
};

}  // namespace lexivo::commands
