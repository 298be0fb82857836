#include "windows/form2.h"

#include "windows/controls.h"
#include "windows/look.h"
#include "windows/widgets.h"
#include "windows/windowset.h"

#include <QButtonGroup>
#include <QGroupBox>

namespace coil {
namespace {

constexpr int kSphereOption = 0;
constexpr int kAreaOption = 1;

} // namespace

Form2::Form2(WindowSet& windows)
    : WizardWindow(windows, QStringLiteral("第二部，顶端计算"), 3750, 3015)
{
    setObjectName("Form2");
    MakeLabel(this, "Label1", QStringLiteral("计算顶端电容"), Twips(120, 120, 2175, 255));
    QPushButton* command1 = MakeButton(this, "Command1", QStringLiteral("计算"), Twips(120, 1800, 855, 495));
    auto* frame1 = new CaptionFrame(QStringLiteral("顶端形状"), this);
    frame1->setObjectName("Frame1");
    frame1->setGeometry(Twips(120, 480, 1935, 1215));

    // Both options belong to the window and lie over the frame, as one group.
    m_option1 = new QButtonGroup(this);
    m_option1->setObjectName("Option1");
    auto* area = new CaptionRadioButton(QStringLiteral("直接输入表面积"), this);
    area->setObjectName("Option1_1");
    area->setGeometry(Twips(240, 1200, 1695, 255));
    m_command2 = MakeButton(this, "Command2", QStringLiteral("下一步"), Twips(120, 2400, 855, 495));
    QPushButton* command3 = MakeButton(this, "Command3", QStringLiteral("返回"), Twips(1080, 1800, 855, 495));
    QPushButton* command4 = MakeButton(this, "Command4", QStringLiteral("退出"), Twips(1080, 2400, 855, 495));
    auto* sphere = new CaptionRadioButton(QStringLiteral("金属球体"), this);
    sphere->setObjectName("Option1_0");
    sphere->setGeometry(Twips(240, 840, 1695, 255));
    m_option1->addButton(sphere, kSphereOption);
    m_option1->addButton(area, kAreaOption);

    m_text1 = MakeField(this, "Text1", Twips(2160, 840, 1455, 270));
    m_text1->setAccessibleName(QStringLiteral("直径"));
    m_text2 = MakeField(this, "Text2", Twips(2160, 1320, 1455, 270));
    m_text2->setAccessibleName(QStringLiteral("表面积"));
    QLineEdit* text3 = MakeField(this, "Text3", Twips(2040, 2280, 1575, 390));
    text3->setAccessibleName(QStringLiteral("计算结果"));
    text3->setFont(NamedFont("宋体", 12));
    MakeLabel(this, "Label2", QStringLiteral("计算结果(pf):"), Twips(2040, 2040, 1215, 255));

    SetTabOrder({command1, area, m_command2, command3, command4, sphere, m_text1, m_text2, text3});

    bindField(m_text1, InputField::SphereDiameter);
    bindField(m_text2, InputField::SurfaceArea);
    bindField(text3, InputField::TopCapacitance);
    connect(command1, &QPushButton::clicked, this, [this] { run([this] { return design().CalculateTopLoad(); }); });
    connect(m_option1, &QButtonGroup::idClicked, this, &Form2::onOption1Clicked);
    for (const auto& [field, which] :
        {std::pair {m_text1, InputField::SphereDiameter}, {m_text2, InputField::SurfaceArea}})
        OnClick(field, [this, which = which] {
            run([this, which] {
                design().ClickInto(which);
                return std::nullopt;
            });
        });
    connect(m_command2, &QPushButton::clicked, this, [this] { this->windows().navigate(*this, FormId::Form3); });
    connect(command3, &QPushButton::clicked, this, [this] { this->windows().navigate(*this, FormId::Form1); });
    connect(command4, &QPushButton::clicked, this, [this] { this->windows().exit(*this); });
    offerDesignFiles();
}

void Form2::showDesign()
{
    WizardWindow::showDesign();
    const TopLoadStep& step = design().topLoad();
    m_text1->setVisible(step.sphereDiameterShown());
    m_text2->setVisible(step.areaShown());
    std::optional<int> option;
    if (step.way)
        option = *step.way == TopLoadWay::Sphere ? kSphereOption : kAreaOption;
    SetChecked(m_option1, option);
    m_command2->setEnabled(step.nextEnabled);
}

// Choosing a way puts both placeholders back and shows only the chosen field.
void Form2::onOption1Clicked(int index)
{
    run([this, index] {
        design().ChooseWay(index == kSphereOption ? TopLoadWay::Sphere : TopLoadWay::Area);
        return std::nullopt;
    });
}

} // namespace coil
