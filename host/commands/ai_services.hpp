#pragma once
// The language-model services the assistant talks to; any other name is refused
// before a keyring, a setting or the network is reached.
#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

namespace lexivo::commands {

inline constexpr std::array<std::string_view, 4> kAiServices{"anthropic", "openai", "google", "mistral"};

// The "service" argument when it names one of kAiServices; throws "Unknown service '<name>'".
std::string_view checked_service(const nlohmann::json& args);

}  // namespace lexivo::commands
