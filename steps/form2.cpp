#include "steps/form2.h"

#include "app/controls.h"
#include "app/faultnotice.h"
#include "app/look.h"
#include "app/widgets.h"
#include "app/windowset.h"
#include "steps/form1.h"
#include "steps/form3.h"

#include <QButtonGroup>
#include <QGroupBox>

namespace coil {
Form2::Form2(WindowSet& windows)
    : WizardWindow(windows, QStringLiteral("第二部，顶端计算"), 3750, 3015)
{
    setObjectName("Form2");
    MakeLabel(this, "Label1", QStringLiteral("计算顶端电容"), Twips(120, 120, 2175, 255));
    QPushButton* command1 = MakeButton(this, "Command1", QStringLiteral("计算"), Twips(120, 1800, 855, 495));
    auto* frame1 = new QGroupBox(QStringLiteral("顶端形状"), this);
    frame1->setObjectName("Frame1");
    frame1->setGeometry(Twips(120, 480, 1935, 1215));

    // Both options belong to the window and lie over the frame, as one group.
    auto* option1 = new QButtonGroup(this);
    option1->setObjectName("Option1");
    auto* area = new CaptionRadioButton(QStringLiteral("直接输入表面积"), this);
    area->setObjectName("Option1_1");
    area->setGeometry(Twips(240, 1200, 1695, 255));
    m_command2 = MakeButton(this, "Command2", QStringLiteral("下一步"), Twips(120, 2400, 855, 495));
    m_command2->setEnabled(false);
    QPushButton* command3 = MakeButton(this, "Command3", QStringLiteral("返回"), Twips(1080, 1800, 855, 495));
    QPushButton* command4 = MakeButton(this, "Command4", QStringLiteral("退出"), Twips(1080, 2400, 855, 495));
    auto* sphere = new CaptionRadioButton(QStringLiteral("金属球体"), this);
    sphere->setObjectName("Option1_0");
    sphere->setGeometry(Twips(240, 840, 1695, 255));
    option1->addButton(sphere, 0);
    option1->addButton(area, 1);

    m_text1 = MakeField(this, "Text1", FromView(kDiameterPrompt), Twips(2160, 840, 1455, 270));

    m_text1->setAccessibleName(QStringLiteral("直径"));
    m_text1->hide();
    m_text2 = MakeField(this, "Text2", FromView(kAreaPrompt), Twips(2160, 1320, 1455, 270));
    m_text2->setAccessibleName(QStringLiteral("表面积"));
    m_text2->hide();
    m_text3 = MakeField(this, "Text3", QString(), Twips(2040, 2280, 1575, 390));
    m_text3->setAccessibleName(QStringLiteral("计算结果"));
    m_text3->setFont(NamedFont("宋体", 12));
    MakeLabel(this, "Label2", QStringLiteral("计算结果(pf):"), Twips(2040, 2040, 1215, 255));

    SetTabOrder({command1, area, m_command2, command3, command4, sphere, m_text1, m_text2, m_text3});

    connect(command1, &QPushButton::clicked, this, &Form2::onCommand1Clicked);
    connect(option1, &QButtonGroup::idClicked, this, &Form2::onOption1Clicked);
    ClearPromptOnClick(m_text1, FromView(kDiameterPrompt));
    ClearPromptOnClick(m_text2, FromView(kAreaPrompt));
    connect(
        m_command2, &QPushButton::clicked, this, [this] { this->windows().navigate(*this, this->windows().form3()); });
    connect(
        command3, &QPushButton::clicked, this, [this] { this->windows().navigate(*this, this->windows().form1()); });
    connect(command4, &QPushButton::clicked, this, [this] { this->windows().exit(*this); });
}

void Form2::onCommand1Clicked()
{
    const auto result = ComputeTopLoad(
        m_text1->text().toStdString(), m_text2->text().toStdString(), m_text3->text().toStdString(), m_vars);
    if (!result.ok()) {
        ShowFault(this, result.fault());
        return;
    }
    SetResult(m_text3, QString::fromStdString(result.value()));
    m_command2->setEnabled(true);
}

// Choosing a way puts both placeholders back and shows only the chosen field.
void Form2::onOption1Clicked(int index)
{
    if (index == 0) {
        m_text1->setText(FromView(kDiameterPrompt));
        m_text2->setText(FromView(kAreaPrompt));
        m_text1->show();
        m_text2->hide();
    } else {
        m_text2->setText(FromView(kAreaPrompt));
        m_text1->setText(FromView(kDiameterPrompt));
        m_text2->show();
        m_text1->hide();
    }
}

} // namespace coil
