#pragma once
// Starting the program when the user's session opens. The command layer only sees this
// interface; the Linux shell writes or removes the user's XDG autostart entry.
namespace lexivo::commands {

class SessionAutostart {
public:
    virtual ~SessionAutostart() = default;
    virtual bool enabled() const = 0;
    // Throws std::runtime_error when the entry cannot be written or removed.
    virtual void set_enabled(bool on) const = 0;
};

}  // namespace lexivo::commands
