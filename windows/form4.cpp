#include "windows/form4.h"

#include "design/analysis/analysis.h"
#include "design/report/drawinglayout.h"
#include "design/steps/primary.h"
#include "windows/controls.h"
#include "windows/look.h"
#include "windows/windowset.h"

#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QToolButton>

#include <algorithm>

namespace coil {
namespace {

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
        for (const drawing::Line& line : drawing::kLines)
            painter.drawLine(
                TwipsToPixels(line.x1), TwipsToPixels(line.y1), TwipsToPixels(line.x2), TwipsToPixels(line.y2));
    }
};

// A multi-line box that Tab leaves, as the other fields.
QPlainTextEdit* MakeTextBox(QWidget* parent, const char* name, const QRect& box)
{
    auto* textBox = new QPlainTextEdit(parent);
    textBox->setObjectName(name);
    textBox->setGeometry(box);
    textBox->setTabChangesFocus(true);
    return textBox;
}

// The candidates as a tooltip shows them: one a line.
QString OneCandidateALine(const QString& list)
{
    const std::string text = list.toStdString();
    QStringList candidates;
    for (const std::string_view entry : CandidateEntries(text))
        candidates << FromView(entry);
    return candidates.join(QLatin1Char('\n'));
}

} // namespace

Form4::Form4(WindowSet& windows)
    : WizardWindow(windows, QStringLiteral("此页面显示最终设计图纸"), drawing::kWindow.width, drawing::kWindow.height)
{
    setObjectName("Form4");
    MakePicture(this, "Image1", ":/spiral.gif", Twips(drawing::kSpiralPicture), false);
    MakePicture(this, "Image2", ":/section.gif", Twips(drawing::kSectionPicture), false);
    new LineLayer(this);

    QLineEdit* text7 = MakeField(this, "Text7", Twips(drawing::kOuterDiameter));
    QLineEdit* text1 = MakeField(this, "Text1", Twips(9960, 120, 1215, 375));
    text1->hide();
    QLineEdit* text2 = MakeField(this, "Text2", Twips(drawing::kGap));
    QLineEdit* text3 = MakeField(this, "Text3", Twips(drawing::kWire));
    // The wire's caption never changes: the box reaches right as far as the
    // whole caption needs, into the free space beside it.
    const int captionWidth = text3->fontMetrics().horizontalAdvance(FromView(DrawingTexts {}.wire));
    text3->resize(text3->width() + std::max(0, captionWidth + 2 - TextRoom(text3)), text3->height());
    QLineEdit* text5 = MakeField(this, "Text5", Twips(drawing::kTurns));
    QLineEdit* text4 = MakeField(this, "Text4", Twips(drawing::kInnerDiameter));
    MakeLabel(this, "Label1", QStringLiteral("L1"), Twips(12840, 5040, 375, 255));
    QLineEdit* pl1 = MakeField(this, "PL1", Twips(13320, 5040, 1215, 375));
    MakeLabel(this, "Label2", QStringLiteral("C1"), Twips(12840, 5520, 375, 255));
    QLineEdit* pc1 = MakeField(this, "PC1", Twips(13320, 5520, 1215, 375));
    MakeLabel(this, "Label3", QStringLiteral("L2"), Twips(12840, 6000, 375, 255));
    QLineEdit* pl2 = MakeField(this, "PL2", Twips(13320, 6000, 1215, 375));
    MakeLabel(this, "Label4", QStringLiteral("C2"), Twips(12840, 6480, 375, 255));
    QLineEdit* pc2 = MakeField(this, "PC2", Twips(13320, 6480, 1215, 375));

    QPlainTextEdit* zjv = MakeTextBox(this, "zjv", Twips(6480, 7560, 7815, 975));
    ShowWholeTextOnHover(zjv, OneCandidateALine);
    zjv->setLineWrapMode(QPlainTextEdit::NoWrap);
    zjv->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    zjv->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPushButton* command1 = MakeButton(this, "Command1", QStringLiteral("退出"), Twips(240, 7800, 1455, 495));
    // Beyond the drawing: what the design will do, in the free strip right
    // of the exit button.
    QPushButton* analysis
        = MakeButton(this, "AnalysisButton", QStringLiteral("设计分析"), Twips(1815, 7800, 1335, 495));
    // Saving as an editor does: the button writes the design's file again,
    // its arrow offers another name.
    auto* save = new QToolButton(this);
    save->setObjectName("SaveDesign");
    save->setText(QStringLiteral("保存设计…"));
    save->setGeometry(Twips(3270, 7800, 1335, 495));
    save->setPopupMode(QToolButton::MenuButtonPopup);
    auto* saveMenu = new QMenu(save);
    // The window's own Ctrl+Shift+S does the same; the menu names it.
    QAction* saveAs = saveMenu->addAction(QStringLiteral("另存为…\tCtrl+Shift+S"));
    saveAs->setObjectName("SaveDesignAs");
    save->setMenu(saveMenu);
    QPushButton* exportSheet
        = MakeButton(this, "ExportSheet", QStringLiteral("导出图纸 (PDF)…"), Twips(4725, 7800, 1635, 495));
    QPlainTextEdit* text6 = MakeTextBox(this, "Text6", Twips(480, 8520, 13815, 1575));
    text6->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ShowWholeTextOnHover(text6);
    QPlainTextEdit* er = MakeTextBox(this, "Er", Twips(120, 240, 495, 615));
    er->hide();

    SetTabOrder({text1, text2, text3, text4, text5, pl1, pc1, pl2, pc2, zjv, text6, er, text7, command1, analysis, save,
        exportSheet});

    bindField(text7, InputField::DrawingOuterDiameter);
    bindField(text1, InputField::DrawingOuterLimit);
    bindField(text2, InputField::DrawingGap);
    bindField(text3, InputField::DrawingWire);
    bindField(text5, InputField::DrawingTurns);
    bindField(text4, InputField::DrawingInnerDiameter);
    bindField(pl1, InputField::DrawingL1);
    bindField(pc1, InputField::DrawingC1);
    bindField(pl2, InputField::DrawingL2);
    bindField(pc2, InputField::DrawingC2);
    bindField(zjv, InputField::DrawingCandidates);
    bindField(text6, InputField::DrawingMessage);
    bindField(er, InputField::DrawingSeparator);
    connect(command1, &QPushButton::clicked, this, [this] { this->windows().exit(*this); });
    connect(analysis, &QPushButton::clicked, this, &Form4::showAnalysis);
    connect(save, &QToolButton::clicked, this, [this] { saveDesign(); });
    connect(saveAs, &QAction::triggered, this, [this] { saveDesignAs(); });
    connect(exportSheet, &QPushButton::clicked, this, &Form4::exportSheet);
    // The drawing is computed once: a design can be saved from here, but
    // another is opened in the first step.
    offerDesignFiles(false);
}

} // namespace coil
