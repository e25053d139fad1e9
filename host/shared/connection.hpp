#pragma once
// One libpq connection: opening with the failure sorted into a SharedErrorKind, and
// parameterised statements whose failures become SharedError too (offline when the
// connection itself is gone).
#include <libpq-fe.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "shared/server_settings.hpp"

namespace lexivo::shared {

// A statement parameter: text, bytes (sent in binary, for bytea) or SQL NULL.
struct Param {
    Param(std::string_view text) : value(text) {}
    Param(const std::string& text) : value(text) {}
    Param(const char* text) : value(text) {}
    Param(std::nullopt_t) {}
    static Param bytes(std::string_view data) {
        Param param(data);
        param.binary = true;
        return param;
    }
    std::optional<std::string_view> value;
    bool binary = false;
};

class QueryResult {
public:
    explicit QueryResult(PGresult* result) : result_(result, &PQclear) {}
    int rows() const { return PQntuples(result_.get()); }
    bool is_null(int row, int column) const { return PQgetisnull(result_.get(), row, column) != 0; }
    // The value as sent: text, or raw bytes for a binary result.
    std::string_view value(int row, int column) const {
        return {PQgetvalue(result_.get(), row, column),
                static_cast<std::size_t>(PQgetlength(result_.get(), row, column))};
    }
    std::int64_t integer(int row, int column) const;

private:
    std::unique_ptr<PGresult, void (*)(PGresult*)> result_;
};

enum class ResultFormat { text, binary };

class Connection {
public:
    // Throws SharedError: the settings' own kinds, wrong_password, tls_failure or unreachable.
    explicit Connection(const ServerSettings& settings);

    QueryResult exec(std::string_view sql, std::initializer_list<Param> params = {},
                     ResultFormat format = ResultFormat::text);
    // Several statements without parameters (migrations).
    void run_script(std::string_view sql);
    // True once the server is known to be gone; the connection must then be replaced.
    bool lost() const { return PQstatus(conn_.get()) != CONNECTION_OK; }
    PGconn* raw() const { return conn_.get(); }

    // Runs `work` between BEGIN and COMMIT; any exception rolls back and passes through.
    template <typename Work>
    auto in_transaction(Work&& work) {
        exec("BEGIN");
        try {
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                exec("COMMIT");
            } else {
                auto result = work();
                exec("COMMIT");
                return result;
            }
        } catch (...) {
            if (!lost()) PQclear(PQexec(conn_.get(), "ROLLBACK"));
            throw;
        }
    }

private:
    QueryResult checked(PGresult* raw_result);

    std::unique_ptr<PGconn, void (*)(PGconn*)> conn_;
};

}  // namespace lexivo::shared
