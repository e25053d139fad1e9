// Lexivo: one window showing the embedded document.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include <glib.h>

#include "command_line.hpp"
#include "shell.hpp"

namespace {

// Exit status of a refused command line, as getopt-style programs use.
constexpr int kUsageError = 2;

}  // namespace

int main(int argc, char** argv)
{
    using Action = lexivo::shell::CommandLine::Action;
    const auto line = lexivo::shell::read_command_line(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.action) {
    case Action::show_version:
        std::printf("Lexivo %s\n", LEXIVO_VERSION);
        return 0;
    case Action::show_help:
        std::fputs(lexivo::shell::help_text().c_str(), stdout);
        return 0;
    case Action::refuse:
        std::fprintf(stderr, "lexivo : %s\n%s\n", line.refusal.c_str(), lexivo::shell::usage_line().c_str());
        return kUsageError;
    case Action::open_window:
        break;
    }
    // The DMA-BUF renderer needs a GPU path; without one it costs about 90 MB more for nothing.
    g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE);

    std::string failure;
    try {
        if (const auto error = lexivo::shell::run_shell(&argc, &argv, line.options)) failure = *error;
    } catch (const std::exception& err) {
        failure = err.what();
    }
    if (failure.empty()) return 0;
    std::fprintf(stderr, "error while running Lexivo: %s\n", failure.c_str());
    return 1;
}
