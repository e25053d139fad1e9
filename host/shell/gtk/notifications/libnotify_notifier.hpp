#pragma once
// Desktop notifications through the session's org.freedesktop.Notifications service,
// with libnotify. Each notification carries the "default" action, so a click on it
// comes back (on the GLib main loop) as `clicked(id)`.
#include <functional>
#include <map>
#include <string>

#include "commands/notifier.hpp"

typedef struct _NotifyNotification NotifyNotification;

namespace lexivo::shell::notifications {

class LibnotifyNotifier final : public commands::Notifier {
public:
    using Clicked = std::function<void(const std::string& id)>;
    // `desktop_entry`: the application id, which names its .desktop file for the service.
    LibnotifyNotifier(const std::string& app_name, std::string desktop_entry, Clicked clicked);
    LibnotifyNotifier(const LibnotifyNotifier&) = delete;
    LibnotifyNotifier& operator=(const LibnotifyNotifier&) = delete;
    ~LibnotifyNotifier() override;

    // Main thread only, like the GLib main loop that delivers the clicks.
    void show(const std::string& id, const std::string& title, const std::string& body) const override;

private:
    std::string desktop_entry_;
    Clicked clicked_;
    // Kept alive until replaced or the program ends: libnotify delivers a click only to
    // a notification object that still exists.
    mutable std::map<std::string, NotifyNotification*> shown_;
};

}  // namespace lexivo::shell::notifications
