#pragma once
// The assistant's requests over libsoup 3: one session per request, made and used on
// the calling thread with the blocking API (libsoup allows that from any thread since 3.2).
#include <gio/gio.h>

#include "commands/http_client.hpp"

namespace lexivo::network {

class SoupHttpClient final : public commands::HttpClient {
public:
    SoupHttpClient();
    SoupHttpClient(const SoupHttpClient&) = delete;
    SoupHttpClient& operator=(const SoupHttpClient&) = delete;
    ~SoupHttpClient() override;

    commands::HttpResponse post(const commands::HttpRequest& request) const override;
    void cancel_all() const override;

private:
    GCancellable* closing_;  // cancelled once, when the application closes
};

}  // namespace lexivo::network
