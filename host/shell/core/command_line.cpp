/*
 * Reads the arguments against one table of options, from which the usage line and the help are
 * also built, so the three agree on what exists. read_command_line applies the matching row for
 * each argument and gives up at the first unknown word, returning a new line that carries the
 * refusal and none of the options read before it.
 */
#include "command_line.hpp"

#include <string_view>

namespace lexivo::shell {
namespace {

struct OptionRule {
    std::string_view name;
    std::string_view help;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*apply)(CommandLine&);
};

// One row per option: adding an option is adding a row (and, if needed, a field of ShellOptions).
constexpr OptionRule kOptions[] = {
    {"--help", "affiche cette aide et quitte", [](CommandLine& line) { line.action = CommandLine::Action::show_help; }},
    {"--version", "affiche la version et quitte", [](CommandLine& line) { line.action = CommandLine::Action::show_version; }},
    {"--automation", "accepte une session WebDriver (tests automatisés)", [](CommandLine& line) { line.options.automation = true; }},
    {"--digest", "ouvre sur les échéances du jour (lancement à l'ouverture de session)",
     [](CommandLine& line) { line.options.digest = true; }},
};

const OptionRule* find_option(std::string_view name)
{
    for (const auto& rule : kOptions) {
        if (rule.name == name) return &rule;
    }
    return nullptr;
}

CommandLine refused(std::string reason)
{
    CommandLine line;
    line.action = CommandLine::Action::refuse;
    line.refusal = std::move(reason);
    return line;
}

}  // namespace

CommandLine read_command_line(const std::vector<std::string>& args)
{
    CommandLine line;
    for (const auto& arg : args) {
        const OptionRule* rule = find_option(arg);
        if (!rule) {
            // A lone "-" has size 1 and counts as an unexpected argument, not as an unknown
            // option.
            const bool looks_like_option = arg.size() > 1 && arg.front() == '-';
            return refused((looks_like_option ? "option inconnue « " : "argument inattendu « ") + arg + " »");
        }
        // With "--help --version", before is show_help at the second word; apply sets show_version
        // and the saved value is put back.
        const auto before = line.action;
        rule->apply(line);
        // The first of --help and --version wins; an option given after it changes nothing.
        if (before != CommandLine::Action::open_window) line.action = before;
    }
    return line;
}

std::string usage_line()
{
    std::string line = "Utilisation : lexivo";
    for (const auto& rule : kOptions) line.append(" [").append(rule.name).append("]");
    return line;
}

std::string help_text()
{
    std::string text = usage_line() + "\n";
    text += "Lexivo — Gestion juridique professionnelle : sociétés, contrats, litiges et consultations.\n";
    text += "Sans option, ouvre la fenêtre de Lexivo.\n\nOptions :\n";
    for (const auto& rule : kOptions) {
        std::string name(rule.name);
        // Pads with spaces so the descriptions line up. resize also cuts, so an option name longer
        // than 16 characters needs a wider column.
        name.resize(16, ' ');
        text.append("  ").append(name).append(rule.help).append("\n");
    }
    return text;
}

}  // namespace lexivo::shell
