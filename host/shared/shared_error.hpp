#pragma once
// Every failure of the shared server engine, sorted by what the user can do about it.
// what() is the French sentence shown as it stands.
#include <stdexcept>
#include <string>

namespace lexivo::shared {

enum class SharedErrorKind {
    invalid_settings,    // a field of the joining form is wrong; nothing was attempted
    unencrypted_remote,  // plain connection asked for a host other than this machine
    wrong_password,
    unreachable,
    tls_failure,         // the server's certificate could not be verified
    foreign_database,    // the database holds another application's tables
    schema_newer,        // a newer Lexivo has upgraded the database
    not_created,         // joining a database that holds no shared records yet
    already_created,     // creating the department's records where some are already
    offline,             // the connection dropped; the work can be sent again later
    invalid_batch,       // a change the engine refuses to send (bad key or value)
    blob_missing,
    server,              // any other refusal from the server
};

class SharedError : public std::runtime_error {
public:
    SharedError(SharedErrorKind kind, const std::string& message)
        : std::runtime_error(message), kind_(kind) {}
    SharedErrorKind kind() const { return kind_; }

private:
    SharedErrorKind kind_;
};

// The French sentence of a kind; `detail` completes the kinds that name something.
[[noreturn]] void fail(SharedErrorKind kind, const std::string& detail = {});

}  // namespace lexivo::shared
