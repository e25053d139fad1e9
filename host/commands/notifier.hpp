#pragma once
// The desktop's notification service. The command layer only sees this interface;
// the shell supplies the freedesktop one (libnotify) and takes a click back to the
// window and the document itself.
#include <string>

namespace lexivo::commands {

class Notifier {
public:
    virtual ~Notifier() = default;
    // Shows a notification; one shown earlier with the same `id` is replaced.
    // Throws std::runtime_error when the service refuses it.
    virtual void show(const std::string& id, const std::string& title, const std::string& body) const = 0;
};

}  // namespace lexivo::commands
