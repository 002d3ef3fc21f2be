#pragma once
// Whole processes timed and measured by a benchmark: each is started by a fresh copy of the
// benchmark's program (its main hands "--run PROGRAM [ARGUMENTS...]" to RunAndReport), so that
// its peak memory is its own: a child's peak counts what its parent held when it was started.

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

struct Run {
    double seconds = 0;
    double peakMB = 0;
    bool ok = false;
};

// Runs the program (argv[0], without a shell, its output dropped) and prints its seconds, its peak
// memory in KiB and whether it ended well.
inline int RunAndReport(char** argv)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = -1;
    rusage usage{};
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv, environ) != 0 || wait4(pid, &status, 0, &usage) != pid)
        return 1;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%f %ld %d\n", seconds, usage.ru_maxrss, WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 1 : 0);
    posix_spawn_file_actions_destroy(&actions);
    return 0;
}

// A whole process, started by a copy of this program: its time and its peak memory.
inline Run RunProcess(const std::vector<std::string>& args)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<char*> argv = {const_cast<char*>(self.c_str()), const_cast<char*>("--run")};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    Run run;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    FILE* report = ::fdopen(pipeEnds[0], "r");
    long peakKiB = 0;
    int ok = 0;
    if (started && report && std::fscanf(report, "%lf %ld %d", &run.seconds, &peakKiB, &ok) == 3) {
        run.peakMB = static_cast<double>(peakKiB) * 1024 / 1e6;
        run.ok = ok == 1;
    }
    if (report)
        std::fclose(report);
    int status = 0;
    if (started)
        ::waitpid(pid, &status, 0);
    return run;
}

// The arguments of quill showing the map window Map_1 of a project, with a log when one is given
// and more options, and writing its picture.
inline std::vector<std::string> QuillPicture(const std::string& quill, const std::filesystem::path& project,
                                             const std::string& log, const std::vector<std::string>& more,
                                             const std::filesystem::path& screenshot)
{
    std::vector<std::string> args = {quill, "--project", project.string()};
    if (!log.empty())
        args.insert(args.end(), {"--log", log});
    args.insert(args.end(), {"--window", "Map_1"});
    args.insert(args.end(), more.begin(), more.end());
    args.insert(args.end(), {"--screenshot", screenshot.string()});
    return args;
}

// Runs a and b in turn three times; the best run of each.
inline std::pair<Run, Run> BestOfThree(const std::vector<std::string>& a, const std::vector<std::string>& b,
                                       const std::function<void()>& before = {})
{
    Run bestA, bestB;
    bestA.seconds = bestB.seconds = 1e9;
    for (int i = 0; i < 3; ++i) {
        for (auto [args, best] : {std::pair{&a, &bestA}, std::pair{&b, &bestB}}) {
            if (before)
                before();
            const Run run = RunProcess(*args);
            if (!run.ok)
                std::printf("failed: %s ...\n", args->front().c_str());
            if (run.seconds < best->seconds)
                *best = run;
        }
    }
    return {bestA, bestB};
}
