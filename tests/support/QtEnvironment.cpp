// One QApplication for a whole test executable, headless; test suites link it in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <cstdlib>
#include <memory>

#include "afx/core/ProgramStart.h"

namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        afx::PrepareQtProgram();
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "geopane_tests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
        // The user's own folders (configuration, data, the drawings file) are test folders, and
        // each test program has its own: programs run side by side (ctest -j, two runs at once)
        // would otherwise read one another's drawings file and settings half way.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(QStringLiteral("geopane_tests-%1").arg(QCoreApplication::applicationPid()));
    }
    void TearDown() override
    {
        for (const auto location : {QStandardPaths::AppDataLocation, QStandardPaths::AppConfigLocation})
            QDir(QStandardPaths::writableLocation(location)).removeRecursively();
        m_app.reset();
    }

private:
    std::unique_ptr<QApplication> m_app;
};

[[maybe_unused]] const auto* const registered = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
