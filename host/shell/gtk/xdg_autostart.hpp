#pragma once
// The user's XDG autostart entry, $XDG_CONFIG_HOME/autostart/<app id>.desktop: written to
// start this program with --digest when the session opens, removed to stop doing so.
#include <string>

#include "commands/session_autostart.hpp"

namespace lexivo::shell {

class XdgAutostart final : public commands::SessionAutostart {
public:
    // `program`: the path of the running executable, started by the entry.
    XdgAutostart(const std::string& app_id, std::string program);
    bool enabled() const override;
    void set_enabled(bool on) const override;

private:
    std::string entry_;
    std::string program_;
};

}  // namespace lexivo::shell
