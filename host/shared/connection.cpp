/*
 * Opens a libpq connection and runs statements on it, turning failures into SharedError kinds. The
 * constructor connects and sorts what went wrong. exec and run_script both hand their raw result
 * to checked, which takes ownership of it, then looks at the connection, then at the statement's
 * status, so a vanished server is told as offline and a faulty statement as server.
 */
#include "shared/connection.hpp"

#include <charconv>
#include <string>
#include <vector>

#include "shared/shared_error.hpp"

namespace lexivo::shared {

namespace {

// libpq only gives a connection failure as (possibly translated) text; what can be told
// for sure comes first: the password was asked for or sent, then TLS words, which libpq's
// own messages keep in every language.
[[noreturn]] void fail_to_connect(PGconn* conn) {
    if (PQconnectionNeedsPassword(conn) || PQconnectionUsedPassword(conn)) fail(SharedErrorKind::wrong_password);
    const std::string message = PQerrorMessage(conn);
    // The stem “certificat” matches both the English “certificate” and the French word.
    if (message.find("SSL") != std::string::npos || message.find("certificat") != std::string::npos)
        fail(SharedErrorKind::tls_failure);
    fail(SharedErrorKind::unreachable);
}

std::string first_line(const char* text) {
    std::string line = text != nullptr ? text : "";
    // libpq ends its messages with a newline and may add further lines: "a\nb\n" becomes "a".
    if (const auto end = line.find('\n'); end != std::string::npos) line.resize(end);
    return line;
}

}  // namespace

// Reads the text form, so the result must have been asked for as text. An SQL NULL arrives as an
// empty text, which holds no digits and fails as server: test is_null first where NULL is
// possible.
std::int64_t QueryResult::integer(int row, int column) const {
    const auto text = value(row, column);
    std::int64_t number = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), number).ec != std::errc{})
        fail(SharedErrorKind::server, "nombre illisible « " + std::string(text) + " ».");
    return number;
}

Connection::Connection(const ServerSettings& settings) : conn_(nullptr, &PQfinish) {
    const auto keywords = connection_keywords(settings);
    // These pointers borrow the strings of `keywords`, which must stay alive and unchanged until
    // PQconnectdbParams returns.
    std::vector<const char*> names, values;
    for (const auto& [name, value] : keywords) {
        names.push_back(name.c_str());
        values.push_back(value.c_str());
    }
    // libpq takes no count: a null name ends the list.
    names.push_back(nullptr);
    values.push_back(nullptr);
    conn_.reset(PQconnectdbParams(names.data(), values.data(), 0));
    // Null means libpq could not even allocate the connection, so there is no message to sort.
    if (!conn_) fail(SharedErrorKind::unreachable);
    if (PQstatus(conn_.get()) != CONNECTION_OK) fail_to_connect(conn_.get());
    // Server notices would go to stderr; what matters reaches us as results and errors.
    PQsetNoticeProcessor(conn_.get(), [](void*, const char*) {}, nullptr);
}

QueryResult Connection::exec(std::string_view sql, std::initializer_list<Param> params, ResultFormat format) {
    std::vector<std::string> texts;  // nul-terminated copies of the text parameters
    // `values` points into these strings. Without the reserve, growth would move them and leave
    // the earlier pointers dangling.
    texts.reserve(params.size());
    std::vector<const char*> values;
    std::vector<int> lengths, formats;
    for (const auto& param : params) {
        if (!param.value) {
            values.push_back(nullptr);
            lengths.push_back(0);
        } else if (param.binary) {
            values.push_back(param.value->data());
            // Bytes may contain nul, so their length is given; for text and NULL libpq ignores it.
            lengths.push_back(static_cast<int>(param.value->size()));
        } else {
            values.push_back(texts.emplace_back(*param.value).c_str());
            lengths.push_back(0);
        }
        formats.push_back(param.binary ? 1 : 0);
    }
    PGresult* const raw_result = PQexecParams(conn_.get(), std::string(sql).c_str(), static_cast<int>(values.size()),
                                        nullptr, values.data(), lengths.data(), formats.data(),
                                        format == ResultFormat::binary ? 1 : 0);
    return checked(raw_result);
}

// PQexec runs the statements as one transaction, unless the script has its own BEGIN or COMMIT,
// and stops at the first that fails, whose error is then the result checked here.
void Connection::run_script(std::string_view sql) {
    checked(PQexec(conn_.get(), std::string(sql).c_str()));
}

QueryResult Connection::checked(PGresult* raw_result) {
    // Wrapped before any test, so that the throws below free the result too.
    QueryResult result(raw_result);
    if (lost()) fail(SharedErrorKind::offline);
    const auto status = PQresultStatus(raw_result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        // A null result counts as a fatal error for PQresultStatus; its message is then on the
        // connection.
        const char* primary = raw_result != nullptr ? PQresultErrorField(raw_result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        fail(SharedErrorKind::server, first_line(primary != nullptr ? primary : PQerrorMessage(conn_.get())));
    }
    return result;
}

}  // namespace lexivo::shared
