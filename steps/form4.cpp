#include "steps/form4.h"

#include "app/controls.h"
#include "app/look.h"
#include "app/windowset.h"
#include "steps/form1.h"
#include "steps/form2.h"
#include "steps/form3.h"

#include <QPainter>
#include <QPlainTextEdit>

namespace coil {
namespace {

struct DimensionLine {
    int x1, y1, x2, y2; // twips
};

// Dimension lines and leaders from the drawings to the fields. The leader
// from the outer-diameter field towards the hidden limit field is never drawn.
constexpr DimensionLine kLines[] = {
    {960, 600, 7440, 600}, // Line1: outer diameter
    {7440, 600, 7200, 480}, // Line2
    {7440, 600, 7200, 720}, // Line3
    {960, 600, 1200, 480}, // Line4
    {960, 600, 1200, 720}, // Line5
    {13680, 960, 13680, 240}, // Line8: down onto Do
    {13680, 240, 4440, 240}, // Line9
    {13200, 1560, 13215, 7215}, // Line10: up to DI
    {11160, 7200, 13200, 7200}, // Line11
    {13800, 3000, 11280, 1920}, // Line12: S to the gap field
    {11760, 3240, 11040, 5640}, // Line13: W to the wire field
    {9840, 2640, 10320, 5400}, // Line14: bracket leader to the wire field
};

// Lies over the pictures and under the controls; lets every click through.
class LineLayer : public QWidget {
public:
    explicit LineLayer(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName("Lines");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(parent->rect());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
        for (const DimensionLine& line : kLines)
            painter.drawLine(
                TwipsToPixels(line.x1), TwipsToPixels(line.y1), TwipsToPixels(line.x2), TwipsToPixels(line.y2));
    }
};

QPlainTextEdit* MakeTextBox(QWidget* parent, const char* name, const QString& text, const QRect& box)
{
    auto* box_ = new QPlainTextEdit(text, parent);
    box_->setObjectName(name);
    box_->setGeometry(box);
    return box_;
}

QLabel* NaturalPicture(QWidget* parent, const char* name, const QString& resource, const QRect& box)
{
    QLabel* picture = MakePicture(parent, name, resource, box);
    picture->setScaledContents(false);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return picture;
}

std::string Text(const QLineEdit& field) { return field.text().toStdString(); }

// Multi-line fields keep their line breaks as carriage return and line feed.
std::string Text(const QPlainTextEdit& box)
{
    return box.toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdString();
}

void Write(QLineEdit* field, const std::optional<std::string>& text)
{
    if (text)
        SetResult(field, QString::fromStdString(*text));
}

void Write(QPlainTextEdit* box, const std::optional<std::string>& text)
{
    if (text)
        box->setPlainText(QString::fromStdString(*text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

} // namespace

Form4::Form4(WindowSet& windows)
    : WizardWindow(windows, QStringLiteral("此页面显示最终设计图纸"), 14640, 10245)
{
    setObjectName("Form4");
    NaturalPicture(this, "Image1", ":/spiral.gif", Twips(480, 960, 10500, 7500));
    NaturalPicture(this, "Image2", ":/section.gif", Twips(11400, 720, 3150, 2535));
    new LineLayer(this);

    m_text7 = MakeField(this, "Text7", QStringLiteral("外径"), Twips(2280, 120, 1815, 270));
    m_text1 = MakeField(this, "Text1", QStringLiteral("外径"), Twips(9960, 120, 1215, 375));
    m_text1->hide();
    m_text2 = MakeField(this, "Text2", QStringLiteral("匝间距"), Twips(9960, 1800, 1215, 375));
    QLineEdit* text3 = MakeField(this, "Text3", QStringLiteral("线径1mm漆包线"), Twips(9840, 5520, 1335, 375));
    m_text5 = MakeField(this, "Text5", QStringLiteral("匝数"), Twips(9840, 6360, 1335, 375));
    m_text4 = MakeField(this, "Text4", QStringLiteral("内径"), Twips(9840, 7080, 1335, 390));
    MakeLabel(this, "Label1", QStringLiteral("L1"), Twips(12840, 5040, 375, 255));
    m_pl1 = MakeField(this, "PL1", QStringLiteral("L1"), Twips(13320, 5040, 1215, 375));
    MakeLabel(this, "Label2", QStringLiteral("C1"), Twips(12840, 5520, 375, 255));
    m_pc1 = MakeField(this, "PC1", QStringLiteral("C1"), Twips(13320, 5520, 1215, 375));
    MakeLabel(this, "Label3", QStringLiteral("L2"), Twips(12840, 6000, 375, 255));
    m_pl2 = MakeField(this, "PL2", QStringLiteral("L2"), Twips(13320, 6000, 1215, 375));
    MakeLabel(this, "Label4", QStringLiteral("C2"), Twips(12840, 6480, 375, 255));
    m_pc2 = MakeField(this, "PC2", QStringLiteral("C2"), Twips(13320, 6480, 1215, 375));

    m_zjv = MakeTextBox(this, "zjv", QString(), Twips(6480, 7560, 7815, 975));
    m_zjv->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_zjv->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_zjv->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPushButton* command1 = MakeButton(this, "Command1", QStringLiteral("退出"), Twips(240, 7800, 1455, 495));
    m_text6 = MakeTextBox(this, "Text6", QString(), Twips(480, 8520, 13815, 1575));
    m_text6->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_er = MakeTextBox(this, "Er", QStringLiteral("\n-\n"), Twips(120, 240, 495, 615));
    m_er->hide();

    SetTabOrder({m_text1, m_text2, text3, m_text4, m_text5, m_pl1, m_pc1, m_pl2, m_pc2, m_zjv, m_text6, m_er, m_text7,
        command1});

    connect(command1, &QPushButton::clicked, this, [this] { this->windows().exit(*this); });
}

PrimarySpiralInputs StepInputs(WindowSet& windows)
{
    Form1& secondary = windows.form1();
    Form3& bank = windows.form3();
    PrimarySpiralInputs in;
    in.l1 = Text(secondary.text1());
    in.c1 = Text(windows.form2().text3());
    in.c2 = Text(bank.drzrl());
    in.height = Text(secondary.text3());
    in.diameter = Text(secondary.dd());
    in.series = Text(bank.drzcgs());
    in.parallel = Text(bank.drzbgs());
    return in;
}

void Form4::load()
{
    PrimarySpiralInputs in = StepInputs(windows());
    in.separator = Text(*m_er);
    in.innerPrefix = Text(*m_text4);
    in.outerPrefix = Text(*m_text7);
    in.listPrefix = Text(*m_zjv);

    const PrimarySpiralOutputs out = ComputePrimarySpiral(in);
    Write(m_pl1, out.pl1);
    Write(m_pc1, out.pc1);
    Write(m_pc2, out.pc2);
    Write(m_pl2, out.pl2);
    Write(m_text1, out.text1);
    Write(m_text4, out.text4);
    Write(m_zjv, out.zjv);
    Write(m_text2, out.text2);
    Write(m_text5, out.text5);
    Write(m_text7, out.text7);
    Write(m_text6, out.text6);
}

} // namespace coil
