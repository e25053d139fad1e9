#pragma once
// Texts kept for the page to take one by one. A large profile crosses to the page in parts
// that it asks for side by side: WebKit carries four 6 MB answers about three times faster
// than one of 24 MB.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace lexivo::commands {

class HeldTexts {
public:
    // Keeps `text` under a new token. The oldest texts are let go past 512 MB in all, so a
    // page reloaded before taking its parts cannot make them pile up.
    std::string hold(std::string text);
    // The text held under `token`, no longer held; nullopt when unknown or already taken.
    std::optional<std::string> take(std::string_view token);

private:
    std::deque<std::pair<std::string, std::string>> held_;
    std::size_t bytes_ = 0;
};

}  // namespace lexivo::commands
