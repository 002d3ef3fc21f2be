#pragma once
// An exported workbook read back: the cells of every sheet as texts (numbers as "#" and their
// digits), by sheet name and cell reference ("A1").

#include <QProcess>
#include <QString>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <map>
#include <string>
#include <vector>

// One member of the workbook's zip archive, read with the unzip tool.
inline std::string ReadMember(const QString& workbook, const QString& member)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), workbook, member});
    EXPECT_TRUE(unzip.waitForFinished(30000));
    return unzip.readAllStandardOutput().toStdString();
}

inline std::map<std::string, std::map<std::string, std::string>> ReadWorkbook(const QString& path)
{
    pugi::xml_document shared, book;
    shared.load_string(ReadMember(path, "xl/sharedStrings.xml").c_str());
    book.load_string(ReadMember(path, "xl/workbook.xml").c_str());
    std::vector<std::string> strings;
    for (pugi::xml_node si : shared.child("sst").children("si"))
        strings.push_back(si.child("t").text().get());
    std::map<std::string, std::map<std::string, std::string>> sheets;
    int index = 1;
    for (pugi::xml_node sheet : book.child("workbook").child("sheets").children("sheet")) {
        pugi::xml_document data;
        data.load_string(ReadMember(path, QStringLiteral("xl/worksheets/sheet%1.xml").arg(index++)).c_str());
        auto& cells = sheets[sheet.attribute("name").value()];
        for (pugi::xml_node row : data.child("worksheet").child("sheetData").children("row"))
            for (pugi::xml_node c : row.children("c")) {
                const std::string value = c.child("v").text().get();
                cells[c.attribute("r").value()] =
                    std::string(c.attribute("t").value()) == "s" ? strings.at(std::stoul(value)) : "#" + value;
            }
    }
    return sheets;
}
