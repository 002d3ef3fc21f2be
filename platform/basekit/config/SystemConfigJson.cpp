/*
 * Turns the system configuration into a JSON object and back through one shared Walk, which hands
 * each value and its key to a visitor. JsonWriter builds the object and JsonReader checks and
 * stores values in place, so both directions use the same keys. Records arrive as callables that
 * offer their fields in turn, and overloads of JsonOf and Read choose the conversion by the
 * member's type. Reading throws at the first value that does not fit, with the values before it
 * already stored.
 */
#include "basekit/config/SystemConfigJson.h"

#include "basekit/config/CSystemConfig.h"
#include "basekit/config/ConfigRecordFields.h"
#include "basekit/util/JsonNumbers.h"

#include <stdexcept>
#include <string>
#include <type_traits>

using ConfigFields::FieldsOf;
using ConfigFields::Flag;
using nlohmann::json;

namespace {

// Version 1 kept the code separation and antenna judgement records as arrays of their fields'
// values, in the order of the fields; version 2 keeps every record as an object of named fields.
constexpr int kPositionalVersion = 1;
// ToJson writes this version; FromJson accepts it and kPositionalVersion and refuses other
// numbers.
constexpr int kVersion = 2;

// Tells JsonReader how to treat a record that is absent or stored in the older form; JsonWriter
// ignores it.
enum class Presence {
    Required,
    // Files written before the record existed keep its defaults.
    Optional,
    // An array in files of version 1.
    PositionalInVersion1,
};

json JsonOf(const CString& text)
{
    return text.str();
}
// B is const BOOL when Walk runs over a const configuration, hence the template. Any non-zero
// value is written as true.
template <class B>
json JsonOf(const Flag<B>& flag)
{
    return flag.value != 0;
}
// Numbers and C arrays go through the library's own conversion, so crLineColor becomes an array of
// five numbers.
template <class T>
json JsonOf(const T& value)
{
    return value;
}

json ObjectOf(const auto& fields)
{
    json object = json::object();
    fields([&](const char* key, const auto& value) { object[key] = JsonOf(value); });
    return object;
}

// One value read into its member; `name` says where it stands ("netLineRunLimit", "colors[2]").
void Read(const json& j, const std::string& name, CString& text)
{
    if (!j.is_string())
        throw std::runtime_error(name + ": text expected");
    text = CString(j.get<std::string>());
}
void Read(const json& j, const std::string& name, bool& on)
{
    if (!j.is_boolean())
        throw std::runtime_error(name + ": true or false expected");
    on = j.get<bool>();
}
// The Flag is passed by value but holds a reference, so the assignment reaches the configuration's
// member. A 0 or 1 in the file is refused, because the bool overload takes only true and false.
void Read(const json& j, const std::string& name, Flag<BOOL> flag)
{
    bool on = false;
    Read(j, name, on);
    flag.value = on ? TRUE : FALSE;
}
// bool is arithmetic too, but its non-template overload above wins.
template <class T>
requires std::is_arithmetic_v<T>
void Read(const json& j, const std::string& name, T& value)
{
    value = basekit::NumberOf<T>(j, name);
}
// The length must match exactly: four "widths" are refused with "widths: array of 5 values
// expected" before an element is stored.
template <class T, std::size_t N>
void Read(const json& j, const std::string& name, T (&values)[N])
{
    if (!j.is_array() || j.size() != N)
        throw std::runtime_error(name + ": array of " + std::to_string(N) + " values expected");
    for (std::size_t i = 0; i < N; ++i)
        Read(j[i], name + "[" + std::to_string(i) + "]", values[i]);
}

// Uses find because operator[] on a const json must not be given an absent key. The reference
// points into `object`.
const json& Member(const json& object, const std::string& key)
{
    const auto found = object.find(key);
    if (found == object.end())
        throw std::runtime_error(key + ": missing");
    return *found;
}

// Keys in the file that no field asks for are ignored; a field whose key is absent throws.
void ReadObject(const json& object, const std::string& name, const auto& fields)
{
    if (!object.is_object())
        throw std::runtime_error(name + ": object expected");
    fields([&](const char* key, auto&& value) { Read(Member(object, key), key, value); });
}

// Walks the fields twice, first to count them and then to read them by index. Code separation has
// six fields, so its array needs exactly six values, and the one at index 1 goes to
// sameCodeRelated. Reordering a record's field list would therefore change the meaning of version
// 1 files.
void ReadPositional(const json& array, const std::string& name, const auto& fields)
{
    std::size_t count = 0;
    fields([&](const char*, auto&&) { ++count; });
    if (!array.is_array() || array.size() != count)
        throw std::runtime_error(name + ": array of " + std::to_string(count) + " values expected");
    std::size_t i = 0;
    fields([&](const char*, auto&& value) {
        Read(array[i], name + "[" + std::to_string(i) + "]", value);
        ++i;
    });
}

// Offers the same Value, Object and Objects calls as JsonReader; Walk relies on these names and
// parameters matching.
class JsonWriter {
public:
    json Result() const { return m_json; }

    void Value(const char* key, const auto& value) { m_json[key] = JsonOf(value); }
    void Object(const char* key, Presence, const auto& fields) { m_json[key] = ObjectOf(fields); }
    template <class T, std::size_t N>
    void Objects(const char* key, const T (&records)[N])
    {
        json array = json::array();
        for (const T& record : records)
            array.push_back(ObjectOf(FieldsOf(record)));
        m_json[key] = array;
    }

private:
    json m_json = json::object();
};

class JsonReader {
public:
    JsonReader(const json& j, int version) : m_json(j), m_version(version) {}

    void Value(const char* key, auto& value) { Read(Member(m_json, key), key, value); }
    void Object(const char* key, Presence presence, const auto& fields)
    {
        const auto found = m_json.find(key);
        // The member keeps whatever the caller's configuration held, so it has the defaults only
        // if that object came in with them. Other absent records fall through to Member, which
        // throws.
        if (found == m_json.end() && presence == Presence::Optional)
            return;
        const json& value = Member(m_json, key);
        // In version 2 an array here is refused by ReadObject.
        if (presence == Presence::PositionalInVersion1 && m_version == kPositionalVersion)
            ReadPositional(value, key, fields);
        else
            ReadObject(value, key, fields);
    }
    // Position identifies the record, so the count must equal N and no entry may be left out.
    template <class T, std::size_t N>
    void Objects(const char* key, T (&records)[N])
    {
        const json& array = Member(m_json, key);
        if (!array.is_array() || array.size() != N)
            throw std::runtime_error(std::string(key) + ": " + std::to_string(N) + " records expected");
        for (std::size_t i = 0; i < N; ++i)
            ReadObject(array[i], key, FieldsOf(records[i]));
    }

private:
    // A reference, not a copy: the JSON must outlive the reader.
    const json& m_json;
    int m_version;
};

}  // namespace

json SystemConfigJson::ToJson(const CSystemConfig& c)
{
    JsonWriter writer;
    writer.Value("version", kVersion);
    Walk(c, writer);
    return writer.Result();
}

void SystemConfigJson::FromJson(const json& j, CSystemConfig& c)
{
    // Anything but an object counts as version 0, which the next check refuses.
    const int version = j.is_object() ? basekit::NumberAt<int>(j, "version") : 0;
    if (version != kPositionalVersion && version != kVersion)
        throw std::runtime_error("not a configuration file of this version");
    JsonReader reader(j, version);
    Walk(c, reader);
    // The range checks run after Walk, so a refused value, such as a time limit of 0, is already
    // in c when the exception leaves.
    if (c.m_mapInfoTranslator.nTimeLimitSeconds <= 0)
        throw std::runtime_error("timeLimitSeconds: must be positive");
    // The judgement divides the circle by the count.
    if (c.m_antennaJudge.nDirCount < 1)
        throw std::runtime_error("dirCount: must be at least 1");
}

// Every value of the configuration under its key.
template <class Config, class Visit>
void SystemConfigJson::Walk(Config& c, Visit& v)
{
    // The keys are the file format: renaming one of a required record makes existing files fail as
    // missing. Config is const when writing and mutable when reading, so this code must suit both.
    v.Object("lines", Presence::Required, FieldsOf(c.m_lineSetting));
    v.Object("other", Presence::Required, FieldsOf(c.m_otherOption));
    v.Object("autoOffset", Presence::Required, [&c](auto&& field) {
        field("on", c.m_bAutoOffset);
        field("x", c.m_dXAutoOffset);
        field("y", c.m_dYAutoOffset);
    });
    v.Value("mapStatMethod", c.m_nMapStatMethod);
    v.Object("codeSeparation", Presence::PositionalInVersion1, FieldsOf(c.m_codeSeparate));
    v.Object("imageVerify", Presence::Required, FieldsOf(c.m_imageVerify));
    v.Object("antennaJudge", Presence::PositionalInVersion1, FieldsOf(c.m_antennaJudge));
    v.Object("scanner", Presence::Required, FieldsOf(c.m_scanner));
    v.Object("logTrace", Presence::Required, FieldsOf(c.m_logTrace));
    v.Object("mapInfoTranslator", Presence::Optional, FieldsOf(c.m_mapInfoTranslator));
    // Flag makes these ints JSON booleans; neighbourLineCount is a real number and goes without
    // it.
    v.Object("lineSwitches", Presence::Required, [&c](auto&& field) {
        field("toCell", Flag{c.m_bLineToCell});
        field("toAdjCell", Flag{c.m_bLineToAdjCell});
        field("toBestCell", Flag{c.m_bLineToBestCell});
        field("toPoint", Flag{c.m_bLineToPt});
        field("toAdjPoint", Flag{c.m_bLineToAdjPt});
        field("neighbourLineCount", c.m_nLineNCellCount);
        field("labelByDistance", Flag{c.m_bLabelLineByDis});
        field("labelByParameter", Flag{c.m_bLabelLineByParam});
    });
    v.Objects("coverThresholds", c.m_netCoverThresholds);
}
