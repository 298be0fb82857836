#include "windows/form3.h"

#include "windows/controls.h"
#include "windows/look.h"
#include "windows/widgets.h"
#include "windows/windowset.h"

#include <QButtonGroup>
#include <QGroupBox>

#include <algorithm>

namespace coil {
namespace {

struct KindPlace {
    const char* picture;
    QRect pictureBox; // within the frame
    QRect optionBox; // within the frame; reaching into the free space beside
                     // it, so that the caption reads at a line and a fifth
                     // without touching a photograph
};

const KindPlace kKindPlaces[kLastCapacitorKind - kFirstCapacitorKind + 1] = {
    {":/cap_ceramic.jpg", Twips(240, 360, 1365, 2685), Twips(360, 3120, 1575, 360)},
    {":/cap_cbb81.jpg", Twips(2040, 480, 2010, 2415), Twips(2280, 2925, 1695, 450)},
    {":/cap_cbb22.jpg", Twips(4440, 480, 2370, 2610), Twips(5040, 3120, 2775, 345)},
    {":/cap_mkph.jpg", Twips(120, 3480, 2775, 2415), Twips(480, 6120, 1695, 975)},
    {":/cap_joke.jpg", Twips(3000, 3480, 2535, 3855), Twips(5760, 4920, 1575, 1215)},
};

// The instruction's box grows no higher than this (pixels).
constexpr int kInstructionHighest = 6;

} // namespace

Form3::Form3(WindowSet& windows)
    : WizardWindow(windows, QStringLiteral("第三部，选择功率及各项参数"), 10095, 8190)
{
    setObjectName("Form3");
    m_label1 = MakeLabel(this, "Label1", QString(), Twips(240, 600, 1695, 1095));
    // The instruction is read at the window's own size with room between its
    // lines: the box grows upward into the free space above it as far as the
    // longer instruction needs.
    m_label1->setLinePitch(kReadingPitch);
    QRect instruction = m_label1->geometry();
    const int needed = CaptionHeight(m_label1->font(), FromView(kBankInstruction), instruction.width(), kReadingPitch);
    instruction.setTop(std::max(kInstructionHighest, std::min(instruction.top(), instruction.bottom() + 1 - needed)));
    m_label1->setGeometry(instruction);
    MakeLabel(this, "Label5", QStringLiteral("电源电压"), Twips(240, 1800, 375, 375));
    QLineEdit* text4 = MakeField(this, "Text4", Twips(720, 1800, 1095, 375));
    text4->setAccessibleName(QStringLiteral("电源电压"));
    MakeLabel(this, "Label4", QStringLiteral("电源电流"), Twips(240, 2280, 495, 375));
    QLineEdit* text3 = MakeField(this, "Text3", Twips(720, 2280, 1095, 375));
    text3->setAccessibleName(QStringLiteral("电源电流"));
    MakeLabel(this, "Label2", QStringLiteral("电容耐压"), Twips(240, 2760, 495, 375));
    QLineEdit* text1 = MakeField(this, "Text1", Twips(720, 2760, 1095, 375));
    text1->setAccessibleName(QStringLiteral("电容耐压"));
    MakeLabel(this, "Label3", QStringLiteral("电容容量"), Twips(240, 3240, 375, 375));
    QLineEdit* text2 = MakeField(this, "Text2", Twips(720, 3240, 1095, 375));
    text2->setAccessibleName(QStringLiteral("电容容量"));
    QPushButton* command1 = MakeButton(this, "Command1", QStringLiteral("确定"), Twips(480, 3840, 1095, 375));
    m_command2 = MakeButton(this, "Command2", QStringLiteral("下一步"), Twips(480, 4560, 1095, 375));
    QPushButton* command4 = MakeButton(this, "Command4", QStringLiteral("重设"), Twips(480, 5280, 1095, 375));
    QPushButton* command3 = MakeButton(this, "Command3", QStringLiteral("退出"), Twips(360, 7440, 1335, 495));
    m_bzny = MakeField(this, "bzny", Twips(360, 6120, 1335, 270));
    m_drzrl = MakeField(this, "drzrl", Twips(360, 6480, 1335, 270));
    m_drzny = MakeField(this, "drzny", Twips(360, 6840, 1335, 270));
    m_drzcgs = MakeField(this, "drzcgs", Twips(2280, 120, 1575, 270));
    m_drzbgs = MakeField(this, "drzbgs", Twips(3960, 120, 1575, 270));
    for (QLineEdit* hidden : {m_bzny, m_drzrl, m_drzny, m_drzcgs, m_drzbgs})
        hidden->hide();

    m_frame1 = new CaptionFrame(QStringLiteral("选择你所使用的电容类型"), this);
    m_frame1->setObjectName("Frame1");
    m_frame1->setGeometry(Twips(2040, 480, 7935, 7455));
    m_option2 = new QButtonGroup(this);
    m_option2->setObjectName("Option2");
    CaptionRadioButton* options[kLastCapacitorKind + 1] = {};
    for (int kind = kFirstCapacitorKind; kind <= kLastCapacitorKind; ++kind) {
        const KindPlace& place = kKindPlaces[kind - kFirstCapacitorKind];
        MakePicture(m_frame1, qPrintable(QStringLiteral("Image%1").arg(kind)), place.picture, place.pictureBox);
        options[kind] = new CaptionRadioButton(FromView(CapacitorKindCaption(kind)), m_frame1);
        options[kind]->setObjectName(QStringLiteral("Option2_%1").arg(kind));
        options[kind]->setGeometry(place.optionBox);
        options[kind]->setLinePitch(kReadingPitch);
        m_option2->addButton(options[kind], kind);
    }

    SetTabOrder({options[5], options[4], options[3], options[2], options[1], text2, text1, command1, m_command2,
        command3, command4, m_bzny, text3, text4, m_drzrl, m_drzny, m_drzcgs, m_drzbgs});

    bindField(text4, InputField::SupplyVoltage);
    bindField(text3, InputField::SupplyCurrent);
    bindField(text1, InputField::CapacitorRating);
    bindField(text2, InputField::CapacitorCapacitance);
    connect(command1, &QPushButton::clicked, this, [this] {
        run([this] {
            design().ConfirmBank();
            return std::nullopt;
        });
    });
    connect(m_command2, &QPushButton::clicked, this, &Form3::onCommand2Clicked);
    connect(m_option2, &QButtonGroup::idClicked, this, &Form3::onOption2Clicked);
    connect(command4, &QPushButton::clicked, this, [this] {
        run([this] {
            design().ResetBank();
            return std::nullopt;
        });
    });
    connect(command3, &QPushButton::clicked, this, [this] { this->windows().exit(*this); });
    offerDesignFiles();
}

void Form3::showDesign()
{
    WizardWindow::showDesign();
    const BankStep& step = design().bank();
    m_label1->setText(FromView(step.instruction()));
    ShowText(m_bzny, step.results.deratedVoltage);
    ShowText(m_drzrl, step.results.capacitance);
    ShowText(m_drzny, step.results.voltage);
    ShowText(m_drzcgs, step.results.series);
    ShowText(m_drzbgs, step.results.parallel);
    m_frame1->setEnabled(step.kindsEnabled);
    SetChecked(m_option2, step.kind);
    m_command2->setVisible(step.nextShown);
}

// Every click on a kind counts, also on the kind already chosen: the rating is
// taken from its field at that moment.
void Form3::onOption2Clicked(int kind)
{
    run([this, kind] { return design().ChooseKind(kind); });
}

// The bank, then the parameter sheet, which comes into being at the first
// pass and shows what the bank gave.
void Form3::onCommand2Clicked()
{
    if (run([this] { return design().GoOnToSheet(); }))
        windows().navigate(*this, FormId::Form6);
}

} // namespace coil
