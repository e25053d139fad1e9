#pragma once
// How the host carries the assistant's requests to a language-model service. The
// command layer only sees this interface; each shell supplies its own client (libsoup
// on Linux, and a URLSession one can take its place on macOS).
#include <string>
#include <utility>
#include <vector>

namespace lexivo::commands {

struct HttpRequest {
    std::string url;  // built by the host from a configured service address
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

struct HttpResponse {
    int status = 0;
    std::string body;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // POSTs the request and waits for the whole answer, redirects not followed. Throws
    // std::runtime_error when no answer came (no connection, time out, cancelled); its
    // message never quotes the address, the headers or the body: they carry the key.
    virtual HttpResponse post(const HttpRequest& request) const = 0;
    // Makes the request in flight and every later one fail at once; called when the
    // application closes, so no request holds it up. Safe from any thread.
    virtual void cancel_all() const = 0;
};

}  // namespace lexivo::commands
