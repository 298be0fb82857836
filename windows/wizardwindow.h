#pragma once

#include "design/model/model.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QPlainTextEdit;

namespace coil {

class AnalysisDialog;
class WindowSet;

// What every window of the wizard shares: a fixed client area given in twips,
// centred on the screen when first shown, a close request from the window
// manager that ends the program as the exit buttons do, and the way a window
// shows the design: each of its fields shows one text of the design, what the
// user types goes into the design, and an operation runs on the design with
// the window's fields copied in first and every window showing the outcome.
class WizardWindow : public QWidget {
    Q_OBJECT
public:
    WizardWindow(WindowSet& windows, const QString& caption, int widthTwips, int heightTwips,
        Qt::WindowFlags flags = Qt::Window);

    // Brings every field and control state up to the design.
    virtual void showDesign();

    // The window's fields, each with the design's text it shows: the one
    // statement of which control shows what.
    struct BoundField {
        QWidget* control;
        InputField field;
    };
    std::vector<BoundField> boundFields() const;
    // Saves what the user typed and chose in every step so far, as an editor
    // does: into the design's file when it has one, without asking, otherwise
    // into a file the user picks. A brief note on `noteOn` (by default this
    // window) says where it went. True when it was saved.
    bool saveDesign(QWidget* noteOn = nullptr);
    // Saves into a file the user picks, the dialog starting at the design's
    // file; that file is the design's from then on.
    bool saveDesignAs(QWidget* noteOn = nullptr);
    // Writes the printed sheet as a PDF the user picks, its name proposed
    // after the design's file.
    void exportSheet();
    // Opens a design file (the one the user picks when `path` is empty): every
    // step's fields filled as if typed, and the design back at the step it had
    // reached, in that step's window. A file that cannot be read changes
    // nothing and is explained.
    void openDesign(const QString& path = {});

protected:
    WindowSet& windows() { return m_windows; }
    DesignModel& design();

    // `field` shows the design's text of `which`.
    void bindField(QLineEdit* field, InputField which);
    void bindField(QPlainTextEdit* box, InputField which);

    // Runs `operation` on the design: the window's fields copied in first,
    // every window showing the outcome after, a refusal told to the user.
    // True when the operation went through.
    bool run(const std::function<std::optional<DesignError>()>& operation);

    // Ctrl+S saves the design, Ctrl+Shift+S saves it under another name; in
    // a step window a design file dropped onto the window opens too.
    void offerDesignFiles(bool opens = true);
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // The design's analysis, as far as its steps are done, in this window's
    // own dialog (made the first time it is asked for); Ctrl+S and
    // Ctrl+Shift+S there save the design as they do in the steps, since its
    // construction is edited there.
    void showAnalysis();
    // Chains the keyboard focus through the widgets in the order given.
    static void SetTabOrder(std::initializer_list<QWidget*> order);

private:
    // Copies what the fields hold into the design where it differs (an edit
    // the design has not yet seen).
    void copyFieldsIn();
    // Writes the design to `path`, which becomes the design's file.
    bool saveTo(const QString& path, QWidget* noteOn);

    WindowSet& m_windows;
    AnalysisDialog* m_analysis = nullptr;
    bool m_placed = false;
    std::vector<std::pair<QLineEdit*, InputField>> m_fields;
    std::vector<std::pair<QPlainTextEdit*, InputField>> m_boxes;
    bool m_showing = false; // while the design's texts are written into the boxes
};

} // namespace coil
