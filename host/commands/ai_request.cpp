/*
 * Checks a request piece by piece, then posts it to the configured address of the service it
 * names. The caller chooses the path and the headers, while service_url takes the scheme and host
 * from read_endpoints. The arguments are checked before the network client is looked for, so a bad
 * one is refused in the same way on a system without a client.
 */
#include "ai_request.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>
#include <string>
#include <string_view>

#include "ai_endpoints.hpp"
#include "ai_services.hpp"
#include "http_client.hpp"
#include "store/utf8.hpp"

namespace lexivo::commands {
namespace {

// What the transport sets itself; a second copy from the page would garble the request.
constexpr std::array<std::string_view, 4> kTransportHeaders{"host", "content-length", "transfer-encoding", "connection"};

// The messages below never quote the path, a header or the body: they carry the key.

// "/" then printable ASCII without spaces or '#'; a query is allowed (Google takes its key there).
const std::string& checked_path(const nlohmann::json& args) {
    // The result refers into `args`, which must outlive it.
    const auto& path = args.at("path").get_ref<const std::string&>();
    const bool plain = std::ranges::all_of(path, [](unsigned char c) { return c > 0x20 && c < 0x7f && c != '#'; });
    // Emptiness is tested first: front() on an empty string is undefined, and all_of accepts one.
    if (path.empty() || path.front() != '/' || !plain)
        throw std::invalid_argument("Invalid request path: it must start with '/' and hold no space, control character or '#'");
    return path;
}

// Characters HTTP allows in a header name. A colon or a space isn't among them, so a name can't
// end early.
bool is_token_char(unsigned char c) {
    return std::isalnum(c) || std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

std::string lowercase(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

std::vector<std::pair<std::string, std::string>> checked_headers(const nlohmann::json& args) {
    const auto headers = nlohmann::json::parse(args.at("headersJson").get_ref<const std::string&>(), nullptr, false);
    if (!headers.is_object()) throw std::invalid_argument("Invalid request headers: a JSON object of strings is expected");
    std::vector<std::pair<std::string, std::string>> checked;
    for (const auto& [name, value] : headers.items()) {
        if (name.empty() || !std::ranges::all_of(name, is_token_char))
            throw std::invalid_argument("Invalid request header name");
        // Header names ignore case, so `Content-Length` must be caught as well as
        // `content-length`.
        if (std::ranges::find(kTransportHeaders, lowercase(name)) != kTransportHeaders.end())
            throw std::invalid_argument("Request header '" + name + "' is set by the host");
        // Names the header but leaves its value out, as that may be the key.
        if (!value.is_string()) throw std::invalid_argument("Invalid value of request header '" + name + "': a string is expected");
        const auto& text = value.get_ref<const std::string&>();
        // The length 3 is given because the null character would otherwise end the literal. A line
        // break in a value would start another header.
        if (text.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
            throw std::invalid_argument("Invalid value of request header '" + name + "'");
        checked.emplace_back(name, text);
    }
    return checked;
}

// Slashes ending the base are dropped because the path brings its own: `/v1/` and `/chat` give
// `/v1/chat`. The addresses are read at each call, so a saved change applies to the next request.
std::string service_url(std::string_view app_id, std::string_view service, const std::string& path) {
    std::string base = read_endpoints(app_id).at(std::string(service)).get<std::string>();
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + path;
}

}  // namespace

nlohmann::ordered_json ai_request(const Context& context, const nlohmann::json& args) {
    const auto service = checked_service(args);
    const auto& path = checked_path(args);
    HttpRequest request{.url = {}, .headers = checked_headers(args), .body = args.at("body").get<std::string>()};
    if (!context.platform.http) throw std::runtime_error("Cannot reach the service: no network client on this system");
    request.url = service_url(context.app_id, service, path);
    auto response = context.platform.http->post(request);
    // The body is made valid UTF-8 because nlohmann's dump throws by default on a string that
    // isn't.
    return {{"status", response.status}, {"body", store::to_utf8_lossy(response.body)}};
}

}  // namespace lexivo::commands
