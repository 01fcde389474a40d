// Runs a command and reports its wall time, peak memory and status:
//   bench_launcher REPORT IN OUT COMMAND...
// A child keeps the peak memory of what forked it, so the benchmarks, which
// hold their generated files, start the command through this small program:
// the peak it reports is the command's own.
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: bench_launcher REPORT IN OUT COMMAND...\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int input = open(argv[2], O_RDONLY), output = open(argv[3], O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(input, 0);
        dup2(output, 1);
        execvp(argv[4], argv + 4);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    FILE* report = std::fopen(argv[1], "w");
    if (!report) return 2;
    std::fprintf(report, "%.6f %ld %d\n", seconds, usage.ru_maxrss,
                 WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    return std::fclose(report) == 0 ? 0 : 2;
}
