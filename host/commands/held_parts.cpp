/*
 * Keeps the parts in a deque in the order they arrived, so the front is the oldest.
 */
#include "held_parts.hpp"

namespace lexivo::commands {
namespace {
constexpr std::size_t kMaxHeldParts = 4096;
}

void HeldParts::hold(const std::string& token, RecordsPart part) {
    // Dropping any entry under the same token first keeps tokens unique.
    take(token);
    held_.emplace_back(token, std::move(part));
    if (held_.size() > kMaxHeldParts) held_.pop_front();
}

std::optional<RecordsPart> HeldParts::take(std::string_view token) {
    for (auto it = held_.begin(); it != held_.end(); ++it) {
        if (it->first != token) continue;
        auto part = std::move(it->second);
        held_.erase(it);
        return part;
    }
    return std::nullopt;
}

}  // namespace lexivo::commands
