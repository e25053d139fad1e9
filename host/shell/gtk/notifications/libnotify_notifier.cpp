#include "libnotify_notifier.hpp"

#include <stdexcept>

#include <libnotify/notify.h>

namespace lexivo::shell::notifications {
namespace {

constexpr const char* kIdKey = "lexivo-notification-id";

void on_default_action(NotifyNotification* notification, char*, gpointer notifier_clicked)
{
    const auto* clicked = static_cast<const LibnotifyNotifier::Clicked*>(notifier_clicked);
    const auto* id = static_cast<const char*>(g_object_get_data(G_OBJECT(notification), kIdKey));
    if (id && *clicked) (*clicked)(id);
}

}  // namespace

LibnotifyNotifier::LibnotifyNotifier(const std::string& app_name, std::string desktop_entry, Clicked clicked)
    : desktop_entry_(std::move(desktop_entry)), clicked_(std::move(clicked))
{
    notify_init(app_name.c_str());
}

LibnotifyNotifier::~LibnotifyNotifier()
{
    for (auto& [id, notification] : shown_) g_object_unref(notification);
    notify_uninit();
}

void LibnotifyNotifier::show(const std::string& id, const std::string& title, const std::string& body) const
{
    if (const auto found = shown_.find(id); found != shown_.end()) {
        g_object_unref(found->second);
        shown_.erase(found);
    }
    NotifyNotification* notification = notify_notification_new(title.c_str(), body.c_str(), nullptr);
    g_object_set_data_full(G_OBJECT(notification), kIdKey, g_strdup(id.c_str()), g_free);
    notify_notification_set_hint_string(notification, "desktop-entry", desktop_entry_.c_str());
    notify_notification_add_action(notification, "default", "Ouvrir", on_default_action,
                                   const_cast<Clicked*>(&clicked_), nullptr);
    g_autoptr(GError) error = nullptr;
    if (!notify_notification_show(notification, &error)) {
        g_object_unref(notification);
        throw std::runtime_error(std::string("Notifications: ") + (error ? error->message : "not shown"));
    }
    shown_.emplace(id, notification);
}

}  // namespace lexivo::shell::notifications
