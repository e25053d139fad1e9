#pragma once
// Parts of a profile's records kept for the page to take one by one. A large profile
// crosses to the page in parts that it asks for side by side: WebKit carries several
// answers of a few MB much faster than one of tens of MB, and each part is written only
// when asked for, so the first one leaves while the others are still to be written.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace lexivo::commands {

// One part as records_open found it: the profile's records at `seq`, from key `from` up to `to`.
struct RecordsPart {
    std::string profile_id;
    std::uint64_t seq = 0;
    std::string from;
    std::optional<std::string> to;
};

class HeldParts {
public:
    // Keeps `part` under `token` (in place of any part held under it). The oldest are let go
    // past a few thousand, so a page reloaded before taking its parts cannot make them pile up.
    void hold(const std::string& token, RecordsPart part);
    // The part held under `token`, no longer held; nullopt when unknown or already taken.
    std::optional<RecordsPart> take(std::string_view token);

private:
    std::deque<std::pair<std::string, RecordsPart>> held_;
};

}  // namespace lexivo::commands
