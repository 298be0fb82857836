#include "windows/form5.h"

#include "windows/controls.h"
#include "windows/faultnotice.h"
#include "windows/look.h"
#include "windows/widgets.h"
#include "windows/windowset.h"

#include <QDesktopServices>
#include <QLabel>
#include <QUrl>

namespace coil {
namespace {

const QString kIntroduction = QStringLiteral(
    "    这是一个火花隙特斯拉线圈的小型设计程序，"
    "可以精准的根据预想模型自动完成谐振计算并把各项参数显示在第四窗口。第四窗口中，L1、C1为次级TOP等效电容及线圈电感；"
    "L2、C2为初级谐振线圈及电容，以及电容组合方式参考。");

} // namespace

Form5::Form5(WindowSet& windows)
    : WizardWindow(windows, QString(), 6825, 4830, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName("Form5");
    QPalette background = palette();
    background.setColor(QPalette::Window, background.color(QPalette::ToolTipBase));
    background.setColor(QPalette::WindowText, background.color(QPalette::ToolTipText));
    setPalette(background);
    setAutoFillBackground(true);

    MakeLabel(this, "Label2", kIntroduction, Twips(480, 240, 5895, 1815))->setFont(NamedFont("黑体", 15));
    MakePicture(this, "Image1", ":/intro_left.jpg", Twips(1200, 2280, 1050, 930));
    MakeLabel(this, "Label1", QStringLiteral("测试：各位高压爱好者"), Twips(2400, 2400, 3375, 735))
        ->setFont(NamedFont("华文楷体", 15));
    MakeLabel(this, "Label3", QStringLiteral("作者：线圈向导开发组"), Twips(480, 3600, 3375, 375))
        ->setFont(NamedFont("华文楷体", 15));
    MakePicture(this, "Image2", ":/intro_right.jpg", Twips(4320, 3480, 1290, 1170));

    m_label4 = new QLabel(QString::fromLatin1(kForumAddress), this);
    m_label4->setObjectName("Label4");
    QFont linkFont = NamedFont("宋体", 9);
    linkFont.setUnderline(true);
    m_label4->setFont(linkFont);
    m_label4->setStyleSheet("color: rgb(0, 0, 255);");
    m_label4->setGeometry(Twips(480, 4200, 3495, 495));
    m_label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QPixmap hand(":/hand.png");
    m_label4->setCursor(hand.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(hand, 3, 3));
    OnClick(m_label4, [this] { onLabel4Clicked(); });

    m_timer1.setObjectName("Timer1");
    m_timer1.setTimerType(Qt::PreciseTimer);
    m_timer1.setInterval(6500);
    connect(&m_timer1, &QTimer::timeout, this, &Form5::onTimer1Timeout);
    m_timer1.start();
}

void Form5::onTimer1Timeout()
{
    windows().window(windows().reachedWindow()).show();
    m_timer1.stop();
    hide();
    windows().tellStartupProblem();
}

// Opens the forum in the default browser through the platform's own opener;
// no command line is composed. Where nothing can open it, the address is
// shown to be copied; the window and its timer go on as they were.
void Form5::onLabel4Clicked()
{
    const QString address = QString::fromLatin1(kForumAddress);
    if (!QDesktopServices::openUrl(QUrl(address)))
        ShowProblem(this, QStringLiteral("无法打开网页"),
            QStringLiteral("这台电脑上没有可以打开网页的浏览器。请把下面的地址复制到浏览器中打开：\n%1").arg(address));
}

} // namespace coil
