// coilwizard-cli: runs whole designs as the wizard does, from JSON to JSON.

#include "design/analysis/analysis.h"
#include "design/assistant/suggest.h"
#include "design/assistant/suggest_text.h"
#include "design/field/solver.h"
#include "design/format/design_json.h"
#include "design/format/design_keys.h"
#include "design/run.h"
#include "design/text/concat.h"
#include "design/text/numtext.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace coil;

constexpr int kSuccess = 0;
constexpr int kDesignFault = 1;
constexpr int kUnreadable = 2;

// A line of the help: the key, then what it is, continued lines indented
// under the first. A key too long to leave two spaces before the column has
// its meaning on the next line, as command-line help usually does; that is
// also how help2man tells a key from its meaning for the manual page.
void AppendKeyLine(std::string_view key, std::string_view help, std::string& out)
{
    constexpr std::size_t kColumn = 20;
    std::string indent(kColumn, ' ');
    out += "    ";
    out += key;
    if (4 + key.size() + 2 <= kColumn)
        out.append(kColumn - 4 - key.size(), ' ');
    else
        out += '\n' + indent;
    for (char c : help) {
        out += c;
        if (c == '\n')
            out += indent;
    }
    out += '\n';
}

// What the program does and what it reads.
void AppendUsage(std::string& out)
{
    out += R"(用法 (usage)：coilwizard-cli [--jsonl] [--field] [--curves] [--text] [文件|-]
       coilwizard-cli --suggest [--text] [文件|-]

按向导的步骤计算一个完整的特斯拉线圈设计（第一步计算 → 第二步选择顶端形状并计算
→ 第三步填写、确定、选择电容类型、下一步 → 参数表 → 初级蚊香），输入和输出都是 JSON。
从“文件”读入；文件为 - 或省略时从标准输入读入。不需要图形界面。
(Runs one whole design exactly as the wizard does; JSON in, JSON out.)

输入：一个 JSON 对象。每个值都是用户在窗口中输入的文本；写成 JSON 数时，代表它最短的
写法（10 即 "10"，0.30 即 "0.3"）。
)";
}

// The inputs of the steps, a section a step, with the wires and the kinds.
void AppendStepKeys(std::string& out)
{
    constexpr std::array<std::string_view, 3> kSectionTitles {"第一步", "第二步", "第三步"};
    for (std::size_t s = 0; s < keys::kSectionNames.size(); ++s) {
        out += "  ";
        out += keys::kSectionNames[s];
        out += "（";
        out += kSectionTitles[s];
        out += "）\n";
        for (const keys::InputKey& key : keys::kInputKeys)
            if (static_cast<std::size_t>(key.section) == s)
                AppendKeyLine(key.name, key.help, out);
    }
    out += "  wire 的取值（漆包线规格）：\n";
    for (int wire = 0; wire < kWireCount; ++wire)
        out += "    " + std::to_string(wire) + "  " + std::string(WireCaption(wire)) + "\n";
    out += "  kind 的取值（电容类型）：\n";
    for (int kind = kFirstCapacitorKind; kind <= kLastCapacitorKind; ++kind)
        out += "    " + std::to_string(kind) + "  " + std::string(CapacitorKindCaption(kind)) + "\n";
}

// The construction's keys, from the format's table.
void AppendConstructionKeys(std::string& out)
{
    out += "  ";
    out += keys::kConstruction;
    out += "（实际结构，可省略；给出时分析中另有 field，见下）\n";
    for (const keys::ConstructionKey& key : keys::kConstructionKeys)
        AppendKeyLine(key.name, key.help, out);
    out += "  各值是文本，照用户输入的样子保存在设计文件中（向导能打开任何值的设计，并在设计分析中说明\n"
           "  哪个值不能用）；命令行只计算能用的结构：长度不是数（或是空的）、应为正而不为正、管径不小于\n"
           "  外径、初级低于地面时，输入无法读取（退出状态 2，提示指出是哪个键）。初级导线比图纸蚊香的\n"
           "  节距还粗时，analysis 中没有 field，原因写在 warnings 中。\n";
}

// The operation's keys, from the format's table, with the choices' names.
void AppendOperationKeys(std::string& out)
{
    out += "  ";
    out += keys::kOperation;
    out += "（运行方式，可省略；给出时分析中另有 supply、gap、bank_currents、bang 和 winding，见下）\n";
    for (const keys::OperationKey& key : keys::kOperationKeys)
        AppendKeyLine(key.name, key.help, out);
    out += "  transformer 的取值：\n";
    for (std::size_t i = 0; i < keys::kTransformerKeyNames.size(); ++i)
        out += Concat("    \"", keys::kTransformerKeyNames[i], "\"  ", kTransformerNames[i], "\n");
    out += "  gap 的取值：\n";
    for (std::size_t i = 0; i < keys::kGapKeyNames.size(); ++i)
        out += Concat("    \"", keys::kGapKeyNames[i], "\"  ", kGapNames[i], "\n");
    out += "  各值是文本（写成 JSON 数时代表它最短的写法）；不是正数、间隙个数不是 1 到 "
        + std::to_string(kMostStaticGaps) + " 的整数时，\n  输入无法读取（退出状态 2，提示指出是哪个键）。\n";
}

// The texts of the steps' results, and the error.
void AppendResultKeys(std::string& out)
{
    out += "\n输出：一行 JSON，各字段是窗口最后显示的文本（没有写入的字段保持初始文本）：\n";
    const auto section = [&out](std::string_view name, const auto& outputs) {
        out += "  ";
        out += name;
        out += " {";
        for (const auto& output : outputs) {
            out += output.name;
            out += &output == &outputs.back() ? "}\n" : ", ";
        }
    };
    section(keys::kSecondaryResult, keys::kSecondaryOutputs);
    section(keys::kTopLoadResult, keys::kTopLoadOutputs);
    section(keys::kBankResult, keys::kBankOutputs);
    section(keys::kSheetResult, keys::kSheetOutputs);
    section(keys::kPrimaryResult, keys::kPrimaryOutputs);
    out += R"(某一步出错时另有 "error": {"step": 出错的步骤, "message": 窗口显示的提示}，
出错步骤之后的各步不出现。初级没有找到合适的匝数不算出错，原因写在 primary.message 中。
)";
}

// The analysis: its figures and warnings.
void AppendAnalysisKeys(std::string& out)
{
    out += "第一步算出后另有 \"";
    out += keys::kAnalysis;
    out += "\"（后面的步骤出错时也有）：这个设计会怎样工作、需要买多少线，各数值为 JSON 数，\n"
           "无法计算的数值不出现，原因写在 warnings（中文句子的数组）中。只有算过的步骤的一组：\n"
           "第二步算出后才有 resonance 和 field，第三步算出后才有 bank，图纸找到合适的匝数才有\n"
           "primary；没有的一组为 null，原因也写在 warnings 中。\n";
    const auto figures = [&out](std::string_view name, const auto& keys) {
        out += "  ";
        out += name;
        out += '\n';
        for (const auto& key : keys)
            AppendKeyLine(key.name, key.meaning, out);
    };
    figures(keys::kAnalysisSecondary, keys::kSecondaryFigures);
    figures(keys::kAnalysisResonance, keys::kResonanceFigures);
    figures(keys::kAnalysisBank, keys::kBankFigures);
    figures(keys::kAnalysisPrimary, keys::kPrimaryFigures);
    out += "  ";
    out += keys::kAnalysisWarnings;
    out += "：高径比不在 " + ReadingOf(kLeastAspectRatio) + " 到 " + ReadingOf(kMostAspectRatio)
        + " 之间、电容组耐压低于电源峰值电压、初级外径超出上限，以及无法计算的数值\n";
}

// How the coil runs: the groups of figures an operation section adds.
void AppendOperationFigureKeys(std::string& out)
{
    out += Concat("  输入有 ", keys::kOperation,
        " 时（也会算出 field）：从电源到火花的各项数值（bang 之后还有 winding：一次放电中\n  "
        "沿绕线的电压）；缺少所需数值的一组为 null，原因写在 warnings 中\n");
    const auto figures = [&out](std::string_view name, const auto& table) {
        out += "  ";
        out += name;
        out += '\n';
        for (const auto& key : table)
            AppendKeyLine(key.name, key.meaning, out);
    };
    figures(keys::kAnalysisSupply, keys::kSupplyFigures);
    figures(keys::kAnalysisGap, keys::kGapFigures);
    AppendKeyLine(keys::kChargingCurves,
        "只在用了 --curves 时给出：通电后第一秒最后三个市电周期中 {time_ms: [...], bank_kV: [...],\n"
        "supply_kV: [...]}（电容组的电压和变压器的开路电压），以及其间各次放电的时刻 firings_ms",
        out);
    out += "  电容组的充电按变压器的开路电压串联限流电抗 V/I（和给出的绕组电阻）、实际电容组和火花隙\n"
           "  逐个市电周期精确积分（每步为 exp(A·h)），从通电（电压过零）起算一秒：静态火花隙在电压达到\n"
           "  各间隙击穿电压之和时放电，同步旋转火花隙在所设相位、异步旋转火花隙在电极对齐时，若电压\n"
           "  足以击穿电极间的两个间隙才放电；放电后电容组留下一次放电在第一个缺口熄灭时的电压。\n";
    figures(keys::kAnalysisBankCurrents, keys::kBankCurrentFigures);
    figures(keys::kAnalysisBang, keys::kBangFigures);
    AppendKeyLine(
        keys::kBangNotches, "能量转移的各个缺口，每个为 {time_us, primary_energy_J, secondary_energy_J}", out);
    figures(keys::kAnalysisWinding, keys::kWindingFigures);
    AppendKeyLine(
        keys::kWindingJoints, "只在用了 --curves 时给出：从下端往上各节点的电压(kV)，沿绕线等距，最后一个是顶端", out);
    AppendKeyLine(keys::kBangCurves,
        "只在用了 --curves 时给出：{time_us: [...], primary_kV: [...], secondary_kV: [...]}，等间隔的采样", out);
    out += "  一次放电按两个耦合的 RLC 回路（初级：C2、抽头处的 L2、把电弧当作电阻的火花隙；次级：L1 和\n"
           "  场模型的等效电容，耦合系数为场模型的 k）逐步精确积分（每步为 exp(A·h)），直到 8 个缺口。\n";
}

// The field model's figures, and how the model works them out.
void AppendFieldKeys(std::string& out)
{
    out += "  ";
    out += keys::kAnalysisField;
    out += "（输入有 construction 时，或者用了 --field 时）：按实际结构的场模型算出的谐振\n";
    for (const auto& key : keys::kFieldFigures)
        AppendKeyLine(key.name, key.meaning, out);
    for (const auto& key : keys::kPlaceFigures)
        AppendKeyLine(key.name, std::string(key.meaning) + "；只在 construction 有它时出现", out);
    for (const auto& key : keys::kCalibratedFigures)
        AppendKeyLine(key.name, std::string(key.meaning) + "；只在 operation 给出实测频率时出现", out);
    for (const auto& key : keys::kSpiralFigures)
        AppendKeyLine(key.name, std::string(key.meaning) + "；图纸没有找到合适的蚊香时为 null", out);
    AppendKeyLine(keys::kFieldWarnings,
        "耦合系数不在范围内（并给出使它回到范围内的初级高度）、需要多绕的匝数、无法计算的数值", out);
    AppendKeyLine(keys::kFieldConstruction, "所用的实际结构，默认值已填入，长度为 JSON 数（cm）", out);
    AppendOperationFigureKeys(out);
    out += Concat("\n  场模型：把次级的绕线分成 ", std::to_string(field::kSections.front()), " 到 ",
        std::to_string(field::kSections.back()), " 节，",
        "各节之间的互感由同轴圆环的 Maxwell 互感公式算出，\n"
        "  各节点的电容由轴对称的边界元静电计算（绕线表面、接在顶端节点上的顶端电极、接地的\n"
        "  初级平面，以及用镜像表示的接地地面；有接地环时加上它，有天花板时用两个平面之间的镜像，\n"
        "  有墙时加上绕线圈一周的接地圆筒）算出，再求这个分布式 LC 网络的谐振模式；逐步加密，\n"
        "  直到频率的变化小于 ",
        ReadingOf(field::kSettledChange * 100), "%。没有用任何实测线圈拟合的常数。\n");
}

// The options, the exit statuses and an example.
void AppendOptions(std::string& out)
{
    out += R"(
--jsonl   批量：输入每行一个设计，输出每行一个结果，顺序相同（空行跳过）。
          无法读取的行输出 {"error": {"step": "input", "message": …}}，并继续下一行。
--field   没有 construction 的输入也按默认的实际结构给出 analysis.field（也可与 --jsonl 同用）。
--curves  输入有 operation 时，analysis.gap 另给出电容组充电过程的采样（curves、firings_ms），
          analysis.bang 另给出一次放电的电压曲线的采样（curves），
          analysis.winding 另给出沿绕线各节点的电压（joint_kV）。
--text    不输出 JSON，而是一张纯文字的卡片：按绕制的次序列出要做的（次级、顶端、电容组、
          初级的匝数与抽头、谐振与耦合、火花隙、安全），每项一句理由，然后是注意（安全的在前）
          和详细数值，与设计分析窗口、网页和打印图纸上的相同；按实际结构计算（同 --field）。
--suggest 设计助手：输入不是一个设计，而是手头的电源和电容（见下文“设计助手”），
          输出几个可以照做的设计（每个都是向导能打开的设计文件）。
--help    显示本说明。

设计助手 (--suggest)：输入一个 JSON 对象，
  bank        与设计文件的 bank 相同（必需）：电源电压、电流，手头电容的耐压、容量和类型
  operation   与设计文件的 operation 相同（可省略，省略时用默认值）；火花隙的间距由助手调好
  buy         可省略：true 时手头没有电容，从常见的 MMC 电容中选一种（bank 中可以不写电容），
              选的是按第三步的规则组成的电容组最接近变压器谐振容量 1.55 倍的一种
  wires       可省略：漆包线规格的数组（0 到 6），省略时全部标准漆包线
  formers     可省略：骨架外径(cm)的数组，省略时用常见的 PVC 管（公制 50 到 160 mm，
              美制 Schedule 40 的 2、3、4、6 英寸）
  room        可省略：{"height": 高(cm), "diameter": 直径(cm)}，线圈（含底座和顶端）最大能多大
  favour      可省略："spark"（默认，顶端能达到的电压最高）、"copper"（用线最少）或
              {"frequency": [下限 kHz, 上限 kHz]}（谐振频率在这个范围内，离中间最近）
  输出：{"designs": [设计文件, …], "trade_offs": [每个设计的火花长度、频率、k、用线、高度和理由,
  …], "bank": 电容组与变压器谐振容量之比, "candidates": 试过的设计数, "dropped": {每条规则去掉的
  个数}}；退出状态 0 有设计，1 没有设计通过（原因见 dropped），2 输入无法读取。
  加 --text 时不输出 JSON，而是设计助手窗口里的文字：搜索的概况、电容组的建议，
  然后每个设计一行数值（火花长度、频率、k、用线、高度）和保留它的理由。

退出状态 (exit status)：
  0  设计完成（--jsonl：每一行都读取成功）
  1  某一步出错（结果中有 "error"）
  2  输入无法读取（不是 JSON、类型不对、缺少必需的键、不认识的键、超出范围），
     提示写到标准错误，标准输出没有内容；--jsonl 时为有一行以上无法读取；
     或者结果无法完整写到标准输出（比如磁盘已满），提示写到标准错误，--jsonl 在第一次
     写不出时就停下

示例 (example)：
  echo '{"secondary": {"diameter": 10, "height": 50, "wire": 2},
         "top_load": {"shape": "sphere", "diameter": 30},
         "bank": {"supply_voltage": 10000, "supply_current": 30, "cap_rating": 1200,
                  "cap_capacitance": 270000, "kind": 4}}' | coilwizard-cli
)";
}

std::string HelpText()
{
    std::string help;
    AppendUsage(help);
    AppendStepKeys(help);
    AppendConstructionKeys(help);
    AppendOperationKeys(help);
    AppendResultKeys(help);
    AppendAnalysisKeys(help);
    AppendFieldKeys(help);
    AppendOptions(help);
    return help;
}

// Standard output, written in large pieces and each piece checked to its
// last byte: a full disk or a closed reader makes the program stop with one
// message and status 2, never end as if the output were whole.
class Output {
public:
    std::string buffer;

    // Writes out the buffer; false, after saying why, when it could not be
    // written whole (and at every call after that, without saying it again).
    bool Flush()
    {
        if (m_failed)
            return false;
        std::size_t done = 0;
        while (done < buffer.size()) {
            const ssize_t n = ::write(STDOUT_FILENO, buffer.data() + done, buffer.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                std::fprintf(
                    stderr, "coilwizard-cli: 无法写到标准输出：%s\n", n < 0 ? std::strerror(errno) : "写入了 0 字节");
                buffer.clear();
                m_failed = true;
                return false;
            }
            done += static_cast<std::size_t>(n);
        }
        buffer.clear();
        return true;
    }

private:
    bool m_failed = false;
};

// Reads into `buffer` after its first `used` bytes, growing it when full;
// the count read, 0 at the end, -1 on an error.
ssize_t ReadMore(int fd, std::vector<char>& buffer, std::size_t used)
{
    if (used == buffer.size())
        buffer.resize(buffer.size() * 2);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data() + used, buffer.size() - used);
        if (n < 0 && errno == EINTR)
            continue;
        return n;
    }
}

void ReportReadError(const char* path)
{
    std::fprintf(stderr, "coilwizard-cli: 无法读取 %s：%s\n", path, std::strerror(errno));
}

// A design as the command line runs it has its construction's and its
// operation's values usable, as the model read them. A design file keeps a
// value the analysis cannot use as the user typed it (the wizard says what
// is wrong with it); the command line has no one to ask and refuses the
// design, naming the key.
std::optional<std::string> Refusal(const DesignModel& design)
{
    if (!design.constructionUsable())
        return keys::KeyedMessage(design.constructionRead().fault());
    if (const auto* problem = std::get_if<OperationProblem>(&design.operationRead()); problem && design.operation())
        return keys::KeyedMessage(*problem);
    return std::nullopt;
}

// What the options ask of every design.
struct Asked {
    FieldAnalysis field = FieldAnalysis::WhenGiven;
    BangCurves curves = BangCurves::Left;
    bool text = false; // the card as plain text instead of JSON
};

// The answer as plain text: the analysis as a builder acts on it, after the
// step that stopped the design, if one did.
void AppendCard(const DesignResult& result, std::string& out)
{
    if (result.error)
        out += std::string(StepName(result.error->step)) + "：" + result.error->message + "\n";
    if (result.view)
        out += ViewText(*result.view);
}

// The whole input, or none when it cannot be read (said on stderr). A page
// to start with: a design is well under it, and every page the buffer zeroes
// is a page fault more in a process that lives 3 ms.
std::optional<std::string_view> ReadWhole(int fd, const char* path, std::vector<char>& buffer)
{
    buffer.resize(1 << 12);
    std::size_t used = 0;
    for (;;) {
        const ssize_t n = ReadMore(fd, buffer, used);
        if (n < 0) {
            ReportReadError(path);
            return std::nullopt;
        }
        if (n == 0)
            break;
        used += static_cast<std::size_t>(n);
    }
    return std::string_view(buffer.data(), used);
}

int RunOne(int fd, const char* path, Asked asked)
{
    std::vector<char> buffer;
    const std::optional<std::string_view> text = ReadWhole(fd, path, buffer);
    if (!text)
        return kUnreadable;

    DesignInputs in;
    std::string message;
    if (!ReadDesign(*text, in, message)) {
        std::fprintf(stderr, "coilwizard-cli: 输入无法读取：%s\n", message.c_str());
        return kUnreadable;
    }
    const DesignResult result = RunDesign(in, asked.field);
    if (const auto refusal = Refusal(result.design)) {
        std::fprintf(stderr, "coilwizard-cli: 输入无法读取：%s\n", refusal->c_str());
        return kUnreadable;
    }
    Output out;
    if (asked.text) {
        AppendCard(result, out.buffer);
    } else {
        AppendResult(result, out.buffer, asked.curves);
        out.buffer += '\n';
    }
    if (!out.Flush())
        return kUnreadable;
    return result.error ? kDesignFault : kSuccess;
}

// The assistant: the supply at hand in, a few designs out.
int RunSuggest(int fd, const char* path, bool asText)
{
    std::vector<char> buffer;
    const std::optional<std::string_view> text = ReadWhole(fd, path, buffer);
    if (!text)
        return kUnreadable;
    assistant::SuggestInputs in;
    std::string message;
    if (!assistant::ReadSuggestInputs(*text, in, message)) {
        std::fprintf(stderr, "coilwizard-cli: 输入无法读取：%s\n", message.c_str());
        return kUnreadable;
    }
    const Outcome<assistant::Suggestions> answer = assistant::Suggest(in);
    if (!answer.ok()) {
        std::fprintf(stderr, "coilwizard-cli: 输入无法读取：%s\n", answer.fault().message.c_str());
        return kUnreadable;
    }
    Output out;
    if (asText) {
        out.buffer = assistant::SuggestionsText(answer.value());
    } else {
        assistant::AppendSuggestions(answer.value(), out.buffer);
        out.buffer += '\n';
    }
    if (!out.Flush())
        return kUnreadable;
    return answer.value().proposals.empty() ? kDesignFault : kSuccess;
}

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

// One design per line. The output is written before each read that may wait,
// so a program that feeds lines one at a time gets each answer at once.
int RunLines(int fd, const char* path, Asked asked)
{
    constexpr std::size_t kFlushAt = 1 << 16;
    std::vector<char> buffer(1 << 20);
    std::size_t begin = 0, end = 0;
    long lineNumber = 0;
    bool everyLineRead = true;
    DesignInputs in;
    DesignResult result;
    std::string message;
    Output out;

    // False once the output cannot be written: there is no one to answer.
    const auto handle = [&](std::string_view line) {
        ++lineNumber;
        if (IsBlank(line))
            return true;
        bool runnable = ReadDesign(line, in, message);
        if (runnable) {
            RunDesign(in, result, asked.field);
            if (std::optional<std::string> refusal = Refusal(result.design)) {
                message = std::move(*refusal);
                runnable = false;
            }
        }
        if (runnable) {
            AppendResult(result, out.buffer, asked.curves);
        } else {
            everyLineRead = false;
            std::fprintf(stderr, "coilwizard-cli: 第 %ld 行无法读取：%s\n", lineNumber, message.c_str());
            AppendInputError(message, out.buffer);
        }
        out.buffer += '\n';
        return out.buffer.size() < kFlushAt || out.Flush();
    };

    for (;;) {
        const char* data = buffer.data();
        const void* newline = std::memchr(data + begin, '\n', end - begin);
        if (newline) {
            const auto at = static_cast<std::size_t>(static_cast<const char*>(newline) - data);
            if (!handle(std::string_view(data + begin, at - begin)))
                return kUnreadable;
            begin = at + 1;
            continue;
        }
        // Keep the unfinished line at the front and read on.
        std::memmove(buffer.data(), buffer.data() + begin, end - begin);
        end -= begin;
        begin = 0;
        if (!out.buffer.empty() && !out.Flush())
            return kUnreadable;
        const ssize_t n = ReadMore(fd, buffer, end);
        if (n < 0) {
            ReportReadError(path);
            return kUnreadable;
        }
        if (n == 0)
            break;
        end += static_cast<std::size_t>(n);
    }
    if (end > 0 && !handle(std::string_view(buffer.data(), end))) // a last line without a line break
        return kUnreadable;
    if (!out.Flush())
        return kUnreadable;
    return everyLineRead ? kSuccess : kUnreadable;
}

int UsageError(const std::string& message)
{
    std::fprintf(stderr,
        "coilwizard-cli: %s\n用法：coilwizard-cli [--jsonl] [--field] [--curves] [--text] [文件|-]（--help "
        "显示说明）\n",
        message.c_str());
    return kUnreadable;
}

int Run(int argc, char** argv)
{
    bool lines = false;
    bool suggest = false;
    bool fieldAsked = false;
    Asked asked;
    bool optionsEnded = false;
    const char* path = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!optionsEnded && (arg == "--help" || arg == "-h")) {
            Output out;
            out.buffer = HelpText();
            return out.Flush() ? kSuccess : kUnreadable;
        }
        if (!optionsEnded && arg == "--jsonl") {
            lines = true;
        } else if (!optionsEnded && arg == "--suggest") {
            suggest = true;
        } else if (!optionsEnded && arg == "--field") {
            asked.field = FieldAnalysis::Always;
            fieldAsked = true;
        } else if (!optionsEnded && arg == "--curves") {
            asked.curves = BangCurves::Written;
        } else if (!optionsEnded && arg == "--text") {
            asked.text = true;
            asked.field = FieldAnalysis::Always;
        } else if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            return UsageError("不认识的选项 " + std::string(arg));
        } else if (path) {
            return UsageError("只能给出一个输入文件");
        } else {
            path = argv[i];
        }
    }

    int fd = STDIN_FILENO;
    const char* name = "标准输入";
    if (path && std::string_view(path) != "-") {
        fd = ::open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            ReportReadError(path);
            return kUnreadable;
        }
        name = path;
    }
    if (lines && asked.text)
        return UsageError("--text 只用于一个设计，不能与 --jsonl 同用");
    if (suggest && (lines || fieldAsked || asked.curves == BangCurves::Written))
        return UsageError("--suggest 只能与 --text 同用");
    const int status = suggest ? RunSuggest(fd, name, asked.text)
        : lines                ? RunLines(fd, name, asked)
                               : RunOne(fd, name, asked);
    if (fd != STDIN_FILENO)
        ::close(fd);
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    // Nothing may end the program with a crash; anything unforeseen (such as
    // running out of memory) is reported like unreadable input.
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "coilwizard-cli: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "coilwizard-cli: 未知错误\n");
    }
    return kUnreadable;
}
