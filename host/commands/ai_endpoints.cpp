/*
 * Keeps the service addresses in a JSON file of the data folder and checks them on the way in and
 * out. Reading and saving both start from the public addresses and lay the accepted ones over
 * them, so the result has an entry for every known service. They treat a bad address differently:
 * reading passes over it, while saving throws before the file is touched. Both rely on
 * is_accepted_address, so a file edited by hand meets the same rules as a value from the page.
 */
#include "ai_endpoints.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <regex>
#include <system_error>

#include "ai_services.hpp"
#include "store/error.hpp"
#include "store/file_io.hpp"
#include "store/paths.hpp"

namespace lexivo::commands {
namespace {

using Json = nlohmann::ordered_json;
namespace store = lexivo::store;

// In the order of kAiServices.
constexpr std::array<std::string_view, 4> kPublicAddresses{
    "https://api.anthropic.com",
    "https://api.openai.com",
    "https://generativelanguage.googleapis.com",
    "https://api.mistral.ai",
};
constexpr std::size_t kMaxAddressLength = 2048;

// Pairs the two arrays by index, so a service added or moved in one must be added or moved in the
// other, or a name gets another service's address.
Json public_endpoints() {
    Json endpoints = Json::object();
    for (std::size_t i = 0; i < kAiServices.size(); ++i) endpoints[std::string(kAiServices[i])] = kPublicAddresses[i];
    return endpoints;
}

std::filesystem::path endpoints_path(const std::filesystem::path& dir) { return dir / kEndpointsFile; }

}  // namespace

// The length is tested first, which bounds the work of the patterns. An empty address passes the
// character test but matches neither pattern.
bool is_accepted_address(std::string_view address) {
    if (address.size() > kMaxAddressLength) return false;
    // Printable ASCII only: no spaces or control characters to split a request line.
    if (!std::ranges::all_of(address, [](unsigned char c) { return c > 0x20 && c < 0x7f; })) return false;
    // scheme://host[:port][/path]: the host pattern leaves no room for user info ('@'),
    // the path none for a query or a fragment.
    static const std::regex secure(R"(^https://([A-Za-z0-9.-]+|\[[0-9A-Fa-f:.]+\])(:[0-9]{1,5})?(/[^?#]*)?$)", std::regex::icase);
    // After the host only a port or a path may follow, so a longer name that merely begins with
    // `localhost` doesn't match.
    static const std::regex on_this_machine(R"(^http://(127\.0\.0\.1|localhost|\[::1\])(:[0-9]{1,5})?(/[^?#]*)?$)", std::regex::icase);
    std::cmatch parts;
    const char* begin = address.data();
    const char* end = begin + address.size();
    // Both patterns hold the port as group 2, so the test below works whichever one matched.
    if (!std::regex_match(begin, end, parts, secure) && !std::regex_match(begin, end, parts, on_this_machine)) return false;
    // The group includes its colon, which substr(1) drops. Five digits at most can't overflow
    // stoul: `:65535` passes, `:65536` is refused.
    return !parts[2].matched || std::stoul(parts[2].str().substr(1)) <= 65535;
}

Json read_endpoints(std::string_view app_id) {
    Json endpoints = public_endpoints();
    std::string text;
    try {
        text = store::read_file(endpoints_path(store::resolve_data_dir(app_id)));
    } catch (const std::system_error& failure) {
        // No file means that nothing was set. Another failure is reported, so that an unreadable
        // file doesn't pass for an unset one.
        if (failure.code() == std::errc::no_such_file_or_directory) return endpoints;
        store::fail("Cannot read the service addresses", failure.code());
    }
    // A damaged file gives the public addresses; the next save writes it whole again.
    const auto saved = nlohmann::json::parse(text, nullptr, false);
    if (!saved.is_object()) return endpoints;
    // Goes through the known services and not through the file's members, so an unknown name in
    // the file is ignored.
    for (const auto service : kAiServices) {
        const auto found = saved.find(std::string(service));
        if (found != saved.end() && found->is_string() && is_accepted_address(found->get_ref<const std::string&>()))
            endpoints[std::string(service)] = *found;
    }
    return endpoints;
}

Json ai_endpoints_read(const Context& context, const nlohmann::json&) { return read_endpoints(context.app_id); }

// Replaces the whole setting: saving only `openai` puts the other three back to their public
// addresses.
Json ai_endpoints_save(const Context& context, const nlohmann::json& args) {
    const auto given = nlohmann::json::parse(args.at("endpointsJson").get_ref<const std::string&>(), nullptr, false);
    if (!given.is_object()) throw std::invalid_argument("Service addresses must be a JSON object");
    Json endpoints = public_endpoints();
    // One bad entry throws here, before the write, and leaves the saved file as it was.
    for (const auto& [service, address] : given.items()) {
        if (std::ranges::find(kAiServices, service) == kAiServices.end())
            throw std::invalid_argument("Unknown service '" + service + "'");
        if (!address.is_string() || !is_accepted_address(address.get_ref<const std::string&>()))
            throw std::invalid_argument("Refused address for service '" + service +
                                        "': https, or http on this machine, without user, query or fragment");
        endpoints[service] = address;
    }
    try {
        store::replace_file(endpoints_path(store::data_dir(context.app_id)), endpoints.dump(2) + "\n");
    } catch (const std::system_error& failure) {
        store::fail("Cannot save the service addresses", failure.code());
    }
    // Answers the full set just written, with the public addresses filled in.
    return endpoints;
}

}  // namespace lexivo::commands
