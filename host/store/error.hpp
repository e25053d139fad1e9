#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace lexivo::store {

// A command failure; what() is the exact message the document receives.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "<prefix>: <system reason>", the form every disk failure takes.
[[noreturn]] inline void fail(std::string_view prefix, const std::error_code& reason) {
    throw StoreError(std::string(prefix) + ": " + reason.message());
}

}  // namespace lexivo::store
