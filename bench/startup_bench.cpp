// Start-up to the first painted window: Quarvel's own start-up (startup_quarvel) against a bare Qt
// program that shows the same kinds and number of widgets (startup_floor), side by side in one run, on
// Qt's offscreen platform.
//
// Instructions are counted by the CPU's counter (perf_event_open) where the kernel allows it, else by
// callgrind when valgrind is on the PATH; times are the median of several runs of each, interleaved:
// the processor time each program reports at its first paint, and the wall time from start to then.
// Usage: startup_bench [runs]   (runs for the times, 11 unless given)

#include <fcntl.h>
#include <linux/perf_event.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Run {
    double milliseconds = 0;    // from fork to the first paint
    double cpuMilliseconds = 0; // the processor time the program spent until then
    std::optional<long long> instructions;
};

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "startup_bench: %s\n", what.c_str());
    std::exit(1);
}

std::optional<fs::path> OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const fs::path candidate = fs::path(folder) / program;
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

// The counter of user-space instructions of the process pid, from its next exec on; -1 where the
// kernel or the machine gives none.
int InstructionCounter(pid_t pid) {
    perf_event_attr attr{};
    attr.size = sizeof attr;
    attr.type = PERF_TYPE_HARDWARE;
    attr.config = PERF_COUNT_HW_INSTRUCTIONS;
    attr.disabled = 1;
    attr.enable_on_exec = 1;
    attr.exclude_kernel = 1;
    attr.exclude_hv = 1;
    return static_cast<int>(syscall(SYS_perf_event_open, &attr, pid, -1, -1, 0));
}

bool CounterWorks() {
    const int fd = InstructionCounter(0);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

// Runs argv (argv[0] a path) with the offscreen platform until it reports its first paint. With
// counting on, the user-space instructions from exec to that report are counted.
Run RunToPaint(const std::vector<std::string>& argv, bool count, bool hold) {
    int out[2], in[2], go[2];
    if (pipe(out) != 0 || pipe(in) != 0 || pipe(go) != 0)
        Fail("cannot make pipes");
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0)
        Fail("cannot fork");
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(in[0], STDIN_FILENO);
        close(out[0]);
        close(out[1]);
        close(in[0]);
        close(in[1]);
        close(go[1]);
        // The programs' own chatter (Qt's notes, valgrind's summary) would hide the table.
        if (const int quiet = open("/dev/null", O_WRONLY); quiet >= 0)
            dup2(quiet, STDERR_FILENO);
        char byte;
        if (read(go[0], &byte, 1) != 1) // the counter is open before the program starts
            _exit(126);
        close(go[0]);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        if (hold)
            setenv("STARTUP_PROBE_HOLD", "1", 1);
        std::vector<char*> args;
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    close(out[1]);
    close(in[0]);
    close(go[0]);
    const int counter = count ? InstructionCounter(child) : -1;
    if (count && counter < 0)
        Fail("the instruction counter stopped working");
    if (write(go[1], "g", 1) != 1)
        Fail("cannot start the program");
    close(go[1]);

    Run run;
    std::string said;
    char buffer[256];
    const auto painted = [&said] {
        const std::size_t at = said.find("painted ");
        return at != std::string::npos && said.find('\n', at) != std::string::npos;
    };
    while (!painted()) {
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        said.append(buffer, static_cast<std::size_t>(got));
    }
    run.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (counter >= 0) {
        long long value = 0;
        if (read(counter, &value, sizeof value) == sizeof value)
            run.instructions = value;
        close(counter);
    }
    if (painted())
        run.cpuMilliseconds = std::atof(said.c_str() + said.find("painted ") + 8) / 1e6;
    close(in[1]); // lets a held program finish
    while (read(out[0], buffer, sizeof buffer) > 0) {
    }
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!painted() || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Fail(argv.back() + " did not reach its first paint; run it alone to see why");
    return run;
}

// The instructions from exec to the first paint, as callgrind counts them.
long long CallgrindCount(const fs::path& valgrind, const fs::path& program) {
    const fs::path folder = fs::temp_directory_path() / ("startup_bench." + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path out = folder / "callgrind.out";
    RunToPaint({valgrind.string(), "--tool=callgrind", "--dump-before=startup_first_paint",
                "--callgrind-out-file=" + out.string(), program.string()},
               false, false);
    // The first dump holds the counts up to the marker.
    long long total = -1;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.size() < 2 || name.substr(name.size() - 2) != ".1")
            continue;
        std::ifstream dump(entry.path());
        for (std::string line; std::getline(dump, line);)
            if (line.rfind("summary:", 0) == 0 || line.rfind("totals:", 0) == 0)
                total = std::atoll(line.substr(line.find(':') + 1).c_str());
    }
    fs::remove_all(folder);
    if (total < 0)
        Fail("callgrind wrote no count for " + program.string());
    return total;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    const fs::path here = fs::canonical("/proc/self/exe").parent_path();
    const fs::path quarvel = here / "startup_quarvel";
    const fs::path floor = here / "startup_floor";
    for (const fs::path& program : {quarvel, floor})
        if (access(program.c_str(), X_OK) != 0)
            Fail("cannot find " + program.string());

    std::printf("Start-up to the first painted window, offscreen: Quarvel against a bare Qt floor\n");
    std::fflush(stdout);
    std::optional<long long> quarvelInstructions, floorInstructions;
    std::string how;
    if (CounterWorks()) {
        how = "CPU counter, median of " + std::to_string(runs);
    } else if (const auto valgrind = OnPath("valgrind")) {
        how = "callgrind, one run each";
        quarvelInstructions = CallgrindCount(*valgrind, quarvel);
        floorInstructions = CallgrindCount(*valgrind, floor);
    } else {
        how = "none: no CPU counter here and no valgrind on the PATH";
    }

    const bool count = CounterWorks();
    std::vector<double> quarvelMs, floorMs, quarvelCpu, floorCpu, quarvelCounts, floorCounts;
    RunToPaint({quarvel.string()}, false, true); // warms the file cache for both
    RunToPaint({floor.string()}, false, true);
    for (int i = 0; i < runs; ++i) {
        const Run q = RunToPaint({quarvel.string()}, count, true);
        const Run f = RunToPaint({floor.string()}, count, true);
        quarvelMs.push_back(q.milliseconds);
        floorMs.push_back(f.milliseconds);
        quarvelCpu.push_back(q.cpuMilliseconds);
        floorCpu.push_back(f.cpuMilliseconds);
        if (q.instructions && f.instructions) {
            quarvelCounts.push_back(static_cast<double>(*q.instructions));
            floorCounts.push_back(static_cast<double>(*f.instructions));
        }
    }
    if (!quarvelCounts.empty()) {
        quarvelInstructions = static_cast<long long>(Median(quarvelCounts));
        floorInstructions = static_cast<long long>(Median(floorCounts));
    }

    std::printf("  %-50s %10s %10s %7s\n", "", "Quarvel", "floor", "ratio");
    if (quarvelInstructions && floorInstructions)
        std::printf("  %-50s %10.1f %10.1f %7.2f\n", ("instructions, millions (" + how + ")").c_str(),
                    *quarvelInstructions / 1e6, *floorInstructions / 1e6,
                    static_cast<double>(*quarvelInstructions) / static_cast<double>(*floorInstructions));
    else
        std::printf("  instructions: %s\n", how.c_str());
    const std::string runsText = "median of " + std::to_string(runs);
    const double qc = Median(quarvelCpu), fc = Median(floorCpu);
    std::printf("  %-50s %10.1f %10.1f %7.2f\n", ("processor time, ms (" + runsText + ")").c_str(), qc, fc,
                qc / fc);
    const double q = Median(quarvelMs), f = Median(floorMs);
    std::printf("  %-50s %10.1f %10.1f %7.2f\n", ("wall time, ms (" + runsText + ")").c_str(), q, f, q / f);
    return 0;
}
