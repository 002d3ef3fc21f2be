#include "basekit/config/CSystemConfig.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace {

std::string ReadAll(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
}

TEST(SystemConfig, ChangedSettingsSurviveSaveAndLoad)
{
    QTemporaryDir dir;
    const CString path = CString::FromQString(dir.filePath(CSystemConfig::kFileName));
    CSystemConfig config;
    struct_LineSetting lines;
    lines.crLineColor[4] = RGB(9, 8, 7);
    lines.nLineStyle[2] = 4;
    lines.nGSMFindServByFreqCode = 1;
    config.SetLineInfo(lines);
    config.SetAutoOffset(true, 15.5, -2.0);
    config.SetLineSwitches(FALSE, TRUE, TRUE, FALSE, TRUE, 3);
    config.SetLineLabels(TRUE, FALSE);
    config.m_netCoverThresholds[NET_COVER_LTE].dOverDistance = 1234.5;
    tagImageVerifySetting verify;
    verify.strLabelStyle = "简单型";
    config.SetImageVerifyInfo(verify);
    config.SetMapInfoTranslator({"/opt/地图 工具/bin", 45});
    CString error;
    ASSERT_TRUE(config.Save(path, &error)) << error;

    CSystemConfig loaded;
    ASSERT_TRUE(loaded.Load(path, &error)) << error;
    EXPECT_TRUE(loaded == config);
    EXPECT_EQ(loaded.GetLineInfo().crLineColor[4], RGB(9, 8, 7));
    EXPECT_EQ(loaded.GetLineNCellCount(), 3);
    EXPECT_EQ(loaded.GetImageVerifyInfo().strLabelStyle, "简单型");
    EXPECT_EQ(loaded.GetMapInfoTranslator(), (struct_MapInfoTranslator{"/opt/地图 工具/bin", 45}));
    EXPECT_FALSE(loaded == CSystemConfig());
}

// Files written before the translator setting existed load with its defaults; a time limit that
// is not positive is refused.
TEST(SystemConfig, TranslatorSettingIsOptionalAndItsTimeLimitPositive)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(CSystemConfig::kFileName);
    const CString path = CString::FromQString(file);
    CSystemConfig changed;
    changed.SetMapStatMethod(1);
    ASSERT_TRUE(changed.Save(path, nullptr));
    const std::string saved = ReadAll(file);
    const auto write = [&](const std::string& text) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text.c_str());
    };

    std::string older = saved;
    const auto key = older.find("\"mapInfoTranslator\"");
    ASSERT_NE(key, std::string::npos);
    older.erase(key, older.find('}', key) + 2 - key);  // the object and its comma
    write(older);
    CSystemConfig config;
    CString error;
    ASSERT_TRUE(config.Load(path, &error)) << error << "\n" << older;
    EXPECT_EQ(config.GetMapStatMethod(), 1);
    EXPECT_EQ(config.GetMapInfoTranslator(), struct_MapInfoTranslator());

    std::string zero = saved;
    const auto limit = zero.find("\"timeLimitSeconds\": 600");
    ASSERT_NE(limit, std::string::npos);
    zero.replace(limit, std::strlen("\"timeLimitSeconds\": 600"), "\"timeLimitSeconds\": 0");
    write(zero);
    EXPECT_FALSE(config.Load(path, &error));
    EXPECT_NE(error.Find("timeLimitSeconds"), -1) << error;
}

TEST(SystemConfig, MissingFileKeepsDefaults)
{
    QTemporaryDir dir;
    CSystemConfig config;
    ASSERT_TRUE(config.Load(CString::FromQString(dir.filePath("none.json")), nullptr));
    EXPECT_TRUE(config == CSystemConfig());
    EXPECT_EQ(config.GetMapStatMethod(), 3);
    EXPECT_EQ(config.m_netCoverThresholds[NET_COVER_GSM].nLevelThreshold, -90);
    EXPECT_EQ(config.GetImageVerifyInfo().strLabelStyle, "详细型");
}

TEST(SystemConfig, DamagedFileIsReportedAndNotOverwrittenUnasked)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(CSystemConfig::kFileName);
    const CString path = CString::FromQString(file);
    CSystemConfig good;
    good.SetMapStatMethod(1);
    ASSERT_TRUE(good.Save(path, nullptr));
    const std::string saved = ReadAll(file);
    {
        QFile truncate(file);
        ASSERT_TRUE(truncate.open(QIODevice::WriteOnly | QIODevice::Truncate));
        truncate.write(saved.substr(0, saved.size() / 3).c_str());
    }
    const std::string damaged = ReadAll(file);

    CSystemConfig config;
    CString error;
    EXPECT_FALSE(config.Load(path, &error));
    EXPECT_NE(error.Find(CSystemConfig::kFileName), -1) << error;
    EXPECT_TRUE(config == CSystemConfig());  // defaults in memory
    EXPECT_FALSE(config.Save("", &error));
    EXPECT_EQ(ReadAll(file), damaged);
    EXPECT_TRUE(config.Save("", &error, true));  // the user agreed to replace it
    EXPECT_TRUE(CSystemConfig().Load(path, nullptr));
}

TEST(SystemConfig, ANumberThatDoesNotFitIsRefusedWithItsPlace)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(CSystemConfig::kFileName);
    const CString path = CString::FromQString(file);
    ASSERT_TRUE(CSystemConfig().Save(path, nullptr));
    std::string text = ReadAll(file);
    const auto colors = text.find("\"colors\"");
    ASSERT_NE(colors, std::string::npos);
    const auto first = text.find_first_of("0123456789", colors);
    text.replace(first, text.find_first_of(",]", first) - first, "1e20");
    {
        QFile damaged(file);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(text.c_str());
    }
    CSystemConfig config;
    CString error;
    EXPECT_FALSE(config.Load(path, &error));
    EXPECT_NE(error.Find("colors[0]"), -1) << error;
}

}  // namespace
