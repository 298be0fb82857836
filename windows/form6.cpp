#include "windows/form6.h"

#include "design/analysis/analysis.h"
#include "design/run.h"
#include "windows/controls.h"
#include "windows/look.h"
#include "windows/windowset.h"

#include <QPainter>

#include <algorithm>

namespace coil {
namespace {

// Between a box that grew and its neighbours (pixels).
constexpr int kGap = 3;

// Drawn straight onto the picture, without a background of its own.
QLabel* Orange(QWidget* parent, const char* name, const QString& caption, const QRect& box)
{
    QLabel* label = MakeLabel(parent, name, caption, box);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(255, 128, 0));
    label->setPalette(palette);
    return label;
}

// Black text on the colour of an inactive window's title bar.
Caption* Boxed(QWidget* parent, const char* name, const QString& caption, const QRect& box)
{
    Caption* label = MakeLabel(parent, name, caption, box);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor(191, 205, 219));
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    return label;
}

} // namespace

Form6::Form6(WindowSet& windows)
    : WizardWindow(windows, QStringLiteral("该特斯拉线圈各项参数"), 5130, 4455)
    , m_background(":/sheet_coil.jpg")
{
    setObjectName("Form6");
    setWindowIcon(QIcon(":/coil_icon.png"));

    Orange(this, "Label1", QStringLiteral("L1"), Twips(120, 0, 375, 255));
    QLineEdit* pl1 = MakeField(this, "PL1", Twips(600, 0, 1215, 375));
    QLabel* label5 = Boxed(this, "Label5", QStringLiteral("单位pf、uH"), Twips(2160, 0, 1215, 255));
    label5->setFont(NamedFont("宋体", 9, true));
    Caption* label8 = Boxed(this, "Label8",
        QStringLiteral("你需要一个电感量如L2所示的初级蚊香形状的线圈，点击下一步显初级线圈尺寸及设计。"
                       "（如果设计的特斯拉线圈过于非主流，下一步有可能会出错，这一问题目前正在调试。）"),
        Twips(2160, 240, 2295, 1455));
    Orange(this, "Label2", QStringLiteral("C1"), Twips(120, 480, 375, 255));
    QLineEdit* pc1 = MakeField(this, "PC1", Twips(600, 480, 1215, 375));
    Orange(this, "Label3", QStringLiteral("L2"), Twips(120, 960, 375, 255));
    QLineEdit* pl2 = MakeField(this, "PL2", Twips(600, 960, 1215, 375));
    Orange(this, "Label4", QStringLiteral("C2"), Twips(120, 1440, 375, 255));
    QLineEdit* pc2 = MakeField(this, "PC2", Twips(600, 1440, 1215, 375));
    QLabel* label9 = Orange(this, "Label9", QStringLiteral("注：电容数量为只取整数。"), Twips(120, 1920, 2175, 255));
    Orange(this, "Label6", QStringLiteral("电容串联数量"), Twips(120, 2160, 735, 375));
    QLineEdit* text1 = MakeField(this, "Text1", Twips(960, 2160, 1215, 390));
    Orange(this, "Label7", QStringLiteral("电容并联数量"), Twips(2400, 2160, 735, 375));
    QLineEdit* text2 = MakeField(this, "Text2", Twips(3240, 2160, 1215, 390));
    QPushButton* command1 = MakeButton(
        this, "Command1", QStringLiteral("下一步，显示初级蚊香圈尺寸及设计图纸"), Twips(480, 2760, 4095, 375));
    QPushButton* command2
        = MakeButton(this, "Command2", QStringLiteral("参数不满意，回第一步重新设定"), Twips(480, 3240, 4095, 375));
    QPushButton* command3 = MakeButton(this, "Command3", QStringLiteral("退出"), Twips(1320, 3720, 2295, 495));
    // What the design will do so far, as the drawing offers it: in the free
    // strip right of the exit button.
    m_analysisButton = MakeButton(this, "AnalysisButton", QStringLiteral("设计分析"), Twips(3735, 3720, 1275, 495));

    SetTabOrder({pc2, pl2, pc1, pl1, command1, text1, text2, command2, command3, m_analysisButton});

    // The note reads at the window's size with room between its lines: its
    // box reaches left to the fields and down towards the counts' note as
    // far as the text needs, keeping the coil on the right in view; it starts
    // under the units' box, which the classic layout let it overlap.
    label8->setLinePitch(kReadingPitch);
    QRect note = label8->geometry();
    note.setLeft(pl1->geometry().right() + 1 + kGap);
    note.setTop(label5->geometry().bottom() + 1);
    const int needed = CaptionHeight(label8->font(), label8->text(), note.width(), kReadingPitch);
    note.setBottom(std::min(label9->geometry().top() - 1 - kGap, std::max(note.bottom(), note.top() + needed - 1)));
    label8->setGeometry(note);

    bindField(pl1, InputField::SheetL1);
    bindField(pc1, InputField::SheetC1);
    bindField(pl2, InputField::SheetL2);
    bindField(pc2, InputField::SheetC2);
    bindField(text1, InputField::SheetSeries);
    bindField(text2, InputField::SheetParallel);
    connect(command1, &QPushButton::clicked, this, &Form6::onCommand1Clicked);
    // The restart: the capacitor step as its own reset leaves it, C1 emptied,
    // and back to the first step.
    connect(command2, &QPushButton::clicked, this, [this] {
        run([this] {
            design().Restart();
            return std::nullopt;
        });
        this->windows().navigate(*this, FormId::Form1);
    });
    connect(command3, &QPushButton::clicked, this, [this] { this->windows().exit(*this); });
    connect(m_analysisButton, &QPushButton::clicked, this, &Form6::showAnalysis);
    offerDesignFiles();
}

// The analysis has something to show once the first two steps are done.
void Form6::showDesign()
{
    WizardWindow::showDesign();
    m_analysisButton->setEnabled(AnalysisAvailable(design()));
}

// The drawing is worked out from the steps as they stand, the first time it
// is asked for, and then shown. A fault is told in the drawing's closing
// message, beside the texts it left.
void Form6::onCommand1Clicked()
{
    run([this] {
        (void)OpenDrawingAdvised(design());
        return std::nullopt;
    });
    windows().navigate(*this, FormId::Form4);
}

void Form6::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
    WizardWindow::paintEvent(event);
}

} // namespace coil
