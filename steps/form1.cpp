#include "steps/form1.h"

#include "app/controls.h"
#include "app/faultnotice.h"
#include "app/look.h"
#include "app/widgets.h"
#include "app/windowset.h"
#include "steps/form2.h"

#include <QButtonGroup>
#include <QGroupBox>

namespace coil {
namespace {

const QString kWirePromptText = FromView(kWirePrompt);

struct OptionPlace {
    int left, top, width;
};
// Three columns over the wire frame: indices 0 to 2, 3 to 5, 6 and 7. Each
// option reaches almost to the next column (or the frame's edge), so that its
// caption fits on one line in today's fonts.
constexpr OptionPlace kOptionPlaces[8] = {
    {360, 2880, 1395},
    {360, 3120, 1395},
    {360, 3360, 1395},
    {1800, 2880, 1395},
    {1800, 3120, 1395},
    {1800, 3360, 1395},
    {3240, 2880, 1395},
    {3240, 3120, 1695},
};

} // namespace

Form1::Form1(WindowSet& windows)
    : WizardWindow(windows, QStringLiteral("第一步，次级计算"), 8085, 6180)
{
    setObjectName("Form1");
    const QFont fieldFont = NamedFont("宋体", 18);

    MakeLabel(this, "Label1", QStringLiteral("(D)次级直径(cm)"), Twips(480, 600, 1455, 255));
    m_dd = MakeField(this, "DD", QString(), Twips(2280, 480, 1695, 495));
    m_dd->setAccessibleName(QStringLiteral("(D)次级直径"));
    m_dd->setFont(fieldFont);
    MakeLabel(this, "Label2", QStringLiteral("绕的匝数（没数就填下边）"), Twips(480, 1080, 1455, 615));
    m_nn = MakeField(this, "NN", QString(), Twips(2280, 1200, 1695, 495));
    m_nn->setAccessibleName(QStringLiteral("绕的匝数"));
    m_nn->setFont(fieldFont);
    MakeLabel(this, "Label3", QStringLiteral("(H)绕的高度(cm)"), Twips(480, 1920, 1455, 615));
    m_hh = MakeField(this, "HH", QString(), Twips(2280, 1920, 1695, 495));
    m_hh->setAccessibleName(QStringLiteral("(H)绕的高度"));
    m_hh->setFont(fieldFont);
    MakePicture(this, "Image1", ":/secondary.gif", Twips(4440, 480, 3555, 4395));

    auto* frame1 = new QGroupBox(QStringLiteral("什么规格的漆包线？"), this);
    frame1->setObjectName("Frame1");
    frame1->setGeometry(Twips(240, 2640, 4815, 1215));
    m_ww = MakeField(frame1, "WW", kWirePromptText, Twips(2880, 840, 1695, 270));
    m_ww->setAccessibleName(QStringLiteral("漆包线外径"));
    m_ww->hide();

    // The options lie over the frame but belong to the window, as one group.
    m_option1 = new QButtonGroup(this);
    m_option1->setObjectName("Option1");
    CaptionRadioButton* options[8];
    for (int i = 0; i < 8; ++i) {
        options[i] = new CaptionRadioButton(FromView(WireCaption(i)), this);
        options[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        options[i]->setGeometry(Twips(kOptionPlaces[i].left, kOptionPlaces[i].top, kOptionPlaces[i].width, 180));
        m_option1->addButton(options[i], i);
    }

    QPushButton* command1 = MakeButton(this, "Command1", QStringLiteral("点我出结果"), Twips(360, 3960, 1695, 855));
    command1->setFont(NamedFont("楷体_GB2312", 12, true));
    MakeLabel(this, "Label4", QStringLiteral("估计电感量(uH)"), Twips(2160, 3960, 975, 735));
    m_text1 = MakeField(this, "Text1", QString(), Twips(3240, 3960, 1695, 855));
    m_text1->setAccessibleName(QStringLiteral("估计电感量"));
    m_text1->setFont(NamedFont("黑体", 12, true));
    m_command2 = MakeButton(this, "Command2", QStringLiteral("确认无误，点此进入下一步"), Twips(240, 5160, 3975, 615));
    m_command2->setFont(NamedFont("黑体", 12));
    m_command2->setEnabled(false);
    QPushButton* command3 = MakeButton(this, "Command3", QStringLiteral("退出程序"), Twips(5760, 5160, 1695, 615));
    MakeLabel(this, "Label5", QStringLiteral("coilwizard：火花隙特斯拉线圈设计向导，献给每一位高压爱好者"),
        Twips(2280, 5880, 5775, 255));
    m_text3 = MakeField(this, "Text3", QString(), Twips(4680, 120, 735, 270));
    m_text3->hide();

    SetTabOrder({m_dd, m_nn, m_hh, command1, m_text1, options[1], options[2], options[3], options[4], options[5],
        options[6], m_ww, options[0], options[7], m_command2, command3, m_text3});

    connect(command1, &QPushButton::clicked, this, &Form1::onCommand1Clicked);
    connect(m_option1, &QButtonGroup::idClicked, this, &Form1::onOption1Clicked);
    ClearPromptOnClick(m_ww, kWirePromptText);
    // Turns and height exclude each other; only a user's edit empties the
    // other field, so the emptying does not come back.
    connect(m_hh, &QLineEdit::textEdited, m_nn, &QLineEdit::clear);
    connect(m_nn, &QLineEdit::textEdited, m_hh, &QLineEdit::clear);
    connect(
        m_command2, &QPushButton::clicked, this, [this] { this->windows().navigate(*this, this->windows().form2()); });
    connect(command3, &QPushButton::clicked, this, [this] { this->windows().exit(*this); });
}

void Form1::onCommand1Clicked()
{
    const auto result = ComputeSecondaryCoil(m_dd->text().toStdString(), m_nn->text().toStdString(),
        m_hh->text().toStdString(), m_ww->text().toStdString(), m_vars);
    if (!result.ok()) {
        ShowFault(this, result.fault());
        return;
    }
    SetResult(m_text1, QString::fromStdString(result.value().inductance));
    SetResult(m_text3, QString::fromStdString(result.value().heightInches));
    m_command2->setEnabled(true);
}

void Form1::onOption1Clicked(int index)
{
    ChooseWire(index, m_vars);
    m_ww->setVisible(index == kCustomWire);
    // Any choice discards a custom diameter typed earlier.
    m_ww->setText(kWirePromptText);
}

} // namespace coil
