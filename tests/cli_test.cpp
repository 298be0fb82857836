// The command-line companion as a user runs it: a process, its exit status,
// its standard output and standard error.
#include "design/format/design_json.h"
#include "design/format/design_keys.h"
#include "design/run.h"
#include "design/text/json_text.h"
#include "design/text/utf8.h"
#include "tests/ordinary_design.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <csignal>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace coil {
namespace {

using Json = nlohmann::json;

struct Ran {
    int status = -1; // exit status; -1 when the process did not exit normally
    std::string out, err;
};

std::string Slurp(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class TempFile {
public:
    explicit TempFile(std::string_view content = {})
    {
        char name[] = "/tmp/coilcli_testXXXXXX";
        const int fd = ::mkstemp(name);
        EXPECT_GE(fd, 0);
        m_path = name;
        if (fd >= 0) {
            EXPECT_EQ(::write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
            ::close(fd);
        }
    }
    ~TempFile() { std::remove(m_path.c_str()); }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// Runs coilwizard-cli with `args`, `input` on its standard input.
Ran RunCli(const std::vector<std::string>& args, std::string_view input)
{
    TempFile in(input), out, err;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, in.path().c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.path().c_str(), O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&files, 2, err.path().c_str(), O_WRONLY | O_TRUNC, 0);
    std::vector<std::string> argv {COILWIZARD_CLI};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (std::string& arg : argv)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);

    Ran ran;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, COILWIZARD_CLI, &files, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    EXPECT_EQ(spawned, 0) << COILWIZARD_CLI;
    if (spawned != 0)
        return ran;
    int wstatus = 0;
    ::waitpid(pid, &wstatus, 0);
    if (WIFEXITED(wstatus))
        ran.status = WEXITSTATUS(wstatus);
    ran.out = Slurp(out.path());
    ran.err = Slurp(err.path());
    return ran;
}

Json Parsed(const std::string& line)
{
    Json json = Json::parse(line, nullptr, false);
    EXPECT_FALSE(json.is_discarded()) << line;
    return json;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// A design as a script hands it to the command.
std::string DesignJson(const DesignInputs& in)
{
    std::string text;
    AppendDesign(in, text);
    return text;
}

template<class Texts, std::size_t N>
Json Section(const std::array<keys::OutputKey<Texts>, N>& outputs, const Texts& texts)
{
    Json section = Json::object();
    for (const auto& output : outputs)
        section[std::string(output.name)] = texts.*output.text;
    return section;
}

template<class Group, std::size_t N>
Json Figures(const std::array<keys::FigureKey<Group>, N>& keys, const Group& figures)
{
    Json section = Json::object();
    for (const auto& key : keys)
        if (const std::optional<double> figure = key.Of(figures))
            section[std::string(key.name)] = *figure;
    return section;
}

// What the command must print for a result of the design chain.
Json Expected(const DesignResult& r)
{
    const DesignModel& d = r.design;
    Json out {{keys::kSecondaryResult, Section(keys::kSecondaryOutputs, d.secondary())}};
    if (r.Reached(DesignStep::TopLoad))
        out[keys::kTopLoadResult] = Section(keys::kTopLoadOutputs, d.topLoad());
    if (r.Reached(DesignStep::Bank))
        out[keys::kBankResult] = Section(keys::kBankOutputs, d.bank().results);
    if (r.Reached(DesignStep::Sheet))
        out[keys::kSheetResult] = Section(keys::kSheetOutputs, d.sheet());
    if (r.Reached(DesignStep::Primary))
        out[keys::kPrimaryResult] = Section(keys::kPrimaryOutputs, d.drawing());
    if (r.error)
        out[keys::kError] = {{keys::kErrorStep, StepName(r.error->step)}, {keys::kErrorMessage, r.error->message}};
    if (r.analysis) {
        const DesignAnalysis& a = *r.analysis;
        Json analysis {{keys::kAnalysisSecondary, Figures(keys::kSecondaryFigures, a.secondary)},
            {keys::kAnalysisResonance, a.resonance ? Figures(keys::kResonanceFigures, *a.resonance) : Json(nullptr)},
            {keys::kAnalysisBank, a.bank ? Figures(keys::kBankFigures, *a.bank) : Json(nullptr)},
            {keys::kAnalysisPrimary, a.primary ? Figures(keys::kPrimaryFigures, *a.primary) : Json(nullptr)},
            {keys::kAnalysisWarnings, a.warnings}};
        out[keys::kAnalysis] = analysis;
    }
    return out;
}

const DesignInputs kOrdinary = test::OrdinaryDesign();

DesignInputs With(const std::function<void(DesignInputs&)>& change) { return test::DesignWith(change); }

struct DesignCase {
    const char* name;
    DesignInputs in;
    int status;
    const char* errorStep; // nullptr when the design has no fault
};

void PrintTo(const DesignCase& c, std::ostream* os) { *os << c.name; }

class CliDesign : public testing::TestWithParam<DesignCase> { };

TEST_P(CliDesign, PrintsTheTextsOfTheDesignChain)
{
    const DesignCase& c = GetParam();
    const Ran ran = RunCli({}, DesignJson(c.in));
    EXPECT_EQ(ran.status, c.status) << ran.err;
    EXPECT_EQ(ran.err, "");
    const auto lines = Lines(ran.out);
    ASSERT_EQ(lines.size(), 1u) << ran.out;
    const Json out = Parsed(lines[0]);
    EXPECT_EQ(out, Expected(RunDesign(c.in)));
    if (c.errorStep) {
        EXPECT_EQ(out.at("error").at("step"), c.errorStep);
    } else {
        EXPECT_FALSE(out.contains("error"));
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, CliDesign,
    testing::Values(DesignCase {"Height", kOrdinary, 0, nullptr},
        DesignCase {"Turns", With([](DesignInputs& in) {
                        in.turns = "1000";
                        in.height.clear();
                    }),
            0, nullptr},
        DesignCase {"CustomWire", With([](DesignInputs& in) {
                        in.wire = 7;
                        in.wireDiameter = "0.3";
                    }),
            0, nullptr},
        DesignCase {"Area", With([](DesignInputs& in) {
                        in.topLoadWay = TopLoadWay::Area;
                        in.area = "2827.433";
                    }),
            0, nullptr},
        DesignCase {"NoShape", With([](DesignInputs& in) { in.topLoadWay.reset(); }), 0, nullptr},
        DesignCase {"Kind1", With([](DesignInputs& in) { in.capacitorKind = 1; }), 0, nullptr},
        DesignCase {"Kind2", With([](DesignInputs& in) { in.capacitorKind = 2; }), 0, nullptr},
        DesignCase {"Kind3", With([](DesignInputs& in) { in.capacitorKind = 3; }), 0, nullptr},
        DesignCase {"Kind5", With([](DesignInputs& in) { in.capacitorKind = 5; }), 0, nullptr},
        // No turn count fits: a full answer that says so, not a fault.
        DesignCase {"NoTurnCountFits", With([](DesignInputs& in) { in.sphereDiameter = "60"; }), 0, nullptr},
        DesignCase {"SecondaryFault", With([](DesignInputs& in) { in.wire.reset(); }), 1, "secondary"},
        DesignCase {"TopLoadFault", With([](DesignInputs& in) {
                        in.topLoadWay = TopLoadWay::Area;
                        in.area = "-1";
                    }),
            1, "top_load"},
        DesignCase {"BankFault", With([](DesignInputs& in) { in.supplyCurrent = "0"; }), 1, "bank"},
        DesignCase {"SheetFault", With([](DesignInputs& in) {
                        in.sphereDiameter = "1E30";
                        in.supplyVoltage = "1E300";
                        in.supplyCurrent = "1E-5";
                    }),
            1, "sheet"},
        // A squat secondary: no real spiral of three turns around its opening.
        DesignCase {"PrimaryFault", With([](DesignInputs& in) { in.height = "5"; }), 1, "primary"}),
    [](const testing::TestParamInfo<DesignCase>& info) { return std::string(info.param.name); });

// The texts the wizard's windows show for the same design (see the walk
// through the windows): typed as JSON numbers, read as the texts typed.
TEST(Cli, OrdinaryDesignGivesTheWizardsTexts)
{
    const Ran ran = RunCli({"-"},
        R"({"secondary": {"diameter": 10, "height": 50, "wire": 2},
            "top_load": {"shape": "sphere", "diameter": 30},
            "bank": {"supply_voltage": 10000, "supply_current": 30, "cap_rating": 1200,
                     "cap_capacitance": 270000, "kind": 4}})");
    ASSERT_EQ(ran.status, 0) << ran.err;
    const Json out = Parsed(ran.out);
    EXPECT_EQ(out["secondary"]["L1"], "44367.86");
    EXPECT_EQ(out["secondary"]["height_in"], "19.68504");
    EXPECT_EQ(out["top_load"]["C1"], "16.83333");
    EXPECT_EQ(out["sheet"]["C2"], "28647.8227654699");
    EXPECT_EQ(out["sheet"]["series"], "11");
    EXPECT_EQ(out["primary"]["turns"], "匝数 10");
    EXPECT_EQ(out["primary"]["outer"], "外径 50.0565859985352cm");
    EXPECT_EQ(out, Expected(RunDesign(kOrdinary)));
    // What the design will do, as JSON numbers.
    const Json& analysis = out["analysis"];
    EXPECT_NEAR(analysis["secondary"]["turns"].get<double>(), 1567.4, 0.05);
    EXPECT_NEAR(analysis["secondary"]["wire_length_m"].get<double>(), 492.4, 0.05);
    EXPECT_NEAR(analysis["secondary"]["self_capacitance_pF"].get<double>(), 7.64, 0.005);
    EXPECT_NEAR(analysis["resonance"]["frequency_kHz"].get<double>(), 184.2, 0.05);
    EXPECT_NEAR(analysis["resonance"]["frequency_with_self_capacitance_kHz"].get<double>(), 152.74, 0.005);
    EXPECT_NEAR(analysis["resonance"]["L2_with_self_capacitance_uH"].get<double>(), 37.9, 0.005);
    EXPECT_NEAR(analysis["bank"]["peak_voltage_V"].get<double>(), 14142.1, 0.05);
    EXPECT_EQ(analysis["bank"]["rated_voltage_V"], 10560);
    EXPECT_NEAR(analysis["bank"]["bang_energy_J"].get<double>(), 2.865, 0.0005);
    EXPECT_EQ(analysis["bank"]["supply_VA"], 300);
    EXPECT_NEAR(analysis["primary"]["wire_length_m"].get<double>(), 9.43, 0.005);
    EXPECT_EQ(analysis["warnings"].size(), 2u);
}

// A JSON number stands for the shortest text of its value.
TEST(Cli, NumbersReadAsTheirShortestText)
{
    const auto run = [](const std::string& diameter, const std::string& wire) {
        const Ran ran = RunCli({},
            R"({"secondary": {"diameter": )" + diameter + R"(, "turns": 1000, "wire": 7,
            "custom_wire": )"
                + wire + R"(}, "top_load": {"shape": null},
            "bank": {"supply_voltage": 10000, "supply_current": 30, "cap_rating": 1200,
                     "cap_capacitance": 270000, "kind": 4}})");
        EXPECT_EQ(ran.status, 0) << ran.err;
        return Parsed(ran.out);
    };
    const Json texts = run(R"("10")", R"("0.3")");
    EXPECT_EQ(texts["secondary"]["L1"], "28529.04");
    EXPECT_EQ(run("10", "0.30"), texts);
    EXPECT_EQ(run("10.0", "3e-1"), texts);
    EXPECT_EQ(run("1e1", "0.3000000000000000000001"), texts);
}

struct UnreadableCase {
    const char* name;
    std::string input;
    std::string says; // on standard error
};

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class CliUnreadable : public testing::TestWithParam<UnreadableCase> { };

const std::string kTop = R"("top_load": {"shape": "sphere", "diameter": 30})";
const std::string kBank
    = R"("bank": {"supply_voltage": 10000, "supply_current": 30, "cap_rating": 1200, "cap_capacitance": 270000, "kind": 4})";

std::string WithSecondary(const std::string& secondary)
{
    return R"({"secondary": )" + secondary + ", " + kTop + ", " + kBank + "}";
}

// The ordinary design with a construction section.
std::string WithConstruction(const std::string& construction)
{
    return R"({"secondary": {"diameter": 10, "height": 50, "wire": 2}, )" + kTop + ", " + kBank
        + R"(, "construction": )" + construction + "}";
}

// The ordinary design with an operation section.
std::string WithOperation(const std::string& operation)
{
    return R"({"secondary": {"diameter": 10, "height": 50, "wire": 2}, )" + kTop + ", " + kBank + R"(, "operation": )"
        + operation + "}";
}

TEST_P(CliUnreadable, NamesTheKeyAndPrintsNothing)
{
    const UnreadableCase& c = GetParam();
    const Ran ran = RunCli({}, c.input);
    EXPECT_EQ(ran.status, 2);
    EXPECT_EQ(ran.out, "");
    EXPECT_NE(ran.err.find(c.says), std::string::npos) << ran.err;
}

INSTANTIATE_TEST_SUITE_P(Inputs, CliUnreadable,
    testing::Values(UnreadableCase {"NotJson", "diameter=10", "不是有效的 JSON"},
        UnreadableCase {"Empty", "", "不是有效的 JSON"},
        UnreadableCase {
            "TrailingText", WithSecondary(R"({"diameter": 10, "height": 50, "wire": 2})") + " x", "不是有效的 JSON"},
        UnreadableCase {"NotAnObject", "[1, 2]", "应为一个 JSON 对象"},
        UnreadableCase {"WrongType", WithSecondary(R"({"diameter": 10, "height": 50, "wire": "2"})"), "secondary.wire"},
        UnreadableCase {"SectionNotAnObject", R"({"secondary": 10})", "secondary 应为对象"},
        UnreadableCase {
            "TextAsBoolean", WithSecondary(R"({"diameter": true, "height": 50, "wire": 2})"), "secondary.diameter"},
        UnreadableCase {
            "MissingRequiredKey", WithSecondary(R"({"diameter": 10, "height": 50})"), "缺少必需的键 secondary.wire"},
        UnreadableCase {"MissingSection", R"({"secondary": {"diameter": 10, "height": 50, "wire": 2}, )" + kTop + "}",
            "缺少必需的键 bank"},
        UnreadableCase {"UnknownKey", WithSecondary(R"({"diamter": 10, "height": 50, "wire": 2})"),
            "secondary.diamter（是不是 diameter？）"},
        // What the user wrote is echoed on one line.
        UnreadableCase {"UnknownKeyWithALineBreak", WithSecondary(R"({"dia\nmeter": 10, "height": 50, "wire": 2})"),
            R"(不认识的键 secondary.dia\nmeter（是不是 diameter？）)"},
        UnreadableCase {"DuplicateKey", WithSecondary(R"({"diameter": 10, "height": 50, "wire": 2, "wire": 3})"),
            "secondary.wire 出现了两次"},
        UnreadableCase {"WireOutOfRange", WithSecondary(R"({"diameter": 10, "height": 50, "wire": 8})"),
            "secondary.wire（漆包线规格）超出范围"},
        UnreadableCase {
            "WireNotWhole", WithSecondary(R"({"diameter": 10, "height": 50, "wire": 2.5})"), "secondary.wire"},
        UnreadableCase {"KindOutOfRange",
            R"({"secondary": {"diameter": 10, "height": 50, "wire": 2}, )" + kTop
                + R"(, "bank": {"supply_voltage": 10000, "supply_current": 30, "cap_rating": 1200, "cap_capacitance": 270000, "kind": 0}})",
            "bank.kind（电容类型）超出范围"},
        UnreadableCase {"UnknownShape",
            R"({"secondary": {"diameter": 10, "height": 50, "wire": 2}, "top_load": {"shape": "cube"}, )" + kBank + "}",
            "top_load.shape"},
        UnreadableCase {"TurnsAndHeight", WithSecondary(R"({"diameter": 10, "turns": 1000, "height": 50, "wire": 2})"),
            "secondary.turns 与 secondary.height 只能填一个"},
        // Valid JSON, but no double holds it: written as a text it reaches the
        // calculation, which says what to fix.
        UnreadableCase {"NumberBeyondDouble", WithSecondary(R"({"diameter": 1e400, "height": 50, "wire": 2})"),
            "secondary.diameter 的数超出了 JSON 数的范围"},
        // A design file names its format and version; others are refused.
        UnreadableCase {"OtherFormat", R"({"format": "spreadsheet", "version": 1})", "format（文件格式）应为"},
        UnreadableCase {"NewerVersion", R"({"format": "coilwizard-design", "version": 2})", "version（文件版本）为 2"},
        UnreadableCase {"VersionAsText", R"({"version": "1"})", "version（文件版本）应为 1"},
        // The step a design had reached, by the name of one of its steps.
        UnreadableCase {"ReachedUnknown", WithConstruction(R"({}, "reached": "the end")"),
            R"(reached（设计走到的步骤）应为 "secondary"、"top_load"、"bank"、"sheet"、"drawing"，实际是文本 "the end"。)"},
        UnreadableCase {"ReachedAsNumber", WithConstruction(R"({}, "reached": 4)"), "reached（设计走到的步骤）应为"},
        UnreadableCase {"ReachedNull", WithConstruction(R"({}, "reached": null)"), "实际是 null"},
        UnreadableCase {
            "ReachedTwice", WithConstruction(R"({}, "reached": "bank", "reached": "bank")"), "键 reached 出现了两次"},
        UnreadableCase {
            "ReachedMisspelt", WithConstruction(R"({}, "reachd": "bank")"), R"("reachd"（是不是 reached？）)"},
        UnreadableCase {"NotJsonOnItsLine", "{\n  \"secondary\": {\n    \"diameter\": 10,,\n", "第 3 行"},
        UnreadableCase {"DeeplyNested", std::string(100000, '[') + std::string(100000, ']'), "应为一个 JSON 对象"},
        UnreadableCase {
            "NotUtf8", WithSecondary("{\"diameter\": \"\xFF\", \"height\": 50, \"wire\": 2}"), "不是有效的 JSON"},
        // The construction: every bad value named by its key.
        UnreadableCase {"ConstructionNotANumber", WithConstruction(R"({"base_height": "abc"})"),
            "construction.base_height（次级下端离地面的高度(cm)）应为数字"},
        UnreadableCase {
            "ConstructionBelowTheFloor", WithConstruction(R"({"base_height": -1})"), "construction.base_height"},
        UnreadableCase {
            "ConstructionNegativeGap", WithConstruction(R"({"top_load_gap": "-2"})"), "construction.top_load_gap"},
        UnreadableCase {"ConstructionPrimaryRaised", WithConstruction(R"({"primary_height": 3})"),
            "construction.primary_height（初级平面高出次级下端的高度(cm)）应不大于 0"},
        UnreadableCase {"ConstructionPrimaryUnderground",
            WithConstruction(R"({"base_height": 10, "primary_height": -11})"), "construction.primary_height"},
        UnreadableCase {"ConstructionTubeTooWide",
            WithConstruction(R"({"top_load": {"shape": "toroid", "major_diameter": 30, "minor_diameter": 30}})"),
            "construction.top_load.minor_diameter（环形顶端的管径(cm)）应小于外径 30 cm"},
        UnreadableCase {"ConstructionNoTubeDiameter",
            WithConstruction(R"({"top_load": {"shape": "toroid", "major_diameter": 30}})"),
            "construction.top_load.minor_diameter（环形顶端的管径(cm)）应为数字，实际是空的文本"},
        UnreadableCase {"ConstructionNoConductor", WithConstruction(R"({"primary_conductor_diameter": 0})"),
            "construction.primary_conductor_diameter（初级导线（铜管）的直径(mm)）应大于 0，实际是 0。"},
        UnreadableCase {"ConstructionSphereOfNoSize",
            WithConstruction(R"({"top_load": {"shape": "sphere", "diameter": -5}})"),
            "construction.top_load.diameter（实际装上的金属球的直径(cm)）应大于 0"},
        UnreadableCase {"ConstructionDiameterOfASphere",
            WithConstruction(R"({"top_load": {"shape": "sphere", "major_diameter": 30}})"),
            "construction.top_load.major_diameter 只用于环形顶端"},
        UnreadableCase {"ConstructionZeroDiameter",
            WithConstruction(R"({"top_load": {"shape": "toroid", "major_diameter": 0, "minor_diameter": 5}})"),
            "construction.top_load.major_diameter（环形顶端的外径(cm)）应大于 0"},
        UnreadableCase {"ConstructionUnknownShape", WithConstruction(R"({"top_load": {"shape": "cube"}})"),
            "construction.top_load.shape（顶端电极的形状）应为 \"sphere\"、\"toroid\"、\"none\""},
        UnreadableCase {
            "ConstructionNoShape", WithConstruction(R"({"top_load": {}})"), "缺少必需的键 construction.top_load.shape"},
        UnreadableCase {"ConstructionTopLoadAsText", WithConstruction(R"({"top_load": "sphere"})"),
            "construction.top_load（实际装上的顶端电极）应为对象"},
        UnreadableCase {"ConstructionPrimaryAsText", WithConstruction(R"({"primary": "yes"})"),
            "construction.primary（图纸上的初级是否装在原位）应为 true 或 false"},
        UnreadableCase {"ConstructionUnknownKey", WithConstruction(R"({"base_hieght": 50})"),
            "construction.base_hieght（是不是 base_height？）"},
        UnreadableCase {"ConstructionTwice", WithConstruction(R"({}, "construction": {})"), "construction 出现了两次"},
        UnreadableCase {"ConstructionNotAnObject", WithConstruction("true"), "construction 应为对象"},
        UnreadableCase {"ConstructionNumberBeyondDouble", WithConstruction(R"({"base_height": 1e400})"),
            "construction.base_height 的数超出了 JSON 数的范围"},
        // The operation: every bad value named by its key, its choices by name.
        UnreadableCase {"OperationZeroMains", WithOperation(R"({"mains_frequency": 0})"),
            "operation.mains_frequency（市电频率(Hz)）应大于 0，实际是 0。"},
        UnreadableCase {"OperationEmptySpacing", WithOperation(R"({"gap_spacing": ""})"),
            "operation.gap_spacing（每个间隙的间距(mm)）应为数字，实际是空的文本。"},
        UnreadableCase {"OperationHalfAGap", WithOperation(R"({"static_gaps": 2.5})"),
            "operation.static_gaps（静态火花隙的间隙个数）应为 1 到 100 之间的整数，实际是 2.5。"},
        UnreadableCase {"OperationRotaryBreaks",
            WithOperation(R"({"gap": "asynchronous_rotary", "breaks_per_second": "x"})"),
            "operation.breaks_per_second（旋转火花隙每秒放电次数）应为数字，实际是文本 \"x\"。"},
        UnreadableCase {"OperationMeasuredNegative", WithOperation(R"({"measured_bare_frequency": -300})"),
            "operation.measured_bare_frequency（实测的裸次级谐振频率(kHz)）应大于 0，实际是 -300（没有测量时留空）。"},
        UnreadableCase {"OperationUnknownTransformer", WithOperation(R"({"transformer": "nst"})"),
            "operation.transformer（变压器类型）应为 \"neon_sign\"、"},
        UnreadableCase {"OperationGapAsNumber", WithOperation(R"({"gap": 1})"),
            "operation.gap（火花隙类型）应为 \"static\"、\"synchronous_rotary\"、\"asynchronous_rotary\"，实际是数 1"},
        UnreadableCase {"OperationUnknownKey", WithOperation(R"({"gap_spacng": 1})"),
            "operation.gap_spacng（是不是 gap_spacing？）"},
        UnreadableCase {
            "OperationTwice", WithOperation(R"({"gap": "static", "gap": "static"})"), "operation.gap 出现了两次"},
        UnreadableCase {"OperationNested", WithOperation(R"({"gap_spacing": {}})"), "operation.gap_spacing"},
        UnreadableCase {"OperationNotAnObject", WithOperation("[]"), "operation 应为对象"},
        UnreadableCase {"OperationNumberBeyondDouble", WithOperation(R"({"gap_spacing": 1e400})"),
            "operation.gap_spacing 的数超出了 JSON 数的范围"}),
    [](const testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

// A saved design file computes as the same design given plainly; with no
// kind chosen yet it stops at the bank and says so.
// The field model's figures come with a construction, or when asked for;
// the rest of the answer stays as it is without them.
// --text: the analysis as a builder acts on it, the card the windows, the
// page and the sheet show, as plain text; the JSON's view is the same card.
TEST(CliText, TheCardAsPlainText)
{
    const DesignResult expected = RunDesign(test::OrdinaryDesign(), FieldAnalysis::Always);
    ASSERT_TRUE(expected.view);
    const Ran text = RunCli({"--text"}, DesignJson(test::OrdinaryDesign()));
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, ViewText(*expected.view));
    EXPECT_EQ(text.out.rfind("1 绕次级线圈\n", 0), 0u) << text.out;

    const Ran json = RunCli({"--field"}, DesignJson(test::OrdinaryDesign()));
    const Json view = Parsed(json.out)["analysis"]["view"];
    ASSERT_EQ(view["card"].size(), expected.view->card.size());
    for (std::size_t g = 0; g < expected.view->card.size(); ++g) {
        const ViewGroup& group = expected.view->card[g];
        EXPECT_EQ(view["card"][g]["title"], group.title);
        ASSERT_EQ(view["card"][g]["rows"].size(), group.rows.size()) << group.title;
        for (std::size_t r = 0; r < group.rows.size(); ++r) {
            const Json& row = view["card"][g]["rows"][r];
            EXPECT_EQ(row["label"], group.rows[r].label);
            EXPECT_EQ(row["value"], group.rows[r].value);
            EXPECT_EQ(row["state"], std::string(StateName(group.rows[r].state)));
        }
    }
    EXPECT_EQ(view["warnings"].size(), expected.view->warnings.size());

    // A design stopped at a step says so before what it has.
    const Ran stopped
        = RunCli({"--text"}, DesignJson(test::DesignWith([](DesignInputs& in) { in.supplyCurrent = "0"; })));
    EXPECT_EQ(stopped.status, 1);
    EXPECT_EQ(stopped.out.rfind("bank：", 0), 0u) << stopped.out;
    EXPECT_NE(stopped.out.find("1 绕次级线圈"), std::string::npos);

    const Ran both = RunCli({"--text", "--jsonl"}, DesignJson(test::OrdinaryDesign()));
    EXPECT_EQ(both.status, 2);
    EXPECT_NE(both.err.find("--text"), std::string::npos);
}

TEST(CliField, AConstructionOrTheOptionAddsTheFieldModel)
{
    const std::string plain = DesignJson(test::OrdinaryDesign());
    const Ran without = RunCli({}, plain);
    ASSERT_EQ(without.status, 0) << without.err;
    EXPECT_FALSE(Parsed(without.out)["analysis"].contains("field"));

    const Ran asked = RunCli({"--field"}, plain);
    ASSERT_EQ(asked.status, 0) << asked.err;
    const Json answer = Parsed(asked.out);
    const Json& field = answer["analysis"]["field"];
    for (const auto& key : keys::kFieldFigures)
        EXPECT_TRUE(field[std::string(key.name)].is_number()) << key.name;
    for (const auto& key : keys::kSpiralFigures)
        EXPECT_TRUE(field[std::string(key.name)].is_number()) << key.name;
    EXPECT_TRUE(field["warnings"].is_array());
    EXPECT_EQ(field["construction"],
        Json::parse(R"({"base_height": 50, "top_load": {"shape": "sphere", "diameter": 30}, "top_load_gap": 0,
            "primary_height": 0, "primary": true, "primary_conductor_diameter": 1})"));
    // Everything before the field model is the answer without it; the view
    // comes with the field figures it leads with.
    EXPECT_TRUE(answer["analysis"]["view"]["card"].is_array());
    Json rest = answer;
    rest["analysis"].erase("field");
    rest["analysis"].erase("view");
    EXPECT_EQ(rest, Parsed(without.out));

    // Given in the input, a construction brings the figures without the
    // option; its lengths as JSON numbers stand for their shortest texts.
    const Ran given = RunCli({}, WithConstruction(R"({"base_height": 20.0, "top_load": {"shape": "toroid",
        "major_diameter": 40, "minor_diameter": "10"}, "primary": false})"));
    ASSERT_EQ(given.status, 0) << given.err;
    const Json givenAnswer = Parsed(given.out);
    const Json& toroid = givenAnswer["analysis"]["field"];
    EXPECT_EQ(toroid["construction"],
        Json::parse(R"({"base_height": 20, "top_load": {"shape": "toroid", "major_diameter": 40, "minor_diameter": 10},
            "top_load_gap": 0, "primary_height": 0, "primary": false, "primary_conductor_diameter": 1})"));
    EXPECT_LT(toroid["frequency_kHz"].get<double>(), toroid["bare_frequency_kHz"].get<double>());

    // A batch with --field answers every line with the figures.
    const Ran batch = RunCli({"--jsonl", "--field"}, plain + "\n" + plain + "\n");
    ASSERT_EQ(batch.status, 0) << batch.err;
    const auto lines = Lines(batch.out);
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines)
        EXPECT_EQ(Parsed(line)["analysis"]["field"], field);
}

// The construction the answer says was used, fed back as the input's,
// gives the same figures: the sphere's diameter included.
TEST(CliField, ItsOwnConstructionCanBeFedBack)
{
    const Ran asked = RunCli({"--field"}, DesignJson(test::OrdinaryDesign()));
    ASSERT_EQ(asked.status, 0) << asked.err;
    const Json field = Parsed(asked.out)["analysis"]["field"];
    const Ran again = RunCli({}, WithConstruction(field["construction"].dump()));
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(Parsed(again.out)["analysis"]["field"], field);

    // Another sphere than the second step's.
    const Ran bigger = RunCli({}, WithConstruction(R"({"top_load": {"shape": "sphere", "diameter": 45}})"));
    ASSERT_EQ(bigger.status, 0) << bigger.err;
    const Json sphere = Parsed(bigger.out)["analysis"]["field"];
    EXPECT_EQ(sphere["construction"]["top_load"]["diameter"], 45);
    EXPECT_LT(sphere["frequency_kHz"].get<double>(), field["frequency_kHz"].get<double>());
}

// Without a spiral that fits the drawn primary gives no tap and no coupling.
TEST(CliField, NoSpiralNoTapNorCoupling)
{
    const Ran ran
        = RunCli({"--field"}, DesignJson(test::DesignWith([](DesignInputs& in) { in.sphereDiameter = "60"; })));
    const Json answer = Parsed(ran.out);
    ASSERT_TRUE(answer.contains("analysis")) << ran.out;
    const Json& field = answer["analysis"]["field"];
    for (const auto& key : keys::kSpiralFigures)
        EXPECT_TRUE(field[std::string(key.name)].is_null()) << key.name;
    EXPECT_TRUE(field["frequency_kHz"].is_number());
}

// A design that stops at a step still has the analysis of the steps done
// (none when the first step stops it), each group of a step not done null,
// and exits with 1; the field model comes with it as it would for a
// finished design.
TEST(CliPartial, AnErrorComesWithTheAnalysisOfTheStepsDone)
{
    struct Row {
        const char* name;
        DesignInputs in;
        const char* step;
        bool analysis, resonance, bank;
    };
    const DesignInputs noSpiral = With([](DesignInputs& in) {
        in.sphereDiameter = "3";
        in.supplyVoltage = "1000";
        in.supplyCurrent = "100";
    });
    for (const Row& row :
        {Row {"secondary", With([](DesignInputs& in) { in.wire.reset(); }), "secondary", false, false, false},
            Row {"top load", With([](DesignInputs& in) {
                     in.topLoadWay = TopLoadWay::Area;
                     in.area = "-1";
                 }),
                "top_load", true, false, false},
            Row {"bank", With([](DesignInputs& in) { in.capacitorKind.reset(); }), "bank", true, true, false},
            Row {"sheet", With([](DesignInputs& in) {
                     in.sphereDiameter = "1E30";
                     in.supplyVoltage = "1E300";
                     in.supplyCurrent = "1E-5";
                 }),
                "sheet", true, true, true},
            Row {"primary", noSpiral, "primary", true, true, true}}) {
        SCOPED_TRACE(row.name);
        const Ran ran = RunCli({"--field"}, DesignJson(row.in));
        EXPECT_EQ(ran.status, 1) << ran.err;
        EXPECT_EQ(ran.err, "");
        const Json out = Parsed(ran.out);
        EXPECT_EQ(out.at("error").at("step"), row.step);
        ASSERT_EQ(out.contains("analysis"), row.analysis) << ran.out;
        if (!row.analysis)
            continue;
        const Json& a = out["analysis"];
        EXPECT_TRUE(a["secondary"]["turns"].is_number());
        EXPECT_EQ(a["resonance"].is_object(), row.resonance);
        EXPECT_EQ(a["resonance"].is_null(), !row.resonance);
        EXPECT_EQ(a["bank"].is_object(), row.bank);
        EXPECT_EQ(a["bank"].is_null(), !row.bank);
        EXPECT_TRUE(a["primary"].is_null());
        EXPECT_FALSE(a["warnings"].empty());
        EXPECT_EQ(a.contains("field"), row.resonance);
        if (row.resonance) {
            EXPECT_TRUE(a["field"]["warnings"].is_array());
        }
    }

    // The spiral out of reach: the drawing's message and the error's gain
    // one paragraph with the field model's resonance and the bank that would
    // tune the coil within the drawing's limits (hand-checked: two turns of a
    // 10 cm opening have a real root from 44·4·(10/2.54)/900 = 0.7699 uH,
    // ten turns under the 35 cm limit at the widest gap give 29.66 uH, and
    // 1/((2π·282.1 kHz)²·0.7699 uH) = 413.4 nF). The field model's
    // resonance when the field figures are asked for; Medhurst's estimate
    // otherwise, so that a sweep costs no field solve it did not ask for.
    const Ran quick = RunCli({}, DesignJson(noSpiral));
    EXPECT_NE(Parsed(quick.out)["error"]["message"].get<std::string>().find(
                  "\r\n-\r\n按 L1、C1 与次级的自身电容（Medhurst）估算，这个线圈的谐振频率约为 "),
        std::string::npos);
    const Ran ran = RunCli({"--field"}, DesignJson(noSpiral));
    EXPECT_EQ(ran.status, 1);
    const Json out = Parsed(ran.out);
    const std::string message = out["error"]["message"];
    EXPECT_EQ(out["primary"]["message"], message);
    const std::string advice = "\r\n-\r\n按场模型，这个线圈照设计分析中的实际结构装好后，谐振频率约为 282.1 kHz；"
                               "在图纸的限度内（内径 10 cm，外径上限 35 cm，1 到 10 匝），蚊香的电感最小约 0.7699 uH"
                               "（2 匝），与它谐振的电容组容量 C2 约为 413430 pF（现在是 954927 pF）；C2 "
                               "更小时蚊香要绕更多匝，电感最大约 29.66 uH（10 匝）时 C2 约为 10730 pF。";
    ASSERT_GT(message.size(), advice.size());
    EXPECT_EQ(message.substr(message.size() - advice.size()), advice);
    EXPECT_EQ(message.rfind("初级蚊香没有设计完成：L2 只有 0.07821 uH，太小了", 0), 0u);
    EXPECT_TRUE(out["analysis"]["bank"].is_object());
}

TEST(Cli, ReadsDesignFiles)
{
    const Ran plain = RunCli({}, DesignJson(kOrdinary));
    const Ran saved = RunCli({}, DesignFileText(kOrdinary));
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(saved.out, plain.out);
    EXPECT_NE(DesignFileText(kOrdinary).find("\"format\": \"coilwizard-design\""), std::string::npos);

    const Ran noKind = RunCli({}, DesignFileText(With([](DesignInputs& in) { in.capacitorKind.reset(); })));
    EXPECT_EQ(noKind.status, 1) << noKind.err;
    EXPECT_EQ(Parsed(noKind.out)["error"]["message"], "请在“选择你所使用的电容类型”中选择一种电容。");
}

// The step a design file had reached changes nothing: the command line runs
// every step anyway.
TEST(Cli, RunsEveryStepWhateverStepTheFileHadReached)
{
    const Ran plain = RunCli({}, DesignJson(kOrdinary));
    for (const keys::StepKeyName& step : keys::kReachedNames) {
        DesignInputs in = kOrdinary;
        in.reached = step.step;
        const Ran kept = RunCli({}, DesignFileText(in));
        EXPECT_EQ(kept.status, 0) << kept.err;
        EXPECT_EQ(kept.out, plain.out) << step.name;
    }
}

// A sweep: each line one design, each output line its result; an unreadable
// line gets an error object and the run goes on.
TEST(CliLines, OneResultPerLine)
{
    const std::string ordinary = DesignJson(kOrdinary);
    const std::string fault = DesignJson(With([](DesignInputs& in) { in.supplyCurrent = "0"; }));
    const std::string input = ordinary + "\n\n" + "{\"secondary\": 1}\r\n" + fault + "\r\n" + ordinary;
    const Ran ran = RunCli({"--jsonl"}, input);
    EXPECT_EQ(ran.status, 2); // not every line was read
    const auto lines = Lines(ran.out);
    ASSERT_EQ(lines.size(), 4u) << ran.out; // the blank line gives none
    const Json expected = Expected(RunDesign(kOrdinary));
    EXPECT_EQ(Parsed(lines[0]), expected);
    const Json unreadable = Parsed(lines[1]);
    EXPECT_EQ(unreadable.size(), 1u);
    EXPECT_EQ(unreadable["error"]["step"], "input");
    EXPECT_NE(unreadable["error"]["message"].get<std::string>().find("secondary 应为对象"), std::string::npos);
    EXPECT_EQ(Parsed(lines[2])["error"]["step"], "bank");
    EXPECT_EQ(Parsed(lines[3]), expected); // the last line needs no line break
    EXPECT_NE(ran.err.find("第 3 行"), std::string::npos) << ran.err;
}

TEST(CliLines, ExitsWithZeroWhenEveryLineWasRead)
{
    const std::string fault = DesignJson(With([](DesignInputs& in) { in.wire.reset(); }));
    TempFile file(DesignJson(kOrdinary) + "\n" + fault + "\n");
    const Ran ran = RunCli({"--jsonl", file.path()}, "");
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(Lines(ran.out).size(), 2u);
    EXPECT_EQ(ran.err, "");
}

// Lines that straddle the 1 MiB read buffer, and one line longer than it.
TEST(CliLines, LinesLongerAndMoreThanOneRead)
{
    const std::string line = DesignJson(kOrdinary);
    std::string longLine = line;
    longLine.insert(longLine.size() - 1, std::string(3u << 20, ' '));
    std::string input = longLine + "\n";
    std::size_t count = 1;
    for (; input.size() < (5u << 20); ++count)
        input += line + "\n";
    const Ran ran = RunCli({"--jsonl"}, input);
    EXPECT_EQ(ran.status, 0) << ran.err;
    const auto lines = Lines(ran.out);
    ASSERT_EQ(lines.size(), count);
    const Json expected = Expected(RunDesign(kOrdinary));
    EXPECT_EQ(Parsed(lines.front()), expected);
    EXPECT_EQ(Parsed(lines.back()), expected);
}

TEST(Cli, ReadsAFile)
{
    TempFile file(DesignJson(kOrdinary));
    const Ran ran = RunCli({file.path()}, "");
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(Parsed(ran.out), Expected(RunDesign(kOrdinary)));
}

TEST(Cli, CommandLineMistakes)
{
    struct Row {
        std::vector<std::string> args;
        std::string says;
    };
    for (const Row& row : {
             Row {{"/nonexistent/design.json"}, "/nonexistent/design.json"},
             Row {{"/tmp"}, "无法读取 /tmp"},
             Row {{"--jsnol"}, "不认识的选项 --jsnol"},
             Row {{"a.json", "b.json"}, "只能给出一个输入文件"},
         }) {
        const Ran ran = RunCli(row.args, "");
        EXPECT_EQ(ran.status, 2) << row.says;
        EXPECT_EQ(ran.out, "");
        EXPECT_NE(ran.err.find(row.says), std::string::npos) << ran.err;
    }
}

TEST(Cli, HelpExplainsWithAnExample)
{
    const Ran ran = RunCli({"--help"}, "");
    EXPECT_EQ(ran.status, 0);
    for (const char* part : {"用法", "--jsonl", "退出状态", "示例", "custom_wire", "cap_capacitance", "analysis",
             "frequency_with_self_capacitance_kHz", "warnings", "primary_conductor_diameter", "\"diameter\": 直径",
             "照用户输入的样子保存在设计文件中"})
        EXPECT_NE(ran.out.find(part), std::string::npos) << part;
    // Its own sentences write the microhenry one way; only key names keep "uH".
    for (std::size_t at = ran.out.find("uH"); at != std::string::npos; at = ran.out.find("uH", at + 2))
        EXPECT_EQ(ran.out[at - 1], '_') << ran.out.substr(at > 40 ? at - 40 : 0, 60);
    // The example in the help runs as it stands.
    const auto start = ran.out.find("echo '");
    const auto end = ran.out.find("' |", start);
    ASSERT_NE(end, std::string::npos);
    const Ran example = RunCli({}, ran.out.substr(start + 6, end - start - 6));
    EXPECT_EQ(example.status, 0) << example.err;
    EXPECT_EQ(Parsed(example.out), Expected(RunDesign(kOrdinary)));
}

// Every key of the construction is in the help as the format's table has it,
// in the table's order, its help beside it.
TEST(Cli, HelpListsTheConstructionKeysFromTheTable)
{
    const Ran ran = RunCli({"--help"}, "");
    ASSERT_EQ(ran.status, 0);
    std::size_t after = ran.out.find("  " + std::string(keys::kConstruction) + "（");
    ASSERT_NE(after, std::string::npos);
    for (const keys::ConstructionKey& key : keys::kConstructionKeys) {
        // A long key has its help on the next line.
        const char next = key.name.size() <= 14 ? ' ' : '\n';
        const std::size_t at = ran.out.find("\n    " + std::string(key.name) + next, after);
        ASSERT_NE(at, std::string::npos) << key.name;
        const std::string firstLine(key.help.substr(0, key.help.find('\n')));
        EXPECT_NE(ran.out.find(firstLine, at), std::string::npos) << key.name;
        after = at + 1;
    }
}

// An operation section adds how the coil runs, the field model with it; the
// answer without it is as it was, and the bang's samples come only when
// asked.
TEST(CliOperation, AddsTheSupplyTheGapTheCurrentsAndOneBang)
{
    const Ran plain = RunCli({"--field"}, DesignJson(test::OrdinaryDesign()));
    ASSERT_EQ(plain.status, 0) << plain.err;
    const Ran ran
        = RunCli({}, WithOperation(R"({"static_gaps": "3", "gap_spacing": "0.5", "transformer": "neon_sign"})"));
    ASSERT_EQ(ran.status, 0) << ran.err;
    const Json answer = Parsed(ran.out);
    const Json& analysis = answer["analysis"];
    const auto every = [](const Json& group, const auto& table) {
        for (const auto& key : table) {
            // Advice for a gap that misfires or fires low: a number when
            // given.
            if (key.name != "twice_a_cycle_voltage_V" || group.contains(std::string(key.name))) {
                EXPECT_TRUE(group[std::string(key.name)].is_number()) << key.name;
            }
        }
    };
    every(analysis["supply"], keys::kSupplyFigures);
    every(analysis["gap"], keys::kGapFigures);
    every(analysis["bank_currents"], keys::kBankCurrentFigures);
    every(analysis["bang"], keys::kBangFigures);
    ASSERT_FALSE(analysis["bang"]["notches"].empty());
    every(analysis["bang"]["notches"][0], keys::kNotchFigures);
    EXPECT_FALSE(analysis["bang"].contains("curves"));
    // 10 kV at 30 mA on 50 Hz: C_res = 0.03/(2π·50·10000) = 9.549 nF.
    EXPECT_NEAR(analysis["supply"]["resonant_capacitance_nF"].get<double>(), 9.5493, 1e-4);
    // Three 0.5 mm gaps, each 24.22·0.05 + 6.08·√0.05 kV: 7.712 kV, twice
    // a mains cycle from the bank as built.
    EXPECT_NEAR(analysis["gap"]["firing_voltage_V"].get<double>(), 7711.6, 0.1);
    EXPECT_GE(analysis["gap"]["breaks_per_second"].get<double>(), 95);
    EXPECT_FALSE(analysis["gap"].contains("curves"));
    // The secondary's peak below its lossless bound.
    EXPECT_LT(analysis["bang"]["secondary_peak_voltage_kV"].get<double>(),
        analysis["bang"]["lossless_peak_voltage_kV"].get<double>());

    // Everything else is the answer without the section, but for the
    // operation's warnings after the others.
    Json rest = answer;
    for (const char* group : {"supply", "gap", "bank_currents", "bang", "winding", "view"})
        rest["analysis"].erase(group);
    Json before = Parsed(plain.out);
    before["analysis"].erase("view");
    const Json& earlier = before["analysis"]["warnings"];
    const Json& now = rest["analysis"]["warnings"];
    ASSERT_GE(now.size(), earlier.size());
    EXPECT_TRUE(std::equal(earlier.begin(), earlier.end(), now.begin()));
    rest["analysis"]["warnings"] = earlier;
    EXPECT_EQ(rest, before);

    // The curves, three of one length, when asked.
    const Ran curves = RunCli({"--curves"}, WithOperation("{}"));
    ASSERT_EQ(curves.status, 0) << curves.err;
    const Json sampled = Parsed(curves.out)["analysis"]["bang"]["curves"];
    ASSERT_TRUE(sampled["time_us"].is_array());
    EXPECT_GT(sampled["time_us"].size(), 100u);
    EXPECT_EQ(sampled["primary_kV"].size(), sampled["time_us"].size());
    EXPECT_EQ(sampled["secondary_kV"].size(), sampled["time_us"].size());
    // The bank's charging over the last three mains cycles of the second,
    // with the firings among them.
    const Json charging = Parsed(curves.out)["analysis"]["gap"];
    ASSERT_TRUE(charging["curves"]["time_ms"].is_array());
    EXPECT_GT(charging["curves"]["time_ms"].size(), 100u);
    EXPECT_NEAR(charging["curves"]["time_ms"].front().get<double>(), 940, 1);
    EXPECT_EQ(charging["curves"]["bank_kV"].size(), charging["curves"]["time_ms"].size());
    EXPECT_EQ(charging["curves"]["supply_kV"].size(), charging["curves"]["time_ms"].size());
    EXPECT_TRUE(charging["firings_ms"].is_array());
    EXPECT_EQ(sampled["time_us"][0], 0);
    // The voltage along the winding ends at the top's peak.
    const Json winding = Parsed(curves.out)["analysis"]["winding"];
    ASSERT_TRUE(winding["joint_kV"].is_array());
    EXPECT_DOUBLE_EQ(winding["joint_kV"].back().get<double>(),
        Parsed(curves.out)["analysis"]["bang"]["secondary_peak_voltage_kV"].get<double>());
    EXPECT_FALSE(analysis["winding"].contains("joint_kV"));
    every(analysis["winding"], keys::kWindingFigures);

    // Without a spiral there is no coupling, and so no bang, saying why.
    std::string bigSphere = WithOperation("{}");
    bigSphere.replace(bigSphere.find(R"("diameter": 30)"), 14, R"("diameter": 60)");
    const Ran noSpiral = RunCli({}, bigSphere);
    const Json partial = Parsed(noSpiral.out)["analysis"];
    EXPECT_TRUE(partial["supply"].is_object());
    EXPECT_TRUE(partial["bang"].is_null());
}

// A resonance measured on the bare secondary corrects the field model's:
// measured where the model put it, nothing moves; measured lower, the coil
// resonates lower and the primary needs more inductance, the tap further
// out; the model's own figures stay.
TEST(CliOperation, AMeasuredBareResonanceRetunesThePrimary)
{
    const auto field = [](const std::string& measured) {
        const Ran ran = RunCli({}, WithOperation(R"({"measured_bare_frequency": ")" + measured + R"("})"));
        EXPECT_EQ(ran.status, 0) << ran.err;
        return Parsed(ran.out)["analysis"]["field"];
    };
    const Json model = field("");
    EXPECT_FALSE(model.contains("calibrated_frequency_kHz"));
    const double bareKHz = model["bare_frequency_kHz"].get<double>();

    char text[32];
    std::snprintf(text, sizeof text, "%.17g", bareKHz);
    const Json same = field(text);
    EXPECT_NEAR(same["calibrated_frequency_kHz"].get<double>(), model["frequency_kHz"].get<double>(), 1e-9);
    EXPECT_NEAR(same["L2_tuned_uH"].get<double>(), model["L2_tuned_uH"].get<double>(), 1e-9);

    const Json lower = field("250");
    EXPECT_EQ(lower["measured_bare_frequency_kHz"], 250);
    EXPECT_EQ(lower["frequency_kHz"], model["frequency_kHz"]);
    EXPECT_EQ(lower["effective_capacitance_pF"], model["effective_capacitance_pF"]);
    // 250 kHz on L1 = 44.37 mH is 9.135 pF against the model's bare 7.351
    // pF: 1.784 pF more than the model's 19.36 pF with the top load.
    EXPECT_NEAR(lower["calibrated_effective_capacitance_pF"].get<double>(),
        model["effective_capacitance_pF"].get<double>() + 1.784, 0.002);
    EXPECT_LT(lower["calibrated_frequency_kHz"].get<double>(), model["frequency_kHz"].get<double>());
    EXPECT_GT(lower["L2_tuned_uH"].get<double>(), model["L2_tuned_uH"].get<double>());
    EXPECT_GT(lower["tap_turns"].get<double>(), model["tap_turns"].get<double>());

    // Measured far above the model, the correction would leave no
    // capacitance: refused, saying so, and the model's tuning kept.
    const Json far = field("5000");
    EXPECT_FALSE(far.contains("calibrated_frequency_kHz"));
    EXPECT_EQ(far["L2_tuned_uH"], model["L2_tuned_uH"]);
    EXPECT_NE(far["warnings"].dump().find("没有按它校正"), std::string::npos);
}

// An operation section is written back as read, its choices by name.
TEST(CliOperation, ADesignFileKeepsTheSection)
{
    DesignInputs in = test::OrdinaryDesign();
    OperationInputs& op = in.operation.emplace();
    op.transformer = TransformerKind::MicrowaveOven;
    op.gap = GapKind::AsynchronousRotary;
    op.breaksPerSecond = "350";
    op.measuredBareFrequency = "412.5";
    op.mainsFrequency = " 60";
    for (const std::string& text : {DesignFileText(in), DesignJson(in)}) {
        DesignInputs back;
        std::string message;
        ASSERT_TRUE(ReadDesign(text, back, message)) << message;
        EXPECT_EQ(back, in) << text;
    }
    EXPECT_NE(
        DesignFileText(in).find(R"("transformer":"microwave_oven", "gap":"asynchronous_rotary")"), std::string::npos);
    // Its keys left out keep their defaults.
    DesignInputs defaults;
    std::string message;
    ASSERT_TRUE(ReadDesign(WithOperation("{}"), defaults, message)) << message;
    EXPECT_EQ(defaults.operation, OperationInputs {});
}

TEST(Cli, HelpListsTheOperationKeysAndFigures)
{
    const Ran ran = RunCli({"--help"}, "");
    ASSERT_EQ(ran.status, 0);
    const std::size_t section = ran.out.find("  " + std::string(keys::kOperation) + "（");
    ASSERT_NE(section, std::string::npos);
    for (const keys::OperationKey& key : keys::kOperationKeys)
        EXPECT_NE(ran.out.find("\n    " + std::string(key.name), section), std::string::npos) << key.name;
    for (std::string_view name : keys::kTransformerKeyNames)
        EXPECT_NE(ran.out.find("\"" + std::string(name) + "\""), std::string::npos) << name;
    for (const auto& key : keys::kBankCurrentFigures)
        EXPECT_NE(ran.out.find(std::string(key.name)), std::string::npos) << key.name;
    EXPECT_NE(ran.out.find("--curves"), std::string::npos);
}

// Output that cannot be written whole: how a run into `output` ended, what
// it said, and how far it read its standard input before it stopped.
struct RanInto {
    int status = -1;
    std::string err;
    off_t readTo = -1;
};

// Runs coilwizard-cli with `args`, the file `input` on its standard input and
// its standard output into `output`; a file it writes may grow to
// `largestFile` bytes, past which a write stops short (SIGXFSZ ignored, as a
// full disk does it).
RanInto RunCliInto(
    const std::vector<std::string>& args, const std::string& input, const char* output, rlim_t largestFile)
{
    TempFile err;
    RanInto ran;
    const int in = ::open(input.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(output, O_WRONLY | O_TRUNC | O_CLOEXEC);
    const int errFd = ::open(err.path().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    EXPECT_TRUE(in >= 0 && out >= 0 && errFd >= 0) << output;
    std::vector<std::string> argv {COILWIZARD_CLI};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (std::string& arg : argv)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    const pid_t pid = in >= 0 && out >= 0 && errFd >= 0 ? ::fork() : -1;
    if (pid == 0) {
        // Only calls safe between fork and exec. The input's offset is
        // shared with the parent, which reads it afterwards.
        const rlimit limit {largestFile, largestFile};
        if (::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(errFd, 2) < 0 || ::signal(SIGXFSZ, SIG_IGN) == SIG_ERR
            || ::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(127);
        ::execv(COILWIZARD_CLI, pointers.data());
        ::_exit(127);
    }
    if (pid > 0) {
        int wstatus = 0;
        ::waitpid(pid, &wstatus, 0);
        if (WIFEXITED(wstatus))
            ran.status = WEXITSTATUS(wstatus);
        ran.readTo = ::lseek(in, 0, SEEK_CUR);
    }
    for (const int fd : {in, out, errFd})
        if (fd >= 0)
            ::close(fd);
    ran.err = Slurp(err.path());
    return ran;
}

std::size_t Occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

struct UnwritableCase {
    const char* name;
    std::vector<std::string> args;
    bool lines; // the input: 20,000 designs a line each, else one design
    bool full; // into /dev/full, else into a file that may not grow past 100 kB
};

class CliUnwritable : public testing::TestWithParam<UnwritableCase> { };

// Output that cannot be written whole fails the run with status 2 and one
// message naming standard output; a sweep stops at its first failed write
// instead of computing on through its input.
TEST_P(CliUnwritable, FailsWithOneMessageAndStops)
{
    const UnwritableCase& c = GetParam();
    std::string designs;
    const std::string line = DesignJson(kOrdinary) + "\n";
    for (int k = 0; k < (c.lines ? 20000 : 1); ++k)
        designs += line;
    TempFile input(designs), output;
    constexpr rlim_t kLargestFile = 100000;
    const RanInto ran = RunCliInto(c.args, input.path(), c.full ? "/dev/full" : output.path().c_str(), kLargestFile);
    EXPECT_EQ(ran.status, 2) << ran.err;
    EXPECT_EQ(Occurrences(ran.err, "无法写到标准输出"), 1u) << ran.err;
    EXPECT_EQ(Occurrences(ran.err, "\n"), 1u) << ran.err;
    if (!c.full) {
        EXPECT_LE(Slurp(output.path()).size(), kLargestFile);
    }
    // A sweep of 4.7 MB stops within the first read of 1 MiB.
    if (c.lines) {
        EXPECT_LE(ran.readTo, 1 << 20) << "of " << designs.size();
    }
}

INSTANTIATE_TEST_SUITE_P(Cli, CliUnwritable,
    testing::Values(UnwritableCase {"HelpIntoAFullDevice", {"--help"}, false, true},
        UnwritableCase {"ADesignIntoAFullDevice", {}, false, true},
        UnwritableCase {"ASweepIntoAFullDevice", {"--jsonl"}, true, true},
        UnwritableCase {"ASweepIntoAFullFile", {"--jsonl"}, true, false},
        UnwritableCase {"ASweepWithTheFieldModelIntoAFullFile", {"--jsonl", "--field"}, true, false}),
    [](const testing::TestParamInfo<UnwritableCase>& info) { return std::string(info.param.name); });

// The help and a design that fit are written whole, status 0.
TEST(CliUnwritable, WhatFitsIsWrittenWhole)
{
    TempFile input(DesignJson(kOrdinary)), output;
    for (const std::vector<std::string>& args : {std::vector<std::string> {"--help"}, std::vector<std::string> {}}) {
        const RanInto ran = RunCliInto(args, input.path(), output.path().c_str(), 100000);
        EXPECT_EQ(ran.status, 0) << ran.err;
        EXPECT_EQ(ran.err, "");
    }
    EXPECT_EQ(Parsed(Slurp(output.path())), Expected(RunDesign(kOrdinary)));
}

// Every text goes out as a JSON string that reads back as itself; a byte
// that is no UTF-8 becomes U+FFFD.
TEST(JsonString, EscapesWhatJsonNeedsAndNothingElse)
{
    struct Row {
        std::string text, json;
    };
    const Row rows[] = {
        Row {"匝数[ 1]匝间距[ 3411.55cm]或  ", "\"匝数[ 1]匝间距[ 3411.55cm]或  \""}, Row {"a\"b\\c/", R"("a\"b\\c/")"},
        Row {"\r\n-\r\n\t", R"("\r\n-\r\n\t")"},
        Row {std::string("\x00\x01\x1f\x7f", 4), "\"\\u0000\\u0001\\u001f\x7f\""}, Row {"😀", "\"😀\""},
        Row {"\xFF", "\"\uFFFD\""}, Row {"\xE4\xB8", "\"\uFFFD\uFFFD\""}, // a character cut short
        Row {"\xC0\x80", "\"\uFFFD\uFFFD\""}, // overlong
        Row {"\xED\xA0\x80", "\"\uFFFD\uFFFD\uFFFD\""}, // a surrogate
        Row {"\xE0\x80\x80", "\"\uFFFD\uFFFD\uFFFD\""}, // overlong in three bytes
    };
    for (const Row& row : rows) {
        std::string out;
        AppendJsonString(row.text, out);
        EXPECT_EQ(out, row.json);
        EXPECT_FALSE(Json::parse(out, nullptr, false).is_discarded()) << out;
    }
    // The same within ASCII and Chinese that stand as they are, at every
    // place in the runs the writer takes several bytes at a time.
    const std::string ascii = "abcdefghijklmnop", chinese = "匝数匝间距外径内径";
    for (const Row& row : rows)
        for (const std::string& pad : {ascii, chinese})
            for (std::size_t before = 0; before <= pad.size(); before += pad == ascii ? 1 : 3)
                for (std::size_t after : {std::size_t {0}, std::size_t {3}, std::size_t {9}}) {
                    const std::string head = pad.substr(0, before), tail = pad.substr(0, after);
                    std::string out;
                    AppendJsonString(head + row.text + tail, out);
                    const std::string inner = row.json.substr(1, row.json.size() - 2);
                    EXPECT_EQ(out, "\"" + head + inner + tail + "\"") << row.json << " after " << before;
                }
}

// What the writer must give, one character at a time.
std::string JsonOneByOne(std::string_view text)
{
    std::string out = "\"";
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = bytes[i];
        const std::size_t length = Utf8Length(bytes + i, text.size() - i);
        if (c >= 0x80 && length > 0) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        char escaped[8];
        if (c == '"' || c == '\\')
            out += {'\\', static_cast<char>(c)};
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c < 0x20)
            out.append(escaped, static_cast<std::size_t>(std::snprintf(escaped, sizeof escaped, "\\u%04x", c)));
        else if (c < 0x80)
            out += static_cast<char>(c);
        else
            out += "\uFFFD";
        ++i;
    }
    return out + "\"";
}

// Long texts go sixteen bytes at a time, a character or an escape at any
// place in a block or across two: random texts of the pieces a design's
// texts are made of, and of pieces that are no UTF-8, written as one
// character at a time writes them.
TEST(JsonString, LongTextsAsOneCharacterAtATime)
{
    const std::string_view pieces[] = {"a", "7", " ", ".", "\"", "\\", "\n", "\r", "\t", std::string_view("\0", 1),
        "\x1f", "\x7f", "匝", "，", "—", "µ", "×", "😀", "\xE0\xA0\x80", "\xED\x9F\xBF", "\xF4\x8F\xBF\xBF",
        "\xE0\x9F\xBF", "\xED\xA0\x80", "\xF0\x8F\xBF\xBF", "\xF4\x90\x80\x80", "\xC0\x80", "\xC1\xBF", "\x80", "\xFF",
        "\xE4\xB8", "\xF0\x9F\x98", "\xC3", "匝数[ 1]匝间距[-5.09999999046326cm]或  ", "\r\n-\r\n"};
    std::mt19937 random(20261214);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        const int count = static_cast<int>(random() % 40);
        for (int k = 0; k < count; ++k)
            text += random() % 4 == 0 ? pieces[random() % 2 + 12] : pieces[random() % std::size(pieces)];
        std::string out;
        AppendJsonString(text, out);
        ASSERT_EQ(out, JsonOneByOne(text)) << "a text of " << text.size() << " bytes";
    }
}

} // namespace
} // namespace coil

namespace coil {
namespace {

// A few hundred designs from a fixed seed (tools/make_sweep.py), each answered
// byte for byte as the command answered them when they were recorded, the
// analysis of a design that ran to its end included.
TEST(CliSweep, AnswersAsRecorded)
{
    const std::string designs = COIL_TEST_DATA "/sweep_designs.jsonl";
    const std::string recorded = Slurp(COIL_TEST_DATA "/sweep_results.jsonl");
    ASSERT_FALSE(recorded.empty());
    const Ran ran = RunCli({"--jsonl", designs}, "");
    EXPECT_EQ(ran.status, 0) << ran.err;
    std::istringstream got(ran.out), want(recorded);
    std::string gotLine, wantLine;
    for (int line = 1; std::getline(want, wantLine); ++line) {
        ASSERT_TRUE(std::getline(got, gotLine)) << "no answer for design " << line;
        ASSERT_EQ(gotLine, wantLine) << "design " << line;
    }
    EXPECT_FALSE(std::getline(got, gotLine)) << "more answers than designs";
}

// The assistant on the command line: the supply at hand in, design files
// out that the command line computes again as they are; a bad key named, and
// no designs when none can pass.
TEST(CliSuggest, AnswersDesignFilesThatRunAsTheyAre)
{
    const std::string bank = R"("bank": {"supply_voltage": "9000", "supply_current": "30", "cap_rating": "1600",
        "cap_capacitance": "270000", "kind": 4})";
    const Ran ran = RunCli({"--suggest", "-"}, "{" + bank + R"(, "formers": [6.3, 7.5], "wires": [3]})");
    ASSERT_EQ(ran.status, 0) << ran.err;
    const Json answer = Parsed(ran.out);
    ASSERT_GE(answer["designs"].size(), 1u);
    ASSERT_EQ(answer["trade_offs"].size(), answer["designs"].size());
    for (std::size_t i = 0; i < answer["designs"].size(); ++i) {
        const Json& design = answer["designs"][i];
        EXPECT_EQ(design["format"], "coilwizard-design");
        EXPECT_TRUE(design.contains("operation"));
        // Run again as a design file, it finishes every step, and its
        // resonance is the one the answer gave.
        const Ran again = RunCli({"--field"}, design.dump());
        ASSERT_EQ(again.status, 0) << again.err;
        const Json field = Parsed(again.out)["analysis"]["field"];
        EXPECT_NEAR(field["frequency_kHz"].get<double>(), answer["trade_offs"][i]["frequency_kHz"].get<double>(),
            1e-9 * field["frequency_kHz"].get<double>());
    }

    // As text: the dialog's words, a numbered line for each design the JSON
    // answered, in its order.
    const Ran text = RunCli({"--suggest", "--text", "-"}, "{" + bank + R"(, "formers": [6.3, 7.5], "wires": [3]})");
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out.rfind("试过 ", 0), 0u) << text.out;
    for (std::size_t i = 0; i < answer["designs"].size(); ++i)
        EXPECT_NE(text.out.find("\n" + std::to_string(i + 1) + ". 火花长度(cm) "), std::string::npos) << text.out;
    EXPECT_EQ(text.out.find("\n" + std::to_string(answer["designs"].size() + 1) + ". "), std::string::npos);
    EXPECT_EQ(RunCli({"--suggest", "--field", "-"}, "{" + bank + "}").status, 2);

    const Ran misspelt = RunCli({"--suggest", "-"}, "{" + bank + R"(, "favor": "spark"})");
    EXPECT_EQ(misspelt.status, 2);
    EXPECT_TRUE(misspelt.out.empty());
    EXPECT_NE(misspelt.err.find("favor"), std::string::npos) << misspelt.err;

    // No former the rules allow: nothing passes, and the answer says why.
    const Ran none = RunCli({"--suggest", "-"}, "{" + bank + R"(, "formers": [1], "wires": [3]})");
    EXPECT_EQ(none.status, 1) << none.err;
    EXPECT_TRUE(Parsed(none.out)["designs"].empty());
}

} // namespace
} // namespace coil
