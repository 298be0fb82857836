#include "app/windowset.h"

#include "app/form5.h"
#include "steps/form1.h"
#include "steps/form2.h"
#include "steps/form3.h"
#include "steps/form4.h"
#include "steps/form6.h"

#include <QCoreApplication>

namespace coil {

WindowSet::WindowSet()
    : m_endProgram([] { QCoreApplication::exit(0); })
{
}

WindowSet::~WindowSet() = default;

Form1& WindowSet::form1()
{
    if (!m_form1)
        m_form1 = std::make_unique<Form1>(*this);
    return *m_form1;
}

Form2& WindowSet::form2()
{
    if (!m_form2)
        m_form2 = std::make_unique<Form2>(*this);
    return *m_form2;
}

Form3& WindowSet::form3()
{
    if (!m_form3)
        m_form3 = std::make_unique<Form3>(*this);
    return *m_form3;
}

Form4& WindowSet::form4()
{
    if (!m_form4) {
        m_form4 = std::make_unique<Form4>(*this);
        m_form4->load();
    }
    return *m_form4;
}

Form5& WindowSet::form5()
{
    if (!m_form5)
        m_form5 = std::make_unique<Form5>(*this);
    return *m_form5;
}

Form6& WindowSet::form6()
{
    if (!m_form6) {
        m_form6 = std::make_unique<Form6>(*this);
        m_form6->load();
    }
    return *m_form6;
}

void WindowSet::navigate(QWidget& from, QWidget& to)
{
    to.show();
    from.hide();
}

void WindowSet::exit(QWidget& from)
{
    if (m_exiting)
        return;
    m_exiting = true;
    from.close();
    m_endProgram();
}

void WindowSet::start() { form5().show(); }

} // namespace coil
