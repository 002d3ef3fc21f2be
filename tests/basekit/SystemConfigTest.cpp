/*
 * Checks how CSystemConfig writes its settings to a JSON file and reads them back. Some tests
 * build a configuration in memory and take it through Save and Load; others start from SavedFile,
 * which saves a real file whose text they then damage or turn into an older form. A load is judged
 * by its return value, by the error text, which has to name the place at fault, and by the
 * settings left in memory. The files live in a QTemporaryDir that deletes its folder when
 * destroyed, so it has to outlive every use of the path.
 */
#include "../support/TestFiles.h"
#include "basekit/config/CSystemConfig.h"

#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstring>

namespace {

std::string ReadAll(const QString& path)
{
    return ReadTestFile(path).toStdString();
}

// A configuration file in a temporary folder, saved from settings that differ from the defaults in
// one place, for a test to rewrite.
struct SavedFile {
    SavedFile()
    {
        CSystemConfig changed;
        // The default is 3, so a later load that gives 1 must have read the file.
        changed.SetMapStatMethod(1);
        EXPECT_TRUE(changed.Save(path, nullptr));
        saved = ReadAll(file);
    }
    // Changes only the file on disk. The member saved keeps the original text, so one test can
    // derive several variants from it.
    void Rewrite(const std::string& text) const { EXPECT_TRUE(WriteTestFile(file, QByteArray::fromStdString(text))); }

    // The order of these members matters: file is built from dir and path from file, and all three
    // are ready before the constructor body saves.
    QTemporaryDir dir;
    QString file = dir.filePath(CSystemConfig::kFileName);
    CString path = CString::FromQString(file);
    std::string saved;
};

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
    // The thresholds are fetched, changed in one field and set as a whole, so the other fields
    // keep their defaults.
    NetCoverThresholds lte = config.GetNetCoverThresholds(7);
    lte.dOverDistance = 1234.5;
    config.SetNetCoverThresholds(7, lte);
    tagArtenaAngleJdgSetting judge;
    judge.nWeakLevel = -101;
    config.SetArtenaAngleJdgInfo(judge);
    struct_CodeSeparateSetting separation;
    separation.dSameSyncDLRelated = 1.25;
    config.SetCodeSeparateSetting(separation);
    tagImageVerifySetting verify;
    verify.strLabelStyle = "简单型";
    config.SetImageVerifyInfo(verify);
    config.SetMapInfoTranslator({"/opt/地图 工具/bin", 45});
    CString error;
    ASSERT_TRUE(config.Save(path, &error)) << error;

    CSystemConfig loaded;
    ASSERT_TRUE(loaded.Load(path, &error)) << error;
    EXPECT_TRUE(loaded == config);
    // Fields are also compared one by one, because a field forgotten by operator== would slip
    // through the comparison above.
    EXPECT_EQ(loaded.GetLineInfo().crLineColor[4], RGB(9, 8, 7));
    EXPECT_EQ(loaded.GetLineNCellCount(), 3);
    EXPECT_EQ(loaded.GetImageVerifyInfo().strLabelStyle, "简单型");
    EXPECT_EQ(loaded.GetMapInfoTranslator(), (struct_MapInfoTranslator{"/opt/地图 工具/bin", 45}));
    EXPECT_EQ(loaded.GetNetCoverThresholds(7).dOverDistance, 1234.5);
    EXPECT_EQ(loaded.GetArtenaAngleJdgInfo().nWeakLevel, -101);
    EXPECT_EQ(loaded.GetCodeSeparateSetting().dSameSyncDLRelated, 1.25);
    // Guards against an operator== that finds everything equal.
    EXPECT_FALSE(loaded == CSystemConfig());
}

// Files written before the translator setting existed load with its defaults; a time limit that
// is not positive is refused.
TEST(SystemConfig, TranslatorSettingIsOptionalAndItsTimeLimitPositive)
{
    const SavedFile saved;
    std::string older = saved.saved;
    const auto key = older.find("\"mapInfoTranslator\"");
    ASSERT_NE(key, std::string::npos);
    // With the key at 100 and the brace at 160 this erases 62 characters, 100 to 161, the last
    // being the comma. It relies on the object holding no nested object and not being the last
    // member of its parent.
    older.erase(key, older.find('}', key) + 2 - key);  // the object and its comma
    saved.Rewrite(older);
    CSystemConfig config;
    CString error;
    ASSERT_TRUE(config.Load(saved.path, &error)) << error << "\n" << older;
    // Shows that the rest of the older file was read, not replaced by defaults.
    EXPECT_EQ(config.GetMapStatMethod(), 1);
    EXPECT_EQ(config.GetMapInfoTranslator(), struct_MapInfoTranslator());

    std::string zero = saved.saved;
    // Matches the written text exactly, spacing and default of 600 included; if either changes,
    // the assertion below stops the test before replace gets an invalid position.
    const auto limit = zero.find("\"timeLimitSeconds\": 600");
    ASSERT_NE(limit, std::string::npos);
    zero.replace(limit, std::strlen("\"timeLimitSeconds\": 600"), "\"timeLimitSeconds\": 0");
    saved.Rewrite(zero);
    EXPECT_FALSE(config.Load(saved.path, &error));
    EXPECT_NE(error.Find("timeLimitSeconds"), -1) << error;
}

// Each network reads its own thresholds; every network without its own reads those of GSM.
TEST(SystemConfig, ANetworkReadsItsCoverageThresholds)
{
    CSystemConfig config;
    EXPECT_EQ(config.GetNetCoverThresholds(1).nLevelThreshold, -95);  // TD-SCDMA
    EXPECT_EQ(config.GetNetCoverThresholds(7).nLevelThreshold, -110);  // LTE
    NetCoverThresholds gsm = config.GetNetCoverThresholds(2);
    gsm.nSingleCellLevel = -77;
    config.SetNetCoverThresholds(2, gsm);
    // 0 and 99 stand for numbers without thresholds of their own; they have to follow the change
    // made to network 2 just as 3 and 4 do.
    for (const int protocol : {2, 3, 4, 0, 99})
        EXPECT_EQ(config.GetNetCoverThresholds(protocol).nSingleCellLevel, -77) << protocol;
    EXPECT_EQ(config.GetNetCoverThresholds(1).nSingleCellLevel, -95);
    EXPECT_EQ(config.GetNetCoverThresholds(7).nSingleCellLevel, -110);
}

// Code separation and antenna judgement are stored by name; a file of version 1, which held them
// as arrays of their values in field order, still reads, and a damaged array is told by its place.
TEST(SystemConfig, RecordsAreKeyedAndOldPositionalFilesStillRead)
{
    const SavedFile saved;
    const nlohmann::json written = nlohmann::json::parse(saved.saved);
    EXPECT_EQ(written["version"], 2);
    // SavedFile left these at their defaults. The comparison ignores the order of keys but fails
    // on a missing or an additional one.
    EXPECT_EQ(written["antennaJudge"], nlohmann::json::parse(R"({"radius": 100, "nearMargin": 6, "farMargin": 8,
        "dirCount": 8, "deviation": 10, "weakLevel": -70})"));
    EXPECT_EQ(written["codeSeparation"]["sameCode"], 5.0);

    nlohmann::json old = written;
    old["version"] = 1;
    old["codeSeparation"] = {4.5, 3.5, 2.5, 1.5, 0.5, 0.25};
    // By position these are radius 900, nearMargin 40, farMargin 700, dirCount 24, deviation 45
    // and weakLevel -99, all different from the defaults, so a value left unread or put in the
    // wrong field shows.
    old["antennaJudge"] = {900, 40, 700, 24, 45, -99};
    saved.Rewrite(old.dump(2));
    CSystemConfig config;
    CString error;
    ASSERT_TRUE(config.Load(saved.path, &error)) << error;
    EXPECT_EQ(config.GetCodeSeparateSetting(), (struct_CodeSeparateSetting{4.5, 3.5, 2.5, 1.5, 0.5, 0.25}));
    EXPECT_EQ(config.GetArtenaAngleJdgInfo(), (tagArtenaAngleJdgSetting{900, 40, 700, 24, 45, -99}));
    EXPECT_EQ(config.GetMapStatMethod(), 1);
    // Saved again, it is a file of the keyed form.
    ASSERT_TRUE(config.Save(saved.path, &error)) << error;
    CSystemConfig again;
    ASSERT_TRUE(again.Load(saved.path, &error)) << error;
    EXPECT_TRUE(again == config);
    EXPECT_EQ(nlohmann::json::parse(ReadAll(saved.file))["antennaJudge"]["dirCount"], 24);

    // One value short, a fraction where index 4 needs an integer, and a count of zero: the right
    // length and types alone do not make an array acceptable.
    const std::pair<nlohmann::json, const char*> refused[] = {
        {{900, 40, 700, 24, 45}, "antennaJudge: array of 6 values expected"},
        {{900, 40, 700, 24, 45.5, -99}, "antennaJudge[4]"},
        {{900, 40, 700, 0, 45, -99}, "dirCount: must be at least 1"},
    };
    for (const auto& [judge, says] : refused) {
        // The version in old is still 1, so the array form itself is allowed and only its contents
        // can cause the refusal.
        old["antennaJudge"] = judge;
        saved.Rewrite(old.dump(2));
        EXPECT_FALSE(config.Load(saved.path, &error));
        EXPECT_NE(error.Find(says), -1) << error;
    }
    // Version 2 keeps them by name only.
    nlohmann::json positionalTwo = written;
    // The same six values loaded above under version 1; here the version is 2.
    positionalTwo["antennaJudge"] = {900, 40, 700, 24, 45, -99};
    saved.Rewrite(positionalTwo.dump(2));
    EXPECT_FALSE(config.Load(saved.path, &error));
    EXPECT_NE(error.Find("antennaJudge: object expected"), -1) << error;
}

TEST(SystemConfig, MissingFileKeepsDefaults)
{
    QTemporaryDir dir;
    CSystemConfig config;
    // A file that does not exist counts as a successful load, unlike one that cannot be parsed.
    ASSERT_TRUE(config.Load(CString::FromQString(dir.filePath("none.json")), nullptr));
    EXPECT_TRUE(config == CSystemConfig());
    EXPECT_EQ(config.GetMapStatMethod(), 3);
    EXPECT_EQ(config.GetNetCoverThresholds(2).nLevelThreshold, -90);
    EXPECT_EQ(config.GetImageVerifyInfo().strLabelStyle, "详细型");
}

TEST(SystemConfig, DamagedFileIsReportedAndNotOverwrittenUnasked)
{
    const SavedFile good;
    const QString& file = good.file;
    const CString& path = good.path;
    // A third of the text leaves the outermost object unclosed, so it cannot parse.
    good.Rewrite(good.saved.substr(0, good.saved.size() / 3));
    const std::string damaged = ReadAll(file);

    CSystemConfig config;
    CString error;
    EXPECT_FALSE(config.Load(path, &error));
    EXPECT_NE(error.Find(CSystemConfig::kFileName), -1) << error;
    EXPECT_TRUE(config == CSystemConfig());  // defaults in memory
    // The failed load has to be remembered by the object: a plain Save is refused and leaves the
    // bytes alone, while the same call with true as its third argument writes a file that loads
    // again.
    EXPECT_FALSE(config.Save("", &error));
    EXPECT_EQ(ReadAll(file), damaged);
    EXPECT_TRUE(config.Save("", &error, true));  // the user agreed to replace it
    EXPECT_TRUE(CSystemConfig().Load(path, nullptr));
}

TEST(SystemConfig, ANumberThatDoesNotFitIsRefusedWithItsPlace)
{
    const SavedFile damaged;
    const CString& path = damaged.path;
    std::string text = damaged.saved;
    const auto colors = text.find("\"colors\"");
    ASSERT_NE(colors, std::string::npos);
    const auto first = text.find_first_of("0123456789", colors);
    // Replaces the first number after the key up to its comma or bracket, so "[255, 0" would
    // become "[1e20, 0". That is still valid JSON, so the refusal comes from the range of the
    // value and not from parsing.
    text.replace(first, text.find_first_of(",]", first) - first, "1e20");
    damaged.Rewrite(text);
    CSystemConfig config;
    CString error;
    EXPECT_FALSE(config.Load(path, &error));
    EXPECT_NE(error.Find("colors[0]"), -1) << error;
}

}  // namespace
