// Lexivo: one window showing the embedded document.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include <glib.h>

#include "shell.hpp"

int main(int argc, char** argv)
{
    lexivo::shell::ShellOptions options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--automation") == 0) options.automation = true;
        if (std::strcmp(argv[i], "--digest") == 0) options.digest = true;
    }
    // The DMA-BUF renderer needs a GPU path; without one it costs about 90 MB more for nothing.
    g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE);

    std::string failure;
    try {
        if (const auto error = lexivo::shell::run_shell(&argc, &argv, options)) failure = *error;
    } catch (const std::exception& err) {
        failure = err.what();
    }
    if (failure.empty()) return 0;
    std::fprintf(stderr, "error while running Lexivo: %s\n", failure.c_str());
    return 1;
}
