// What every program does before its QApplication: a private runtime folder where the session
// gave none, and the platform plugin's known noise dropped while other messages pass.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "afx/core/PlatformNoiseFilter.h"
#include "afx/core/RuntimeFolder.h"

namespace fs = std::filesystem;

namespace {

bool IsPrivate(const fs::path& folder)
{
    struct stat status {};
    return lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid() &&
           (status.st_mode & 0777) == 0700;
}

// The usual folder under a base where nothing stands yet: made, and private.
fs::path UsualFolder(const fs::path& base)
{
    const std::optional<fs::path> folder = afx::PrivateRuntimeFolder(base);
    return folder ? *folder : fs::path();
}

TEST(RuntimeFolderTest, TheUsualFolderIsUsedOnlyWhenItIsPrivateOtherwiseAFreshOne)
{
    struct Case {
        const char* what;
        std::function<void(const fs::path& usual)> prepare;
        bool reused;
    };
    const Case cases[] = {
        {"made now", [](const fs::path&) {}, true},
        {"already private",
         [](const fs::path& usual) {
             fs::create_directory(usual);
             fs::permissions(usual, fs::perms::owner_all);
         },
         true},
        {"open to others",
         [](const fs::path& usual) {
             fs::create_directory(usual);
             fs::permissions(usual, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
         },
         false},
        {"a link to a private folder",
         [](const fs::path& usual) {
             const fs::path target = usual.parent_path() / "elsewhere";
             fs::create_directory(target);
             fs::permissions(target, fs::perms::owner_all);
             fs::create_directory_symlink(target, usual);
         },
         false},
        {"a file", [](const fs::path& usual) { std::ofstream(usual) << "x"; }, false},
    };
    QTemporaryDir probe;
    const std::string name = UsualFolder(probe.path().toStdString()).filename().string();
    ASSERT_EQ(name.rfind("runtime-", 0), 0u) << name;
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const fs::path base = dir.path().toStdString();
        const fs::path usual = base / name;
        c.prepare(usual);
        const std::optional<fs::path> folder = afx::PrivateRuntimeFolder(base);
        ASSERT_TRUE(folder) << c.what;
        EXPECT_TRUE(IsPrivate(*folder)) << c.what;
        EXPECT_EQ(*folder == usual, c.reused) << c.what << ": " << *folder;
        EXPECT_EQ(folder->parent_path(), base) << c.what;
    }
}

TEST(RuntimeFolderTest, SomeoneElsesFolderIsRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "giving a folder to another user takes root";
    QTemporaryDir dir;
    const fs::path base = dir.path().toStdString();
    const fs::path usual = UsualFolder(base);
    ASSERT_EQ(chown(usual.c_str(), 4242, 4242), 0);
    const std::optional<fs::path> folder = afx::PrivateRuntimeFolder(base);
    ASSERT_TRUE(folder);
    EXPECT_NE(*folder, usual);
    EXPECT_TRUE(IsPrivate(*folder));
}

// Sets or unsets one environment variable for a test and puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedVariable() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(RuntimeFolderTest, OnlyAnUnsetRuntimeFolderIsReplacedByAPrivateOneUnderTheTemporaryFolder)
{
    QTemporaryDir dir;
    const ScopedVariable temporary("TMPDIR", dir.path().toUtf8().constData());
    for (const char* unset : {static_cast<const char*>(nullptr), ""}) {
        const ScopedVariable runtime("XDG_RUNTIME_DIR", unset);
        afx::EnsureRuntimeFolder();
        const char* chosen = std::getenv("XDG_RUNTIME_DIR");
        ASSERT_TRUE(chosen && *chosen);
        EXPECT_EQ(fs::path(chosen).parent_path(), fs::path(dir.path().toStdString()));
        EXPECT_TRUE(IsPrivate(chosen));
    }
    const ScopedVariable runtime("XDG_RUNTIME_DIR", "/run/user/4242");
    afx::EnsureRuntimeFolder();
    EXPECT_STREQ(std::getenv("XDG_RUNTIME_DIR"), "/run/user/4242");
}

constexpr const char* kNoise = "This plugin does not support propagateSizeHints()";
std::vector<QString> g_messages;

void Record(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_messages.push_back(message);
}

// Messages go to Record for the test's length, then to Qt's own handler behind the filter, as
// the program started.
struct RecordedMessages {
    RecordedMessages()
    {
        g_messages.clear();
        qInstallMessageHandler(Record);
    }
    ~RecordedMessages()
    {
        qInstallMessageHandler(nullptr);
        afx::InstallPlatformNoiseFilter();
    }
};

// The offscreen plugin's own road to the message: new size limits of a shown top-level window.
void LimitTheSizeOfAShownWindow()
{
    QWidget window;
    window.show();
    QApplication::processEvents();
    window.setMinimumSize(120, 80);
}

TEST(PlatformNoiseFilterTest, DropsThePluginsKnownNoiseAndPassesEveryOtherMessageOn)
{
    if (QGuiApplication::platformName() != "offscreen")
        GTEST_SKIP() << "the noise is the offscreen plugin's";
    const RecordedMessages recorded;
    LimitTheSizeOfAShownWindow();
    ASSERT_EQ(g_messages, std::vector<QString>{kNoise}) << "the plugin's text changed: the filter no longer matches it";
    g_messages.clear();

    afx::InstallPlatformNoiseFilter();
    afx::InstallPlatformNoiseFilter();  // a second call keeps one filter in front of Record
    LimitTheSizeOfAShownWindow();
    qWarning("a real warning");
    qCritical("%s", kNoise);  // the same words as a critical message are not the plugin's notice
    EXPECT_EQ(g_messages, (std::vector<QString>{"a real warning", kNoise}));
}

}  // namespace
