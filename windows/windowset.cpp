#include "windows/windowset.h"

#include "design/run.h"
#include "files/designfiles.h"
#include "windows/faultnotice.h"
#include "windows/form1.h"
#include "windows/form2.h"
#include "windows/form3.h"
#include "windows/form4.h"
#include "windows/form5.h"
#include "windows/form6.h"
#include "windows/wizardwindow.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace coil {
namespace {

// Creates `window` on first use, showing the design as it stands. Nothing is
// worked out here: each calculation runs in the handler of the button that
// asks for it.
template<class Form> Form& Refer(std::unique_ptr<Form>& window, WindowSet& windows)
{
    if (!window) {
        window = std::make_unique<Form>(windows);
        window->showDesign();
    }
    return *window;
}

UnsavedChanges AskAboutChanges(QWidget& over, const QString& designFile)
{
    const QString name = designFile.isEmpty() ? QString() : QFileInfo(designFile).fileName();
    QMessageBox box(QMessageBox::Question, QStringLiteral("退出"),
        name.isEmpty() ? QStringLiteral("这个设计还没有保存。退出之前要保存吗？")
                       : QStringLiteral("设计“%1”有尚未保存的修改。退出之前要保存吗？").arg(name),
        QMessageBox::NoButton, &over);
    QPushButton* save = box.addButton(QStringLiteral("保存"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("不保存"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return UnsavedChanges::Save;
    if (box.clickedButton() == discard)
        return UnsavedChanges::Discard;
    return UnsavedChanges::Cancel;
}

} // namespace

WindowSet::WindowSet()
    : m_endProgram([] { QCoreApplication::exit(0); })
    , m_changesQuestion([this](QWidget& over) { return AskAboutChanges(over, m_designFile); })
    , m_saved(m_design.Typed())
{
}

WindowSet::~WindowSet() = default;

Form1& WindowSet::form1() { return Refer(m_form1, *this); }
Form2& WindowSet::form2() { return Refer(m_form2, *this); }
Form3& WindowSet::form3() { return Refer(m_form3, *this); }
Form4& WindowSet::form4() { return Refer(m_form4, *this); }
Form5& WindowSet::form5() { return Refer(m_form5, *this); }
Form6& WindowSet::form6() { return Refer(m_form6, *this); }

QWidget& WindowSet::window(FormId id)
{
    switch (id) {
    case FormId::Form1:
        return form1();
    case FormId::Form2:
        return form2();
    case FormId::Form3:
        return form3();
    case FormId::Form4:
        return form4();
    case FormId::Form5:
        return form5();
    case FormId::Form6:
        return form6();
    }
    return form1();
}

void WindowSet::showDesign()
{
    for (WizardWindow* window : std::initializer_list<WizardWindow*> {
             m_form1.get(), m_form2.get(), m_form3.get(), m_form6.get(), m_form4.get()})
        if (window)
            window->showDesign();
}

bool WindowSet::openDesign(const QString& path, QWidget& from)
{
    QString problem;
    std::optional<DesignError> refused;
    if (!loadDesign(path, problem, refused)) {
        ShowProblem(&from, QStringLiteral("无法打开设计"), problem);
        return false;
    }
    showReached(from, refused);
    return true;
}

void WindowSet::useDesign(const DesignInputs& in, QWidget& from)
{
    const std::optional<DesignError> refused = Reopen(in, m_design);
    m_designFile.clear();
    // What an empty design keeps: the one used is not yet saved anywhere.
    m_saved = DesignModel().Typed();
    showDesign();
    showReached(from, refused);
}

void WindowSet::showReached(QWidget& from, const std::optional<DesignError>& refused)
{
    QWidget& reached = window(reachedWindow());
    reached.show();
    for (QWidget* step : std::initializer_list<QWidget*> {
             &from, m_form1.get(), m_form2.get(), m_form3.get(), m_form6.get(), m_form4.get()})
        if (step && step != &reached)
            step->hide();
    if (refused)
        ShowFault(&reached, Fault {refused->message});
}

FormId WindowSet::reachedWindow() const
{
    switch (m_design.reached()) {
    case DesignStep::Secondary:
        return FormId::Form1;
    case DesignStep::TopLoad:
        return FormId::Form2;
    case DesignStep::Bank:
        return FormId::Form3;
    case DesignStep::Sheet:
        return FormId::Form6;
    case DesignStep::Primary:
        return FormId::Form4;
    }
    return FormId::Form1;
}

bool WindowSet::loadDesign(const QString& path, QString& problem, std::optional<DesignError>& refused)
{
    const std::optional<DesignInputs> in = ReadDesignFile(path, problem);
    if (!in)
        return false;
    refused = Reopen(*in, m_design);
    m_designFile = path;
    // As it came back, the design is the one its file keeps.
    markSaved();
    showDesign();
    return true;
}

bool WindowSet::unsavedChanges() const { return m_design.Typed() != m_saved; }

void WindowSet::markSaved() { m_saved = m_design.Typed(); }

void WindowSet::navigate(QWidget& from, FormId to)
{
    window(to).show();
    from.hide();
}

bool WindowSet::exit(WizardWindow& from)
{
    if (m_exiting)
        return true;
    if (unsavedChanges()) {
        switch (m_changesQuestion(from)) {
        case UnsavedChanges::Save:
            if (!from.saveDesign())
                return false;
            break;
        case UnsavedChanges::Discard:
            break;
        case UnsavedChanges::Cancel:
            return false;
        }
    }
    m_exiting = true;
    from.close();
    m_endProgram();
    return true;
}

void WindowSet::start(const QString& designPath)
{
    form5().show();
    if (!designPath.isEmpty())
        loadDesign(designPath, m_startupProblem, m_startupRefusal);
}

void WindowSet::tellStartupProblem()
{
    if (m_startupProblem.isEmpty() && !m_startupRefusal)
        return;
    const QString problem = std::exchange(m_startupProblem, QString());
    const std::optional<DesignError> refused = std::exchange(m_startupRefusal, std::nullopt);
    // After the step reached has taken the introduction's place, over it.
    QWidget& reached = window(reachedWindow());
    QTimer::singleShot(0, &reached, [&reached, problem, refused] {
        if (refused)
            ShowFault(&reached, Fault {refused->message});
        else
            ShowProblem(&reached, QStringLiteral("无法打开设计"), problem);
    });
}

} // namespace coil
