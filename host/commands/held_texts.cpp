/*
 * Keeps texts in order of arrival, with bytes_ equal to their summed sizes through holding,
 * eviction and taking.
 */
#include "held_texts.hpp"

#include "store/uuid.hpp"

namespace lexivo::commands {
namespace {
constexpr std::size_t kMaxHeldBytes = std::size_t{512} * 1024 * 1024;
}

std::string HeldTexts::hold(std::string text) {
    bytes_ += text.size();
    auto token = store::new_uuid_v4();
    held_.emplace_back(token, std::move(text));
    // The last text stays even when it alone passes the limit, so the token returned below still
    // finds it.
    while (bytes_ > kMaxHeldBytes && held_.size() > 1) {
        bytes_ -= held_.front().second.size();
        held_.pop_front();
    }
    return token;
}

std::optional<std::string> HeldTexts::take(std::string_view token) {
    for (auto it = held_.begin(); it != held_.end(); ++it) {
        if (it->first != token) continue;
        auto text = std::move(it->second);
        bytes_ -= text.size();
        held_.erase(it);
        return text;
    }
    return std::nullopt;
}

}  // namespace lexivo::commands
