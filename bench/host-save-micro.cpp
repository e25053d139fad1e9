// Where the host's time goes for one save_database call carrying a 42 MB dataJson, outside the
// window: the posted message is built in a JavaScriptCore context as the page posts it.
// Prints the median of each step in milliseconds. Usage: host-save-micro [runs] (default 7).
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/registry.hpp"
#include "invoke_bridge.hpp"
#include "invoke_protocol.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// Three 10 Mo PDFs as data URLs in the records, with the French text that makes the
// script string two bytes a character.
constexpr const char* kMessageScript = R"JS((() => {
  const chunk = 'JVBERi0xLjQKJcOkw7zDtsOfCjIgMCBvYmoKPDwvTGVuZ3RoIDMgMCBSL0ZpbHRlci9GbGF0ZURlY29kZT4+Cg==';
  const lit = [0, 1, 2].map((i) => ({ ref: 'LIT-000' + i, obj: 'Dossier n° ' + i + ' – 3 M€',
    attachments: [{ id: 'pj-' + i, name: 'piece-' + i + '.pdf',
                    data: 'data:application/pdf;base64,' + chunk.repeat(Math.ceil(14e6 / chunk.length)) }] }));
  return { command: 'save_database', args: { profileId: 'p1', dataJson: JSON.stringify({ soc: [], ctr: [], lit, cons: [] }) } };
})())JS";

// One printed line: its label and one sample for each timed run. The two leading spaces of a label
// mark a part of the step above it.
struct Step {
    const char* name;
    std::vector<double> ms;
};

// Adds one sample to `step`. Calls may nest, as each step has its own list: the time of an inner
// call then also counts in the outer one.
template <typename F>
void time_into(Step& step, F&& work)
{
    const auto start = Clock::now();
    work();
    step.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
}

// Takes a copy, so the samples keep their run order. Needs at least one value; with 7 it gives the
// fourth smallest, with an even count the upper of the two middle ones.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Ends the program at once, so no median is printed from a run that failed halfway.
void check(bool ok, const char* what)
{
    if (ok) return;
    std::fprintf(stderr, "host-save-micro: %s failed\n", what);
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace lexivo;
    const int runs = argc > 1 ? std::atoi(argv[1]) : 7;
    // An array and not a pointer to a literal, because mkdtemp writes the real name over the X's.
    char home[] = "/tmp/lexivo-save-bench-XXXXXX";
    check(mkdtemp(home) != nullptr, "mkdtemp");
    // Set before the registry is built and before a command runs, so that a lookup of
    // XDG_DATA_HOME finds the scratch directory.
    setenv("XDG_DATA_HOME", home, 1);
    const commands::Registry registry("fr.lexivo.bench", {});

    JSCContext* context = jsc_context_new();
    // Built once, outside the timed steps, and read again by each run. The -1 says that the script
    // ends at its null character.
    JSCValue* message = jsc_context_evaluate(context, kMessageScript, -1);
    const std::string scratch = std::string(home) + "/scratch";

    // Only `read` and `run` are timed inside `whole`. `write` and `flush` repeat the disk work on
    // a file of their own and `former` is another route, so the figures don't add up.
    Step whole{"host part of one call (read message, run, reply)", {}};
    Step read{"  read the message from the script values", {}};
    Step run{"  run save_database (dirs, write, flush, rename)", {}};
    Step write{"    of which write alone (scratch file)", {}};
    Step flush{"    of which fsync alone (scratch file)", {}};
    Step former{"former path: message to JSON text and parse back", {}};
    std::size_t bytes = 0;
    for (int i = 0; i < runs; ++i) {
        time_into(whole, [&] {
            std::optional<shell::InvokeCall> call;
            time_into(read, [&] { call = shell::read_invoke_call(message); });
            check(call.has_value(), "reading the message");
            // Taken by reference: a copy of the text here would count in `whole`.
            bytes = call->args["dataJson"].get_ref<const std::string&>().size();
            shell::InvokeAnswer answer;
            time_into(run, [&] { answer = shell::answer_invoke(registry, call); });
            check(answer.ok, answer.text.c_str());
            g_autoptr(JSCValue) result = jsc_value_new_from_json(context, answer.text.c_str());
        });

        // The call read above ended with its lambda, so the message is read again, this time
        // untimed. `data` points into `call`, which must live until the write is done.
        const auto call = shell::read_invoke_call(message);
        const auto& data = call->args["dataJson"].get_ref<const std::string&>();
        const int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // A short write counts as a failure, since its time would stand for fewer bytes.
        time_into(write, [&] { check(::write(fd, data.data(), data.size()) == ssize_t(data.size()), "write"); });
        // Timed after the write, on the same descriptor, so it carries the cost of getting those
        // bytes to disk.
        time_into(flush, [&] { check(::fsync(fd) == 0, "fsync"); });
        ::close(fd);

        time_into(former, [&] {
            g_autofree char* text = jsc_value_to_json(message, 0);
            check(!nlohmann::json::parse(text, nullptr, false).is_discarded(), "parsing the message");
        });
    }
    std::printf("dataJson: %.1f MB, %d runs, median ms\n", bytes / 1e6, runs);
    for (const Step* step : {&whole, &read, &run, &write, &flush, &former})
        std::printf("%-52s %8.1f\n", step->name, median(step->ms));
    std::system((std::string("rm -rf ") + home).c_str());
    return 0;
}
