/*
 * Holds the rules of the cell modification rows, apart from any window: their order, which are
 * closed to editing, how they read as a record and which edits are acceptable. RowOrder arranges
 * the subject's columns, and CheckChanges compares the rows as shown with the rows as edited,
 * stopping at the first bad value. ReadBackRecord converts row texts to numbers without checking
 * ranges. CodeField and ChannelField give the network-specific column names to both of these.
 */
#include "cells/CellModifyRows.h"

#include "basekit/util/Numbers.h"
#include "network/ProtocolTypeEnum.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

namespace cellmodify {

namespace {

// Any protocol other than GSM and LTE gets the TD list. The lists are static, so the returned
// reference stays valid.
const std::vector<CString>& PreferredRows(int protocol)
{
    static const std::vector<CString> gsm = {"SiteName",   "CellName",  "CI",        "LAC",         "MNC",
                                             "MCC",        "BCCH",      "BSIC",      "Longitude",   "Latitude",
                                             "Azimuth",    "BeamWidth", "AtnHeight", "AtnDowntilt", "Indoor",
                                             "CalCarrNum", "CalCarrIn", "Band",      "HCS"};
    static const std::vector<CString> lte = {"SiteName", "CellName",   "PN",        "CellID", "Longitude",
                                             "Latitude", "Azimuth",    "AtnHeight", "Tilt",   "Tilt_T",
                                             "Tilt_E",   "CalCarrNum", "CalCarrIn"};
    static const std::vector<CString> td = {"SiteName",    "CellName",        "CI",         "MNC",       "MCC",
                                            "UARFCN",      "CellParameterID", "S_UARFCN1",  "S_UARFCN2", "Sync_dl",
                                            "Longitude",   "Latitude",        "Azimuth",    "BeamWidth", "AtnHeight",
                                            "AtnDowntilt", "Indoor",          "CalCarrNum", "CalCarrIn"};
    return protocol == GSM ? gsm : protocol == LTE ? lte : td;
}

// A whole number from low to high, written as one.
bool IsIntIn(const CString& text, int low, int high)
{
    if (text.IsEmpty() || !IsInputInt(text) || !IsNumber(text))
        return false;
    const long value = std::atol(text.GetString());
    return value >= low && value <= high;
}

bool IsNumberIn(const CString& text, double low, double high)
{
    if (text.IsEmpty() || !IsNumber(text))
        return false;
    const double value = std::atof(text.GetString());
    return std::isfinite(value) && value >= low && value <= high;
}

}  // namespace

// Preferred names that the subject lacks are skipped, and names without a preferred place follow
// in the subject's own order. For GSM, {"Foo", "CI", "SiteName"} becomes {"SiteName", "CI",
// "Foo"}. Each match removes one entry from the rest, so no column is lost or listed twice.
std::vector<CString> RowOrder(int protocol, const std::vector<CString>& subjectNames)
{
    std::vector<CString> rows;
    std::vector<CString> rest = subjectNames;
    for (const CString& name : PreferredRows(protocol)) {
        const auto found = std::find(rest.begin(), rest.end(), name);
        if (found == rest.end())
            continue;
        rows.push_back(name);
        rest.erase(found);
    }
    rows.insert(rows.end(), rest.begin(), rest.end());
    return rows;
}

// "Sync_dl" is closed to editing but can still change, since CheckChanges derives it from the
// code.
bool IsReadOnly(const CString& name)
{
    // "Protocol" is the project table's own mark of the network a row of tbl_Cell belongs to.
    static const std::set<CString> kReadOnly = {
        "SiteName", "CellName",     "Longitude",  "Latitude",  "CI",      "LAC",   "MCC",    "MNC",
        "CellOID",  "CellSynIndex", "CalCarrNum", "CalCarrIn", "Sync_dl", "RNCID", "CellID", "Protocol"};
    return kReadOnly.contains(name);
}

// Empty for protocols other than TD-SCDMA and GSM; callers must rule that out before using the
// result as a column name, as must those of ChannelField.
CString CodeField(int protocol)
{
    return protocol == TDSCDMA ? "CellParameterID" : protocol == GSM ? "BSIC" : "";
}

CString ChannelField(int protocol)
{
    return protocol == TDSCDMA ? "UARFCN" : protocol == GSM ? "BCCH" : "";
}

// The three helpers write only when the row exists, so a missing row keeps the record's default,
// while an empty numeric row gives -255. Row order plays no part.
CellParamRecord ReadBackRecord(int protocol, const Rows& rows)
{
    CellParamRecord record;
    const auto text = [&](const char* name, CString& to) {
        if (const auto row = rows.find(name); row != rows.end())
            to = row->second;
    };
    const auto number = [&](const CString& name, double& to) {
        if (const auto row = rows.find(name); row != rows.end())
            to = row->second.IsEmpty() ? -255.0 : std::atof(row->second.GetString());
    };
    const auto integer = [&](const CString& name, int& to) {
        if (const auto row = rows.find(name); row != rows.end())
            to = row->second.IsEmpty() ? -255 : static_cast<int>(std::atol(row->second.GetString()));
    };
    text("SiteName", record.SiteName);
    text("CellName", record.CellName);
    number("Latitude", record.Latitude);
    number("Longitude", record.Longitude);
    number("Azimuth", record.Azimuth);
    integer("CalCarrNum", record.CalCarrNum);
    integer("CalCarrIn", record.CalCarrIn);
    // Other networks, LTE included, stop here with just the common fields; this also keeps the
    // empty names of ChannelField and CodeField from being looked up below.
    if (protocol != TDSCDMA && protocol != GSM)
        return record;
    integer("CI", record.CI);
    integer("MNC", record.MNC);
    integer("MCC", record.MCC);
    integer(ChannelField(protocol), record.Channel);
    integer(CodeField(protocol), record.Code);
    integer("BeamWidth", record.BeamWidth);
    number("AtnHeight", record.AtnHeight);
    number("AtnDowntilt", record.AtnDowntilt);
    // Unlike the other numbers, an existing row never gives -255 here: "1" reads as 1, and empty
    // text, words or another number read as 0.
    if (const auto indoor = rows.find("Indoor"); indoor != rows.end())
        record.Indoor = IsNumber(indoor->second) && std::atol(indoor->second.GetString()) == 1 ? 1 : 0;
    if (protocol == GSM) {
        integer("LAC", record.LAC);
    }
    else {
        integer("Sync_dl", record.Sync_dl);
        integer("S_UARFCN1", record.S_UARFCN1);
        integer("S_UARFCN2", record.S_UARFCN2);
    }
    return record;
}

// The order of names decides which bad value is reported first. changed is already true when a
// refusal is returned, so the caller has to look at the result before acting on it.
std::optional<Refusal> CheckChanges(int protocol, const std::vector<CString>& names, const Rows& shown, Rows& current,
                                    bool& changed)
{
    changed = false;
    // Row sets of different size do not belong to the same cell view; they count as unchanged and
    // nothing is checked.
    if (shown.size() != current.size())
        return std::nullopt;
    const CString code = CodeField(protocol);
    const CString channel = ChannelField(protocol);
    for (const CString& name : names) {
        const auto row = current.find(name);
        if (row == current.end())
            continue;
        const CString& value = row->second;
        const auto before = shown.find(name);
        // Only edited values are checked, so an out-of-range value that was already in the table
        // does not block edits to other fields. A row missing from shown counts as edited.
        if (before != shown.end() && before->second == value)
            continue;
        // Set for any differing row, including columns that have no range check below and are
        // accepted as typed.
        changed = true;
        CString message;
        if (!code.IsEmpty() && name == code) {
            // A valid code also renews the "Sync_dl" row by integer division by 4: code 50 gives
            // 12 and 127 gives 31. The contains test keeps operator[] from adding a row that the
            // cell does not have. The row is rewritten at once, so a refusal of a later name
            // returns with it already updated.
            if (!IsIntIn(value, 0, 127))
                message.Format("%s的值无效,请输入0~127之间的整数!", name.GetString());
            else if (current.contains("Sync_dl"))
                current["Sync_dl"].Format("%ld", std::atol(value.GetString()) / 4);
        }
        else if (!channel.IsEmpty() && name == channel) {
            if (!IsIntIn(value, 1, 16382))
                message.Format("%s的值无效,请输入1~16382之间的整数!", name.GetString());
        }
        else if (name == "Azimuth" && !IsNumberIn(value, 0, 360)) {
            message = "Azimuth的值无效,请输入0~360之间的数!";
        }
        else if (name == "BeamWidth" && !IsNumberIn(value, 0, 360)) {
            message = "BeamWidth的值无效,请输入0~360之间的数!";
        }
        else if (name == "Indoor" && !IsIntIn(value, 0, 1)) {
            message = "Indoor的值无效,请输入0~1之间的整数!";
        }
        if (!message.IsEmpty())
            return Refusal{name, message};
    }
    return std::nullopt;
}

}  // namespace cellmodify
