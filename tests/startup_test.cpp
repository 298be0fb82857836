#include "gui_fixture.h"
#include "windows/form1.h"
#include "windows/form2.h"
#include "windows/form3.h"
#include "windows/form4.h"
#include "windows/form5.h"
#include "windows/form6.h"
#include "windows/widgets.h"
#include "windows/windowset.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QUrl>

using namespace coil;
using namespace coil::test;

// Stands in for the browser: counts the addresses it is asked to open.
class FakeBrowser : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QCOMPARE(VisibleWindows(), QStringList()); }

    void introductionGivesWayToStepOneAndNeverReturns()
    {
        QElapsedTimer clock;
        clock.start();
        WindowSet windows;
        windows.start();
        QCOMPARE(VisibleWindows(), QStringList {"Form5"});
        QVERIFY(QTest::qWaitForWindowExposed(&windows.form5()));
        QVERIFY(windows.form5().windowFlags() & Qt::FramelessWindowHint);

        QTRY_COMPARE_WITH_TIMEOUT(VisibleWindows(), QStringList {"Form1"}, 8000);
        QVERIFY(clock.elapsed() >= 6500);
        QVERIFY(!windows.form5().timer1().isActive());
        QVERIFY(!Child<QAbstractButton>(windows.form1(), "Command2")->isEnabled());
        QTest::qWait(200);
        QCOMPARE(VisibleWindows(), QStringList {"Form1"});
        windows.form1().hide();
    }

    void theLinkOpensTheForumEachTimeWithoutTouchingTheTimer()
    {
        FakeBrowser browser;
        QDesktopServices::setUrlHandler("https", &browser, "open");
        WindowSet windows;
        windows.start();
        Form5& intro = windows.form5();
        const int before = intro.timer1().remainingTime();
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(&intro.label4(), Qt::LeftButton);
        QDesktopServices::unsetUrlHandler("https");
        QCOMPARE(browser.opened.size(), 3);
        QCOMPARE(browser.opened.first(), QUrl(QString::fromLatin1(kForumAddress)));
        QVERIFY(intro.timer1().isActive());
        QVERIFY(intro.timer1().remainingTime() <= before);
        QCOMPARE(intro.label4().palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QVERIFY(intro.label4().font().underline());
        QCOMPARE(intro.label4().cursor().pixmap().size(), QSize(32, 32));
        intro.hide();
    }

    void everyExitEndsTheProgram_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("button");
        QTest::newRow("step 1") << 1 << "Command3";
        QTest::newRow("step 2") << 2 << "Command4";
        QTest::newRow("step 3") << 3 << "Command3";
        QTest::newRow("sheet") << 6 << "Command3";
        QTest::newRow("drawing") << 4 << "Command1";
        QTest::newRow("close request on step 1") << 1 << "";
        QTest::newRow("close request on the sheet") << 6 << "";
        QTest::newRow("close request on the drawing") << 4 << "";
        QTest::newRow("close request on the introduction") << 5 << "";
    }

    void everyExitEndsTheProgram()
    {
        QFETCH(int, window);
        QFETCH(QString, button);
        int ended = 0;
        WindowSet windows;
        windows.setEndProgram([&] { ++ended; });
        QWidget* shown = nullptr;
        switch (window) {
        case 1:
            shown = &windows.form1();
            break;
        case 2:
            shown = &windows.form2();
            break;
        case 3:
            shown = &windows.form3();
            break;
        case 4:
            shown = &windows.form4();
            break;
        case 5:
            shown = &windows.form5();
            break;
        default:
            shown = &windows.form6();
            break;
        }
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        if (button.isEmpty())
            shown->close();
        else
            Click(*shown, qPrintable(button));
        QCOMPARE(ended, 1);
        QVERIFY(!shown->isVisible());
    }
};

COIL_GUI_TEST_MAIN(StartupTest)
#include "startup_test.moc"
