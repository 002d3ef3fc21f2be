#include "basekit/config/CSystemConfig.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
    CString error;
    ASSERT_TRUE(config.Save(path, &error)) << error;

    CSystemConfig loaded;
    ASSERT_TRUE(loaded.Load(path, &error)) << error;
    EXPECT_TRUE(loaded == config);
    EXPECT_EQ(loaded.GetLineInfo().crLineColor[4], RGB(9, 8, 7));
    EXPECT_EQ(loaded.GetLineNCellCount(), 3);
    EXPECT_EQ(loaded.GetImageVerifyInfo().strLabelStyle, "简单型");
    EXPECT_FALSE(loaded == CSystemConfig());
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
