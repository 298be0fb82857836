/*
 * Implements the behaviour shared by the wizard's windows: keeping edit controls and the design's
 * texts in step, running design operations, saving, exporting the printed sheet and opening design
 * files. A keystroke in a line edit goes straight into the design and every window is redrawn,
 * while a plain-text box writes into the design whenever its text changes. Before an operation,
 * save or export, copyFieldsIn pushes in any field text the design lacks. showDesign writes design
 * texts back only into controls whose text differs, and the m_showing flag stops those writes from
 * echoing into the design.
 */
#include "windows/wizardwindow.h"

#include "design/analysis/analysis.h"
#include "files/designfiles.h"
#include "pdf/designsheet.h"
#include "windows/analysisdialog.h"
#include "windows/briefnote.h"
#include "windows/controls.h"
#include "windows/faultnotice.h"
#include "windows/filechooser.h"
#include "windows/look.h"
#include "windows/windowset.h"

#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>

namespace coil {
WizardWindow::WizardWindow(
    WindowSet& windows, const QString& caption, int widthTwips, int heightTwips, Qt::WindowFlags flags)
    : QWidget(nullptr, flags)
    , m_windows(windows)
{
    setWindowTitle(caption);
    // Fixed size, so the user cannot resize the window.
    setFixedSize(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips));
}

DesignModel& WizardWindow::design() { return m_windows.design(); }

void WizardWindow::bindField(QLineEdit* field, InputField which)
{
    m_fields.emplace_back(field, which);
    // textEdited fires only for the user's edits, not for text set by showDesign, so refreshing a
    // field never feeds back into the design.
    connect(field, &QLineEdit::textEdited, this, [this, which](const QString& text) {
        design().Type(which, text.toStdString());
        m_windows.showDesign();
    });
}

void WizardWindow::bindField(QPlainTextEdit* box, InputField which)
{
    m_boxes.emplace_back(box, which);
    // textChanged also fires on setPlainText, hence the m_showing check; unlike line edits, a box
    // change does not redraw the other windows.
    connect(box, &QPlainTextEdit::textChanged, this, [this, box, which] {
        if (!m_showing)
            design().Type(which, DesignText(box->toPlainText()));
    });
}

// Line edits come first in the result, then plain-text boxes.
std::vector<WizardWindow::BoundField> WizardWindow::boundFields() const
{
    std::vector<BoundField> bound;
    for (const auto& [field, which] : m_fields)
        bound.push_back({field, which});
    for (const auto& [box, which] : m_boxes)
        bound.push_back({box, which});
    return bound;
}

void WizardWindow::copyFieldsIn()
{
    // Only line edits are copied, because boxes already write into the design on every change.
    for (const auto& [field, which] : m_fields) {
        const std::string text = field->text().toStdString();
        if (text != design().text(which))
            design().Type(which, text);
    }
}

void WizardWindow::showDesign()
{
    for (const auto& [field, which] : m_fields) {
        const QString text = QString::fromStdString(design().text(which));
        if (field->text() != text)
            SetResult(field, text);
    }
    // Set around the box writes so the textChanged handler ignores them.
    m_showing = true;
    for (const auto& [box, which] : m_boxes) {
        const QString text = BoxText(design().text(which));
        if (box->toPlainText() != text)
            box->setPlainText(text);
    }
    m_showing = false;
}

void WizardWindow::showAnalysis()
{
    // Made once and parented to this window. The shortcuts belong to the dialog so they work while
    // it has focus, and they pass it as noteOn so choosers and notes appear over it.
    if (!m_analysis) {
        m_analysis = new AnalysisDialog(design(), this);
        auto* save = new QShortcut(QKeySequence(QStringLiteral("Ctrl+S")), m_analysis);
        connect(save, &QShortcut::activated, this, [this] { saveDesign(m_analysis); });
        auto* saveAs = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+S")), m_analysis);
        connect(saveAs, &QShortcut::activated, this, [this] { saveDesignAs(m_analysis); });
    }
    m_analysis->showAnalysis();
}

bool WizardWindow::run(const std::function<std::optional<DesignError>()>& operation)
{
    // Copying first means the operation sees edits not yet in the design; every window is redrawn
    // even when the operation refuses.
    copyFieldsIn();
    const std::optional<DesignError> refused = operation();
    m_windows.showDesign();
    if (refused)
        ShowFault(this, Fault {refused->message});
    return !refused;
}

bool WizardWindow::saveDesign(QWidget* noteOn)
{
    // An empty file name means the design has no file yet. A cancelled chooser returns an empty
    // path, giving false without writing anything.
    if (m_windows.designFile().isEmpty()) {
        const QString path = ChooseFile(noteOn ? noteOn : this, FileChoice::SaveDesign);
        return !path.isEmpty() && saveTo(path, noteOn);
    }
    return saveTo(m_windows.designFile(), noteOn);
}

bool WizardWindow::saveDesignAs(QWidget* noteOn)
{
    const QString path = ChooseFile(noteOn ? noteOn : this, FileChoice::SaveDesignAs, m_windows.designFile());
    return !path.isEmpty() && saveTo(path, noteOn);
}

bool WizardWindow::saveTo(const QString& path, QWidget* noteOn)
{
    // The file name changes and the design is marked saved only after a successful write; on
    // failure both stay as they were.
    copyFieldsIn();
    const QString problem = SaveDesignFile(path, design().Typed());
    if (!problem.isEmpty()) {
        ShowProblem(noteOn ? noteOn : this, QStringLiteral("无法保存设计"), problem);
        return false;
    }
    m_windows.setDesignFile(path);
    m_windows.markSaved();
    ShowBriefNote(noteOn ? noteOn : this, QStringLiteral("设计已保存到 %1").arg(QDir::toNativeSeparators(path)));
    return true;
}

void WizardWindow::exportSheet()
{
    copyFieldsIn();
    // The sheet analyses the coil as built: with a construction or operation
    // value it cannot use, the user chooses the last usable ones (the
    // defaults, when the design never had usable ones of its own) or goes
    // back.
    DesignModel asBuilt = design();
    const bool construction = !asBuilt.constructionUsable();
    const bool operation = !asBuilt.operationUsable();
    if (construction || operation) {
        QStringList why;
        QStringList instead;
        if (construction) {
            const ConstructionReading& typed = ConstructionOf(asBuilt);
            // When the typed construction reads fine but is still unusable, the reason after the
            // colon is empty.
            why << QStringLiteral("实际结构：%1")
                       .arg(typed.ok() ? QString() : QString::fromStdString(InWords(typed.fault())));
            instead << (asBuilt.lastUsableConstructionIsDefault() ? QStringLiteral("默认的实际结构")
                                                                  : QStringLiteral("上一次有效的实际结构"));
        }
        if (operation) {
            const auto* problem = std::get_if<OperationProblem>(&asBuilt.operationRead());
            why << QStringLiteral("运行方式：%1").arg(problem ? QString::fromStdString(InWords(*problem)) : QString());
            instead << (asBuilt.lastUsableOperationIsDefault() ? QStringLiteral("默认的运行方式")
                                                               : QStringLiteral("上一次有效的运行方式"));
        }
        // With both values unusable, byWhat might be 默认的实际结构和上一次有效的运行方式, which is used in the
        // message and in the button text.
        const QString byWhat = instead.join(QStringLiteral("和"));
        // The second button answers false and ends the export before any file is chosen.
        if (!AskChoice(this, QStringLiteral("设计分析中有不能用的值"),
                QStringLiteral("设计分析中有不能用的值：\n%1\n\n图纸可以按%2导出（设计分析窗口中灰色显示的结果），"
                               "也可以先回到设计分析中改好。")
                    .arg(why.join('\n'), byWhat),
                QStringLiteral("按%1导出").arg(byWhat), QStringLiteral("返回修改")))
            return;
        if (construction)
            asBuilt.RestoreUsableConstruction();
        if (operation)
            asBuilt.RestoreUsableOperation();
    }
    // A template too long to print is said before a file is named: the rest
    // of the sheet is what the user redesigns from.
    if (const QString why = SheetLeavesOutTemplate(asBuilt); !why.isEmpty()) {
        if (!AskChoice(this, QStringLiteral("图纸中没有支架模板"),
                QStringLiteral("初级蚊香的支架模板不能打印：%1。\n\n图纸的其余部分（各步的输入与结果、设计图纸和设计"
                               "分析）照常导出，模板的位置上写明原因。")
                    .arg(why),
                QStringLiteral("导出图纸（不含模板）"), QStringLiteral("取消")))
            return;
    }
    // The proposed path is derived from the design's file, which may be empty.
    const QString path = ChooseFile(this, FileChoice::ExportSheet, SheetPathFor(m_windows.designFile()));
    if (path.isEmpty())
        return;
    QString templateLeftOut;
    // The writer fills templateLeftOut when it omits the template, and a non-empty value adds a
    // remark to the note.
    const QString problem = WriteDesignSheet(path, asBuilt, &templateLeftOut);
    if (!problem.isEmpty()) {
        ShowProblem(this, QStringLiteral("无法导出图纸"), problem);
        return;
    }
    ShowBriefNote(this,
        QStringLiteral("图纸已导出到 %1%2")
            .arg(QDir::toNativeSeparators(path),
                templateLeftOut.isEmpty() ? QString() : QStringLiteral("（没有支架模板）")));
}

void WizardWindow::openDesign(const QString& path)
{
    // An empty path opens the chooser, and cancelling it does nothing.
    const QString chosen = path.isEmpty() ? ChooseFile(this, FileChoice::OpenDesign) : path;
    if (!chosen.isEmpty())
        m_windows.openDesign(chosen, *this);
}

void WizardWindow::offerDesignFiles(bool opens)
{
    // With opens false, drops are refused but the save shortcuts are still installed.
    setAcceptDrops(opens);
    auto* save = new QShortcut(QKeySequence(QStringLiteral("Ctrl+S")), this);
    connect(save, &QShortcut::activated, this, [this] { saveDesign(); });
    auto* saveAs = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+S")), this);
    connect(saveAs, &QShortcut::activated, this, [this] { saveDesignAs(); });
}

namespace {

// The first local file among what is dragged, if any.
QString DroppedFile(const QMimeData* data)
{
    if (data && data->hasUrls())
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                return url.toLocalFile();
    return {};
}

} // namespace

void WizardWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // The drag is accepted only when it carries a local file; dropEvent checks again because the
    // data is read afresh there.
    if (!DroppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void WizardWindow::dropEvent(QDropEvent* event)
{
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    openDesign(path);
}

// A close request from the window manager ends the program as the exit
// buttons do, and the user may stay as there.
void WizardWindow::closeEvent(QCloseEvent* event)
{
    if (m_windows.exit(*this))
        event->accept();
    else
        event->ignore();
}

void WizardWindow::showEvent(QShowEvent* event)
{
    // Centred only on the first show, so later shows keep the position the user chose.
    if (!m_placed) {
        m_placed = true;
        if (const QScreen* screen = this->screen()) {
            const QRect area = screen->availableGeometry();
            // Example: an available area of 0,0 to 1920×1040 has centre (959,519); a 600×400
            // window then moves to (659,319).
            move(area.center() - QPoint(width() / 2, height() / 2));
        }
    }
    QWidget::showEvent(event);
}

// Links each widget to the next; a list of zero or one widgets changes nothing.
void WizardWindow::SetTabOrder(std::initializer_list<QWidget*> order)
{
    QWidget* previous = nullptr;
    for (QWidget* widget : order) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

} // namespace coil
