// The host run as a process without a display: a screenshot of a map window on a small
// generated sample project, the usage on request, the errors that end it with a non-zero
// exit, and the warnings of logs that open all the same.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <vector>

#include "ProjectLock.h"
#include "basekit/db/SqliteStatement.h"
#include "forgeworks/CFactory.h"
#include "forgeworks/mapper/CDBMapper.h"
#include "make-project/SampleProject.h"
#include "support/FileSizeLimit.h"
#include "support/HeldFileLock.h"
#include "support/PrintedPage.h"
#include "support/SmallTmpfs.h"
#include "support/UnusableDatabases.h"

namespace {

struct QuillRun {
    int exitCode = -1;
    QString output;
    QString errors;
};

// The user's own data (the drawings file) of every run: a folder of the test.
const QTemporaryDir& UserData()
{
    static const QTemporaryDir userData;
    return userData;
}

// As on a machine without any display and nothing set up for it, not even a session's runtime
// folder.
QProcessEnvironment QuillEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), UserData().path());
    return environment;
}

// inChild, when given, runs in the new process before quill starts.
QuillRun RunQuill(const QStringList& arguments, void (*inChild)() = nullptr)
{
    QProcess process;
    if (inChild)
        process.setChildProcessModifier(inChild);
    process.setProcessEnvironment(QuillEnvironment());
    process.start(QStringLiteral(QUILL_PATH), arguments);
    QuillRun run;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        run.errors = QStringLiteral("quill did not finish");
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file below a folder by its path inside it, with its bytes.
std::map<QString, QByteArray> FilesBelow(const QString& folder)
{
    std::map<QString, QByteArray> files;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] = Contents(path);
    }
    return files;
}

QJsonObject ProjectFile(const QString& project)
{
    return QJsonDocument::fromJson(Contents(project + "/project.json")).object();
}

void WriteProjectFile(const QString& project, const QJsonObject& json)
{
    QFile file(project + "/project.json");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(json).toJson());
}

// The layers of the project's first saved map window, top first.
QStringList SavedLayers(const QString& project)
{
    QStringList names;
    for (const QJsonValue& name : ProjectFile(project)["mapWindows"].toArray().at(0)["layers"].toArray())
        names << name.toString();
    return names;
}

// The names of the saved map windows of a project, each with its layers.
std::map<QString, QStringList> SavedWindows(const QString& project)
{
    std::map<QString, QStringList> windows;
    for (const QJsonValue& window : ProjectFile(project)["mapWindows"].toArray()) {
        QStringList& layers = windows[window["NAME"].toString()];
        for (const QJsonValue& layer : window["layers"].toArray())
            layers << layer.toString();
    }
    return windows;
}

// Starts quill with arguments passed as bytes, as a shell passes a file name that is no UTF-8
// (Qt's arguments are texts), its standard output and error into those files; 0 when it could
// not be started. The caller waits for it.
pid_t StartQuill(const std::vector<std::string>& arguments, const std::string& output, const std::string& errors)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> strings{QUILL_PATH};
    strings.insert(strings.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environmentStrings;
    for (const QString& entry : QuillEnvironment().toStringList())
        environmentStrings.push_back(entry.toStdString());
    const auto pointers = [](std::vector<std::string>& list) {
        std::vector<char*> result;
        for (std::string& text : list)
            result.push_back(text.data());
        result.push_back(nullptr);
        return result;
    };
    std::vector<char*> argv = pointers(strings);
    std::vector<char*> envp = pointers(environmentStrings);
    pid_t child = 0;
    const bool started = posix_spawn(&child, QUILL_PATH, &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return started ? child : 0;
}

// RunQuill with arguments passed as bytes.
QuillRun RunQuillWithBytes(const std::vector<std::string>& arguments)
{
    const QTemporaryDir outputs;
    const std::string output = outputs.filePath("output").toStdString();
    const std::string errors = outputs.filePath("errors").toStdString();
    const pid_t child = StartQuill(arguments, output, errors);
    int status = 0;
    QuillRun run;
    if (child == 0 || ::waitpid(child, &status, 0) != child)
        return run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = QString::fromUtf8(Contents(QString::fromStdString(output)));
    run.errors = QString::fromUtf8(Contents(QString::fromStdString(errors)));
    return run;
}

// In the child of a run: a file can grow to a megabyte, and a write past that fails (EFBIG).
void LimitFilesToAMegabyte()
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1 << 20, 1 << 20};
    setrlimit(RLIMIT_FSIZE, &limit);
}

// Pixels with a clear hue: the toolbar icons have them, grey window chrome has none.
int ColouredPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 80)
                ++count;
        }
    }
    return count;
}

class QuillProcessTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(folder->isValid());
        SampleProjectOptions options;
        options.sites = kSites;
        options.messages = 100;
        options.gsmLog = false;
        options.lteLog = false;
        const SampleProjectResult result = SampleProject::Make(Project().toStdString(), options);
        ASSERT_EQ(result.logs.size(), 1u);
        log = QString::fromStdString(result.logs[0]);
    }
    static void TearDownTestSuite() { folder.reset(); }
    static QString Project() { return folder->filePath(QStringLiteral("Sample")); }
    static QString Out(const char* name) { return folder->filePath(QString::fromUtf8(name)); }
    // A sample project of four sites and one drive of that many messages, of its own at path.
    static SampleProjectResult DriveProject(const QString& path, int messages)
    {
        SampleProjectOptions options;
        options.sites = 4;
        options.messages = messages;
        options.gsmLog = false;
        options.lteLog = false;
        return SampleProject::Make(path.toStdString(), options);
    }
    // A sample project of four sites and ten messages of one log, of its own.
    static QString SmallProject(const char* name)
    {
        DriveProject(Out(name), 10);
        return Out(name);
    }
    // Steps that quill must refuse, and the reason it gives.
    struct Refusal {
        QStringList steps;
        const char* says;
    };
    // Each refusal's steps, run on the drive with the TD-SCDMA cells shown, end quill with exit 1
    // and the reason, and take no screenshot.
    static void ExpectRefused(const QString& project, const QString& drive, std::initializer_list<Refusal> refusals)
    {
        for (const Refusal& r : refusals) {
            const QString failed = Out("refused.png");
            QStringList arguments{"--project", project, "--log", drive, "--window", "Map_1", "--cells", "TD-SCDMA"};
            arguments << r.steps << "--screenshot" << failed;
            const QuillRun refused = RunQuill(arguments);
            EXPECT_EQ(refused.exitCode, 1) << r.says;
            EXPECT_TRUE(refused.errors.contains(QString::fromUtf8(r.says))) << refused.errors.toStdString();
            EXPECT_FALSE(QFile::exists(failed)) << r.says;
        }
    }

    static constexpr int kSites = 4;
    static inline std::unique_ptr<QTemporaryDir> folder;
    static inline QString log;
};

TEST_F(QuillProcessTest, ScreenshotShowsTheMainWindowWithTheMapWindowsBars)
{
    // A file that is no input of the run is replaced by the picture.
    const QString png = Out("map-window.png");
    QFile old(png);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an old picture");
    old.close();
    const QuillRun run = RunQuill({"--project", Project(), "--log", log, "--window", "Map_1", "--screenshot", png});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.output.trimmed(), png);
    // A run that went well says nothing else: no notice of Qt's or of its platform plugin.
    EXPECT_EQ(run.errors, QString()) << run.errors.toStdString();

    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 1000);
    EXPECT_GE(image.height(), 600);
    // The map window's toolbars stand at the top of the MDI area, right of the data tree; grey
    // window chrome alone has no coloured pixels there. Buttons that their update handlers
    // disable are drawn faded, as on a screen: only the enabled ones keep their full colours.
    const QRect barArea(image.width() / 3, 0, image.width() * 2 / 3, image.height() / 6);
    EXPECT_GT(ColouredPixels(image, barArea), 100);
}

// The picture has the format its extension names; an extension of no format is a usage error.
TEST_F(QuillProcessTest, TheScreenshotHasTheFormatItsExtensionNames)
{
    const QString jpeg = Out("map-window.JPG");
    QuillRun run = RunQuill({"--project", Project(), "--window", "Map_1", "--screenshot", jpeg});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(Contents(jpeg).startsWith("\xFF\xD8\xFF")) << "not JPEG data";
    EXPECT_GE(QImage(jpeg).width(), 1000);

    for (const char* name : {"map-window.gif", "map-window"}) {
        const QString refused = Out(name);
        run = RunQuill({"--project", Project(), "--window", "Map_1", "--screenshot", refused});
        EXPECT_EQ(run.exitCode, 2) << name;
        EXPECT_TRUE(
            run.errors.contains(QStringLiteral("--screenshot %1 的扩展名应为 .png、.jpg、.jpeg 或 .bmp").arg(refused)))
            << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains("usage: quill")) << name;
        EXPECT_FALSE(QFile::exists(refused)) << name;
    }
}

TEST_F(QuillProcessTest, TracesAndEventsOfLoadedDataShowHeadlessAndUnknownOnesEndTheRun)
{
    const QString png = Out("trace.png");
    const QuillRun shown =
        RunQuill({"--project", Project(), "--log", log, "--window", "Map_1", "--trace", log, "--screenshot", png});
    ASSERT_EQ(shown.exitCode, 0) << shown.errors.toStdString();
    EXPECT_FALSE(QImage(png).isNull());

    const struct {
        const char* option;
        const char* value;
        const char* says;
    } failures[] = {{"--trace", "nowhere.csv", "没有打开的日志 nowhere.csv"},
                    {"--events", "NoStream", "没有打开的数据流 NoStream"}};
    for (const auto& f : failures) {
        const QString failed = Out("failed.png");
        const QuillRun run = RunQuill({"--project", Project(), "--log", log, "--window", "Map_1", f.option,
                                       QString::fromUtf8(f.value), "--screenshot", failed});
        EXPECT_EQ(run.exitCode, 1) << f.option;
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(f.says))) << run.errors.toStdString();
        EXPECT_FALSE(QFile::exists(failed)) << f.option;
    }
}

TEST_F(QuillProcessTest, ShownParametersColourTheDriveOnTheMapAndUnknownOnesAreRefused)
{
    const QString png = Out("shown.png");
    const QString plain = Out("plain.png");
    const QuillRun run = RunQuill({"--project", Project(), "--log", log, "--window", "Map_1", "--show",
                                   "TD-SCDMA_Drive:PCCPCH_RSCP", "--screenshot", png});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_EQ(RunQuill({"--project", Project(), "--log", log, "--window", "Map_1", "--screenshot", plain}).exitCode, 0);
    // The map area right of the legend: white without samples, coloured points with them.
    const QImage shown(png);
    const QImage without(plain);
    const QRect mapArea(shown.width() / 2, shown.height() / 5, shown.width() / 2, shown.height() * 3 / 5);
    EXPECT_GT(ColouredPixels(shown, mapArea), ColouredPixels(without, mapArea) + 500);

    struct Case {
        const char* show;
        const char* error;
    };
    for (const Case& c : {Case{"Nobody:PCCPCH_RSCP", "没有打开的数据流 Nobody"},
                          Case{"TD-SCDMA_Drive:NoSuchColumn", "中没有参数 NoSuchColumn"}}) {
        const QuillRun refused = RunQuill({"--project", Project(), "--log", log, "--window", "Map_1", "--show", c.show,
                                           "--screenshot", Out("refused.png")});
        EXPECT_EQ(refused.exitCode, 1) << c.show;
        EXPECT_TRUE(refused.errors.contains(QString::fromUtf8(c.error))) << refused.errors.toStdString();
    }
}

// The layers filled by columns from the streams hold what the serial road's record-by-record
// loads write, byte for byte: the sample's three networks and its scanner, numbers as integers
// and as reals, samples without values or repeating their place among them.
TEST_F(QuillProcessTest, ShownParametersWriteTheFilesOfTheSerialRoad)
{
    SampleProjectOptions options;
    options.sites = kSites;
    options.messages = 300;
    const QString project = Out("roads");
    const SampleProjectResult made = SampleProject::Make(project.toStdString(), options);
    QStringList arguments{"--project", project, "--log"};
    for (const std::string& madeLog : made.logs)
        arguments << QString::fromStdString(madeLog);
    arguments << "--window"
              << "Map_1";
    for (const char* shown : {"TD-SCDMA_Drive:PCCPCH_RSCP", "TD-SCDMA_Drive:CellParameterID", "GSM_Drive:RxLev",
                              "GSM_Drive:BSIC", "LTE_Drive:PBCH_RSRP", "TD-SCDMA_Drive_Scanner:PCCPCH_RSCP_Scan_1"})
        arguments << "--show" << shown;
    const auto layerFiles = [&](const QStringList& more) {
        const QuillRun run = RunQuill(QStringList(arguments) << more << "--screenshot" << Out("roads.png"));
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        std::map<QString, QByteArray> files = FilesBelow(project + "/Map");
        std::erase_if(files, [](const auto& file) { return !file.first.contains("_Drive"); });
        return files;
    };
    const std::map<QString, QByteArray> serial = layerFiles({"--serial-log"});
    EXPECT_EQ(serial.size(), 6u * 5u);  // .shp, .shx, .dbf, .prj and .cpg of each layer
    EXPECT_EQ(layerFiles({}), serial);
}

// The coverage analyses and the zones of all cells, made from the stream's columns, write what
// the serial road's record-by-record loads write, byte for byte, on the sample's TD-SCDMA drive.
TEST_F(QuillProcessTest, AnalysesWriteTheFilesOfTheSerialRoad)
{
    SampleProjectOptions options;
    options.sites = kSites;
    options.messages = 300;
    options.gsmLog = false;
    options.lteLog = false;
    const QString project = Out("analysed-roads");
    const SampleProjectResult made = SampleProject::Make(project.toStdString(), options);
    ASSERT_EQ(made.logs.size(), 1u);
    QStringList arguments{"--project", project, "--log", QString::fromStdString(made.logs[0]), "--window", "Map_1"};
    arguments << "--cells"
              << "TD-SCDMA"
              << "--stream"
              << "TD-SCDMA_Drive"
              << "--command";
    // The seven coverage analyses, the zones of all cells and the single-cell coverage's tool.
    for (const char* command : {"32672", "32673", "32674", "32675", "32676", "32677", "33155", "32671"})
        arguments << command;
    arguments << "--click"
              << "TD-SCDMA:10001"
              << "--screenshot" << Out("analysed-roads.png");
    const auto layerFiles = [&](const QStringList& more) {
        const QuillRun run = RunQuill(QStringList(arguments) << more);
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        std::map<QString, QByteArray> files = FilesBelow(project + "/Map");
        std::erase_if(files, [](const auto& file) { return !file.first.contains("Cover"); });
        return files;
    };
    const std::map<QString, QByteArray> serial = layerFiles({"--serial-log"});
    EXPECT_EQ(serial.size(), 8u * 5u);  // .shp, .shx, .dbf, .prj and .cpg of each layer
    EXPECT_EQ(layerFiles({}), serial);
}

// The scanner analyses (pilot pollution, neighbour optimisation, a clicked cell's scanner
// coverage) and the seven automatic coverage-problem layers of the sample's drive write the same
// files by the streams' columns as record by record.
TEST_F(QuillProcessTest, ScannerAndProblemLayersWriteTheFilesOfTheSerialRoad)
{
    SampleProjectOptions options;
    options.gsmLog = false;
    options.lteLog = false;
    const QString project = Out("scanner-roads");
    SampleProject::Make(project.toStdString(), options);
    QStringList arguments{"--project", project, "--log", project + "/Logs/TD-SCDMA_Drive.csv", "--window", "Map_1",
                          "--cells", "TD-SCDMA", "--analysis", "pilot-pollution:TD-SCDMA_Drive_Scanner", "--analysis",
                          "neighbour-optimisation:TD-SCDMA_Drive", "--stream", "TD-SCDMA_Drive_Scanner", "--command",
                          "32717", "--click", "TD-SCDMA:10001", "--stream", "TD-SCDMA_Drive", "--command"};
    for (int command = 33300; command <= 33306; ++command)
        arguments << QString::number(command);
    const auto layerFiles = [&](const QStringList& more) {
        const QuillRun run = RunQuill(QStringList(arguments) << more << "--screenshot" << Out("scanner-roads.png"));
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        std::map<QString, QByteArray> files = FilesBelow(project + "/Map");
        std::erase_if(files, [](const auto& file) { return !file.first.contains("_Drive"); });
        return files;
    };
    const std::map<QString, QByteArray> serial = layerFiles({"--serial-log"});
    // .shp, .shx, .dbf, .prj and .cpg of the layers of pilot pollution, neighbour optimisation,
    // scanner coverage and the seven problem categories.
    EXPECT_EQ(serial.size(), 10u * 5u);
    EXPECT_EQ(layerFiles({}), serial);
}

// The network's cells are drawn as coloured sectors in the map, right of the legend pane.
TEST_F(QuillProcessTest, CellsOfTheCommandLineAreDrawnInTheMapWindow)
{
    const auto mapPixels = [](const QString& png, const QStringList& cells) {
        QStringList arguments{"--project", Project(), "--window", "Map_1", "--screenshot", png};
        arguments += cells;
        const QuillRun run = RunQuill(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_EQ(run.errors, QString()) << run.errors.toStdString();
        const QImage image(png);
        return image.isNull() ? -1
                              : ColouredPixels(image, QRect(image.width() / 2, image.height() / 5, image.width() / 2,
                                                            image.height() * 3 / 5));
    };
    const int without = mapPixels(Out("no-cells.png"), {});
    const int with = mapPixels(Out("cells.png"), {"--cells", "td-scdma", "--cells", "TD-SCDMA", "--sites", "TD-SCDMA"});
    const int queried = mapPixels(Out("query.png"), {"--cell-query", "TD-SCDMA", "CI > 0"});
    EXPECT_GE(without, 0);
    EXPECT_GT(with, without + 50);
    EXPECT_GT(queried, without + 50);
}

// The active stream, then a command and a click on it, make the analyses' layers without a
// display; an unknown stream and a click on a cell the window does not draw end the run.
TEST_F(QuillProcessTest, AnalysesRunHeadlessOnTheActiveStreamAndTheClickedCell)
{
    const QString project = SmallProject("analysed");
    const QString drive = project + "/Logs/TD-SCDMA_Drive.csv";
    const QuillRun run =
        RunQuill({"--project", project, "--log", drive, "--window", "Map_1", "--cells", "TD-SCDMA", "--stream",
                  "TD-SCDMA_Drive", "--command", "32672", "32671", "--click", "TD-SCDMA:10001", "--save"});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.errors, QString());
    const QStringList layers = SavedLayers(project);
    EXPECT_TRUE(layers.contains("1-TD-SCDMA_Drive-StrongestCellCover")) << layers.join(", ").toStdString();
    EXPECT_TRUE(layers.contains("1-TD-SCDMA_Drive-SingleCellCover")) << layers.join(", ").toStdString();

    ExpectRefused(
        project, drive,
        {{{"--stream", "Nobody", "--command", "32672"}, "没有打开的数据流 Nobody"},
         {{"--command", "32671", "--click", "TD-SCDMA:99"}, "地图窗口 Map_1 中没有显示 TD-SCDMA 小区 CI 99，无法点击"},
         {{"--click", "GSM:20001:5000"}, "地图窗口 Map_1 中没有显示 GSM 小区 CI 20001 LAC 5000，无法点击"}});
}

// The code plan checks run headless: a same-code query, the map centred on a cell of its
// results; a cell no layer shows, and a check LTE cells do not have, end the run with the reason.
TEST_F(QuillProcessTest, CodePlanChecksRunHeadlessAndThoseThatDoNotApplyEndTheRun)
{
    const QString project = SmallProject("code-plan");
    const QString drive = project + "/Logs/TD-SCDMA_Drive.csv";
    const QString png = Out("code-plan.png");
    const QuillRun run = RunQuill({"--project", project, "--window", "Map_1", "--cells", "TD-SCDMA", "--command",
                                   "32735", "--locate-cell", "10001", "--screenshot", png});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.errors, QString());
    EXPECT_FALSE(QImage(png).isNull());
    ExpectRefused(project, drive, {{{"--locate-cell", "99"}, "地图窗口 Map_1 中没有显示 CI 99 的小区"}});

    const QString refusedPng = Out("code-plan-lte.png");
    const QuillRun lte = RunQuill({"--project", project, "--window", "Map_1", "--cells", "LTE", "--command", "32729",
                                   "--screenshot", refusedPng});
    EXPECT_EQ(lte.exitCode, 1);
    EXPECT_TRUE(lte.errors.contains(QStringLiteral("该功能目前不支持LTE小区!"))) << lte.errors.toStdString();
    EXPECT_TRUE(lte.errors.contains(QStringLiteral("地图窗口 Map_1 的命令 32729 未能执行"))) << lte.errors.toStdString();
    EXPECT_FALSE(lte.errors.contains(QStringLiteral("设置频点和扰码"))) << "the dialog is not asked";
    EXPECT_FALSE(QFile::exists(refusedPng));

    const QuillRun usage = RunQuill({"--project", project, "--window", "Map_1", "--locate-cell", "10001:x"});
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_TRUE(usage.errors.contains(QStringLiteral("--locate-cell 的小区 10001:x 应为 CI 或 CI:LAC（整数）")))
        << usage.errors.toStdString();
}

// The scanner analyses, a scanned parameter, a problem category with its chosen segment and a
// moved record run headless; a handset's stream for pilot pollution, a segment or record that is
// not there end the run with the reason.
TEST_F(QuillProcessTest, ScannerAnalysesSegmentsAndRecordsRunHeadless)
{
    // A drive long enough for problem segments.
    SampleProjectOptions options;
    options.gsmLog = false;
    options.lteLog = false;
    SampleProject::Make(Out("scanned").toStdString(), options);
    const QString project = Out("scanned");
    const QString drive = project + "/Logs/TD-SCDMA_Drive.csv";
    const QuillRun run = RunQuill({"--project",  project,
                                   "--log",      drive,
                                   "--window",   "Map_1",
                                   "--cells",    "TD-SCDMA",
                                   "--show",     "TD-SCDMA_Drive_Scanner:PCCPCH_RSCP_Scan_1",
                                   "--analysis", "pilot-pollution:TD-SCDMA_Drive_Scanner",
                                   "--analysis", "neighbour-optimisation:TD-SCDMA_Drive",
                                   "--stream",   "TD-SCDMA_Drive",
                                   "--command",  "33304",
                                   "--segment",  "4:1",
                                   "--record",   "TD-SCDMA_Drive:5",
                                   "--save"});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QStringList layers = SavedLayers(project);
    for (const char* layer : {"1-TD-SCDMA_Drive_Scanner-PCCPCH_RSCP_Scan_1", "1-TD-SCDMA_Drive_Scanner-PilotPollution",
                              "1-TD-SCDMA_Drive-NeighborOptimize", "1-TD-SCDMA_Drive-AutoCover5"})
        EXPECT_TRUE(layers.contains(layer)) << layer << ": " << layers.join(", ").toStdString();

    ExpectRefused(
        project, drive,
        {{{"--analysis", "pilot-pollution:TD-SCDMA_Drive"}, "数据流 TD-SCDMA_Drive 不是扫频数据流，不能做导频污染分析"},
         {{"--stream", "TD-SCDMA_Drive", "--command", "33304", "--segment", "4:999"}, "没有第 999 个问题路段"},
         {{"--record", "TD-SCDMA_Drive:99999999"}, "数据流 TD-SCDMA_Drive 中没有 MessageID 为 99999999 的记录"}});
    const QuillRun usage = RunQuill({"--project", project, "--window", "Map_1", "--analysis", "drift:TD-SCDMA_Drive"});
    EXPECT_EQ(usage.exitCode, 2);
    // The log closed while its analyses are shown: their layers go with it.
    SampleProject::Make(Out("scanned-closed").toStdString(), options);
    const QString fresh = Out("scanned-closed");
    const QuillRun closed =
        RunQuill({"--project", fresh, "--log", fresh + "/Logs/TD-SCDMA_Drive.csv", "--window", "Map_1", "--analysis",
                  "pilot-pollution:TD-SCDMA_Drive_Scanner", "--analysis", "neighbour-optimisation:TD-SCDMA_Drive",
                  "--close-log", fresh + "/Logs/TD-SCDMA_Drive.csv", "--save"});
    ASSERT_EQ(closed.exitCode, 0) << closed.errors.toStdString();
    EXPECT_FALSE(SavedLayers(fresh).contains("1-TD-SCDMA_Drive_Scanner-PilotPollution"));
}

TEST_F(QuillProcessTest, SaveStoresTheMapWindowsWithoutADisplayAndAReopenedProjectKeepsThem)
{
    const QString project = SmallProject("saved");
    QuillRun run = RunQuill({"--project", project, "--window", "窗口甲", "--save"});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(Contents(project + "/project.json").contains("窗口甲"));
    // Reopened without --window, the project brings the window back and saves it again.
    run = RunQuill({"--project", project, "--save"});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(Contents(project + "/project.json").contains("窗口甲"));
}

// Runs that may save one project never overwrite each other's windows. While one holds the project
// (here the program with its window open on it), a run that saves is refused with the reason and
// changes nothing, and a run that only takes a picture goes ahead; a holder that was killed is in
// nobody's way. Of two saving runs started together each one that succeeds keeps its window.
TEST_F(QuillProcessTest, RunsThatSaveOneProjectNeverOverwriteEachOther)
{
    const QString project = SmallProject("two-runs");
    ASSERT_EQ(RunQuill({"--project", project, "--window", "W", "--save"}).exitCode, 0);
    const std::string lockFile = (project + "/" + ProjectLock::kFileName).toStdString();

    QProcessEnvironment display = QuillEnvironment();
    display.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess holder;
    holder.setProcessEnvironment(display);
    holder.start(QStringLiteral(QUILL_PATH), {"--project", project});
    ASSERT_TRUE(holder.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    while (HeldFileLock(lockFile).Held() && waited.elapsed() < 60000)
        QThread::msleep(20);
    ASSERT_FALSE(HeldFileLock(lockFile).Held()) << "the program did not open the project";
    const QByteArray before = Contents(project + "/project.json");
    QuillRun run = RunQuill({"--project", project, "--window", "X", "--save"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains(
        QStringLiteral("项目 %1 已被另一个程序（进程 %2）打开").arg(project).arg(holder.processId())))
        << run.errors.toStdString();
    EXPECT_EQ(Contents(project + "/project.json"), before);
    run = RunQuill({"--project", project, "--window", "X", "--screenshot", Out("two-runs.png")});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    holder.kill();
    holder.waitForFinished();
    run = RunQuill({"--project", project, "--window", "X", "--save"});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const auto saved = [&] {
        QStringList names;
        for (const auto& [name, layers] : SavedWindows(project))
            names << name;
        return names;
    };
    EXPECT_EQ(saved(), QStringList({"W", "X"}));

    std::vector<std::unique_ptr<QProcess>> together;
    for (const char* window : {"Y", "Z"}) {
        together.push_back(std::make_unique<QProcess>());
        together.back()->setProcessEnvironment(QuillEnvironment());
        together.back()->start(QStringLiteral(QUILL_PATH), {"--project", project, "--window", window, "--save"});
    }
    for (std::size_t i = 0; i < together.size(); ++i) {
        const QString window = i == 0 ? "Y" : "Z";
        ASSERT_TRUE(together[i]->waitForFinished(120000));
        const QString errors = QString::fromUtf8(together[i]->readAllStandardError());
        if (together[i]->exitCode() == 0)
            EXPECT_TRUE(saved().contains(window)) << window.toStdString();
        else
            EXPECT_TRUE(errors.contains(QStringLiteral("已被另一个程序"))) << errors.toStdString();
    }
    EXPECT_TRUE(saved().contains("W") && saved().contains("X"));
}

// A drawings save that fails (on a full disk; here under a file size limit the run inherits)
// ends the run with its reason and a failure, and the old drawings file stays whole.
TEST_F(QuillProcessTest, ADrawingsSaveThatFailsEndsTheRunWithItsReasonAndKeepsTheOldFile)
{
    const QString project = SmallProject("full-disk");
    // More drawings than the project file holds: the project can be written, the drawings not.
    const QString drawings = UserData().filePath(QStringLiteral("quill/Analysis/SimpleToolDraw.xml"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(drawings).path()));
    QByteArray lines = "<MAPTOOL><DRAWLINE>";
    for (int i = 0; i < 6000; ++i)
        lines += "<LINE StartPointX=\"116.1\" StartPointY=\"39.9\" EndPointX=\"116.2\" EndPointY=\"" +
                 QByteArray::number(i) + "\"/>";
    QFile file(drawings);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(lines + "</DRAWLINE></MAPTOOL>") > 0);
    file.close();
    QuillRun run = RunQuill({"--project", project, "--window", "窗口甲", "--save"});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QByteArray before = Contents(drawings);
    const qsizetype projectSize = Contents(project + "/project.json").size();
    ASSERT_LT(projectSize, before.size());
    {
        const FileSizeLimit limit(static_cast<rlim_t>((projectSize + before.size()) / 2));
        run = RunQuill({"--project", project, "--window", "窗口甲", "--save"});
    }
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("绘图无法保存")) &&
                run.errors.contains(QStringLiteral("File too large")))
        << run.errors.toStdString();
    EXPECT_EQ(Contents(drawings), before);
    QFile::remove(drawings);
}

// On a full disk (a file size limit for the run, for real) a shown parameter's layer cannot be
// written: the run says so and fails, and the project it saves does not list the layer. The empty
// set its creation wrote goes when the project next opens; a user's copy of it stays.
TEST_F(QuillProcessTest, ALayerThatCannotBeWrittenIsToldFailsTheRunAndIsNotSaved)
{
    const QString project = Out("full-disk-layer");
    const SampleProjectResult made = DriveProject(project, 8000);
    ASSERT_EQ(made.logs.size(), 1u);
    // Room for the project file (some 300 KB), none for the layer of the samples (some 3 MB).
    const QuillRun run = RunQuill({"--project", project, "--log", QString::fromStdString(made.logs[0]), "--window",
                                   "Map_1", "--show", "TD-SCDMA_Drive:PCCPCH_RSCP", "--save"},
                                  LimitFilesToAMegabyte);
    EXPECT_EQ(run.exitCode, 1) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("的文件无法写入，原有文件保持不变，保存项目时不会记录该图层")))
        << run.errors.toStdString();
    const QJsonArray windows =
        QJsonDocument::fromJson(Contents(project + "/project.json")).object()["mapWindows"].toArray();
    ASSERT_EQ(windows.size(), 1);
    const QJsonArray layers = windows[0].toObject()["layers"].toArray();
    EXPECT_TRUE(layers.contains(QStringLiteral("ZoneLayer")));
    for (const QJsonValue& layer : layers)
        EXPECT_FALSE(layer.toString().contains(QStringLiteral("PCCPCH_RSCP"))) << layer.toString().toStdString();
    const QDir map(project + "/Map");
    const QStringList empty = map.entryList({"*PCCPCH_RSCP.*"}, QDir::Files, QDir::Name);
    ASSERT_EQ(empty.size(), 6) << empty.join(' ').toStdString() << ": the set and its mark";
    EXPECT_EQ(map.entryList({"*~*"}), QStringList{empty.back()});
    for (const QString& file : empty) {
        if (!file.contains('~')) {
            ASSERT_TRUE(QFile::copy(map.filePath(file), map.filePath("mine." + QFileInfo(file).suffix())));
        }
    }
    const std::map<QString, QByteArray> mine = FilesBelow(project + "/Map");

    const QuillRun next = RunQuill({"--project", project, "--window", "Map_1", "--save"});
    EXPECT_EQ(next.exitCode, 0) << next.errors.toStdString();
    EXPECT_EQ(map.entryList({"*PCCPCH_RSCP.*"}), QStringList());
    EXPECT_EQ(map.entryList({"*~*"}), QStringList());
    for (const auto& [file, bytes] : mine) {
        if (file.startsWith("mine.")) {
            EXPECT_EQ(Contents(map.filePath(file)), bytes) << file.toStdString();
        }
    }
}

// A saved window's layer shown again from a longer or a shorter drive where its files cannot be
// written fails the run with the reason, keeps the files the project saved and stays in the
// project: a full disk (a file size limit) shows the new drive from memory and a --save keeps the
// layer; a read-only map folder (a read-only tmpfs, which stops root too) refuses the new drive.
TEST_F(QuillProcessTest, ASavedLayerThatCannotBeWrittenAgainKeepsItsFilesAndStaysInTheProject)
{
    struct Case {
        const char* what;
        int messages;
        bool readOnly;
        const char* says;
    };
    const Case cases[] = {
        {"saved-layer-full-disk", 8000, false,
         "的文件无法写入，原有文件保持不变，保存项目时该图层保留原有文件的内容：\n"},
        {"saved-layer-read-only", 500, true, "的文件无法写入，图层保持原有内容，没有显示新的数据：\n地图文件夹不可写"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString project = Out(c.what);
        const SampleProjectResult made = DriveProject(project, 1000);
        const SampleProjectResult other = DriveProject(project + "-other", c.messages);
        ASSERT_EQ(made.logs.size(), 1u);
        ASSERT_EQ(other.logs.size(), 1u);
        const QString map = project + "/Map";
        std::optional<SmallTmpfs> disk;
        if (c.readOnly) {
            const std::map<QString, QByteArray> files = FilesBelow(map);
            disk.emplace(map.toStdString(), 4 << 20);
            if (!disk->IsMounted()) {
                GTEST_SKIP() << "mounting a tmpfs needs root";
            }
            for (const auto& [name, bytes] : files) {
                QFile file(map + "/" + name);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
            }
        }
        const QString layer = QStringLiteral("W-TD-SCDMA_Drive-PCCPCH_RSCP");
        const auto show = [&](const std::string& log) {
            return QStringList{"--project", project, "--log",  QString::fromStdString(log),
                               "--window",  "W",     "--show", "TD-SCDMA_Drive:PCCPCH_RSCP",
                               "--save"};
        };
        const QuillRun first = RunQuill(show(made.logs[0]));
        ASSERT_EQ(first.exitCode, 0) << first.errors.toStdString();
        ASSERT_TRUE(SavedLayers(project).contains(layer));
        const std::map<QString, QByteArray> saved = FilesBelow(map);
        if (c.readOnly) {
            ASSERT_TRUE(disk->MakeReadOnly());
        }

        // Room for the project file (some 300 KB) and the saved layer, none for the longer drive's
        // layer; the shorter one meets the read-only folder.
        const QuillRun again = RunQuill(show(other.logs[0]), LimitFilesToAMegabyte);
        EXPECT_EQ(again.exitCode, 1) << again.errors.toStdString();
        EXPECT_TRUE(again.errors.contains(QStringLiteral("图层\"") + layer + "\"" + QString::fromUtf8(c.says)))
            << again.errors.toStdString();
        EXPECT_TRUE(SavedLayers(project).contains(layer)) << SavedLayers(project).join(' ').toStdString();
        EXPECT_TRUE(FilesBelow(map) == saved);
    }
}

// The records of the shapefile set at stem when its .shp, .shx and .dbf agree with each other
// (each whole, of one set), else -1.
long WholeSetRecords(const QString& stem)
{
    const QByteArray dbf = Contents(stem + ".dbf");
    const QByteArray shx = Contents(stem + ".shx");
    if (dbf.size() < 32 || shx.size() < 100 || Contents(stem + ".shp").size() < 100)
        return -1;
    const auto bytes = [&](int at, int count) {
        long value = 0;
        for (int i = count - 1; i >= 0; --i)
            value = (value << 8) | static_cast<unsigned char>(dbf[at + i]);
        return value;
    };
    const long records = bytes(4, 4);
    const bool agree = dbf.size() == bytes(8, 2) + records * bytes(10, 2) + 1 && shx.size() == 100 + 8 * records;
    return agree ? records : -1;
}

// A quill killed while a shown parameter's files are written behind the picture leaves a whole
// set, the one before or the new one, and the next run clears what the killed writer left.
TEST_F(QuillProcessTest, AKilledWriteBehindThePictureLeavesAWholeSetAndItsLeftoversGo)
{
    const QString project = Out("killed-write");
    SampleProjectOptions options;
    options.sites = 4;
    options.messages = 60000;
    options.gsmLog = false;
    options.lteLog = false;
    const SampleProjectResult made = SampleProject::Make(project.toStdString(), options);
    ASSERT_EQ(made.logs.size(), 1u);
    const QStringList show{"--project", project, "--log",  QString::fromStdString(made.logs[0]),
                           "--window",  "Map_1", "--show", "TD-SCDMA_Drive:PCCPCH_RSCP",
                           "--screenshot", Out("killed-write.png")};
    const QDir map(project + "/Map");
    const auto leftovers = [&] { return map.entryList({"*.~*"}, QDir::Files | QDir::Hidden); };

    std::vector<std::string> bytes;
    for (const QString& argument : show)
        bytes.push_back(argument.toStdString());
    const pid_t killed = StartQuill(bytes, "/dev/null", "/dev/null");
    ASSERT_NE(killed, 0);
    // Killed while the writer's temporary .dbf grows past a megabyte: the samples' records.
    const auto writingRecords = [&] {
        for (const QFileInfo& file : map.entryInfoList({"*.~wr*.dbf"}, QDir::Files | QDir::Hidden)) {
            if (file.size() > (1 << 20))
                return true;
        }
        return false;
    };
    int status = 0;
    bool writing = false;
    while (!writing && ::waitpid(killed, &status, WNOHANG) == 0)
        writing = writingRecords();
    if (writing) {
        ::kill(killed, SIGKILL);
        ::waitpid(killed, &status, 0);
    }
    ASSERT_TRUE(writing) << "quill ended before its layer's files were written";
    EXPECT_FALSE(leftovers().isEmpty());
    const QStringList layers = map.entryList({"*PCCPCH_RSCP.shp"});
    ASSERT_EQ(layers.size(), 1);
    const QString stem = map.filePath(layers[0].chopped(4));
    const long keptRecords = WholeSetRecords(stem);

    const QuillRun whole = RunQuill(show);
    ASSERT_EQ(whole.exitCode, 0) << whole.errors.toStdString();
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
    const long records = WholeSetRecords(stem);
    EXPECT_GT(records, 1000);
    // The empty set the layer's creation wrote, or the whole new one.
    EXPECT_TRUE(keptRecords == 0 || keptRecords == records) << keptRecords;
}

// The sample project's background map opens under the map window's layers; a map file that is
// not there is told on standard error and the others still open.
TEST_F(QuillProcessTest, MapFilesOfTheCommandLineAreDrawnInTheMapWindow)
{
    // A map file that is not there fails the run, after the rest is drawn and written.
    const auto mapInk = [](const QString& png, const QStringList& maps, int exitCode, QString* errors) {
        QStringList arguments{"--project", Project(), "--window", "Map_1", "--screenshot", png};
        if (!maps.isEmpty())
            arguments << "--map" << maps;
        const QuillRun run = RunQuill(arguments);
        EXPECT_EQ(run.exitCode, exitCode) << run.errors.toStdString();
        *errors = run.errors;
        const QImage image(png);
        if (image.isNull())
            return -1;
        int ink = 0;
        const QRect area(image.width() / 2, image.height() / 5, image.width() / 2, image.height() * 3 / 5);
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                ink += image.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
        return ink;
    };
    QString errors;
    const int without = mapInk(Out("no-map.png"), {}, 0, &errors);
    const QString background = Project() + "/Background/";
    const QString missing = Out("不在这里.shp");
    const int with =
        mapInk(Out("map.png"), {background + "streets.shp", missing, background + "districts.shp"}, 1, &errors);
    EXPECT_GE(without, 0);
    EXPECT_GT(with, without + 10000);
    EXPECT_TRUE(errors.contains("无法找到图片文件:\n" + missing)) << errors.toStdString();
    EXPECT_TRUE(errors.contains("--map " + missing + "：地图文件无法打开")) << errors.toStdString();
    EXPECT_FALSE(errors.contains("streets.shp")) << errors.toStdString();
    EXPECT_EQ(mapInk(Out("map.png"), {background + "streets.shp", background + "districts.shp"}, 0, &errors), with);

    // Another file of a shown layer's name is not drawn: the run says so and fails. The layer's own
    // file given again is shown already.
    const QString other = Out("other-streets");
    ASSERT_TRUE(QDir().mkpath(other));
    for (const char* part : {".shp", ".shx", ".dbf"})
        ASSERT_TRUE(QFile::copy(background + "streets" + part, other + "/streets" + part));
    const QStringList both{background + "streets.shp", background + "districts.shp"};
    EXPECT_EQ(mapInk(Out("map.png"), QStringList(both) << other + "/streets.shp", 1, &errors), with);
    EXPECT_TRUE(errors.contains("--map " + other + "/streets.shp：地图窗口 Map_1 中已有与它同名的图层"))
        << errors.toStdString();
    EXPECT_EQ(mapInk(Out("map.png"), QStringList(both) << background + "streets.shp", 0, &errors), with);
    EXPECT_EQ(errors, QString()) << errors.toStdString();
}

// The map window printed into a PDF file, which takes the place of an earlier one; a printer that
// cannot write its file ends the run with the reason, and a PDF may not replace an input.
TEST_F(QuillProcessTest, PrintMapWritesThePageToAPdfFile)
{
    const QString pdf = Out("地图 页.pdf");
    QFile earlier(pdf);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly) && earlier.write("earlier") > 0);
    earlier.close();
    namespace fs = std::filesystem;
    const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(pdf.toStdString(), mode);
    QuillRun run = RunQuill({"--project", Project(), "--map", Project() + "/Background/streets.shp", "--window",
                             "Map_1", "--print-map", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(Contents(pdf).startsWith("%PDF"));
    EXPECT_EQ(fs::status(pdf.toStdString()).permissions(), mode);

    const QString unwritable = Out("no such folder/map.pdf");
    run = RunQuill({"--project", Project(), "--window", "Map_1", "--print-map", unwritable});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains("打印失败！请检查打印机。")) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(unwritable)) << run.errors.toStdString();

    // A folder is no page, however much it holds.
    const QString folderTarget = Out("a folder.pdf");
    ASSERT_TRUE(QDir().mkpath(folderTarget + "/inside"));
    run = RunQuill({"--project", Project(), "--window", "Map_1", "--print-map", folderTarget});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.errors.contains(folderTarget)) << run.errors.toStdString();
    EXPECT_TRUE(QFileInfo(folderTarget + "/inside").isDir());

    // On a full disk the page cannot be written to its end: the run fails with the reason, and the
    // earlier file stays whole, without a cut-off file beside it.
    const QString fullDisk = Out("full-disk-print");
    ASSERT_TRUE(QDir().mkpath(fullDisk));
    {
        SmallTmpfs disk(fullDisk.toStdString(), 16 * 1024);
        if (!disk.IsMounted())
            GTEST_SKIP() << "mounting a tmpfs needs root";
        const QString kept = fullDisk + "/map.pdf";
        QFile small(kept);
        ASSERT_TRUE(small.open(QIODevice::WriteOnly) && small.write("earlier") > 0);
        small.close();
        run = RunQuill({"--project", Project(), "--window", "Map_1", "--print-map", kept});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.errors.contains(QStringLiteral("无法写入打印文件 %1：").arg(kept)) &&
                    run.errors.contains(QStringLiteral("原有的文件保持不变")))
            << run.errors.toStdString();
        EXPECT_EQ(Contents(kept), QByteArray("earlier"));
        EXPECT_EQ(QDir(fullDisk).entryList(QDir::Files | QDir::Hidden), QStringList{"map.pdf"});
    }

    const QByteArray before = Contents(log);
    run = RunQuill({"--project", Project(), "--log", log, "--window", "Map_1", "--print-map", log});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("--print-map %1 ").arg(log))) << run.errors.toStdString();
    EXPECT_EQ(Contents(log), before);
}

// The site labels keep their size in points on the printed page, however far the map is scaled
// to fill it: each site's name is printed at the 12 points of the layer's label font.
TEST_F(QuillProcessTest, PrintedSiteLabelsKeepTheirSizeInPoints)
{
    const QString pdf = Out("sites.pdf");
    const QuillRun run =
        RunQuill({"--project", Project(), "--window", "Map_1", "--sites", "TD-SCDMA", "--print-map", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    constexpr int dpi = 144;
    const QImage page = RenderPdfPage(pdf, dpi);
    ASSERT_FALSE(page.isNull());
    constexpr double labelPixels = 12.0 * dpi / 72;
    // Below the header picture, which stays in the top eighth of the page.
    const QRect map(0, page.height() / 8, page.width(), page.height());
    const std::vector<QRect> words =
        InkWords(page, map, static_cast<int>(labelPixels / 2), static_cast<int>(labelPixels * 3));
    ASSERT_EQ(words.size(), static_cast<std::size_t>(kSites));
    for (const QRect& word : words) {
        // The ink of Chinese characters and digits fills most of the font's height.
        EXPECT_GE(word.height(), labelPixels * 0.6) << word.y();
        EXPECT_LE(word.height(), labelPixels * 1.1) << word.y();
        EXPECT_GE(word.width(), word.height() * 3) << word.y();
    }
}

TEST_F(QuillProcessTest, HelpPrintsTheUsageOnStandardOutputAndSucceeds)
{
    for (const char* help : {"--help", "-h"}) {
        const QuillRun run = RunQuill({QString::fromLatin1(help)});
        EXPECT_EQ(run.exitCode, 0) << help << ": " << run.errors.toStdString();
        EXPECT_TRUE(run.output.startsWith("usage: quill")) << help << ": " << run.output.toStdString();
        EXPECT_TRUE(run.output.contains("--screenshot OUT.png")) << help;
        EXPECT_EQ(run.errors, QString()) << help;
    }
}

// A project folder, without project file, whose database the function makes; the database's path.
QString ProjectWithDatabase(const QString& folder, void (*make)(const std::filesystem::path&))
{
    const std::filesystem::path database = std::filesystem::path(folder.toStdString()) / "Data" / "quorlog.mdb";
    std::filesystem::create_directories(database.parent_path());
    make(database);
    return QString::fromStdString(database.string());
}

TEST_F(QuillProcessTest, FailuresEndWithAReasonAndNoPicture)
{
    struct Case {
        QStringList arguments;
        int exitCode;
        QString reason;
        QString untouched{};  // an input the run must leave as it was, byte for byte
    };
    const QString missing = Out("no-such-project");
    const QString badLog = Out("not-a-log.csv");
    QFile file(badLog);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Logs that would never end or block, or that hold no line break: refused with the reason.
    const QString fifo = Out("fifo.csv");
    ASSERT_EQ(::mkfifo(fifo.toUtf8().constData(), 0600), 0);
    const QString folderLog = Out("folder.csv");
    ASSERT_TRUE(QDir().mkdir(folderLog));
    const QString zeros = Out("zeros.csv");
    QFile zeroFile(zeros);
    ASSERT_TRUE(zeroFile.open(QIODevice::WriteOnly));
    ASSERT_TRUE(zeroFile.resize(qint64{1} << 30));  // sparse: 1 GiB of NULs written in no time
    zeroFile.close();
    const auto refused = [](const QString& path, const char* why) {
        return QStringLiteral("日志 %1 无法读取\n  %1:%2").arg(path, QString::fromUtf8(why));
    };
    const QString png = Out("failed.png");
    const auto damaged = [&](const char* name, void (*make)(const std::filesystem::path&), const QString& problem) {
        const QString project = Out(name);
        const QString database = ProjectWithDatabase(project, make);
        return Case{{"--project", project, "--window", "Map_1", "--screenshot", png},
                    1,
                    QStringLiteral("项目数据库 %1 %2").arg(database, problem),
                    database};
    };
    const QString unreadable = QStringLiteral("已损坏，无法读取");
    const QString notOurs = QStringLiteral("不是本程序的项目数据库");
    const Case cases[] = {
        damaged("truncated", UnusableDatabases::Truncated, unreadable),
        damaged("random-bytes", UnusableDatabases::RandomBytes, unreadable),
        damaged("plain-text", UnusableDatabases::PlainText, unreadable),
        damaged("folder", UnusableDatabases::Folder, unreadable),
        damaged("damaged-cell-page", UnusableDatabases::DamagedCellPage, unreadable),
        damaged("wrong-columns", UnusableDatabases::WrongCellColumns, notOurs),
        damaged("foreign", UnusableDatabases::Foreign, notOurs),
        {{"--project", missing, "--window", "Map_1", "--screenshot", png},
         1,
         QStringLiteral("项目文件夹 %1 不存在").arg(missing)},
        {{"--project", badLog, "--window", "Map_1", "--screenshot", png},
         1,
         QStringLiteral("项目路径 %1 不是文件夹").arg(badLog)},
        {{"--project", Project(), "--log", badLog, "--window", "Map_1", "--screenshot", png},
         1,
         QStringLiteral("日志 %1 无法读取").arg(badLog)},
        {{"--project", Project(), "--log", "/dev/zero", "--window", "Map_1", "--screenshot", png},
         1,
         refused("/dev/zero", "0: 不是普通文件")},
        {{"--project", Project(), "--log", fifo, "--window", "Map_1", "--screenshot", png},
         1,
         refused(fifo, "0: 不是普通文件")},
        {{"--project", Project(), "--log", folderLog, "--window", "Map_1", "--screenshot", png},
         1,
         refused(folderLog, "0: 不是普通文件")},
        {{"--project", Project(), "--log", zeros, "--window", "Map_1", "--screenshot", png},
         1,
         refused(zeros, "1: 前 1 MiB 内没有表头行")},
        // Layer names the map window refuses (a window name with a path separator or ".." in it).
        {{"--project", Project(), "--log", log, "--window", "a/b", "--show", "TD-SCDMA_Drive:PCCPCH_RSCP",
          "--screenshot", png},
         1,
         QStringLiteral("地图窗口 a/b 无法显示图层 a/b-TD-SCDMA_Drive-PCCPCH_RSCP")},
        {{"--project", Project(), "--log", log, "--window", "a..b", "--events", "TD-SCDMA_Drive", "--screenshot", png},
         1,
         QStringLiteral("地图窗口 a..b 无法显示图层 a..b-TD-SCDMA_Drive-")},
        {{"--project", Project(), "--screenshot", png}, 2, QStringLiteral("--screenshot 需要 --window")},
        {{"--project", Project(), "--cells", "GSM", "--screenshot", png},
         2,
         QStringLiteral("--cells、--sites 和 --cell-query 需要 --window")},
        {{"--project", Project(), "--window", "Map_1", "--cells", "--screenshot", png},
         2,
         QStringLiteral("--cells 缺少网络")},
        {{"--project", Project(), "--window", "Map_1", "--cells", "5G", "--screenshot", png},
         2,
         QStringLiteral("--cells 的网络 5G 未知")},
        {{"--project", Project(), "--window", "Map_1", "--cells", "CDMA", "--screenshot", png},
         1,
         QStringLiteral("项目数据库中没有CDMA小区")},
        {{"--project", Project(), "--window", "Map_1", "--cell-query", "GSM", "NoSuchColumn = 1", "--screenshot", png},
         1,
         QStringLiteral("无法从项目数据库读取GSM小区：条件有误，第 1 个字符处：没有字段 'NoSuchColumn'")},
        {{"--project", Project(), "--window", "Map_1", "--cell-query", "GSM", "CI = -1", "--screenshot", png},
         1,
         QStringLiteral("项目数据库中没有满足条件 CI = -1 的GSM小区")},
        {{"--project", Project(), "--window", "Map_1", "--screenshot", png, "--helps"},
         2,
         QStringLiteral("未知参数 --helps")},
        {{"--project", Project(), "--window", "Map_1", "--screenshot", Out("no such folder/map.png")},
         1,
         QStringLiteral("quill: 无法写入图片 %1").arg(Out("no such folder/map.png"))},
    };
    for (const Case& c : cases) {
        const std::string before =
            c.untouched.isEmpty() ? std::string() : UnusableDatabases::Snapshot(c.untouched.toStdString());
        const QuillRun run = RunQuill(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.errors.contains(c.reason)) << run.errors.toStdString();
        // A usage error shows the usage with the reason; standard output stays for results.
        EXPECT_EQ(run.errors.contains("usage: quill"), c.exitCode == 2) << run.errors.toStdString();
        EXPECT_EQ(run.output, QString()) << c.arguments.join(' ').toStdString();
        EXPECT_FALSE(QFile::exists(png)) << c.arguments.join(' ').toStdString();
        if (!c.untouched.isEmpty()) {
            EXPECT_EQ(UnusableDatabases::Snapshot(c.untouched.toStdString()), before) << c.untouched.toStdString();
            EXPECT_FALSE(QFile::exists(c.untouched + "-journal")) << c.untouched.toStdString();
        }
    }
}

// A new, empty project folder for one test.
QString EmptyProject(const QString& path)
{
    EXPECT_TRUE(QDir().mkpath(path));
    return path;
}

QString WriteText(const QString& path, const char* text)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
}

// A folder without a project becomes one: the run says so in one line, and the next run on it
// opens the project it made without a word.
TEST_F(QuillProcessTest, OpeningAFolderWithoutAProjectSaysANewOneIsMadeThere)
{
    const QString project = EmptyProject(Out("new-project"));
    const QString png = Out("new-project.png");
    QuillRun run = RunQuill({"--project", project, "--window", "Map_1", "--screenshot", png});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.errors, QStringLiteral("quill: 文件夹 %1 中没有项目，正在那里新建项目\n").arg(project));
    EXPECT_TRUE(QFile::exists(project + "/Data/quorlog.mdb"));

    run = RunQuill({"--project", project, "--window", "Map_1", "--screenshot", png});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.errors, QString());
}

TEST_F(QuillProcessTest, CellTablesImportWithoutADisplayAndReportTheirRows)
{
    const QString project = EmptyProject(Out("imported"));
    const QString td = WriteText(Out("td.csv"), "SiteName,CellName,CI,LAC,UARFCN,CellParameterID,Longitude,Latitude\n"
                                                "S1,S1-1,101,10,10080,32,121.47,31.23\n"
                                                "S1,S1-2,102,10,10080,33,121.47,east\n"
                                                "S2,S2-1,103,10,10088,40,121.48,31.24\n");
    const QString gsm = WriteText(Out("gsm.csv"), "SiteName,CellName,CI,LAC,BCCH,BSIC,Longitude,Latitude\n"
                                                  "G1,G1-1,501,5000,60,7,121.47,31.23\n");
    const QuillRun run =
        RunQuill({"--project", project, "--import-cells", "td-scdma", td, "--import-cells", "GSM", gsm});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.output, QString());
    // The new project, then the menu's report: a summary per table, and a line per refused row under it.
    const QStringList lines = run.errors.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << run.errors.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("quill: 文件夹 %1 中没有项目，正在那里新建项目").arg(project));
    EXPECT_EQ(lines[1], QStringLiteral("quill: TD-SCDMA 小区表 td.csv：导入 2 个小区，拒绝 1 行"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("  %1:3: ").arg(td))) << lines[2].toStdString();
    EXPECT_EQ(lines[3], QStringLiteral("quill: GSM 小区表 gsm.csv：导入 1 个小区，拒绝 0 行"));

    CDBMapper mapper(CFactory::DatabasePathOf(CString::FromQString(project)));
    CellParamRecord cell;
    EXPECT_EQ(mapper.GetCellByCI(103, cell), 1);
    EXPECT_EQ(cell.CellName, CString("S2-1"));
    EXPECT_EQ(mapper.GetCellByCI(102, cell), 0);
    EXPECT_EQ(mapper.GetGsmCellByCIAndLAC(501, 5000, cell), 1);
}

TEST_F(QuillProcessTest, CellImportsThatCannotBeDoneEndWithAReason)
{
    const QString project = EmptyProject(Out("refusing"));
    const QString good = WriteText(Out("good.csv"), "CI,Longitude,Latitude\n7,121.4,31.2\n");
    const QString noKey = WriteText(Out("nokey.csv"), "SiteName,Longitude,Latitude\nS1,121.47,31.23\n");
    const QString missing = Out("missing.csv");
    // A FIFO would wait for a writer for ever, a folder holds no table.
    const QString fifo = Out("cells-fifo.csv");
    ASSERT_EQ(::mkfifo(fifo.toUtf8().constData(), 0600), 0);
    const QString folder = Out("cells-folder.csv");
    ASSERT_TRUE(QDir().mkdir(folder));
    struct Case {
        QStringList arguments;
        int exitCode;
        QString reason;
    };
    const Case cases[] = {
        {{"--project", project, "--import-cells", "GSM", missing},
         1,
         QStringLiteral("quill: 小区表 missing.csv 无法导入\n  %1:0: 无法打开文件").arg(missing)},
        {{"--project", project, "--import-cells", "GSM", fifo},
         1,
         QStringLiteral("quill: 小区表 cells-fifo.csv 无法导入\n  %1:0: 不是普通文件").arg(fifo)},
        {{"--project", project, "--import-cells", "GSM", folder},
         1,
         QStringLiteral("quill: 小区表 cells-folder.csv 无法导入\n  %1:0: 不是普通文件").arg(folder)},
        {{"--project", project, "--import-cells", "LTE", noKey},
         1,
         QStringLiteral("quill: 小区表 nokey.csv 缺少 CI 列，无法导入")},
        // A refused table among good ones: the good ones are imported, the run still fails.
        {{"--project", project, "--import-cells", "GSM", missing, "--import-cells", "TD-SCDMA", good},
         1,
         QStringLiteral("quill: TD-SCDMA 小区表 good.csv：导入 1 个小区，拒绝 0 行")},
        {{"--project", project, "--import-cells", "UMTS", good}, 2, QStringLiteral("--import-cells 的网络 UMTS 未知")},
        {{"--project", project, "--import-cells", "DOUBLEPROTOCOL", good},
         2,
         QStringLiteral("--import-cells 的网络 DOUBLEPROTOCOL 没有小区表")},
        {{"--import-cells", "GSM", good}, 2, QStringLiteral("--import-cells 需要 --project")},
        {{"--project", project, "--import-cells", good}, 2, QStringLiteral("--import-cells 缺少网络或文件")},
        {{"--project", Out("no-such-project"), "--import-cells", "GSM", good},
         1,
         QStringLiteral("项目文件夹 %1 不存在").arg(Out("no-such-project"))},
    };
    for (const Case& c : cases) {
        const QuillRun run = RunQuill(c.arguments);
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, c.exitCode) << what << "\n" << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(c.reason)) << what << "\n" << run.errors.toStdString();
        EXPECT_EQ(run.errors.contains("usage: quill"), c.exitCode == 2) << what;
        EXPECT_EQ(run.output, QString()) << what;
    }
}

// A table imported again adds nothing and fails, saying how to replace the network's cells; a
// replacement puts the table's cells in place of the network's alone, or, when it can put none,
// fails and leaves them as they were.
TEST_F(QuillProcessTest, ATableImportedAgainFailsAndAReplacementTakesThePlaceOfTheNetworksCells)
{
    const QString project = EmptyProject(Out("replaced"));
    const QString wrong = WriteText(Out("gsm-cells.csv"), "CI,LAC,BCCH,Longitude,Latitude\n501,5000,60,121.47,31.23\n"
                                                          "502,5000,61,121.48,31.23\n");
    const QString td = WriteText(Out("td-cells.csv"), "CI,LAC,UARFCN,Longitude,Latitude\n101,10,10080,121.47,31.23\n");
    const QString gsm = WriteText(Out("gsm-more.csv"), "CI,LAC,BCCH\n901,9,60\n");
    const QString refused = WriteText(Out("refused.csv"), "CI,Longitude\nabc,121.5\n102,200\n");
    const QString empty = WriteText(Out("empty.csv"), "CI,LAC\n");
    // The GSM table taken for TD-SCDMA, and GSM cells of the network's own.
    ASSERT_EQ(
        RunQuill({"--project", project, "--import-cells", "TD-SCDMA", wrong, "--import-cells", "GSM", gsm}).exitCode,
        0);
    const auto cellCount = [&](const char* table) {
        CDBMapper mapper(CFactory::DatabasePathOf(CString::FromQString(project)));
        SqliteStatement count(mapper.Database(), std::string("SELECT count(*) FROM ") + table);
        return count.Step() ? count.ColumnInt(0) : -1;
    };
    struct Case {
        QStringList arguments;
        int exitCode;
        QString says;
        std::int64_t tdCells;
        std::int64_t tdCI;  // a TD-SCDMA cell there afterwards
    };
    const Case cases[] = {
        {{"--import-cells", "TD-SCDMA", wrong},
         1,
         QStringLiteral(
             "quill: TD-SCDMA 小区表 gsm-cells.csv：2 行全部被拒绝，没有导入任何小区（已在项目中的小区不会重复导入；"
             "要用这个表替换项目中的TD-SCDMA小区，请用“替换小区表”或 --replace-cells）\n"
             "  %1:1: 未知的列 'BCCH'，已忽略\n  %1:2: CI 501 重复\n")
             .arg(wrong),
         2,
         501},
        {{"--replace-cells", "TD-SCDMA", refused},
         1,
         QStringLiteral(
             "quill: TD-SCDMA 小区表 refused.csv：2 行全部被拒绝，没有导入任何小区，原有的TD-SCDMA小区保持不变\n"),
         2,
         502},
        {{"--replace-cells", "TD-SCDMA", empty},
         1,
         QStringLiteral("quill: TD-SCDMA 小区表 empty.csv 中没有小区，原有的TD-SCDMA小区保持不变\n"),
         2,
         501},
        {{"--replace-cells", "td-scdma", td},
         0,
         QStringLiteral("quill: TD-SCDMA 小区表 td-cells.csv：原有的 2 个小区已替换为 1 个小区，拒绝 0 行\n"),
         1,
         101},
    };
    for (const Case& c : cases) {
        const std::string what = c.arguments.join(' ').toStdString();
        const QuillRun run = RunQuill(QStringList{"--project", project} + c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << what << "\n" << run.errors.toStdString();
        EXPECT_TRUE(run.errors.startsWith(c.says)) << what << "\n" << run.errors.toStdString();
        EXPECT_EQ(cellCount("tbl_Cell"), c.tdCells) << what;
        CDBMapper mapper(CFactory::DatabasePathOf(CString::FromQString(project)));
        CellParamRecord cell;
        EXPECT_EQ(mapper.GetCellByCI(static_cast<int>(c.tdCI), cell), 1) << what;
        EXPECT_EQ(mapper.GetGsmCellByCIAndLAC(901, 9, cell), 1) << what;
    }
}

// A log whose data is usable as read opens, and the user is told what was done with it.
TEST_F(QuillProcessTest, UsableLogsWithoutRowsOrMessageIdsOpenWithAWarning)
{
    struct Case {
        const char* name;
        const char* text;
        QString warning;
    };
    const Case cases[] = {
        {"header-only.csv", "#StreamName=UE7\n#Network=GSM\nMessageID,Longitude,Latitude,RxLev\n",
         QStringLiteral("quill: 日志 header-only.csv 没有数据行，已打开但其中没有消息\n  %1:3: 表头之后没有数据行\n")},
        {"no-ids.csv", "#StreamName=UE8\n#Network=GSM\nLongitude,Latitude,RxLev\n121.47,31.23,-70\n",
         QStringLiteral("quill: 日志 no-ids.csv 没有 MessageID 列，消息按行序从 0 起编号\n"
                        "  %1:3: 没有 MessageID 列，消息按行序从 0 起编号\n")},
    };
    for (const Case& c : cases) {
        const QString path = Out(c.name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.text);
        file.close();
        const QString png = Out("warned.png");
        const QuillRun run =
            RunQuill({"--project", Project(), "--log", path, "--window", "Map_1", "--screenshot", png});
        EXPECT_EQ(run.exitCode, 0) << c.name << ": " << run.errors.toStdString();
        EXPECT_EQ(run.errors.toStdString(), c.warning.arg(path).toStdString()) << c.name;
        EXPECT_EQ(run.output.trimmed().toStdString(), png.toStdString()) << c.name;
        QFile::remove(png);
    }
}

TEST_F(QuillProcessTest, AScreenshotNeverReplacesAnInputOrAFileOfTheProject)
{
    // The same files reached through a link to the log's folder, a relative path with "..",
    // and a link to the project.
    const QString logFolder = Out("log-folder");
    const QString projectLink = Out("project-link");
    ASSERT_TRUE(QFile::link(QFileInfo(log).absolutePath(), logFolder));
    ASSERT_TRUE(QFile::link(Project(), projectLink));
    const QString logName = QFileInfo(log).fileName();
    const QString map = Out("roads.shp");
    const QString cells = WriteText(Out("cells-input.csv"), "CI,Longitude,Latitude\n1,121.4,31.2\n");
    struct Case {
        QStringList arguments;
        QString target;
    };
    const QString project = Project();
    const Case cases[] = {
        {{"--log", log}, log},
        {{"--log", log}, logFolder + "/" + logName},
        {{"--log", logFolder + "/" + logName}, QDir::current().relativeFilePath(log)},
        {{"--map", map}, map},
        {{"--import-cells", "GSM", cells}, cells},
        {{"--map", map}, Out("roads.dbf")},
        {{}, project + "/project.json"},
        {{}, project + "/project.json.lock"},
        {{}, project + "/Data/quorlog.mdb"},
        {{}, project + "/Map/new.png"},
        {{}, project + "/Data/../Map"},
        {{}, project},
        {{"--project", projectLink}, project + "/project.json"},
        {{}, projectLink + "/Data/quorlog.mdb"},
    };
    for (const Case& c : cases) {
        QStringList arguments = c.arguments;
        if (!arguments.contains("--project"))
            arguments << "--project" << project;
        arguments << "--window"
                  << "Map_1"
                  << "--screenshot" << c.target;
        const QByteArray before = Contents(c.target);
        const QuillRun run = RunQuill(arguments);
        const std::string what = arguments.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, 2) << what;
        EXPECT_TRUE(run.errors.contains(QStringLiteral("--screenshot %1 ").arg(c.target)) &&
                    run.errors.contains("不能覆盖"))
            << what << "\n"
            << run.errors.toStdString();
        EXPECT_EQ(Contents(c.target), before) << what;
        EXPECT_EQ(run.output, QString()) << what;
    }
    EXPECT_FALSE(QFile::exists(project + "/Map/new.png"));
}

// A copied project works on its own files: a run on the copy leaves the original as it was, byte
// for byte, and with the original moved away the copy still shows every layer. The copy's file
// is one of an older program, which stored every layer file by its absolute path.
TEST_F(QuillProcessTest, ACopiedOrMovedProjectWorksOnItsOwnFiles)
{
    const QString original = Out("original");
    SampleProjectOptions options;
    options.sites = 4;
    options.messages = 50;
    options.gsmLog = false;
    options.lteLog = false;
    const SampleProjectResult made = SampleProject::Make(original.toStdString(), options);
    QuillRun run = RunQuill({"--project", original, "--log", QString::fromStdString(made.logs.at(0)), "--map",
                             original + "/Background/streets.shp", "--window", "Map_1", "--show",
                             "TD-SCDMA_Drive:PCCPCH_RSCP", "--events", "TD-SCDMA_Drive", "--save"});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QStringList layers = SavedLayers(original);
    ASSERT_GE(layers.size(), 4) << layers.join(' ').toStdString();

    const QString copy = Out("copy");
    std::filesystem::copy(original.toStdString(), copy.toStdString(), std::filesystem::copy_options::recursive);
    QJsonObject json = ProjectFile(copy);
    QJsonArray settings = json["layerSettings"].toArray();
    for (QJsonValueRef setting : settings) {
        QJsonObject object = setting.toObject();
        ASSERT_FALSE(object["filePath"].toString().startsWith('/')) << "stored inside the project, relative to it";
        object["filePath"] = original + "/" + object["filePath"].toString();
        setting = object;
    }
    json["layerSettings"] = settings;
    WriteProjectFile(copy, json);

    const std::map<QString, QByteArray> before = FilesBelow(original);
    run = RunQuill({"--project", copy, "--window", "Map_1", "--save"});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(FilesBelow(original) == before) << "a run on the copy changed the original";
    EXPECT_EQ(SavedLayers(copy), layers);

    const QString away = Out("original-moved");
    ASSERT_TRUE(QDir().rename(original, away));
    run = RunQuill({"--project", copy, "--window", "Map_1", "--save"});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains("找不到")) << run.errors.toStdString();
    EXPECT_EQ(SavedLayers(copy), layers);
    for (const QJsonValue& setting : ProjectFile(copy)["layerSettings"].toArray())
        EXPECT_FALSE(setting["filePath"].toString().startsWith('/')) << setting["filePath"].toString().toStdString();
}

// A received project names a shapefile of another folder of the user's and one of its own layer
// files is missing: the outside file is opened for reading only, the missing one is told and
// both stay in the saved window.
TEST_F(QuillProcessTest, AFileOutsideTheProjectIsOnlyReadAndAMissingOneIsToldAndKept)
{
    const QString project = Out("received");
    SampleProjectOptions options;
    options.sites = 4;
    options.messages = 10;
    options.gsmLog = false;
    options.lteLog = false;
    SampleProject::Make(project.toStdString(), options);
    QuillRun run = RunQuill({"--project", project, "--map", project + "/Background/streets.shp",
                             project + "/Background/districts.shp", "--window", "Map_1", "--save"});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();

    // The user's own shapefile elsewhere, whose .shx keeps no layer colour yet.
    const QString elsewhere = Out("users-maps");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QString mexico = QString::fromUtf8(std::getenv("GEOPANE_TESTDATA")) + "/shapefiles/mexico/";
    for (const char* extension : {".shp", ".shx", ".dbf"})
        ASSERT_TRUE(QFile::copy(mexico + "cities" + extension, elsewhere + "/cities" + extension));
    {
        QFile shx(elsewhere + "/cities.shx");
        ASSERT_TRUE(shx.open(QIODevice::ReadWrite));
        shx.seek(4);
        shx.write(QByteArray(8, '\0'));
    }
    QJsonObject json = ProjectFile(project);
    QJsonArray settings = json["layerSettings"].toArray();
    QJsonObject cities = settings.at(0).toObject();
    cities["name"] = "cities";
    cities["filePath"] = elsewhere + "/cities.shp";
    settings.append(cities);
    json["layerSettings"] = settings;
    QJsonArray windows = json["mapWindows"].toArray();
    QJsonObject window = windows.at(0).toObject();
    QJsonArray layers = window["layers"].toArray();
    layers.append("cities");
    window["layers"] = layers;
    windows[0] = window;
    json["mapWindows"] = windows;
    WriteProjectFile(project, json);
    const QStringList saved = SavedLayers(project);
    ASSERT_TRUE(saved.contains("districts") && saved.contains("cities")) << saved.join(' ').toStdString();
    for (const char* extension : {".shp", ".shx", ".dbf", ".prj", ".cpg"})
        QFile::remove(project + "/Background/districts" + extension);

    const std::map<QString, QByteArray> before = FilesBelow(elsewhere);
    run = RunQuill({"--project", project, "--window", "Map_1", "--save"});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(FilesBelow(elsewhere) == before) << "the outside shapefile was written";
    EXPECT_TRUE(run.errors.contains("1 个图层的文件找不到，没有打开；这些图层仍保留在项目中：\n  Map_1 / districts：" +
                                    project + "/Background/districts.shp"))
        << run.errors.toStdString();
    EXPECT_EQ(SavedLayers(project), saved);
}

// A saved layer whose .shp, .shx or .dbf is missing is told alike, whatever its kind, and stays in
// the saved window.
TEST_F(QuillProcessTest, ASavedLayerMissingAnyFileOfItsSetIsToldAndKept)
{
    const QString project = SmallProject("incomplete");
    QuillRun run = RunQuill({"--project", project, "--map", project + "/Background/streets.shp",
                             project + "/Background/districts.shp", "--log", project + "/Logs/TD-SCDMA_Drive.csv",
                             "--window", "Map_1", "--show", "TD-SCDMA_Drive:PCCPCH_RSCP", "--save"});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QStringList saved = SavedLayers(project);
    const QString parameter = "1-TD-SCDMA_Drive-PCCPCH_RSCP";
    ASSERT_TRUE(saved.contains(parameter)) << saved.join(' ').toStdString();
    const struct {
        QString layer;
        QString missing;
    } cases[] = {
        {parameter, project + "/Map/" + parameter + ".dbf"},
        {"streets", project + "/Background/streets.shx"},
        {"districts", project + "/Background/districts.shp"},
    };
    for (const auto& c : cases)
        ASSERT_TRUE(QFile::remove(c.missing)) << c.missing.toStdString();

    run = RunQuill({"--project", project, "--window", "Map_1", "--save"});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("3 个图层的文件找不到，没有打开；这些图层仍保留在项目中：\n"))
        << run.errors.toStdString();
    for (const auto& c : cases)
        EXPECT_TRUE(run.errors.contains("\n  Map_1 / " + c.layer + "：" + c.missing + "\n"))
            << run.errors.toStdString();
    EXPECT_EQ(SavedLayers(project), saved);
}

// A map file that is a FIFO would block the run for ever; it is refused with the cause, and the
// rest is drawn and written.
TEST_F(QuillProcessTest, AMapFileThatIsAFifoIsRefusedWithTheCause)
{
    const QString pipe = Out("piped.bmp");
    ASSERT_EQ(::mkfifo(pipe.toUtf8().constData(), 0600), 0);
    WriteText(pipe + "w", "1\n0\n0\n-1\n121\n31\n");
    const QString png = Out("piped-map.png");
    const QuillRun run = RunQuill({"--project", Project(), "--window", "Map_1", "--map", pipe, "--screenshot", png});
    EXPECT_EQ(run.exitCode, 1) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("无法打开地图文件：%1 是命名管道（FIFO），不是普通文件").arg(pipe)))
        << run.errors.toStdString();
    EXPECT_FALSE(QImage(png).isNull());
}

// A map file copied from Windows keeps its GBK name on disk; given on the command line (as bytes,
// the way a shell passes it) it opens.
TEST_F(QuillProcessTest, AMapFileWithAGbkNameOpens)
{
    const std::string source = (Project() + "/Background/streets").toStdString();
    const std::string gbk = Out("").toStdString() + "/\xBD\xD6\xB5\xC0";  // 街道 in GBK
    for (const char* ext : {".shp", ".shx", ".dbf"})
        std::filesystem::copy_file(source + ext, gbk + ext, std::filesystem::copy_options::overwrite_existing);
    const QString png = Out("gbk-map.png");
    const QuillRun run = RunQuillWithBytes({"--project", Project().toStdString(), "--window", "Map_1", "--map",
                                            gbk + ".shp", "--screenshot", png.toStdString()});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.errors, QString());
    EXPECT_EQ(run.output.trimmed(), png);
}

// Such a file, saved in a window of a project, opens with the project again: the project file keeps
// its name's bytes.
TEST_F(QuillProcessTest, AMapFileWithAGbkNameStaysInTheSavedProject)
{
    const QString project = SmallProject("gbk-saved");
    const std::string source = (Project() + "/Background/streets").toStdString();
    const std::string gbk = project.toStdString() + "/\xBD\xD6\xB5\xC0";  // 街道 in GBK
    for (const char* ext : {".shp", ".shx", ".dbf"})
        std::filesystem::copy_file(source + ext, gbk + ext, std::filesystem::copy_options::overwrite_existing);
    QuillRun run =
        RunQuillWithBytes({"--project", project.toStdString(), "--window", "Map_1", "--map", gbk + ".shp", "--save"});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    run = RunQuill({"--project", project, "--window", "Map_1", "--save"});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.errors, QString());
    const QJsonArray windows = ProjectFile(project)["mapWindows"].toArray();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_TRUE(windows[0].toObject()["layers"].toArray().contains(QStringLiteral("街道")));
}

// An output where something other than a regular file is would be lost when the picture is
// renamed over it (a device node, a folder) or would block the run (a FIFO): refused with the
// cause, before anything is opened, and it stays.
TEST_F(QuillProcessTest, OutputsAreNeverWrittenOverWhatIsNoRegularFile)
{
    const QString fifo = Out("output-fifo.png");
    ASSERT_EQ(::mkfifo(fifo.toUtf8().constData(), 0600), 0);
    const QString folder = Out("output-folder.png");
    ASSERT_TRUE(QDir().mkdir(folder));
    struct Case {
        const char* option;
        QString target;
        const char* kind;
    };
    std::vector<Case> cases{{"--screenshot", fifo, "命名管道（FIFO）"},
                            {"--print-map", fifo, "命名管道（FIFO）"},
                            {"--screenshot", folder, "文件夹"}};
    // A device node of its own (the null device's numbers) where the test may make one.
    const QString device = Out("output-device.png");
    if (::mknod(device.toUtf8().constData(), S_IFCHR | 0600, makedev(1, 3)) == 0)
        cases.push_back({"--screenshot", device, "设备文件"});
    const auto kindOf = [](const QString& path) {
        struct stat info {};
        return ::stat(path.toUtf8().constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
    };
    for (const Case& c : cases) {
        const mode_t before = kindOf(c.target);
        const QuillRun run = RunQuill({"--project", Project(), "--window", "Map_1", c.option, c.target});
        const std::string what = QStringLiteral("%1 %2").arg(c.option, c.target).toStdString();
        EXPECT_EQ(run.exitCode, 2) << what;
        EXPECT_TRUE(run.errors.contains(QStringLiteral("%1 %2：%2 是%3，不是普通文件，不能写入")
                                            .arg(c.option, c.target, QString::fromUtf8(c.kind))))
            << what << "\n"
            << run.errors.toStdString();
        EXPECT_EQ(kindOf(c.target), before) << what;
    }
}

}  // namespace

namespace {

// A log closed on the command line after what it shows: its layers leave the map window, which
// keeps its background map, and a window it leaves without layers closes; a log that is not open
// fails the run.
TEST_F(QuillProcessTest, AClosedLogsLayersLeaveTheMapWindowAndAWindowLeftEmptyCloses)
{
    SampleProjectOptions options;
    options.sites = 4;
    options.messages = 10;
    options.gsmLog = false;
    options.lteLog = false;
    const QString project = Out("closed-log");
    const SampleProjectResult made = SampleProject::Make(project.toStdString(), options);
    ASSERT_EQ(made.logs.size(), 1u);
    const QString drive = QString::fromStdString(made.logs[0]);
    const QString streets = QString::fromStdString(made.maps.at(0));
    const QStringList shown{"--log",          drive,     "--show", "TD-SCDMA_Drive:PCCPCH_RSCP", "--events",
                            "TD-SCDMA_Drive", "--trace", drive};

    QuillRun run = RunQuill(QStringList{"--project", project, "--map", streets, "--window", "Map_1"} + shown +
                            QStringList{"--close-log", QFileInfo(drive).fileName(), "--save"});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(SavedWindows(project)["Map_1"], (QStringList{"ZoneLayer", QFileInfo(streets).completeBaseName()}));

    run = RunQuill(QStringList{"--project", project, "--window", "Map_2"} + shown +
                   QStringList{"--close-log", drive, "--save"});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(SavedWindows(project).count("Map_2"), 0u) << "the window left without layers closed";
    EXPECT_EQ(SavedWindows(project).count("Map_1"), 1u);

    run = RunQuill({"--project", project, "--log", drive, "--window", "Map_1", "--close-log", "nowhere.csv", "--save"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("没有打开的日志 nowhere.csv"))) << run.errors.toStdString();
}

}  // namespace
