// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a program and prints "wall_us cpu_us start_us" for it: the time from starting it to its
// end, the processor time (user and system) it used, and when it was started on the monotonic
// clock, all in microseconds, for the start-up benchmark (scripts/benchmark-startup). The
// program's own output goes to /dev/null unless --keep-output comes first; its exit status
// becomes ours.
// Usage: bench_run_measured [--keep-output] PROGRAM [ARGUMENTS...]

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
long long microseconds(const timespec& t) {
    return t.tv_sec * 1000000LL + t.tv_nsec / 1000;
}
long long microseconds(const timeval& t) {
    return t.tv_sec * 1000000LL + t.tv_usec;
}
} // namespace

int main(int argc, char** argv) {
    int first = 1;
    const bool keepOutput = argc > 1 && std::strcmp(argv[1], "--keep-output") == 0;
    if (keepOutput)
        ++first;
    if (first >= argc) {
        std::fprintf(stderr, "usage: %s [--keep-output] PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    std::fflush(stdout);
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        return 2;
    }
    if (child == 0) {
        if (!keepOutput) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execvp(argv[first], argv + first);
        std::perror(argv[first]);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) < 0) {
        std::perror("wait4");
        return 2;
    }
    timespec end{};
    clock_gettime(CLOCK_MONOTONIC, &end);
    std::printf("%lld %lld %lld\n", microseconds(end) - microseconds(start),
                microseconds(usage.ru_utime) + microseconds(usage.ru_stime), microseconds(start));
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
