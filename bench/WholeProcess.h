#pragma once
// Whole processes timed and measured by a benchmark: each is started by a fresh copy of the
// benchmark's program (its main hands "--run PROGRAM [ARGUMENTS...]" to RunAndReport), so that
// its peak memory is its own: a child's peak counts what its parent held when it was started.
// A process whose arguments name a picture (quill's --screenshot) is also timed to the moment
// that picture was complete, which may be well before the process ends.

#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

extern char** environ;

struct Run {
    double seconds = 0;
    double pictureSeconds = -1;  // until the picture was complete; -1 without one
    double peakMB = 0;
    bool ok = false;
};

// The picture that a quill command line writes (the argument after --screenshot), empty for none.
inline std::string PictureOf(char** argv)
{
    for (char** arg = argv; *arg && arg[1]; ++arg)
        if (std::strcmp(*arg, "--screenshot") == 0)
            return arg[1];
    return {};
}

inline double RealSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Runs the program (argv[0], without a shell, its output dropped) and prints its seconds, its peak
// memory in KiB, whether it ended well and the seconds until its picture was complete (-1 when
// it names none or wrote none). The picture counts once its name is the file's: the last change
// of its status, the rename of the file written beside it.
inline int RunAndReport(char** argv)
{
    const std::string picture = PictureOf(argv);
    if (!picture.empty())
        std::remove(picture.c_str());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const double startedAt = RealSeconds();
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = -1;
    rusage usage{};
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv, environ) != 0 || wait4(pid, &status, 0, &usage) != pid)
        return 1;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    struct stat written {};
    const double pictureSeconds = !picture.empty() && ::stat(picture.c_str(), &written) == 0
                                      ? static_cast<double>(written.st_ctim.tv_sec) +
                                            static_cast<double>(written.st_ctim.tv_nsec) * 1e-9 - startedAt
                                      : -1.0;
    std::printf("%f %ld %d %f\n", seconds, usage.ru_maxrss, WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 1 : 0,
                pictureSeconds);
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
    if (started && report &&
        std::fscanf(report, "%lf %ld %d %lf", &run.seconds, &peakKiB, &ok, &run.pictureSeconds) == 4) {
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

// Runs a and b in turn, that many times; the best run of each, with the best time to its picture
// of any of its runs.
inline std::pair<Run, Run> BestOf(int times, const std::vector<std::string>& a, const std::vector<std::string>& b,
                                  const std::function<void()>& before = {})
{
    Run bestA, bestB;
    bestA.seconds = bestB.seconds = 1e9;
    double pictureA = -1, pictureB = -1;
    for (int i = 0; i < times; ++i) {
        for (auto [args, best, picture] : {std::tuple{&a, &bestA, &pictureA}, std::tuple{&b, &bestB, &pictureB}}) {
            if (before)
                before();
            const Run run = RunProcess(*args);
            if (!run.ok)
                std::printf("failed: %s ...\n", args->front().c_str());
            if (run.seconds < best->seconds)
                *best = run;
            if (run.pictureSeconds >= 0 && (*picture < 0 || run.pictureSeconds < *picture))
                *picture = run.pictureSeconds;
        }
    }
    bestA.pictureSeconds = pictureA;
    bestB.pictureSeconds = pictureB;
    return {bestA, bestB};
}

inline std::pair<Run, Run> BestOfThree(const std::vector<std::string>& a, const std::vector<std::string>& b,
                                       const std::function<void()>& before = {})
{
    return BestOf(3, a, b, before);
}
