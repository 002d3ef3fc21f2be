// The host's command line: file lists, the steps on the map window in their order, and the
// combinations it refuses with a reason.
#include <gtest/gtest.h>

#include <string_view>
#include <tuple>

#include "QuillOptions.h"
#include "QuillSession.h"

namespace {

using Values = std::vector<std::vector<CString>>;

// The values of each step of the option, in the order given.
Values StepsOf(const QuillOptions& options, std::string_view option)
{
    // The result follows options.steps, not the order in which the steps will run; StepsInRunOrder
    // gives that. Each entry holds one occurrence of the option, so two --command options give two
    // entries.
    Values values;
    for (const MapStep& step : options.steps)
        if (step.row->name == option)
            values.push_back(step.values);
    // An option that was not given yields an empty list, which fails a comparison with any
    // expected values instead of passing unnoticed.
    return values;
}

// A file list takes words until one that names an option: the first --log ends at --map with two
// files, and the second --log appends to the same list, giving three.
TEST(QuillOptionsTest, FileListsRunToTheNextOptionAndMayRepeat)
{
    std::string error;
    const auto options = ParseQuillOptions({"--project", "p", "--log", "a.csv", "b.csv", "--map", "m.shp", "--log",
                                            "c.csv", "--window", "地图 1", "--screenshot", "out.png"},
                                           error);
    // The checks below dereference the result, so a refused command line has to end the test here;
    // the streamed error then tells why it was refused.
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->project, CString("p"));
    EXPECT_EQ(options->logs, (std::vector<CString>{"a.csv", "b.csv", "c.csv"}));
    EXPECT_EQ(options->maps, (std::vector<CString>{"m.shp"}));
    // The title holds a space and characters outside ASCII, and must arrive as the one argument it
    // was given as.
    EXPECT_EQ(options->window, CString("地图 1"));
    EXPECT_TRUE(options->Headless());
    // An empty command line is accepted rather than refused, and leaves the host with its display.
    // The case above is headless with a window because it also asks for a screenshot.
    EXPECT_FALSE(ParseQuillOptions({}, error)->Headless());
}

// Each --command becomes one step that holds its whole list of ids, so the grouping of the command
// line survives as well as the order.
TEST(QuillOptionsTest, MapCommandsAreIdsKeptInOrderForTheMapWindow)
{
    std::string error;
    const auto options = ParseQuillOptions(
        {"--project", "p", "--window", "w", "--command", "32627", "32612", "--command", "32608"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(StepsOf(*options, "--command"), (Values{{"32627", "32612"}, {"32608"}}));
    // An id is plain digits in 1 to 65535. 70000 is above the range, and +5 is refused for its
    // sign although 5 would fit. -5 is reported as a bad id, not as a missing one: a single dash
    // does not make a word an option, so it is still read as a value.
    const std::pair<std::vector<std::string>, const char*> refused[] = {
        {{"--project", "p", "--command", "32627"}, "--command 需要 --window"},
        {{"--project", "p", "--window", "w", "--command"}, "--command 缺少命令号"},
        {{"--project", "p", "--window", "w", "--command", "scale"}, "--command 的命令号 scale 不是 1 到 65535 的整数"},
        {{"--project", "p", "--window", "w", "--command", "70000"}, "--command 的命令号 70000 不是 1 到 65535 的整数"},
        {{"--project", "p", "--window", "w", "--command", "-5"}, "--command 的命令号 -5 不是 1 到 65535 的整数"},
        {{"--project", "p", "--window", "w", "--command", "+5"}, "--command 的命令号 +5 不是 1 到 65535 的整数"},
    };
    for (const auto& [args, reason] : refused) {
        // Without this, a refusal that set no reason could be compared with the text left by the
        // case before it.
        error.clear();
        EXPECT_FALSE(ParseQuillOptions(args, error));
        EXPECT_EQ(error, reason);
    }
}

// Streams made active and cells clicked act on the map window after what it shows, in the order
// given among the commands; a click names its cell NETWORK:CI[:LAC] and may hold one key.
TEST(QuillOptionsTest, ActiveStreamsAndClickedCellsAreStepsInTheOrderGiven)
{
    std::string error;
    // --show stands fourth here and must run first, while the clicks, the stream and the command
    // keep their places relative to each other. The network is typed in lower case and comes back
    // in its own spelling.
    const auto options = ParseQuillOptions({"--project", "p", "--window", "w", "--click", "td-scdma:10011", "--stream",
                                            "UE", "--command", "32671", "--show", "UE:RxLev", "--click",
                                            "GSM:20011:5000", "--ctrl", "--click", "LTE:7", "--shift"},
                                           error);
    ASSERT_TRUE(options) << error;
    // The steps come as pointers, whose comparison would say nothing about their content, so name,
    // values and modifiers are copied into tuples that compare by value.
    std::vector<std::tuple<std::string, std::vector<CString>, std::vector<CString>>> steps;
    for (const MapStep* step : StepsInRunOrder(*options))
        steps.emplace_back(step->row->name, step->values, step->modifiers);
    using Step = std::tuple<std::string, std::vector<CString>, std::vector<CString>>;
    // A click has three values, network, CI and LAC. Where the LAC is left out the parser fills in
    // -255, so LTE:7 becomes LTE, 7, -255, while GSM:20011:5000 keeps its 5000. The modifier stays
    // with its own click and is not carried to the next.
    EXPECT_EQ(steps, (std::vector<Step>{{"--show", {"UE", "RxLev"}, {}},
                                        {"--click", {"TD-SCDMA", "10011", "-255"}, {}},
                                        {"--stream", {"UE"}, {}},
                                        {"--command", {"32671"}, {}},
                                        {"--click", {"GSM", "20011", "5000"}, {"--ctrl"}},
                                        {"--click", {"LTE", "7", "-255"}, {"--shift"}}}));
    // The refused text is appended to this prefix exactly as typed. The table below therefore
    // holds std::string reasons: a const char* into such a concatenation would dangle as soon as
    // the temporary string was gone.
    const char* const badCell =
        "--click 的小区应为 网络:CI 或 网络:CI:LAC（如 TD-SCDMA:10011、GSM:20011:5000），而不是 ";
    // The form of the cell is checked before its network: TD is not a known network, yet
    // TD:99999999999 is refused for its oversized number, while the well-formed UMTS:1 gets the
    // list of networks. In --click --ctrl the modifier is not taken as the cell, so the argument
    // counts as missing. Holding both keys is refused for --click, and --ctrl after --stream is an
    // unknown argument because that option takes no modifiers.
    const std::pair<std::vector<std::string>, std::string> refused[] = {
        {{"--project", "p", "--stream", "UE"}, "--stream 需要 --window"},
        {{"--project", "p", "--click", "GSM:1"}, "--click 需要 --window"},
        {{"--project", "p", "--window", "w", "--stream"}, "--stream 缺少参数"},
        {{"--project", "p", "--window", "w", "--click", "--ctrl"}, "--click 缺少参数"},
        {{"--project", "p", "--window", "w", "--click", "TD-SCDMA"}, std::string(badCell) + "TD-SCDMA"},
        {{"--project", "p", "--window", "w", "--click", "TD-SCDMA:"}, std::string(badCell) + "TD-SCDMA:"},
        {{"--project", "p", "--window", "w", "--click", "GSM:20011:x"}, std::string(badCell) + "GSM:20011:x"},
        {{"--project", "p", "--window", "w", "--click", "GSM:-5"}, std::string(badCell) + "GSM:-5"},
        {{"--project", "p", "--window", "w", "--click", "GSM:1:2:3"}, std::string(badCell) + "GSM:1:2:3"},
        {{"--project", "p", "--window", "w", "--click", "TD:99999999999"}, std::string(badCell) + "TD:99999999999"},
        {{"--project", "p", "--window", "w", "--click", "UMTS:1"},
         "--click 的网络 UMTS 未知，可用的网络：TD-SCDMA、GSM、WCDMA、CDMA、LTE"},
        {{"--project", "p", "--window", "w", "--click", "GSM:1", "--ctrl", "--shift"},
         "--click 后只能跟 --ctrl 和 --shift 中的一个"},
        {{"--project", "p", "--window", "w", "--stream", "UE", "--ctrl"}, "未知参数 --ctrl"},
    };
    // The reason is streamed on the first check as well, since a command line that is wrongly
    // accepted has no error text to tell which case it was.
    for (const auto& [args, reason] : refused) {
        error.clear();
        EXPECT_FALSE(ParseQuillOptions(args, error)) << reason;
        EXPECT_EQ(error, reason);
    }
}

// A drag names its two corners as four numbers and may hold Shift.
TEST(QuillOptionsTest, DragsAreStepsOfTheirCornersWithShiftOrNot)
{
    std::string error;
    // The second drag starts with a minus sign and is still read as the value of --drag, not as an
    // option. Shift belongs to the first drag only.
    const auto options = ParseQuillOptions(
        {"--project", "p", "--window", "w", "--drag", "121.4,31.2,121.5,31.25", "--shift", "--drag", "-0.5,-1,0.5,1"},
        error);
    ASSERT_TRUE(options) << error;
    std::vector<std::pair<std::vector<CString>, std::vector<CString>>> steps;
    for (const MapStep* step : StepsInRunOrder(*options))
        steps.emplace_back(step->values, step->modifiers);
    // The corners are split at the commas but kept as the text given, so -1 and 31.25 come back
    // without any reformatting.
    EXPECT_EQ(steps, (std::vector<std::pair<std::vector<CString>, std::vector<CString>>>{
                         {{"121.4", "31.2", "121.5", "31.25"}, {"--shift"}}, {{"-0.5", "-1", "0.5", "1"}, {}}}));
    // In turn: three numbers, a trailing comma that opens a fifth empty part, a part that is no
    // number, a longitude beyond 180, a latitude beyond 90, and an empty part in the middle. The
    // loop variable is a std::string so that the expected message can be joined around it.
    for (const std::string corners : {"121.4,31.2,121.5", "121.4,31.2,121.5,31.25,", "121.4,31.2,x,31.25",
                                      "181,31.2,121.5,31.25", "121.4,91,121.5,31.25", "121.4,,121.5,31.25"}) {
        error.clear();
        EXPECT_FALSE(ParseQuillOptions({"--project", "p", "--window", "w", "--drag", corners}, error));
        EXPECT_EQ(error, "--drag 的 " + corners + " 不是 经度1,纬度1,经度2,纬度2");
    }
    // These corners are valid, so the missing window is the one thing to refuse. The error still
    // holds the last message of the loop, and the parser has to replace it, not add to it.
    EXPECT_FALSE(ParseQuillOptions({"--project", "p", "--drag", "1,2,3,4"}, error));
    EXPECT_EQ(error, "--drag 需要 --window");
}

TEST(QuillOptionsTest, CellImportsNameTheirNetworkInAnyCaseAndMayRepeat)
{
    std::string error;
    // An import takes exactly two arguments, a network and a file, so it needs no option after it
    // to end. The --log between the imports keeps its own file and does not disturb their order.
    const auto options = ParseQuillOptions({"--project", "p", "--import-cells", "td-scdma", "td.csv", "--log", "a.csv",
                                            "--replace-cells", "Lte", "lte.csv", "--import-cells", "GSM", "g.csv"},
                                           error);
    ASSERT_TRUE(options) << error;
    // The indexes below reach up to 2, so a different count must stop the test before they are
    // used.
    ASSERT_EQ(options->cellImports.size(), 3u);
    // The import points to the network's own entry, found without regard to case: td-scdma gives
    // TD-SCDMA, and Lte below gives the entry with protocol 7.
    EXPECT_STREQ(options->cellImports[0].network->name, "TD-SCDMA");
    EXPECT_EQ(options->cellImports[0].file, CString("td.csv"));
    EXPECT_EQ(options->cellImports[1].network->protocol, 7);
    EXPECT_EQ(options->cellImports[1].file, CString("lte.csv"));
    // In the order given, each an import or a replacement of the network's cells.
    EXPECT_EQ((std::vector<bool>{options->cellImports[0].replace, options->cellImports[1].replace,
                                 options->cellImports[2].replace}),
              (std::vector<bool>{false, true, false}));
    EXPECT_EQ(options->logs, (std::vector<CString>{"a.csv"}));
    // Importing alone needs no display; with a map window the host stays open after it.
    EXPECT_TRUE(options->Headless());
    EXPECT_FALSE(
        ParseQuillOptions({"--project", "p", "--import-cells", "GSM", "g.csv", "--window", "w"}, error)->Headless());
    // A screenshot makes the run headless again, even though the window is still given.
    EXPECT_TRUE(
        ParseQuillOptions(
            {"--project", "p", "--import-cells", "GSM", "g.csv", "--window", "w", "--screenshot", "x.png"}, error)
            ->Headless());
}

TEST(QuillOptionsTest, EventsAndTracesMayRepeat)
{
    std::string error;
    // a.csv is named by both --log and --trace, and each option keeps it for itself. The --trace
    // between the two --events must not merge or reorder them.
    const auto options =
        ParseQuillOptions({"--project", "p", "--log", "a.csv", "--window", "w", "--events", "UE1", "--trace", "a.csv",
                           "--events", "UE2", "--route", "r_Point.shp", "r_Line.shp", "UE3"},
                          error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(StepsOf(*options, "--events"), (Values{{"UE1"}, {"UE2"}}));
    EXPECT_EQ(StepsOf(*options, "--trace"), (Values{{"a.csv"}}));
    // A route is one step of three arguments in fixed places: point file, line file, stream.
    EXPECT_EQ(StepsOf(*options, "--route"), (Values{{"r_Point.shp", "r_Line.shp", "UE3"}}));
}

TEST(QuillOptionsTest, HelpAsksForTheUsageAndEndsTheCommandLine)
{
    // None of these may fail for what it lacks: the first two have no project, and the last would
    // otherwise be refused for a screenshot without a window and for an unknown word.
    const std::vector<std::string> cases[] = {
        {"--help"},
        {"-h"},
        {"--project", "p", "--log", "a.csv", "--help"},
        // Nothing after it is looked at, not even what would be refused.
        {"--help", "--screenshot", "x.png", "extra"},
    };
    for (const auto& args : cases) {
        std::string error;
        const auto options = ParseQuillOptions(args, error);
        ASSERT_TRUE(options) << args.back() << ": " << error;
        EXPECT_TRUE(options->help) << args.back();
    }
    // A project alone is a complete command line, and the flag stays unset when nobody asked for
    // help.
    std::string error;
    EXPECT_FALSE(ParseQuillOptions({"--project", "p"}, error)->help);
}

TEST(QuillOptionsTest, CellQueriesNameANetworkAndAConditionAndMayRepeat)
{
    std::string error;
    // A condition is one argument whatever spaces or quotes it holds, and it is passed on as
    // typed; only the network's name is brought to its own spelling.
    const auto options = ParseQuillOptions({"--project", "p", "--window", "w", "--cell-query", "gsm", "CI = 501",
                                            "--cell-query", "LTE", "CellName LIKE 'A%'"},
                                           error);
    ASSERT_TRUE(options) << error;
    // The network by its own name.
    EXPECT_EQ(StepsOf(*options, "--cell-query"), (Values{{"GSM", "CI = 501"}, {"LTE", "CellName LIKE 'A%'"}}));
}

// Where several things are wrong, one reason is given, and which one is part of the contract:
// --print-map alone lacks both project and window and is told about the project. A missing value
// is reported under the option's own name, while a missing project or window may be reported for a
// group of options at once.
TEST(QuillOptionsTest, UsageErrorsSayWhatIsWrong)
{
    // The reason is compared as a whole, so a change to the wording of a message, or to its list
    // of networks or keys, must be made here too.
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    };
    // Some near neighbours differ on purpose of the rule: DoubleProtocol is a known network
    // without a cell table, UMTS is not known at all. Separation keys are matched by case, unlike
    // networks, so samecode is an unknown key. A known key without a value, or with 0, a negative
    // number or trailing text as in 3km, is a bad distance. An empty query condition counts as a
    // missing one.
    const Case cases[] = {
        {{"--project"}, "--project 缺少参数"},
        {{"--project", "--log", "a.csv"}, "--project 缺少参数"},
        {{"--project", "p", "--project", "q"}, "--project 只能给一次"},
        {{"--project", "p", "--log"}, "--log 缺少文件"},
        {{"--project", "p", "--map", "--window", "w"}, "--map 缺少文件"},
        {{"--window", "w", "--screenshot", "x.png"}, "--window、--map、--print-map 和 --screenshot 需要 --project"},
        {{"--map", "m.shp"}, "--window、--map、--print-map 和 --screenshot 需要 --project"},
        {{"--project", "p", "--screenshot", "x.png"}, "--screenshot 需要 --window"},
        {{"--project", "p", "--print-map", "m.pdf"}, "--print-map 需要 --window"},
        {{"--print-map", "m.pdf"}, "--window、--map、--print-map 和 --screenshot 需要 --project"},
        {{"--project", "p", "--window", "w", "--print-map"}, "--print-map 缺少参数"},
        {{"--project", "p", "extra"}, "未知参数 extra"},
        {{"--project", "p", "--import-cells", "GSM"}, "--import-cells 缺少网络或文件"},
        {{"--project", "p", "--import-cells", "GSM", "--log", "a.csv"}, "--import-cells 缺少网络或文件"},
        {{"--project", "p", "--import-cells", "UMTS", "u.csv"},
         "--import-cells 的网络 UMTS 未知，可用的网络：TD-SCDMA、GSM、WCDMA、CDMA、LTE"},
        {{"--project", "p", "--import-cells", "GSM900", "g.csv"},
         "--import-cells 的网络 GSM900 未知，可用的网络：TD-SCDMA、GSM、WCDMA、CDMA、LTE"},
        {{"--project", "p", "--import-cells", "DoubleProtocol", "d.csv"},
         "--import-cells 的网络 DoubleProtocol 没有小区表，可用的网络：TD-SCDMA、GSM、WCDMA、CDMA、LTE"},
        {{"--import-cells", "GSM", "g.csv"}, "--import-cells 需要 --project"},
        {{"--replace-cells", "GSM", "g.csv"}, "--replace-cells 需要 --project"},
        {{"--project", "p", "--replace-cells", "GSM"}, "--replace-cells 缺少网络或文件"},
        {{"--save"}, "--save 需要 --project"},
        {{"--project", "p", "--events", "UE1"}, "--show、--events、--trace 和 --route 需要 --window"},
        {{"--project", "p", "--window", "w", "--trace"}, "--trace 缺少参数"},
        {{"--project", "p", "--window", "w", "--route", "a_Point.shp", "a_Line.shp"},
         "--route 缺少点文件、线文件或数据流"},
        {{"--project", "p", "--cell-query", "GSM", "CI = 1"}, "--cells、--sites 和 --cell-query 需要 --window"},
        {{"--project", "p", "--window", "w", "--cell-query", "GSM"}, "--cell-query 缺少网络或条件"},
        {{"--project", "p", "--window", "w", "--cell-query", "GSM", ""}, "--cell-query 缺少网络或条件"},
        {{"--project", "p", "--code-separation", "sameCode=1"}, "--code-separation 需要 --window"},
        {{"--project", "p", "--window", "w", "--code-separation"}, "--code-separation 缺少 KEY=VALUE"},
        {{"--project", "p", "--window", "w", "--code-separation", "sameCode=0"},
         "--code-separation 的距离 sameCode=0 不是大于 0 的公里数"},
        {{"--project", "p", "--window", "w", "--code-separation", "sameSyncDL=-2"},
         "--code-separation 的距离 sameSyncDL=-2 不是大于 0 的公里数"},
        {{"--project", "p", "--window", "w", "--code-separation", "sameCode=3km"},
         "--code-separation 的距离 sameCode=3km 不是大于 0 的公里数"},
        {{"--project", "p", "--window", "w", "--code-separation", "sameCode"},
         "--code-separation 的距离 sameCode 不是大于 0 的公里数"},
        {{"--project", "p", "--window", "w", "--code-separation", "samecode=1"},
         "--code-separation 不认识 samecode=1（可用：sameCode、sameCodeRelated、sameSyncDL、sameSyncDLRelated、"
         "sameCodeGroup、sameCodeGroupRelated）"},
        {{"--project", "p", "--remove-tdgsm"}, "--remove-tdgsm 需要 --window"},
        // What comes before --help is still read.
        {{"--bogus", "--help"}, "未知参数 --bogus"},
    };
    for (const Case& c : cases) {
        // A new string for each case, so no reason can carry over from the one before.
        std::string error;
        EXPECT_FALSE(ParseQuillOptions(c.args, error)) << c.reason;
        EXPECT_EQ(error, c.reason);
    }
}

}  // namespace

namespace {

TEST(QuillOptionsTest, ShowNamesAStreamAndItsParameterAndNeedsAWindow)
{
    std::string error;
    const auto options = ParseQuillOptions(
        {"--project", "p", "--window", "w", "--show", "UE:1-x:PCCPCH_RSCP", "--show", "LTE_Drive:PBCH_RSRP"}, error);
    ASSERT_TRUE(options) << error;
    // Split at the last colon: a stream's name may hold one, a parameter's does not.
    EXPECT_EQ(StepsOf(*options, "--show"), (Values{{"UE:1-x", "PCCPCH_RSCP"}, {"LTE_Drive", "PBCH_RSRP"}}));
    // The type is spelled out because a range-for cannot deduce one from nested braces. The cases
    // lack, in turn, the window, the colon, the stream, the parameter and the whole argument.
    for (const std::vector<std::string>& refused : std::vector<std::vector<std::string>>{
             {"--project", "p", "--show", "UE:RxLev"},
             {"--project", "p", "--window", "w", "--show", "RxLev"},
             {"--project", "p", "--window", "w", "--show", ":RxLev"},
             {"--project", "p", "--window", "w", "--show", "UE:"},
             {"--project", "p", "--window", "w", "--show"},
         }) {
        EXPECT_FALSE(ParseQuillOptions(refused, error)) << refused.back();
        // Only the option's name is looked for, since these cases are refused with different
        // messages.
        EXPECT_NE(error.find("--show"), std::string::npos) << error;
    }
}

}  // namespace

namespace {

// The map window's steps: the network layers first, then routes, parameters, events and traces,
// then commands and closed logs in the order given, which then find what was shown.
TEST(QuillOptionsTest, MapStepsRunStageByStageInTheOrderGivenWithinEach)
{
    std::string error;
    // The order here is far from the run order: a command comes first and the network layers come
    // late. --cells is given as GSM and as Gsm, which are the same network once the name is
    // resolved.
    const auto options = ParseQuillOptions({"--project",
                                            "p",
                                            "--log",
                                            "a.csv",
                                            "--window",
                                            "w",
                                            "--command",
                                            "32627",
                                            "--trace",
                                            "a.csv",
                                            "--show",
                                            "UE:RxLev",
                                            "--close-log",
                                            "a.csv",
                                            "--route",
                                            "r_Point.shp",
                                            "r_Line.shp",
                                            "UE",
                                            "--sites",
                                            "gsm",
                                            "--cells",
                                            "GSM",
                                            "--cell-query",
                                            "lte",
                                            "CI = 1",
                                            "--cells",
                                            "Gsm",
                                            "--events",
                                            "UE",
                                            "--command",
                                            "32608",
                                            "--code-separation",
                                            "sameCode=2.5",
                                            "sameCodeGroup=1",
                                            "--remove-tdgsm"},
                                           error);
    ASSERT_TRUE(options) << error;
    std::vector<std::pair<std::string, std::vector<CString>>> run;
    for (const MapStep* step : StepsInRunOrder(*options))
        run.emplace_back(step->row->name, step->values);
    // The stages are finer than layers against data: --sites was given before --cells but runs
    // after it, and --trace was given before --show but runs after --events. From the first
    // --command on, the steps keep the order given, so closing the log stays between commands
    // 32627 and 32608.
    const std::vector<std::pair<std::string, std::vector<CString>>> expected = {
        {"--cells", {"GSM"}},  // given twice, shown once
        {"--sites", {"GSM"}},
        {"--cell-query", {"LTE", "CI = 1"}},
        {"--route", {"r_Point.shp", "r_Line.shp", "UE"}},
        {"--show", {"UE", "RxLev"}},
        {"--events", {"UE"}},
        {"--trace", {"a.csv"}},
        {"--command", {"32627"}},
        {"--close-log", {"a.csv"}},
        {"--command", {"32608"}},
        {"--code-separation", {"sameCode=2.5", "sameCodeGroup=1"}},
        {"--remove-tdgsm", {}},
    };
    EXPECT_EQ(run, expected);

    // Opening the log on the same command line is not enough to close it: that is a step on the
    // map window, so it needs one.
    error.clear();
    EXPECT_FALSE(ParseQuillOptions({"--project", "p", "--log", "a.csv", "--close-log", "a.csv"}, error));
    EXPECT_EQ(error, "--close-log 需要 --window");
    EXPECT_FALSE(ParseQuillOptions({"--project", "p", "--window", "w", "--close-log"}, error));
    EXPECT_EQ(error, "--close-log 缺少参数");
}

// The rows of a table of options to come: one with modifiers that follow it, one with a list of
// arguments, both repeatable steps that keep their order.
bool KeepStep(const GivenOption& given, QuillOptions& options, std::string&)
{
    // The step keeps the pointer to its row, so the row must outlive the options; the rows below
    // are at namespace scope for that. Arguments and modifiers are copied as CString, without
    // being checked or split.
    options.steps.push_back({given.row,
                             {given.arguments.begin(), given.arguments.end()},
                             {given.modifiers.begin(), given.modifiers.end()}});
    return true;
}

bool KeepWindow(const GivenOption& given, QuillOptions& options, std::string&)
{
    // Index 0 relies on the row asking for one argument; a row without arguments must not use this
    // function.
    options.window = given.arguments[0].c_str();
    return true;
}

constexpr std::string_view kClickModifiers[] = {"--ctrl", "--shift"};
// A plain setting rather than a step: it fills options.window and adds nothing to options.steps.
// With once set, a second --window is refused instead of replacing the first.
const QuillOptionRow kWindowRow{.name = "--window", .arguments = 1, .once = true, .keep = KeepWindow};
// needsWindow holds the very text of the refusal, which is what the test below expects for a click
// without a window.
const QuillOptionRow kClickRow{.name = "--click",
                               .arguments = 1,
                               .needsWindow = "--click 需要 --window",
                               .modifiers = kClickModifiers,
                               .keep = KeepStep};
// A list takes every word up to the next option and needs at least one, so sameCode=4 sameSyncDL=2
// is a single step with two values.
const QuillOptionRow kSeparationRow{.name = "--code-separation", .list = true, .keep = KeepStep};
// It takes no arguments, so its step has empty values and only its presence and place count.
const QuillOptionRow kRemoveRow{.name = "--remove-tdgsm", .keep = KeepStep};
// The table holds pointers, so a step's row leads back to the very objects above and their names.
const QuillOptionRow* const kRows[] = {&kWindowRow, &kClickRow, &kSeparationRow, &kRemoveRow};

TEST(QuillOptionsTest, ATableTakesModifiersListsAndRepeatedStepsInTheirOrder)
{
    std::string error;
    // The table is passed in, so only these four options are known here and their own keep
    // functions store them. The window is stored apart and gives no step, which leaves five.
    const auto options = ParseQuillOptions({"--window", "w", "--click", "GSM:501", "--ctrl", "--code-separation",
                                            "sameCode=4", "sameSyncDL=2", "--click", "TD:101:4000", "--shift", "--ctrl",
                                            "--remove-tdgsm", "--click", "LTE:7001"},
                                           kRows, error);
    ASSERT_TRUE(options) << error;
    std::vector<std::tuple<std::string, std::vector<CString>, std::vector<CString>>> steps;
    for (const MapStep* step : StepsInRunOrder(*options))
        steps.emplace_back(step->row->name, step->values, step->modifiers);
    using Step = std::tuple<std::string, std::vector<CString>, std::vector<CString>>;
    // KeepStep leaves the cell whole, so GSM:501 is not split and gets no -255. Both modifiers are
    // accepted in the order typed: allowing just one is a rule of the host's own --click, not of
    // reading modifiers.
    EXPECT_EQ(steps, (std::vector<Step>{{"--click", {"GSM:501"}, {"--ctrl"}},
                                        {"--code-separation", {"sameCode=4", "sameSyncDL=2"}, {}},
                                        {"--click", {"TD:101:4000"}, {"--shift", "--ctrl"}},
                                        {"--remove-tdgsm", {}, {}},
                                        {"--click", {"LTE:7001"}, {}}}));
    // The last case shows that a list stops at the next option even when it is still empty, and is
    // then refused for its missing argument rather than taking --click as a value.
    const std::pair<std::vector<std::string>, const char*> refused[] = {
        // A modifier belongs to the option before it, and to no other.
        {{"--window", "w", "--ctrl"}, "未知参数 --ctrl"},
        {{"--window", "w", "--remove-tdgsm", "--shift"}, "未知参数 --shift"},
        {{"--click", "GSM:501", "--ctrl"}, "--click 需要 --window"},
        {{"--window", "w", "--window", "v"}, "--window 只能给一次"},
        {{"--window", "w", "--code-separation", "--click", "GSM:1"}, "--code-separation 缺少参数"},
    };
    for (const auto& [args, reason] : refused) {
        error.clear();
        EXPECT_FALSE(ParseQuillOptions(args, kRows, error)) << reason;
        EXPECT_EQ(error, reason);
    }
}

}  // namespace
