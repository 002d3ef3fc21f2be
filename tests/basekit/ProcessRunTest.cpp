// Outside programs: arguments reach them one by one, standard output and error come back (start
// and end of a long one, with no stall however much they write), programs side by side, the time limit
// ends a program with what it started, and programs are found only in absolute folders.
#include "basekit/process/ProcessRun.h"
#include "../support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

using namespace std::chrono_literals;
using basekit::ProcessCommand;
using basekit::ProcessResult;

namespace {

ProcessCommand Shell(const char* script, std::vector<CString> arguments = {})
{
    std::vector<CString> all = {"-c", script, "sh"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return {"/bin/sh", all, CString::FromQString(QDir::tempPath())};
}

TEST(ProcessRun, ArgumentsArriveOneByOneAndBothOutputsComeBack)
{
    const std::vector<CString> arguments = {"a b", "'q'", "\"d\"", "$(touch x)", "; ls", "中文", ""};
    const auto results =
        basekit::RunProcesses({Shell("printf '<%s>\\n' \"$@\"; echo 坏了 >&2; exit 3", arguments)}, 60s);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].outcome, ProcessResult::Outcome::Exited);
    EXPECT_EQ(results[0].exitCode, 3);
    EXPECT_EQ(results[0].output, "<a b>\n<'q'>\n<\"d\">\n<$(touch x)>\n<; ls>\n<中文>\n<>\n");
    EXPECT_EQ(results[0].errorOutput, "坏了\n");
}

TEST(ProcessRun, ProgramsWritingMuchRunSideBySideAndKeepTheStartAndEndOfTheirErrors)
{
    // Far more than a pipe holds, from two programs at once.
    const char* script = "i=0; while [ $i -lt 20000 ]; do echo \"第 $i 行\" >&2; i=$((i+1)); done; exit $1";
    const auto results = basekit::RunProcesses({Shell(script, {"0"}), Shell(script, {"5"})}, 120s);
    ASSERT_EQ(results.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(results[i].outcome, ProcessResult::Outcome::Exited);
        EXPECT_EQ(results[i].exitCode, i * 5);
        const CString& text = results[i].errorOutput;
        EXPECT_EQ(text.Left(static_cast<int>(std::strlen("第 0 行\n"))), "第 0 行\n");
        EXPECT_EQ(text.Right(static_cast<int>(std::strlen("第 19999 行\n"))), "第 19999 行\n");
        EXPECT_NE(text.Find("\n…\n"), -1);
        EXPECT_LT(text.GetLength(), 5000);
        EXPECT_EQ(QString::fromUtf8(text.GetString()).toUtf8(), QByteArray(text.GetString()));  // whole characters
    }
}

TEST(ProcessRun, AProgramThatCannotStartIsToldApart)
{
    const auto results = basekit::RunProcesses({{"/nonexistent/program", {}, "/"}, Shell("exit 0")}, 60s);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].outcome, ProcessResult::Outcome::NotStarted);
    EXPECT_FALSE(results[0].startError.IsEmpty());
    EXPECT_EQ(results[1].outcome, ProcessResult::Outcome::Exited);
    EXPECT_EQ(results[1].exitCode, 0);
}

// Processes of a process group that are alive (zombies have ended).
int LiveMembersOfGroup(long group)
{
    int members = 0;
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        std::ifstream stat(("/proc/" + entry + "/stat").toStdString());
        std::string line;
        if (!std::getline(stat, line) || line.rfind(')') == std::string::npos)
            continue;
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        char state = 0;
        long parent = 0, pgrp = 0;
        if (rest >> state >> parent >> pgrp && pgrp == group && state != 'Z')
            ++members;
    }
    return members;
}

TEST(ProcessRun, TheTimeLimitEndsAProgramWithWhatItStarted)
{
    QTemporaryDir dir;
    const QString pidFile = dir.filePath("pid");
    // The program starts a child of its own and waits for it. The limit leaves a loaded machine
    // time to run the shell's first line.
    const auto results =
        basekit::RunProcesses({Shell("echo $$ > \"$1\"; sleep 60 & wait", {CString::FromQString(pidFile)})}, 3s);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].outcome, ProcessResult::Outcome::TimedOut);
    const long group = ReadTestFile(pidFile).trimmed().toLong();
    ASSERT_GT(group, 0);
    // A killed process ends a moment after the signal; on a loaded machine that moment can be long.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (LiveMembersOfGroup(group) > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(LiveMembersOfGroup(group), 0);
}

TEST(ProcessRun, ProgramsAreFoundInAbsoluteFoldersOnly)
{
    QTemporaryDir dir;
    const QString tool = dir.filePath("tool");
    ASSERT_TRUE(WriteTestFile(tool, "#!/bin/sh\n"));
    const CString folder = CString::FromQString(dir.path());
    EXPECT_EQ(basekit::FindProgram("tool", folder), "");  // not executable
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const CString found = CString::FromQString(tool);
    EXPECT_EQ(basekit::FindProgram("tool", folder), found);
    EXPECT_EQ(basekit::FindProgram("other", folder), "");

    const QByteArray path = qgetenv("PATH");
    const QString current = QDir::currentPath();
    QDir::setCurrent(dir.path());
    qputenv("PATH", ".:relative");
    EXPECT_EQ(basekit::FindProgram("tool", ""), "");
    EXPECT_EQ(basekit::FindProgram("tool", "."), "");
    qputenv("PATH", ("relative:/nonexistent:" + dir.path()).toUtf8());
    EXPECT_EQ(basekit::FindProgram("tool", ""), found);
    qputenv("PATH", path);
    QDir::setCurrent(current);
}

}  // namespace
