// A set written elsewhere moved over one of ours: the new files in place, the old colour word
// kept, an old member the new set lacks gone, nothing left behind; an incomplete new set changes
// nothing.
#include "molib/data/shapefile/ShapefileSetMove.h"
#include "../support/TestFiles.h"
#include "ShapefileTestSupport.h"
#include "molib/data/shapefile/ShxColourWord.h"

#include <gtest/gtest.h>

using namespace moLib;

namespace {

// Moves a copied lakes set from a work subfolder over a copied cities set and compares file
// contents and folder listings afterwards. SetUp gives the old set a .prj and a colour word and
// the new one a .cpg, so what remains shows which set it came from. Entries lists files only,
// hidden ones included, so the work folder itself doesn't appear.
class ShapefileSetMoveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(dir.path()).mkdir("work"));
        old = QString::fromStdString(CopySet(TestDataDir() + "/mexico", "cities", dir.path()));
        ASSERT_TRUE(WriteTestFile(dir.filePath("cities.prj"), "GEOGCS[\"old\"]"));
        ASSERT_TRUE(WriteShxColourWord(dir.filePath("cities.shx").toStdString(), 0x00123456));
        fresh = QString::fromStdString(CopySet(TestDataDir() + "/mexico", "lakes", dir.filePath("work")));
        ASSERT_TRUE(WriteTestFile(dir.filePath("work/lakes.cpg"), "GBK"));
    }

    QStringList Entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QTemporaryDir dir;
    QString old;
    QString fresh;
};

TEST_F(ShapefileSetMoveTest, TheNewSetTakesThePlaceOfTheOldAndKeepsItsColour)
{
    ASSERT_EQ(MoveShapefileSetOver(fresh.toStdString(), old.toStdString()), "");
    const QString lakes = QString::fromStdString(TestDataDir() + "/mexico/lakes");
    EXPECT_EQ(ReadTestFile(dir.filePath("cities.shp")), ReadTestFile(lakes + ".shp"));
    EXPECT_EQ(ReadTestFile(dir.filePath("cities.dbf")), ReadTestFile(lakes + ".dbf"));
    // SetUp stores this value in the old .shx alone, so finding it after the move shows it was
    // carried over.
    EXPECT_EQ(ReadShxColourWord(dir.filePath("cities.shx").toStdString()), 0x00123456u);
    EXPECT_EQ(ReadTestFile(dir.filePath("cities.cpg")), "GBK");
    EXPECT_EQ(Entries(),
              QStringList({"cities.cpg", "cities.dbf", "cities.shp", "cities.shx"}));  // the old .prj is gone
    // Without NoDotAndDotDot the entries for the folder and its parent would count, and no folder
    // would be empty.
    EXPECT_TRUE(QDir(dir.filePath("work")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST_F(ShapefileSetMoveTest, AnIncompleteNewSetChangesNothing)
{
    ASSERT_TRUE(QFile::remove(dir.filePath("work/lakes.dbf")));
    const QStringList before = Entries();
    const QByteArray shp = ReadTestFile(old);
    const std::string problem = MoveShapefileSetOver(fresh.toStdString(), old.toStdString());
    // The message must name the missing file, not merely be non-empty.
    EXPECT_NE(problem.find("lakes.dbf"), std::string::npos) << problem;
    EXPECT_EQ(Entries(), before);
    // The listing catches added or removed names; the bytes catch a .shp replaced under its old
    // name.
    EXPECT_EQ(ReadTestFile(old), shp);
}

}  // namespace
