#include "windows/form1.h"

#include "windows/assistantdialog.h"
#include "windows/controls.h"
#include "windows/look.h"
#include "windows/widgets.h"
#include "windows/windowset.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QShortcut>

namespace coil {
namespace {

struct OptionPlace {
    int left, top, width;
};
// Three columns over the wire frame: indices 0 to 2, 3 to 5, 6 and 7. Each
// option reaches almost to the next column (or the frame's edge), so that its
// caption fits on one line in today's fonts; the last of the middle column
// stops short of the custom diameter's field beside it.
constexpr OptionPlace kOptionPlaces[kWireCount] = {
    {360, 2880, 1395},
    {360, 3120, 1395},
    {360, 3360, 1395},
    {1800, 2880, 1395},
    {1800, 3120, 1395},
    {1800, 3360, 1305},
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
    QLineEdit* dd = MakeField(this, "DD", Twips(2280, 480, 1695, 495));
    dd->setAccessibleName(QStringLiteral("(D)次级直径"));
    dd->setFont(fieldFont);
    MakeLabel(this, "Label2", QStringLiteral("绕的匝数（没数就填下边）"), Twips(480, 1080, 1455, 615));
    QLineEdit* nn = MakeField(this, "NN", Twips(2280, 1200, 1695, 495));
    nn->setAccessibleName(QStringLiteral("绕的匝数"));
    nn->setFont(fieldFont);
    MakeLabel(this, "Label3", QStringLiteral("(H)绕的高度(cm)"), Twips(480, 1920, 1455, 615));
    QLineEdit* hh = MakeField(this, "HH", Twips(2280, 1920, 1695, 495));
    hh->setAccessibleName(QStringLiteral("(H)绕的高度"));
    hh->setFont(fieldFont);
    MakePicture(this, "Image1", ":/secondary.gif", Twips(4440, 480, 3555, 4395));

    auto* frame1 = new CaptionFrame(QStringLiteral("什么规格的漆包线？"), this);
    frame1->setObjectName("Frame1");
    frame1->setGeometry(Twips(240, 2640, 4815, 1215));
    m_ww = MakeField(frame1, "WW", Twips(2880, 840, 1695, 270));
    m_ww->setAccessibleName(QStringLiteral("漆包线外径"));

    // The options lie over the frame but belong to the window, as one group.
    m_option1 = new QButtonGroup(this);
    m_option1->setObjectName("Option1");
    CaptionRadioButton* options[kWireCount];
    for (int i = 0; i < kWireCount; ++i) {
        options[i] = new CaptionRadioButton(FromView(WireCaption(i)), this);
        options[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        options[i]->setGeometry(Twips(kOptionPlaces[i].left, kOptionPlaces[i].top, kOptionPlaces[i].width, 180));
        m_option1->addButton(options[i], i);
    }

    QPushButton* command1 = MakeButton(this, "Command1", QStringLiteral("点我出结果"), Twips(360, 3960, 1695, 855));
    command1->setFont(NamedFont("楷体_GB2312", 12, true));
    MakeLabel(this, "Label4", QStringLiteral("估计电感量(uH)"), Twips(2160, 3960, 975, 735));
    QLineEdit* text1 = MakeField(this, "Text1", Twips(3240, 3960, 1695, 855));
    text1->setAccessibleName(QStringLiteral("估计电感量"));
    text1->setFont(NamedFont("黑体", 12, true));
    m_command2 = MakeButton(this, "Command2", QStringLiteral("确认无误，点此进入下一步"), Twips(240, 5160, 3975, 615));
    m_command2->setFont(NamedFont("黑体", 12));
    QPushButton* command3 = MakeButton(this, "Command3", QStringLiteral("退出程序"), Twips(5760, 5160, 1695, 615));
    // Beyond the step itself: a saved design, in the free space between Next
    // and the exit.
    QPushButton* open = MakeButton(this, "OpenDesign", QStringLiteral("打开设计…"), Twips(4335, 5160, 1305, 615));
    // The assistant, above the fields it would fill, clear of the picture.
    QPushButton* assistantButton
        = MakeButton(this, "Assistant", FromView(assistant::kAssistantWords.open), Twips(2280, 60, 1695, 360));
    MakeLabel(this, "Label5", QStringLiteral("coilwizard：火花隙特斯拉线圈设计向导，献给每一位高压爱好者"),
        Twips(2280, 5880, 5775, 255));
    m_text3 = MakeField(this, "Text3", Twips(4680, 120, 735, 270));
    m_text3->hide();

    SetTabOrder({dd, nn, hh, command1, text1, options[1], options[2], options[3], options[4], options[5], options[6],
        m_ww, options[0], options[7], m_command2, command3, m_text3, open, assistantButton});

    bindField(dd, InputField::SecondaryDiameter);
    bindField(nn, InputField::Turns);
    bindField(hh, InputField::WindingHeight);
    bindField(m_ww, InputField::WireDiameter);
    bindField(text1, InputField::Inductance);
    connect(command1, &QPushButton::clicked, this, &Form1::onCommand1Clicked);
    connect(m_option1, &QButtonGroup::idClicked, this, &Form1::onOption1Clicked);
    OnClick(m_ww, [this] {
        run([this] {
            design().ClickInto(InputField::WireDiameter);
            return std::nullopt;
        });
    });
    connect(m_command2, &QPushButton::clicked, this, [this] { this->windows().navigate(*this, FormId::Form2); });
    connect(command3, &QPushButton::clicked, this, [this] { this->windows().exit(*this); });
    connect(open, &QPushButton::clicked, this, [this] { openDesign(); });
    connect(assistantButton, &QPushButton::clicked, this, &Form1::showAssistant);
    connect(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, this, [this] { openDesign(); });
    offerDesignFiles();
}

void Form1::showDesign()
{
    WizardWindow::showDesign();
    const SecondaryStep& step = design().secondary();
    SetResult(m_text3, QString::fromStdString(step.heightInches));
    m_ww->setVisible(step.wireDiameterShown());
    SetChecked(m_option1, step.wire);
    m_command2->setEnabled(step.nextEnabled);
}

void Form1::showAssistant()
{
    if (!m_assistant)
        m_assistant
            = new AssistantDialog([this](const DesignInputs& chosen) { windows().useDesign(chosen, *this); }, this);
    // Step 3's supply and capacitor, as they now stand.
    m_assistant->fill(assistant::TypedSuggestInputsFrom(design().Typed()));
    m_assistant->show();
    m_assistant->raise();
    m_assistant->activateWindow();
}

void Form1::onCommand1Clicked()
{
    run([this] { return design().CalculateSecondary(); });
}

void Form1::onOption1Clicked(int index)
{
    run([this, index] {
        design().ChooseWire(index);
        return std::nullopt;
    });
}

} // namespace coil
