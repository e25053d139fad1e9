/*
 * Checks how the data folder is derived from the environment and which names are accepted as a
 * single path component. ScopedEnv changes real variables of the process and puts them back, so
 * each case sees its own values and later tests see the original ones. Nothing here touches the
 * disk.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "store/error.hpp"
#include "store/paths.hpp"

namespace lexivo::store {
namespace {

// Sets or clears one environment variable for the scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before the variable changes, because the pointer from getenv may
        // no longer be valid after setenv.
        if (const char* old = std::getenv(name)) previous_ = old;
        // A null value unsets the variable, which is not the same as setting it to an empty
        // string.
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { previous_ ? ::setenv(name_, previous_->c_str(), 1) : ::unsetenv(name_); }

private:
    // The pointer is kept, not the text, so the name must outlive the object; the callers pass
    // literals.
    const char* name_;
    // Empty means the variable was not set before, and the destructor then unsets it again.
    std::optional<std::string> previous_;
};

struct DataDirCase {
    const char* xdg_data_home;
    const char* home;
    const char* expected;
};

TEST(DataDir, XdgWhenAbsoluteElseHomeLocalShare) {
    // XDG_DATA_HOME counts only as an absolute path. Relative, empty and unset values all fall
    // back to .local/share under HOME, and the app id is added last in either case.
    const DataDirCase cases[] = {
        {"/srv/data", "/home/ana", "/srv/data/fr.lexivo.app"},
        {"relative/data", "/home/ana", "/home/ana/.local/share/fr.lexivo.app"},
        {"", "/home/ana", "/home/ana/.local/share/fr.lexivo.app"},
        {nullptr, "/home/ana", "/home/ana/.local/share/fr.lexivo.app"},
    };
    for (const auto& [xdg, home, expected] : cases) {
        ScopedEnv xdg_env("XDG_DATA_HOME", xdg);
        ScopedEnv home_env("HOME", home);
        EXPECT_EQ(resolve_data_dir("fr.lexivo.app"), std::filesystem::path(expected)) << (xdg ? xdg : "(unset)");
    }
}

TEST(DataDir, UnnamedWhenNeitherVariableHelps) {
    // A relative value is ignored just like an unset one, so with HOME gone there is nothing left
    // to build a path from.
    ScopedEnv xdg_env("XDG_DATA_HOME", "relative");
    ScopedEnv home_env("HOME", nullptr);
    try {
        resolve_data_dir("fr.lexivo.app");
        FAIL() << "resolved without HOME";
    } catch (const StoreError& error) {
        EXPECT_TRUE(std::string(error.what()).starts_with("Cannot resolve app data dir: ")) << error.what();
    }
}

TEST(PathComponent, RefusesAnythingButOneFileName) {
    // The second text is the value as a JSON string, the form the message must show. The last
    // value is built with an explicit length of 3, otherwise it would end at its null character.
    const std::pair<std::string, std::string> refused[] = {
        {"", R"("")"},         {".", R"(".")"},       {"..", R"("..")"},
        {"a/b", R"("a/b")"},   {"/", R"("/")"},       {"../x", R"("../x")"},
        {"a\\b", R"("a\\b")"}, {std::string("a\0b", 3), R"("a\u0000b")"}};
    for (const auto& [value, shown] : refused) {
        try {
            require_single_component("profile id", value);
            ADD_FAILURE() << "accepted " << shown;
        } catch (const StoreError& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with("Invalid profile id " + shown + ": ")) << error.what();
        }
    }
    // Only the exact names "." and ".." are special: three dots, a leading dot and a space inside
    // are accepted.
    for (const char* value : {"p1", "LIT-0001", "...", ".hidden", "dossier Martin"})
        EXPECT_NO_THROW(require_single_component("profile id", value)) << value;
}

}  // namespace
}  // namespace lexivo::store
