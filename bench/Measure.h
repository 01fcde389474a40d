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

#ifndef ZENTAVO_BENCH_LAUNCHER
#error "the build names the launcher: ZENTAVO_BENCH_LAUNCHER"
#endif

// Runs a command with standard input and output redirected; its wall time and
// peak memory, measured by the small launcher that starts it, so that the
// peak is the command's own and not this process's (which a fork would keep).
inline Run Measure(const std::vector<std::string>& command, const std::string& in, const std::string& out) {
    const std::string report = out + ".report";
    std::vector<std::string> launch = {ZENTAVO_BENCH_LAUNCHER, report, in, out};
    launch.insert(launch.end(), command.begin(), command.end());
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv;
        for (const std::string& arg : launch) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    Run run{0, 0, 127};
    FILE* file = std::fopen(report.c_str(), "r");
    if (file) {
        if (std::fscanf(file, "%lf %ld %d", &run.seconds, &run.peakKiB, &run.status) != 3) run.status = 127;
        std::fclose(file);
    }
    std::remove(report.c_str());
    return run;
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
