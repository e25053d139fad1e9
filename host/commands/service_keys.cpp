#include "service_keys.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

#include "ai_services.hpp"
#include "key_vault.hpp"

namespace lexivo::commands {
namespace {

// Far above any service's key length; refuses pasted documents, not keys.
constexpr std::size_t kMaxKeyLength = 1024;

// The key itself is never quoted in a message: it would reach the page and its logs.
const std::string& checked_key(std::string_view service, const nlohmann::json& args) {
    const auto& key = args.at("key").get_ref<const std::string&>();
    const bool printable = std::ranges::none_of(key, [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    if (key.size() > kMaxKeyLength || !printable)
        throw std::invalid_argument("Invalid key for service '" + std::string(service) +
                                    "': at most 1024 characters, no control characters");
    return key;
}

const KeyVault& vault(const Context& context) {
    if (!context.platform.keys) throw std::runtime_error("Keyring: no credential store on this system");
    return *context.platform.keys;
}

}  // namespace

nlohmann::ordered_json read_service_key(const Context& context, const nlohmann::json& args) {
    const auto service = checked_service(args);
    const auto key = vault(context).read(service);
    return key ? nlohmann::ordered_json(*key) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json save_service_key(const Context& context, const nlohmann::json& args) {
    const auto service = checked_service(args);
    const auto& key = checked_key(service, args);
    // An empty key is the user clearing the field: nothing is kept.
    if (key.empty()) vault(context).remove(service);
    else vault(context).write(service, key);
    return true;
}

nlohmann::ordered_json delete_service_key(const Context& context, const nlohmann::json& args) {
    vault(context).remove(checked_service(args));
    return true;
}

}  // namespace lexivo::commands
