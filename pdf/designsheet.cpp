#include "pdf/designsheet.h"

#include "design/analysis/analysis.h"
#include "design/model/model.h"
#include "design/report/drawinglayout.h"
#include "design/report/report.h"
#include "design/text/units.h"
#include "files/designfiles.h"
#include "pdf/pdfunicode.h"
#include "pdf/plotpainter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

namespace coil {
namespace {

QString FromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A4 portrait, laid out in millimetres; the printer's resolution is fine
// enough that the template's marks land within a hundredth of a millimetre.
constexpr int kDotsPerInch = 1200;
constexpr double kDotsPerMm = kDotsPerInch / units::kMmPerInch;
constexpr double kPaperWidth = 210;
constexpr double kPaperHeight = 297;
constexpr double kMargin = 12;
constexpr double kTextWidth = kPaperWidth - 2 * kMargin;
constexpr double kBodyBottom = kPaperHeight - 14; // the footer lies below

// Type sizes in points.
constexpr double kTitleSize = 15;
constexpr double kHeadingSize = 9;
constexpr double kBodySize = 7.5;
constexpr double kSmallSize = 6.5;
// The height of one panel of a plot, mm.
constexpr double kPlotPanelHeight = 32;

const QColor kInk(0, 0, 0);
const QColor kGrey(90, 90, 90);
const QColor kRule(150, 150, 150);
const QColor kWarning(170, 20, 20);
const QColor kTap(200, 0, 0);

QFont SheetFont(double points, bool bold = false)
{
    QFont font;
    // Latin letters and digits from a Latin face: a CJK face shapes digits
    // that follow a letter ("L1 44367.86") into glyphs of its own that no
    // character maps to, and those would not copy out of the PDF. Chinese
    // from the wizard's own type, or what stands in for it where the wizard
    // has not installed its substitutions.
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Arial"), QStringLiteral("默认"),
        QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Microsoft YaHei"), QStringLiteral("WenQuanYi Zen Hei")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

double Dots(double mm) { return mm * kDotsPerMm; }
double Mm(double dots) { return dots / kDotsPerMm; }
QPointF DotsAt(double xMm, double yMm) { return QPointF(Dots(xMm), Dots(yMm)); }
QRectF DotsRect(double xMm, double yMm, double wMm, double hMm)
{
    return QRectF(Dots(xMm), Dots(yMm), Dots(wMm), Dots(hMm));
}

// Where the pages are drawn, or, without a painter, only measured: the front
// page is measured first to find how large its drawing can be.
class Canvas {
public:
    Canvas(QPaintDevice& device, QPdfWriter* writer, QPainter* painter, int pageCount, const QString& footer = {})
        : m_device(device)
        , m_writer(writer)
        , m_painter(painter)
        , m_pageCount(pageCount)
        , m_footer(footer)
    {
        StartPage();
    }

    QPainter* painter() const { return m_painter; }
    int page() const { return m_page; }
    double y() const { return m_y; }
    void Skip(double mm) { m_y += mm; }

    void NewPage()
    {
        if (m_writer)
            m_writer->newPage();
        ++m_page;
        StartPage();
    }

    // Room for `height` below the current line, on a new page if need be.
    void Ensure(double height)
    {
        if (!m_unbroken && m_y + height > kBodyBottom && m_y > kMargin)
            NewPage();
    }

    // A part `height` tall kept on one page: on a new page when it does not
    // fit below the current line but fits a page. A part taller than a page
    // starts where it is and runs on.
    void Keep(double height)
    {
        if (height <= kBodyBottom - kMargin)
            Ensure(height);
    }

    // How tall `draw` makes a part of the page when no page breaks it.
    template<class Draw> double HeightOf(const Draw& draw) const
    {
        Canvas measure(m_device, nullptr, nullptr, 0);
        measure.m_unbroken = true;
        const double top = measure.m_y;
        draw(measure);
        return measure.m_y - top;
    }

    double Advance(const QString& text, const QFont& font) const
    {
        return Mm(QFontMetricsF(font, &m_device).horizontalAdvance(text));
    }
    double LineHeight(const QFont& font) const { return Mm(QFontMetricsF(font, &m_device).height()); }

    // One line at a place of its own, not in the flow.
    void TextAt(double x, double top, const QString& text, const QFont& font, const QColor& colour = kInk,
        Qt::Alignment align = Qt::AlignLeft) const
    {
        if (!m_painter)
            return;
        m_painter->setFont(font);
        m_painter->setPen(colour);
        const double width = Advance(text, font);
        double left = x;
        if (align & Qt::AlignRight)
            left = x - width;
        else if (align & Qt::AlignHCenter)
            left = x - width / 2;
        const QFontMetricsF metrics(font, &m_device);
        m_painter->drawText(QPointF(Dots(left), Dots(top) + metrics.ascent()), text);
    }

    // A paragraph in the flow, wrapped to `width`, continued on the next page
    // line by line. Long numbers stay whole unless a line cannot hold them.
    void Paragraph(double x, double width, const QString& text, const QFont& font, const QColor& colour = kInk)
    {
        QTextLayout layout(text, font, &m_device);
        LayOut(layout, width);
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            Ensure(Mm(line.height()));
            if (m_painter) {
                m_painter->setPen(colour);
                line.draw(m_painter, QPointF(Dots(x), Dots(m_y) - line.y()));
            }
            m_y += Mm(line.height());
        }
    }

    // A paragraph at a fixed place; returns its height.
    double ParagraphAt(
        double x, double top, double width, const QString& text, const QFont& font, const QColor& colour = kInk) const
    {
        QTextLayout layout(text, font, &m_device);
        LayOut(layout, width);
        if (m_painter) {
            m_painter->setPen(colour);
            layout.draw(m_painter, DotsAt(x, top));
        }
        return Mm(layout.boundingRect().height());
    }

    // Items side by side, as many as fit on a line.
    void Flow(double x, double width, const std::vector<QString>& items, const QFont& font, const QColor& colour = kInk)
    {
        constexpr double kSpace = 5;
        const double lineHeight = LineHeight(font);
        double used = 0;
        bool open = false;
        for (const QString& item : items) {
            const double advance = Advance(item, font);
            if (open && used + kSpace + advance > width) {
                m_y += lineHeight;
                open = false;
            }
            if (advance > width) {
                Paragraph(x, width, item, font, colour);
                continue;
            }
            if (open) {
                used += kSpace;
            } else {
                Ensure(lineHeight);
                used = 0;
                open = true;
            }
            TextAt(x + used, m_y, item, font, colour);
            used += advance;
        }
        if (open)
            m_y += lineHeight;
    }

    // Items in columns, down each column first, as many columns as fit.
    void Columns(double x, double width, const std::vector<QString>& items, const QFont& font)
    {
        constexpr double kSpace = 6;
        double widest = 0;
        for (const QString& item : items)
            widest = std::max(widest, Advance(item, font));
        const auto fit = static_cast<std::size_t>(std::max(1.0, std::floor((width + kSpace) / (widest + kSpace))));
        const std::size_t columns = std::clamp<std::size_t>(fit, 1, std::max<std::size_t>(1, items.size()));
        if (columns == 1) {
            for (const QString& item : items)
                Paragraph(x, width, item, font);
            return;
        }
        const std::size_t rows = (items.size() + columns - 1) / columns;
        const double step = (width + kSpace) / static_cast<double>(columns);
        const double lineHeight = LineHeight(font);
        for (std::size_t row = 0; row < rows; ++row) {
            Ensure(lineHeight);
            for (std::size_t column = 0; column < columns; ++column) {
                const std::size_t index = column * rows + row;
                if (index < items.size())
                    TextAt(x + static_cast<double>(column) * step, m_y, items[index], font);
            }
            m_y += lineHeight;
        }
    }

    void Heading(const QString& text, const QColor& colour = kInk)
    {
        const QFont font = SheetFont(kHeadingSize, true);
        m_y += 1.5;
        Ensure(LineHeight(font) + 2 * LineHeight(SheetFont(kBodySize)));
        TextAt(kMargin, m_y, text, font, colour);
        m_y += LineHeight(font);
        if (m_painter) {
            m_painter->setPen(QPen(kRule, Dots(0.15)));
            m_painter->drawLine(DotsAt(kMargin, m_y), DotsAt(kMargin + kTextWidth, m_y));
        }
        m_y += 0.8;
    }

private:
    static void LayOut(QTextLayout& layout, double width)
    {
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        double top = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(Dots(width));
            line.setPosition(QPointF(0, top));
            top += line.height();
        }
        layout.endLayout();
    }

    void StartPage()
    {
        m_y = kMargin;
        if (!m_painter)
            return;
        const QFont font = SheetFont(kSmallSize);
        const double top = kPaperHeight - 10;
        m_painter->setPen(QPen(kRule, Dots(0.15)));
        m_painter->drawLine(DotsAt(kMargin, top - 1), DotsAt(kMargin + kTextWidth, top - 1));
        TextAt(kMargin, top, m_footer, font, kGrey);
        TextAt(kMargin + kTextWidth, top, FromView(PageOfPages(m_page, m_pageCount)), font, kGrey, Qt::AlignRight);
    }

    QPaintDevice& m_device;
    QPdfWriter* m_writer;
    QPainter* m_painter;
    int m_pageCount;
    QString m_footer;
    int m_page = 1;
    double m_y = kMargin;
    bool m_unbroken = false; // measuring, as if the page had no foot
};

// A group of rows under a name in the left margin: a step with what was typed
// and what it worked out, or a group of the analysis.
void Group(Canvas& canvas, const ReportGroup& group)
{
    constexpr double kNameWidth = 25;
    constexpr double kKindWidth = 8;
    const QFont body = SheetFont(kBodySize);
    const QFont bold = SheetFont(kBodySize, true);
    const double lineHeight = canvas.LineHeight(body);
    canvas.Skip(0.6);
    canvas.Ensure(lineHeight);
    canvas.TextAt(kMargin, canvas.y(), FromView(group.name), bold);
    bool anyKind = false;
    for (const ReportRow& row : group.rows)
        anyKind = anyKind || !row.kind.empty();
    const double x = kMargin + kNameWidth + (anyKind ? kKindWidth : 0);
    const double width = kMargin + kTextWidth - x;
    for (const ReportRow& row : group.rows) {
        canvas.Ensure(lineHeight);
        canvas.TextAt(kMargin + kNameWidth, canvas.y(), FromView(row.kind), body, kGrey);
        std::vector<QString> items;
        for (const std::string& item : row.items)
            items.push_back(FromView(item));
        if (row.lineEach) {
            for (const QString& item : items)
                canvas.Paragraph(x, width, item, body);
        } else {
            canvas.Flow(x, width, items, body);
        }
    }
}

// The part of the drawing window that holds the pictures, the dimension
// lines and the dimension fields, in twips.
constexpr int kDrawingLeft = 400;
constexpr int kDrawingTop = 60;
constexpr int kDrawingRight = 14640;
constexpr int kDrawingBottom = 8520;

double DrawingHeight(double width)
{
    return width * (kDrawingBottom - kDrawingTop) / static_cast<double>(kDrawingRight - kDrawingLeft);
}

// The drawing as the window lays it out, `width` mm wide: the pictures at
// their places, the dimension lines over them and the dimension texts whole
// on white at the fields' places. A text longer than its field runs on to
// the right, or, beside the cross-section, to the left.
void Drawing(Canvas& canvas, double width, const SpiralTexts& texts, const QString& note)
{
    const double height = DrawingHeight(width);
    canvas.Ensure(height);
    const double scale = width / (kDrawingRight - kDrawingLeft); // mm a twip
    const double left = kMargin + (kTextWidth - width) / 2;
    const double top = canvas.y();
    const auto x = [&](int twips) { return left + (twips - kDrawingLeft) * scale; };
    const auto y = [&](int twips) { return top + (twips - kDrawingTop) * scale; };
    canvas.Skip(height);
    QPainter* painter = canvas.painter();
    if (!painter)
        return;

    const auto picture = [&](const drawing::Box& box, const char* resource) {
        const QRectF place = DotsRect(x(box.left), y(box.top), box.width * scale, box.height * scale);
        const QImage image(QString::fromLatin1(resource));
        if (!image.isNull())
            painter->drawImage(place, image);
    };
    picture(drawing::kSpiralPicture, ":/spiral.gif");
    picture(drawing::kSectionPicture, ":/section.gif");

    painter->setPen(QPen(kInk, Dots(0.2)));
    for (const drawing::Line& line : drawing::kLines)
        painter->drawLine(DotsAt(x(line.x1), y(line.y1)), DotsAt(x(line.x2), y(line.y2)));

    // The type follows the drawing's size within what reads on paper.
    const QFont font = SheetFont(std::clamp(7.5 * width / kTextWidth, 6.0, 7.5));
    const double padding = 0.7;
    const double lineHeight = canvas.LineHeight(font);
    const auto field = [&](const drawing::Box& box, const std::string& shown, bool toTheLeft) {
        const QString text = FromView(shown);
        const double textWidth = canvas.Advance(text, font);
        const double boxWidth = std::max(textWidth + 2 * padding, box.width * scale);
        const double boxHeight = lineHeight + padding;
        const double boxLeft = std::max(kMargin, toTheLeft ? x(box.left + box.width) - boxWidth : x(box.left));
        const double boxTop = y(box.top) + box.height * scale / 2 - boxHeight / 2;
        painter->setPen(QPen(kRule, Dots(0.15)));
        painter->setBrush(Qt::white);
        painter->drawRect(DotsRect(boxLeft, boxTop, boxWidth, boxHeight));
        painter->setBrush(Qt::NoBrush);
        canvas.TextAt(boxLeft + padding, boxTop + padding / 2, text, font);
    };
    field(drawing::kOuterDiameter, texts.outer, false);
    field(drawing::kGap, texts.gap, true);
    field(drawing::kWire, texts.wire, false);
    field(drawing::kTurns, texts.turns, false);
    field(drawing::kInnerDiameter, texts.inner, false);

    // Below the cross-section, where the window has its L1 to C2 fields.
    const QFont small = SheetFont(kSmallSize);
    const double noteLeft = x(drawing::kSectionPicture.left);
    canvas.ParagraphAt(noteLeft, y(7560), kMargin + kTextWidth - noteLeft, note, small, kGrey);
}

// Where a template page puts its strip and its notes, mm.
constexpr double kStripLeft = 34;
constexpr double kStripWidth = 20;
constexpr double kStripTop = 34;
constexpr double kNoteColumn = 82;

// One piece of the strip on its page: where its radii fall on the paper.
struct StripFrame {
    Canvas& canvas;
    QPainter& painter;
    const StripPlan& plan;
    std::size_t k; // the piece
    const StripPiece& piece;
    QFont small = SheetFont(kSmallSize);
    double right = kStripLeft + kStripWidth;
    double middle = kStripLeft + kStripWidth / 2;

    double y(double radiusMm) const { return kStripTop + (radiusMm - piece.fromMm); }
    bool first() const { return k == 0; }
    bool last() const { return k + 1 == plan.pieces.size(); }
};

// The page's title, the columns' headings, the piece's ends with where it
// is glued to the piece before and cut for the piece after, and its outline.
void StripPieceOutline(const StripFrame& f, const StripPageTexts& t)
{
    Canvas& canvas = f.canvas;
    canvas.TextAt(kMargin, kMargin, FromView(t.title), SheetFont(13, true));
    canvas.TextAt(kMargin, kMargin + 7.5, FromView(t.part), SheetFont(8));
    canvas.TextAt(kStripLeft - 2, kStripTop - 9, FromView(t.turnHeading), f.small, kGrey, Qt::AlignRight);
    canvas.TextAt(f.right + 2, kStripTop - 9, FromView(t.radiusHeading), f.small, kGrey);

    // The join to the piece before: glued under that piece's cut end.
    canvas.TextAt(f.middle, kStripTop - 5, FromView(t.innerEnd), f.small, f.first() ? kInk : kGrey, Qt::AlignHCenter);
    if (!f.first()) {
        const double join = f.plan.JoinMm(f.k - 1);
        f.painter.fillRect(DotsRect(kStripLeft, f.y(f.piece.fromMm), kStripWidth, f.y(join) - f.y(f.piece.fromMm)),
            QColor(205, 205, 205));
        canvas.TextAt(f.middle, f.y(f.piece.fromMm) + 0.6, FromView(t.glue), f.small, kInk, Qt::AlignHCenter);
    }
    // The join to the piece after: cut off here.
    if (!f.last()) {
        const double join = f.plan.JoinMm(f.k);
        f.painter.fillRect(
            DotsRect(kStripLeft, f.y(join), kStripWidth, f.y(f.piece.toMm) - f.y(join)), QColor(238, 238, 238));
        canvas.TextAt(f.middle, f.y(f.piece.toMm) - 3.2, FromView(t.cutOff), f.small, kGrey, Qt::AlignHCenter);
    }
    canvas.TextAt(
        f.middle, f.y(f.piece.toMm) + 1, FromView(t.outerEnd), f.small, f.last() ? kInk : kGrey, Qt::AlignHCenter);

    f.painter.setPen(QPen(kInk, Dots(0.3)));
    f.painter.setBrush(Qt::NoBrush);
    f.painter.drawRect(DotsRect(kStripLeft, f.y(f.piece.fromMm), kStripWidth, f.piece.toMm - f.piece.fromMm));
}

// A mark across the strip at the middle of each turn with the wire's section
// on it, the tap's line, and the lines that align the pieces where they meet.
void StripMarks(const StripFrame& f, const StripPageTexts& t)
{
    Canvas& canvas = f.canvas;
    // The tap: a line of its own across the strip and beyond it, labelled.
    // The marks are drawn over it: a tap a fraction of a millimetre from a
    // mark shows beside that mark's line, not over it.
    if (t.tap) {
        const double at = f.y(t.tap->radiusMm);
        f.painter.setPen(QPen(kTap, Dots(0.5)));
        f.painter.drawLine(DotsAt(kStripLeft - 1.5, at), DotsAt(f.right + 1.5, at));
        const double labelTop = at - canvas.LineHeight(f.small) / 2;
        canvas.TextAt(kStripLeft - 8, labelTop, FromView(t.tap->turn), f.small, kTap, Qt::AlignRight);
    }
    for (const StripPageTexts::Mark& mark : t.marks) {
        QPen line(kInk, Dots(0.25));
        if (mark.extra)
            line.setDashPattern({4, 3});
        f.painter.setPen(line);
        f.painter.drawLine(DotsAt(kStripLeft, f.y(mark.radiusMm)), DotsAt(f.right, f.y(mark.radiusMm)));
        f.painter.setPen(QPen(kInk, Dots(0.15)));
        f.painter.drawEllipse(DotsAt(f.middle, f.y(mark.radiusMm)), Dots(f.plan.wireMm / 2), Dots(f.plan.wireMm / 2));
        if (mark.turn.empty())
            continue;
        const double labelTop = f.y(mark.radiusMm) - canvas.LineHeight(f.small) / 2;
        canvas.TextAt(kStripLeft - 2, labelTop, FromView(mark.turn), f.small, kInk, Qt::AlignRight);
        canvas.TextAt(f.right + 2, labelTop, FromView(mark.radius), f.small, kGrey);
    }

    // Alignment lines across the strip where the pieces meet, drawn alike on
    // both pages.
    for (const StripPageTexts::Alignment& alignment : t.alignments) {
        const double at = f.y(alignment.radiusMm);
        QPen dashed(kInk, Dots(0.3));
        dashed.setDashPattern({6, 3});
        f.painter.setPen(dashed);
        f.painter.drawLine(DotsAt(kStripLeft - 12, at), DotsAt(kNoteColumn - 4, at));
        canvas.TextAt(kNoteColumn - 2, at - canvas.LineHeight(f.small) / 2, FromView(alignment.text), f.small);
    }
}

// The notes column beside the strip: the scale check first, then the spiral
// and the way to use the strip.
void StripNotes(const StripFrame& f, const StripPageTexts& t)
{
    Canvas& canvas = f.canvas;
    const QFont body = SheetFont(8);
    const QFont bold = SheetFont(8, true);
    const double noteWidth = kMargin + kTextWidth - kNoteColumn;
    double top = kStripTop + 16; // below the alignment line at the top
    canvas.TextAt(kNoteColumn, top, FromView(t.scaleHeading), bold);
    top += canvas.LineHeight(bold) + 1.5;
    f.painter.fillRect(DotsRect(kNoteColumn, top, 100, 2), kInk);
    canvas.TextAt(kNoteColumn, top + 3, FromView(t.scaleFrom), f.small, kGrey);
    canvas.TextAt(kNoteColumn + 100, top + 3, FromView(t.scaleTo), f.small, kGrey, Qt::AlignRight);
    top += 3 + canvas.LineHeight(f.small) + 1;
    const QFont hint = SheetFont(10, true);
    canvas.TextAt(kNoteColumn, top, FromView(t.printHint), hint);
    top += canvas.LineHeight(hint);
    top += canvas.ParagraphAt(kNoteColumn, top, noteWidth, FromView(t.printAdvice), body);

    top += 6;
    canvas.TextAt(kNoteColumn, top, FromView(t.spiralHeading), bold);
    top += canvas.LineHeight(bold) + 0.5;
    for (const std::string& line : t.spiralLines)
        top += canvas.ParagraphAt(kNoteColumn, top, noteWidth, FromView(line), body);

    for (const std::string& line : t.legend)
        top += canvas.ParagraphAt(kNoteColumn, top, noteWidth, FromView(line), body, kInk);

    top += 6;
    canvas.TextAt(kNoteColumn, top, FromView(t.useHeading), bold);
    top += canvas.LineHeight(bold) + 0.5;
    canvas.ParagraphAt(kNoteColumn, top, noteWidth, FromView(t.use), body);
}

// One page of the template: piece `k` of the strip at 1:1, with its marks,
// the joins to the pieces before and after it, what to do with it and the
// 100 mm bar that proves the print's scale.
void TemplatePage(Canvas& canvas, const StripPlan& plan, std::size_t k, const StripPageTexts& t)
{
    QPainter* painter = canvas.painter();
    if (!painter)
        return;
    const StripFrame frame {canvas, *painter, plan, k, plan.pieces[k]};
    StripPieceOutline(frame, t);
    StripMarks(frame, t);
    StripNotes(frame, t);
}

// A section's heading, or the room that stands for one.
void SectionHeading(Canvas& canvas, const ReportSection& section)
{
    if (section.heading.empty())
        canvas.Skip(1);
    else
        canvas.Heading(FromView(section.heading), section.warning ? kWarning : kInk);
}

// A plot across the page gets a panel's height for each of its panels.
double PlotHeight(const BangPlot& plot) { return kPlotPanelHeight * static_cast<double>(plot.panels.size()) + 12; }

// What a section keeps together on one page, when a page holds it: a
// section of groups whole, so that the analysis's warnings stay on the page
// of the figures they follow; a section of plots its heading with its first
// plot.
double KeptTogether(const Canvas& canvas, const ReportSection& section)
{
    switch (section.kind) {
    case ReportSection::Kind::Groups:
        return canvas.HeightOf([&section](Canvas& c) {
            SectionHeading(c, section);
            for (const ReportGroup& group : section.groups)
                Group(c, group);
        });
    case ReportSection::Kind::Plots:
        return canvas.HeightOf([&section](Canvas& c) { SectionHeading(c, section); })
            + (section.plots.empty() ? 0 : PlotHeight(section.plots.front()));
    default:
        return 0;
    }
}

// The front page, or pages when its texts run long. The drawing is `width`
// mm wide.
void FrontPage(Canvas& canvas, const DesignReport& report, double drawingWidth)
{
    const QFont body = SheetFont(kBodySize);
    canvas.TextAt(kMargin, canvas.y(), FromView(report.title), SheetFont(kTitleSize, true));
    canvas.TextAt(
        kMargin + kTextWidth, canvas.y() + 2.5, FromView(report.byline), SheetFont(kSmallSize), kGrey, Qt::AlignRight);
    canvas.Skip(canvas.LineHeight(SheetFont(kTitleSize, true)));

    for (const ReportSection& section : report.sections) {
        const QColor colour = section.warning ? kWarning : kInk;
        canvas.Keep(KeptTogether(canvas, section));
        SectionHeading(canvas, section);
        switch (section.kind) {
        case ReportSection::Kind::Paragraphs:
            // Under a heading of its own, the heading carries the warning.
            for (const std::string& paragraph : section.paragraphs) {
                canvas.Paragraph(
                    kMargin, kTextWidth, FromView(paragraph), body, section.heading.empty() ? colour : kInk);
                canvas.Skip(0.6);
            }
            break;
        case ReportSection::Kind::Groups: {
            // Taller than a page, the section runs on; its last group still
            // goes with the one before it.
            const std::vector<ReportGroup>& groups = section.groups;
            for (std::size_t i = 0; i < groups.size(); ++i) {
                if (i + 2 == groups.size())
                    canvas.Keep(canvas.HeightOf([&groups, i](Canvas& c) {
                        Group(c, groups[i]);
                        Group(c, groups[i + 1]);
                    }));
                Group(canvas, groups[i]);
            }
            break;
        }
        case ReportSection::Kind::Drawing:
            canvas.Skip(0.5);
            Drawing(canvas, drawingWidth, report.dimensions, FromView(report.drawingNote));
            break;
        case ReportSection::Kind::Plots:
            for (const BangPlot& plot : section.plots) {
                const double height = PlotHeight(plot);
                canvas.Ensure(height);
                if (QPainter* painter = canvas.painter())
                    PaintBangPlot(
                        *painter, DotsRect(kMargin, canvas.y(), kTextWidth, height), plot, SheetFont(kSmallSize));
                canvas.Skip(height + 2);
            }
            break;
        case ReportSection::Kind::Columns: {
            std::vector<QString> items;
            for (const std::string& item : section.paragraphs)
                items.push_back(FromView(item));
            canvas.Columns(kMargin, kTextWidth, items, body);
            break;
        }
        }
    }
}

QString Refused(const QString& path, const QString& why)
{
    return QStringLiteral("无法导出图纸“%1”：%2").arg(path, why);
}

// A4 portrait at the sheet's resolution, without margins: the pages are laid
// out in millimetres from the paper's edge.
void SetUpPages(QPdfWriter& writer)
{
    writer.setResolution(kDotsPerInch);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

// The sheet as it is printed: its content, how wide its drawing is and how
// many pages its front takes, measured on `device`.
struct SheetPlan {
    DesignReport report;
    double drawingWidth = kTextWidth;
    int frontPages = 1;
};

void MeasureFront(SheetPlan& plan, QPaintDevice& device)
{
    // The largest drawing that keeps the front on as few pages as any does:
    // on one page if any does.
    constexpr double kWidths[] = {kTextWidth, 172, 158, 144, 132};
    plan.frontPages = 0;
    for (const double width : kWidths) {
        Canvas measure(device, nullptr, nullptr, 0);
        FrontPage(measure, plan.report, width);
        if (plan.frontPages == 0 || measure.page() < plan.frontPages) {
            plan.frontPages = measure.page();
            plan.drawingWidth = width;
        }
        if (plan.frontPages == 1)
            break;
    }
}

SheetPlan PlanSheet(const DesignModel& design, QPaintDevice& device)
{
    SheetPlan plan;
    plan.report = ReportOf(design, AnalyseAsBuilt(design));
    MeasureFront(plan, device);
    // A template that would take the sheet past its pages is left out, and
    // the line said in its place may need a page of its own.
    const bool hadTemplate = plan.report.strip.has_value();
    FitTemplate(plan.report, plan.frontPages);
    if (hadTemplate && !plan.report.strip)
        MeasureFront(plan, device);
    return plan;
}

bool Graphical() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

} // namespace

QString SheetLeavesOutTemplate(const DesignModel& design)
{
    if (!Graphical())
        return QString();
    QBuffer nowhere;
    nowhere.open(QIODevice::WriteOnly);
    QPdfWriter writer(&nowhere);
    SetUpPages(writer);
    return FromView(PlanSheet(design, writer).report.templateLeftOut);
}

QString WriteDesignSheet(const QString& path, const DesignModel& design, QString* templateLeftOut)
{
    if (!Graphical())
        return Refused(path, QStringLiteral("程序没有以图形方式运行，无法排版。"));
    // Nothing but a regular file is replaced: not a folder, and not a device
    // or a pipe that a save would turn into a file.
    if (const QString why = NotAPlaceForAFile(path); !why.isEmpty())
        return Refused(path, why + QStringLiteral("。"));
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        return Refused(path, QStringLiteral("文件夹“%1”不存在。").arg(QDir::toNativeSeparators(info.absolutePath())));

    QSaveFile file(path);
    if (const QString why = OpenToSave(file); !why.isEmpty())
        return Refused(path, why + QStringLiteral("。"));
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QString leftOut;
    {
        QPdfWriter writer(&pdf);
        SetUpPages(writer);
        const SheetPlan plan = PlanSheet(design, writer);
        const DesignReport& report = plan.report;
        leftOut = FromView(report.templateLeftOut);
        writer.setTitle(FromView(report.title));
        writer.setCreator(QStringLiteral("coilwizard"));
        const int templatePages = report.strip ? static_cast<int>(report.strip->pieces.size()) : 0;
        if (plan.frontPages + templatePages > kMostSheetPages)
            return Refused(path, QStringLiteral("图纸要超过 %1 页。").arg(kMostSheetPages));

        QPainter painter;
        if (!painter.begin(&writer))
            return Refused(path, QStringLiteral("无法排版。"));
        Canvas canvas(writer, &writer, &painter, plan.frontPages + templatePages, FromView(report.footer));
        FrontPage(canvas, report, plan.drawingWidth);
        for (int k = 0; k < templatePages; ++k) {
            canvas.NewPage();
            const auto piece = static_cast<std::size_t>(k);
            TemplatePage(
                canvas, *report.strip, piece, StripPage(*report.strip, piece, plan.frontPages + 1, report.dimensions));
        }
        painter.end();
    }
    if (const QString why
        = WriteAndCommit(file, WithIdeographs(pdf.data(), IdeographsForRadicals(SheetFont(kBodySize))));
        !why.isEmpty())
        return Refused(path, why + QStringLiteral("。"));
    if (templateLeftOut)
        *templateLeftOut = leftOut;
    return QString();
}

} // namespace coil
