// The printed design sheet as a reader gets it: the text pdftotext reads back
// from each page, the page count pdfinfo gives, and the template's lengths
// measured on a rendering of the page at a known resolution.
#include "design/analysis/analysis.h"
#include "design/report/report.h"
#include "design/run.h"
#include "gui_fixture.h"
#include "ordinary_design.h"
#include "pdf/designsheet.h"
#include "windows/analysisdialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <algorithm>
#include <cmath>
#include <map>

using namespace coil;
using namespace coil::test;

namespace {

constexpr double kRenderDpi = 600;
constexpr double kMmPerPixel = 25.4 / kRenderDpi;

// The designs the tables name.
DesignInputs Inputs(const QString& name)
{
    if (name == "ordinary")
        return OrdinaryDesign();
    // Wound of 6 mm copper tube: less inductance a turn puts the tap half a
    // turn past the drawing's last.
    if (name == "tube")
        return DesignWith([](DesignInputs& in) {
            in.construction = ConstructionInputs {};
            in.construction->primaryConductorDiameter = "6";
        });
    // Wound of wire as thin as a hair, more inductance a turn: the tap lies
    // a fifth of a millimetre short of mark 10, the drawing's last.
    if (name == "near a mark")
        return DesignWith([](DesignInputs& in) {
            in.construction = ConstructionInputs {};
            in.construction->primaryConductorDiameter = "0.07";
        });
    // A secondary wider than it is high: its outer limit is smaller than the
    // opening, so no turn count fits and the drawing names the nearest spiral.
    if (name == "squat")
        return DesignWith([](DesignInputs& in) {
            in.height = "5";
            in.sphereDiameter = "200";
            in.supplyCurrent = "10";
        });
    // A weaker supply asks for a larger L2: the nearest spiral is 2 m across
    // and its strip takes several pages.
    if (name == "wide")
        return DesignWith([](DesignInputs& in) { in.supplyCurrent = "10"; });
    // The nearest spiral is 37 m across: no sheet would hold its template.
    if (name == "huge")
        return DesignWith([](DesignInputs& in) {
            in.height = "150";
            in.supplyCurrent = "2";
        });
    if (name == "custom wire, area")
        return DesignWith([](DesignInputs& in) {
            in.wire = kCustomWire;
            in.wireDiameter = "0.5";
            in.topLoadWay = TopLoadWay::Area;
            in.sphereDiameter.reset();
            in.area = "2827";
        });
    // Run from the defaults' supply and gap: the analysis grows by the
    // running's groups, and its warnings by the safety ones.
    if (name == "running" || name == "squat, running") {
        DesignInputs in = Inputs(name == "running" ? "ordinary" : "squat");
        in.operation = OperationInputs {};
        return in;
    }
    // The first step refuses a diameter beyond what it can work with: no
    // later step runs.
    if (name == "stopped")
        return DesignWith([](DesignInputs& in) { in.secondaryDiameter = "1e40"; });
    // A typed text far longer than a line: it runs on to another page.
    if (name == "long text")
        return DesignWith([](DesignInputs& in) { in.secondaryDiameter = "10 " + std::string(6000, 'x'); });
    return {};
}

QString Tool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

// Runs a poppler tool; its standard output, or why there is none.
bool RunTool(const char* name, const QStringList& arguments, QString& output)
{
    const QString program = Tool(name);
    if (program.isEmpty()) {
        output = QStringLiteral("%1 is missing (poppler-utils)").arg(name);
        return false;
    }
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        output = QStringLiteral("%1 failed: %2").arg(name, QString::fromUtf8(tool.readAllStandardError()));
        return false;
    }
    // A damaged file is read all the same, with a complaint.
    const QString complaint = QString::fromUtf8(tool.readAllStandardError()).trimmed();
    if (!complaint.isEmpty()) {
        output = QStringLiteral("%1 complains: %2").arg(name, complaint);
        return false;
    }
    output = QString::fromUtf8(tool.readAllStandardOutput());
    return true;
}

// A sheet as written and read back.
struct Sheet {
    QString path;
    QString message; // WriteDesignSheet's answer
    int pages = 0;
    QStringList text; // each page's, pdftotext's reading order
};

// A text without its blanks and line breaks: a sentence reads the same
// however its lines were wrapped.
QString Unwrapped(const QString& text) { return QString(text).remove(QRegularExpression(QStringLiteral("\\s"))); }

// A page as printed, in grey, or in its colours.
QImage Rendered(const QString& pdf, int page, const QString& folder, QString& why, bool colour = false)
{
    const QString stem = QDir(folder).filePath(QStringLiteral("page%1").arg(page));
    QStringList arguments {"-png", "-r", QString::number(kRenderDpi), "-f", QString::number(page), "-l",
        QString::number(page), "-singlefile", pdf, stem};
    if (!colour)
        arguments.prepend("-gray");
    if (!RunTool("pdftoppm", arguments, why))
        return {};
    QImage image(stem + ".png");
    if (image.isNull())
        why = QStringLiteral("no rendering of page %1").arg(page);
    return image.convertToFormat(colour ? QImage::Format_RGB32 : QImage::Format_Grayscale8);
}

bool Dark(const QImage& image, int x, int y) { return image.constScanLine(y)[x] < 128; }

// The longest unbroken run of dark pixels, and where it starts, along row
// `line` or down column `line`.
struct Run {
    int start = 0, length = 0;
};
enum class Along { Row, Column };
Run LongestRun(const QImage& image, int line, Along along = Along::Row)
{
    Run best, current;
    const int size = along == Along::Row ? image.width() : image.height();
    for (int i = 0; i < size; ++i) {
        if (along == Along::Row ? Dark(image, i, line) : Dark(image, line, i)) {
            if (current.length == 0)
                current.start = i;
            ++current.length;
            if (current.length > best.length)
                best = current;
        } else {
            current.length = 0;
        }
    }
    return best;
}

// The strip's long edge: the longest line down the page, and where it is.
struct Edge {
    int x = 0;
    Run run;
};
Edge StripEdge(const QImage& grey)
{
    Edge edge;
    for (int x = 0; x < grey.width(); ++x) {
        const Run run = LongestRun(grey, x, Along::Column);
        if (run.length > edge.run.length)
            edge = {x, run};
    }
    return edge;
}

} // namespace

class DesignSheetTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        // A page at the resolution the lengths are measured at is larger
        // than Qt reads by default.
        QImageReader::setAllocationLimit(1024);
        for (const char* tool : {"pdftotext", "pdfinfo", "pdftoppm"})
            QVERIFY2(!Tool(tool).isEmpty(), qPrintable(QStringLiteral("%1 is missing (poppler-utils)").arg(tool)));
    }

    // What each page says, read back from the file. Numbers must stand whole
    // on one line; sentences may wrap.
    void pagesSay_data()
    {
        QTest::addColumn<QString>("design");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("mayWrap");
        const auto row = [](const char* design, int page, const QString& text, bool mayWrap = false) {
            QTest::addRow("%s p%d %s", design, page, qPrintable(text)) << design << page << text << mayWrap;
        };
        // Every result whole, long numbers with their reading.
        row("ordinary", 1, "44367.86 µH（约 44368 µH）");
        row("ordinary", 1, "19.68504 英寸（约 19.69 英寸）");
        row("ordinary", 1, "16.83333 pF（约 16.83 pF）");
        row("ordinary", 1, "单个电容降额后耐压 960 V");
        row("ordinary", 1, "28647.8227654699 pF（约 28648 pF）");
        row("ordinary", 1, "26.070352183064 µH（约 26.07 µH）");
        row("ordinary", 1, "外径 35.0000002670288cm（约 35 cm）");
        row("ordinary", 1, "外径 50.0565859985352cm（约 50.06 cm）");
        row("ordinary", 1, "匝间距 1.90282928705215cm（约 1.903 cm）");
        row("ordinary", 1, "内径 10cm");
        row("ordinary", 1, "匝数 10");
        row("ordinary", 1, "匝数[ 1]匝间距[ 3955.67482910156cm]（约 3956 cm）");
        row("ordinary", 1, "匝数[ 10]匝间距[ 1.90282928705215cm]");
        // The drawing's own fields, written whole at their places.
        row("ordinary", 1, "线径1mm漆包线");
        // What was typed in every step.
        row("ordinary", 1, "次级直径 10 cm");
        row("ordinary", 1, "绕线高度 50 cm");
        row("ordinary", 1, "漆包线 标称0.27mm");
        row("ordinary", 1, "金属球体，直径 30 cm");
        row("ordinary", 1, "电源电压 10000 V");
        row("ordinary", 1, "电源电流 30 mA");
        row("ordinary", 1, "单个电容耐压 1200 V");
        row("ordinary", 1, "单个电容容量 270000 pF");
        row("custom wire, area", 1, "漆包线 自定义(单位mm)，外径 0.5 mm");
        row("custom wire, area", 1, "直接输入表面积，表面积 2827 cm²");
        row("long text", 1, QStringLiteral("次级直径 10 ") + QString(6000, 'x') + " cm", true);
        // The bank, the closing message and the analysis.
        row("ordinary", 1,
            "电容组：串联 11 个 × 并联 1 组，共 11 个；电容类型：突波吸收/电磁炉谐振线圈上用的有机薄膜电容"
            "（TC主流电容首选），每个 1200 V、270000 pF",
            true);
        row("ordinary", 1, "你需要一个串联11次，并联1次的电容组", true);
        row("ordinary", 2, "谐振频率：184.2 kHz");
        row("ordinary", 2, "电容组的额定耐压 10560 V（串联 11 个 × 每个 960 V）低于电源的峰值电压 14142 V", true);
        // No turn count accepted: the drawing window's words, and the nearest
        // spiral on the drawing and the template.
        row("squat", 1, "初级蚊香没有设计完成：", true);
        row("squat", 1, "最接近可绕制的是匝数 10、匝间距 2.54 cm 的蚊香，外径 62.81 cm", true);
        row("squat", 1, "图中标注的是最接近可绕制的蚊香", true);
        row("squat", 3, "内端 半径 5 cm");
        row("squat", 0, "外端 半径 31.75 cm");
        // A template of more pages than a sheet may have is left out: the
        // rest of the sheet is printed, a line in the template's place.
        row("huge", 0, "初级蚊香支架模板（1:1）");
        row("huge", 0, "按 1:1 画出的模板要超过 50 页，所以没有打印。", true);
        row("huge", 1, "初级蚊香没有设计完成：", true);
        row("huge", 2, "设计分析");
        // A design stopped before the drawing says so over what it has.
        row("stopped", 1, "这个设计还没有算到设计图纸", true);
        row("stopped", 1, "次级直径 1e40 cm");
        // The template (page 0: the last page).
        row("ordinary", 0, "初级蚊香支架模板（1:1）");
        // The strip runs on past the drawn turns to the turns to wind for the
        // tap the field model finds for the bank as built, with a legend.
        row("ordinary", 0, "整条支架：半径 5 cm 至 29.38 cm");
        row("ordinary", 0, "内端 半径 5 cm");
        row("ordinary", 0, "外端 半径 29.38 cm");
        row("ordinary", 0, "抽头 10.68 匝");
        row("ordinary", 0, "虚线：按场模型预测的谐振频率多绕的 2 匝（11、12 号刻线）", true);
        // The marks count the turns wound from the inner end, and the tap is
        // told in that count.
        row("ordinary", 0, "实线：0 至 10 号刻线，图纸上的 10 匝", true);
        row("ordinary", 0,
            "红线：抽头在 11 号刻线前 6.3 mm（从这条刻线沿支架向内端量，半径 26.45 cm），在虚线的多绕部分："
            "从内端沿导线量 10576 mm，即从内端起绕 10.68 圈，在第 11 匝上",
            true);
        row("ordinary", 2, "抽头位置（从内端数）：10.68 匝");
        row("ordinary", 2, "耦合系数 k（绕到抽头的匝）：0.1259");
        row("ordinary", 2, "按图纸实际组成的电容组：24.55 nF");
        // Among the turns to wind, the legend says so.
        row("tube", 0, "抽头 11.16 匝");
        row("tube", 0, "在虚线的多绕部分", true);
        row("ordinary", 0, "匝间距 1.90282928705215cm");
        // What a builder measures on the strip, in millimetres.
        row("ordinary", 0, "相邻刻线相距（线径 + 匝间距）约 20.03 mm，沿支架量");
    }
    void pagesSay()
    {
        QFETCH(QString, design);
        QFETCH(int, page);
        QFETCH(QString, text);
        QFETCH(bool, mayWrap);
        const Sheet& sheet = written(design);
        QVERIFY2(sheet.message.isEmpty(), qPrintable(sheet.message));
        QVERIFY(page <= sheet.text.size());
        const QString& said = sheet.text[(page > 0 ? page : sheet.text.size()) - 1];
        QVERIFY2(said.contains(text) || (mayWrap && Unwrapped(said).contains(Unwrapped(text))), qPrintable(said));
    }

    // The front page, then one template page for each piece of the strip;
    // none when there is no spiral.
    void pageCounts_data()
    {
        QTest::addColumn<QString>("design");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("templatePages");
        QTest::newRow("ordinary") << "ordinary" << 3 << 1;
        QTest::newRow("squat: a strip just over a page") << "squat" << 4 << 2;
        QTest::newRow("wide: a strip a metre long") << "wide" << 7 << 5;
        QTest::newRow("huge: a strip too long to print") << "huge" << 2 << 0;
        QTest::newRow("stopped at the first step") << "stopped" << 1 << 0;
        QTest::newRow("nothing typed") << "nothing" << 1 << 0;
        QTest::newRow("a typed text pages long") << "long text" << 4 << 1;
    }
    void pageCounts()
    {
        QFETCH(QString, design);
        QFETCH(int, pages);
        QFETCH(int, templatePages);
        const Sheet& sheet = written(design);
        QVERIFY2(sheet.message.isEmpty(), qPrintable(sheet.message));
        QCOMPARE(sheet.pages, pages);
        for (int page = 1; page <= sheet.pages; ++page) {
            // Every template page carries the printing hint and says which
            // part of the strip it holds.
            const bool isTemplate = sheet.text[page - 1].contains("打印时请选择实际大小（100%）");
            QCOMPARE(isTemplate, page > pages - templatePages);
            // A template left out is said so at the sheet's end.
            QCOMPARE(sheet.text[page - 1].contains("初级蚊香支架模板"),
                isTemplate || (design == "huge" && page == sheet.pages));
            QCOMPARE(sheet.text[page - 1].contains(QRegularExpression("整条支架|第 \\d+ 段，共 \\d+ 段")), isTemplate);
        }
    }

    // The analysis and its warnings on one page, the warnings after the
    // figures they follow: a long analysis goes to a page of its own rather
    // than leave its warnings to the next.
    void theWarningsStayWithTheAnalysis_data()
    {
        QTest::addColumn<QString>("design");
        QTest::addColumn<QString>("warning");
        QTest::newRow("ordinary") << "ordinary"
                                  << "低于电源的峰值电压 14142 V";
        QTest::newRow("running") << "running"
                                 << "每次放电都会使电容过压";
        QTest::newRow("running, no spiral found") << "squat, running"
                                                  << "不在业余制作推荐的 3 到 6 之间：线圈偏矮胖";
    }
    void theWarningsStayWithTheAnalysis()
    {
        QFETCH(QString, design);
        QFETCH(QString, warning);
        const Sheet& sheet = written(design);
        QVERIFY2(sheet.message.isEmpty(), qPrintable(sheet.message));
        const auto pageOf = [&sheet](const QString& text) {
            for (int page = 0; page < sheet.text.size(); ++page)
                if (Unwrapped(sheet.text[page]).contains(Unwrapped(text)))
                    return page + 1;
            return 0;
        };
        const int warnings = pageOf(warning);
        QVERIFY(warnings > 0);
        QCOMPARE(pageOf("设计分析"), warnings);
        QCOMPARE(pageOf("1 绕次级线圈"), warnings); // the first of the figures
        QCOMPARE(pageOf("注意"), warnings);
    }

    // A strip too long for a page comes in pieces, one a page, each saying
    // which it is; neighbours overlap, and the alignment line where they meet
    // is on both pages at the same radius.
    void longStripPiecesMeet()
    {
        const Sheet& sheet = written("wide");
        QVERIFY2(sheet.message.isEmpty(), qPrintable(sheet.message));
        // The front pages, the design and its analysis, then a piece a page.
        const int front = 2;
        const int pieces = sheet.pages - front;
        QVERIFY(pieces > 2);
        const QRegularExpression range("半径 ([\\d.]+) cm 至 ([\\d.]+) cm");
        double previousEnd = 0;
        for (int piece = 1; piece <= pieces; ++piece) {
            const QString& said = sheet.text[front + piece - 1];
            QVERIFY2(said.contains(QStringLiteral("第 %1 段，共 %2 段").arg(piece).arg(pieces)), qPrintable(said));
            const QRegularExpressionMatch part = range.match(said);
            QVERIFY(part.hasMatch());
            if (piece > 1) {
                const QRegularExpression join(QStringLiteral("对齐线 %1（半径 ([\\d.]+) cm）").arg(piece - 1));
                const QRegularExpressionMatch before = join.match(sheet.text[front + piece - 2]);
                const QRegularExpressionMatch here = join.match(said);
                QVERIFY2(before.hasMatch() && here.hasMatch(), qPrintable(said));
                QCOMPARE(here.captured(1), before.captured(1));
                // The line lies where both pieces are.
                const double at = here.captured(1).toDouble();
                QVERIFY(part.captured(1).toDouble() < at && at < previousEnd);
            }
            previousEnd = part.captured(2).toDouble();
        }
        QVERIFY(sheet.text.back().contains("外端 半径 106.7 cm"));
    }

    // The bar on every template page is 100 mm long as printed.
    void calibrationBarIsHundredMillimetres_data()
    {
        QTest::addColumn<QString>("design");
        QTest::addColumn<int>("page");
        QTest::newRow("ordinary") << "ordinary" << 3;
        QTest::newRow("wide, first piece") << "wide" << 3;
        QTest::newRow("wide, last piece") << "wide" << 7;
    }
    void calibrationBarIsHundredMillimetres()
    {
        QFETCH(QString, design);
        QFETCH(int, page);
        const Sheet& sheet = written(design);
        QString why;
        const QImage image = Rendered(sheet.path, page, m_folder.path(), why);
        QVERIFY2(!image.isNull(), qPrintable(why));
        int longest = 0;
        for (int y = 0; y < image.height(); ++y)
            longest = std::max(longest, LongestRun(image, y).length);
        const double mm = longest * kMmPerPixel;
        QVERIFY2(std::abs(mm - 100) <= 0.5, qPrintable(QStringLiteral("the bar is %1 mm").arg(mm)));
    }

    // The strip as printed: from the inner radius outwards, with a mark
    // across it wherever the wire crosses it after a whole turn (0 at the
    // inner end to the drawn turns; the turns to wind besides are dashed) and
    // one at the tap, between the marks of its whole turns.
    void marksSitAtTheTurnsRadii()
    {
        const DesignModel design = RunDesign(Inputs("tube")).design;
        QVERIFY(design.spiral());
        const SpiralDimensions spiral = *design.spiral();
        const DesignReport report = ReportOf(design, AnalyseAsBuilt(design));
        QVERIFY(report.strip && report.strip->tapTurns);
        const StripPlan& plan = *report.strip;
        const Sheet& sheet = written("tube");
        QString why;
        const QImage image = Rendered(sheet.path, sheet.pages, m_folder.path(), why);
        QVERIFY2(!image.isNull(), qPrintable(why));

        const auto [edgeX, edge] = StripEdge(image);
        const double lengthMm = plan.outerMm - plan.innerMm;
        QVERIFY(lengthMm > (spiral.outerCm - spiral.innerCm) * 5);
        QVERIFY2(std::abs(edge.length * kMmPerPixel - lengthMm) <= 0.5,
            qPrintable(QStringLiteral("the strip is %1 mm long").arg(edge.length * kMmPerPixel)));

        // Lines across the strip: its two ends and a mark for every turn.
        std::vector<double> across; // their middles, mm from the strip's inner end
        for (int y = edge.start - 10; y < edge.start + edge.length + 10;) {
            const Run run = LongestRun(image, y);
            const bool crosses = run.start <= edgeX + 2 && run.length * kMmPerPixel > 15;
            if (!crosses) {
                ++y;
                continue;
            }
            int bottom = y;
            while (bottom + 1 < image.height() && LongestRun(image, bottom + 1).length * kMmPerPixel > 15)
                ++bottom;
            across.push_back(((y + bottom) / 2.0 - edge.start) * kMmPerPixel);
            y = bottom + 1;
        }
        // The inner end, marks 0 to 10, the tap among the dashed turns to
        // wind past mark 10, the outer end.
        QVERIFY(*plan.tapTurns > spiral.turns);
        QCOMPARE(across.size(), static_cast<std::size_t>(spiral.turns + 4));
        const double pitchMm = (spiral.wireCm + spiral.gapCm) * 10;
        for (int k = 0; k <= spiral.turns + 1; ++k) {
            const double turns = k <= spiral.turns ? k : *plan.tapTurns;
            const double expected = spiral.wireCm * 5 + turns * pitchMm;
            QVERIFY2(std::abs(across[static_cast<std::size_t>(k) + 1] - across.front() - expected) <= 0.3,
                qPrintable(QStringLiteral("mark %1 at %2 mm").arg(k).arg(across[static_cast<std::size_t>(k) + 1])));
        }
        QVERIFY(std::abs(across.back() - across.front() - lengthMm) <= 0.3);
    }

    // A tap a fifth of a millimetre short of mark 10: across the strip both
    // lines show, the mark black over its whole width and the tap red beside
    // it.
    void theTapLeavesTheMarkBesideItWhole()
    {
        const DesignModel design = RunDesign(Inputs("near a mark")).design;
        const DesignReport report = ReportOf(design, AnalyseAsBuilt(design));
        QVERIFY(report.strip && report.strip->tapTurns);
        const StripPlan& plan = *report.strip;
        const double markMm = plan.MarkMm(10) - plan.innerMm;
        const double tapMm = plan.RadiusAtMm(*plan.tapTurns) - plan.innerMm;
        QVERIFY(markMm - tapMm > 0.1 && markMm - tapMm < 0.3);
        const Sheet& sheet = written("near a mark");
        QString why;
        const QImage image = Rendered(sheet.path, sheet.pages, m_folder.path(), why, true);
        QVERIFY2(!image.isNull(), qPrintable(why));
        const auto [edgeX, edge] = StripEdge(image.convertToFormat(QImage::Format_Grayscale8));

        // Rows across the strip, clear of its edge and of the wire's circle
        // in its middle, a millimetre either side of the two lines.
        const auto pixels = [](double mm) { return static_cast<int>(std::lround(mm / kMmPerPixel)); };
        int black = 0, red = 0;
        for (int y = edge.start + pixels(tapMm - 1); y <= edge.start + pixels(markMm + 1); ++y) {
            bool allBlack = true, allRed = true;
            for (int x = edgeX + pixels(1); x <= edgeX + pixels(8); ++x) {
                const QColor c = image.pixelColor(x, y);
                allBlack = allBlack && c.red() < 110 && c.green() < 110 && c.blue() < 110;
                allRed = allRed && c.red() > 150 && c.green() < 100 && c.blue() < 100;
            }
            black += allBlack;
            red += allRed;
        }
        // The mark is 0.25 mm wide, the tap 0.5 mm.
        QVERIFY2(
            black * kMmPerPixel >= 0.15, qPrintable(QStringLiteral("the mark shows %1 mm").arg(black * kMmPerPixel)));
        QVERIFY2(red * kMmPerPixel >= 0.15, qPrintable(QStringLiteral("the tap shows %1 mm").arg(red * kMmPerPixel)));
    }

    // No face decides what another decides: the sheet prints the card the
    // analysis dialog shows and the command line's --text writes (the
    // library's view), row for row in the same order, and its warnings.
    void theCardIsTheSameInEveryFace()
    {
        DesignModel design = RunDesign(Inputs("running")).design;
        const AnalysisView view = ViewOf(design, AnalyseAsBuilt(design));
        const Sheet& sheet = written("running");
        QVERIFY2(sheet.message.isEmpty(), qPrintable(sheet.message));
        const QString printed = Unwrapped(sheet.text.join(QString()));

        AnalysisDialog dialog(design, nullptr);
        dialog.showAnalysis();
        const QString shown = Unwrapped(Child<QTextBrowser>(dialog, "AnalysisText")->toPlainText());
        const QString text = Unwrapped(QString::fromStdString(ViewText(view)));

        qsizetype onSheet = 0, inDialog = 0, inText = 0;
        const auto next = [](const QString& in, const QString& what, qsizetype& from) {
            const qsizetype at = in.indexOf(what, from);
            if (at >= 0)
                from = at + what.size();
            return at >= 0;
        };
        for (const ViewGroup& group : view.card) {
            const QString title = Unwrapped(Q(group.title));
            // The sheet sets the titles in its margin: read beside, not
            // before, their rows.
            QVERIFY2(printed.contains(title), qPrintable(title));
            QVERIFY2(next(shown, title, inDialog), qPrintable(title));
            QVERIFY2(next(text, title, inText), qPrintable(title));
            for (const ViewRow& row : group.rows) {
                const QString whole = Unwrapped(Q(RowText(row)));
                QVERIFY2(next(printed, whole, onSheet), qPrintable(whole));
                QVERIFY2(next(text, whole, inText), qPrintable(whole));
                // The dialog sets the reason beside the figure, in a column
                // of its own.
                for (const std::string& part : {row.label + "：", row.value, row.reason})
                    QVERIFY2(next(shown, Unwrapped(Q(part)), inDialog), qPrintable(Q(part)));
            }
        }
        for (const std::string& warning : view.warnings) {
            const QString said = Unwrapped(Q(warning));
            QVERIFY2(next(printed, said, onSheet), qPrintable(said));
            QVERIFY2(next(shown, said, inDialog), qPrintable(said));
            QVERIFY2(next(text, said, inText), qPrintable(said));
        }
    }

    // A sheet that cannot be written says so, naming the file, and leaves
    // nothing behind.
    void refusals_data()
    {
        QTest::addColumn<QString>("design");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reason");
        const QString folder = m_folder.path() + "/refused";
        QTest::newRow("a folder that does not exist") << "ordinary" << folder + "/no such folder/sheet.pdf"
                                                      << "不存在";
        QTest::newRow("a folder in the file's place") << "ordinary" << folder << "文件夹";
        QTest::newRow("no name at all") << "ordinary" << QString() << "文件名";
    }
    void refusals()
    {
        QFETCH(QString, design);
        QFETCH(QString, path);
        QFETCH(QString, reason);
        QVERIFY(QDir().mkpath(m_folder.path() + "/refused"));
        const QString message = WriteDesignSheet(path, RunDesign(Inputs(design)).design);
        QVERIFY(message.startsWith(QStringLiteral("无法导出图纸“%1”：").arg(path)));
        QVERIFY2(message.contains(reason), qPrintable(message));
        QVERIFY(!QFileInfo(path).isFile());
        QCOMPARE(QDir(m_folder.path() + "/refused").entryList(QDir::Files), QStringList());
    }

    // A sheet written over an older file replaces it whole.
    void replacesAnOlderFile()
    {
        const QString path = m_folder.filePath("older.pdf");
        {
            QFile older(path);
            QVERIFY(older.open(QIODevice::WriteOnly));
            older.write(QByteArray(1 << 20, 'x'));
        }
        QCOMPARE(WriteDesignSheet(path, RunDesign(OrdinaryDesign()).design), QString());
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.read(5) == "%PDF-");
        QVERIFY(!written.readAll().contains(QByteArray(1000, 'x')));
    }

private:
    // Each design's sheet, written once and read back.
    const Sheet& written(const QString& design)
    {
        auto found = m_sheets.find(design);
        if (found != m_sheets.end())
            return found->second;
        Sheet& sheet = m_sheets[design];
        sheet.path = m_folder.filePath(QString(design).replace(QRegularExpression("\\W"), "_") + ".pdf");
        sheet.message = WriteDesignSheet(sheet.path, RunDesign(Inputs(design)).design);
        if (!sheet.message.isEmpty())
            return sheet;
        QString info;
        if (!RunTool("pdfinfo", {sheet.path}, info)) {
            sheet.message = info;
            return sheet;
        }
        sheet.pages = QRegularExpression("Pages:\\s+(\\d+)").match(info).captured(1).toInt();
        for (int page = 1; page <= sheet.pages; ++page) {
            QString text;
            if (!RunTool(
                    "pdftotext", {"-f", QString::number(page), "-l", QString::number(page), sheet.path, "-"}, text))
                sheet.message = text;
            sheet.text << text;
        }
        return sheet;
    }

    QTemporaryDir m_folder;
    std::map<QString, Sheet> m_sheets;
};

COIL_GUI_TEST_MAIN(DesignSheetTest)
#include "designsheet_test.moc"
