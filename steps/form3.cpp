#include "steps/form3.h"

#include "app/controls.h"
#include "app/faultnotice.h"
#include "app/look.h"
#include "app/windowset.h"
#include "steps/bank_calc.h"
#include "steps/form6.h"

#include <QButtonGroup>
#include <QGroupBox>

namespace coil {
namespace {

const QString kChooseKind = QStringLiteral("在右侧选择你要使用的电容器类型");

struct Kind {
    const char* caption;
    const char* picture;
    QRect pictureBox; // within the frame
    QRect optionBox; // within the frame; widened into the free space beside
                     // it so that the caption fits in two lines
};

const Kind kKinds[5] = {
    {"高压瓷片电容", ":/cap_ceramic.jpg", Twips(240, 360, 1365, 2685), Twips(360, 3120, 1575, 375)},
    {"普通有机薄膜电容CBB1", ":/cap_cbb81.jpg", Twips(2040, 480, 2010, 2415), Twips(2280, 3000, 1695, 375)},
    {"普通有机薄膜电容CBB2", ":/cap_cbb22.jpg", Twips(4440, 480, 2370, 2610), Twips(5040, 3120, 1695, 375)},
    {"突波吸收/电磁炉谐振线圈上用的有机薄膜电容（TC主流电容首选）", ":/cap_mkph.jpg", Twips(120, 3480, 2775, 2415),
        Twips(480, 6120, 1695, 975)},
    {"金克拉电容（自制平板电容及莱顿瓶专用通道）", ":/cap_joke.jpg", Twips(3000, 3480, 2535, 3855),
        Twips(5760, 4920, 1575, 1215)},
};

} // namespace

Form3::Form3(WindowSet& windows)
    : WizardWindow(windows, QStringLiteral("第三部，选择功率及各项参数"), 10095, 8190)
{
    setObjectName("Form3");
    m_label1 = MakeLabel(this, "Label1", FromView(kBankInstruction), Twips(240, 600, 1695, 1095));
    MakeLabel(this, "Label5", QStringLiteral("电源电压"), Twips(240, 1800, 375, 375));
    m_text4 = MakeField(this, "Text4", QString(), Twips(720, 1800, 1095, 375));
    m_text4->setAccessibleName(QStringLiteral("电源电压"));
    MakeLabel(this, "Label4", QStringLiteral("电源电流"), Twips(240, 2280, 495, 375));
    m_text3 = MakeField(this, "Text3", QString(), Twips(720, 2280, 1095, 375));
    m_text3->setAccessibleName(QStringLiteral("电源电流"));
    MakeLabel(this, "Label2", QStringLiteral("电容耐压"), Twips(240, 2760, 495, 375));
    m_text1 = MakeField(this, "Text1", QString(), Twips(720, 2760, 1095, 375));
    m_text1->setAccessibleName(QStringLiteral("电容耐压"));
    MakeLabel(this, "Label3", QStringLiteral("电容容量"), Twips(240, 3240, 375, 375));
    m_text2 = MakeField(this, "Text2", QString(), Twips(720, 3240, 1095, 375));
    m_text2->setAccessibleName(QStringLiteral("电容容量"));
    QPushButton* command1 = MakeButton(this, "Command1", QStringLiteral("确定"), Twips(480, 3840, 1095, 375));
    m_command2 = MakeButton(this, "Command2", QStringLiteral("下一步"), Twips(480, 4560, 1095, 375));
    m_command2->hide();
    QPushButton* command4 = MakeButton(this, "Command4", QStringLiteral("重设"), Twips(480, 5280, 1095, 375));
    QPushButton* command3 = MakeButton(this, "Command3", QStringLiteral("退出"), Twips(360, 7440, 1335, 495));
    m_bzny = MakeField(this, "bzny", QStringLiteral("标准耐压"), Twips(360, 6120, 1335, 270));
    m_drzrl = MakeField(this, "drzrl", QStringLiteral("电容组容量"), Twips(360, 6480, 1335, 270));
    m_drzny = MakeField(this, "drzny", QStringLiteral("电容组耐压"), Twips(360, 6840, 1335, 270));
    m_drzcgs = MakeField(this, "drzcgs", QStringLiteral("电容组串联个数"), Twips(2280, 120, 1575, 270));
    m_drzbgs = MakeField(this, "drzbgs", QStringLiteral("电容组并联个数"), Twips(3960, 120, 1575, 270));
    for (QLineEdit* hidden : {m_bzny, m_drzrl, m_drzny, m_drzcgs, m_drzbgs})
        hidden->hide();

    m_frame1 = new QGroupBox(QStringLiteral("选择你所使用的电容类型"), this);
    m_frame1->setObjectName("Frame1");
    m_frame1->setGeometry(Twips(2040, 480, 7935, 7455));
    m_frame1->setEnabled(false);
    auto* option2 = new QButtonGroup(this);
    option2->setObjectName("Option2");
    CaptionRadioButton* options[6] = {};
    for (int element = 1; element <= 5; ++element) {
        const Kind& kind = kKinds[element - 1];
        MakePicture(m_frame1, qPrintable(QStringLiteral("Image%1").arg(element)), kind.picture, kind.pictureBox);
        options[element] = new CaptionRadioButton(QString::fromUtf8(kind.caption), m_frame1);
        options[element]->setObjectName(QStringLiteral("Option2_%1").arg(element));
        options[element]->setGeometry(kind.optionBox);
        option2->addButton(options[element], element);
    }

    SetTabOrder({options[5], options[4], options[3], options[2], options[1], m_text2, m_text1, command1, m_command2,
        command3, command4, m_bzny, m_text3, m_text4, m_drzrl, m_drzny, m_drzcgs, m_drzbgs});

    connect(command1, &QPushButton::clicked, this, &Form3::onCommand1Clicked);
    connect(m_command2, &QPushButton::clicked, this, &Form3::onCommand2Clicked);
    connect(option2, &QButtonGroup::idClicked, this, &Form3::onOption2Clicked);
    connect(command4, &QPushButton::clicked, this, &Form3::reset);
    connect(command3, &QPushButton::clicked, this, [this] { this->windows().exit(*this); });
}

void Form3::onCommand1Clicked()
{
    m_frame1->setEnabled(true);
    m_label1->setText(kChooseKind);
}

// Every click on a kind counts, also on the kind already chosen: the rating is
// taken from its field at that moment.
void Form3::onOption2Clicked(int element)
{
    const auto derated = DeratedVoltage(m_text1->text().toStdString(), element);
    if (!derated.ok()) {
        ShowFault(this, derated.fault());
        return;
    }
    m_stdVolt = derated.value();
    m_command2->show();
}

void Form3::onCommand2Clicked()
{
    const auto bank = ComputeBank(
        m_text4->text().toStdString(), m_text3->text().toStdString(), m_text2->text().toStdString(), m_stdVolt);
    if (!bank.ok()) {
        ShowFault(this, bank.fault());
        return;
    }
    SetResult(m_bzny, QString::fromStdString(bank.value().bzny));
    SetResult(m_drzrl, QString::fromStdString(bank.value().drzrl));
    SetResult(m_drzny, QString::fromStdString(bank.value().drzny));
    SetResult(m_drzcgs, QString::fromStdString(bank.value().drzcgs));
    SetResult(m_drzbgs, QString::fromStdString(bank.value().drzbgs));

    // The first reference brings the sheet into being, and its load fills it
    // from these results; the fill here then brings it up to date on every pass.
    Form6& sheet = windows().form6();
    const auto filled = sheet.fill();
    if (!filled.ok()) {
        ShowFault(this, filled.fault());
        return;
    }
    windows().navigate(*this, sheet);
}

void Form3::reset()
{
    m_command2->hide();
    m_frame1->setEnabled(false);
    m_label1->setText(FromView(kBankInstruction));
    m_text1->clear();
    m_text2->clear();
}

} // namespace coil
