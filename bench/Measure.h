#pragma once

// Timing a whole command as a player runs it: wall time and peak memory.
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

struct Run {
    double seconds;
    long peakKiB;
    int status;
};

// Runs a command with standard input and output redirected; its wall time and peak memory.
inline Run Measure(const std::vector<std::string>& command, const std::string& in, const std::string& out) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int input = open(in.c_str(), O_RDONLY), output = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(input, 0);
        dup2(output, 1);
        std::vector<char*> argv;
        for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {seconds, usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)};
}

// The best of three runs' times and the largest peak.
inline Run Best(const std::vector<std::string>& command, const std::string& in, const std::string& out) {
    Run best{1e9, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const Run run = Measure(command, in, out);
        if (run.seconds < best.seconds) best.seconds = run.seconds;
        if (run.peakKiB > best.peakKiB) best.peakKiB = run.peakKiB;
        best.status |= run.status;
    }
    return best;
}

inline bool WriteFile(const std::string& path, const std::string& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

}  // namespace bench
