#pragma once

#include "design/model/model.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace coil {

class Form1;
class Form2;
class Form3;
class Form4;
class Form5;
class Form6;
class WizardWindow;

enum class FormId { Form1, Form2, Form3, Form4, Form5, Form6 };

// What the user wants done with changes not yet saved when the wizard ends.
enum class UnsavedChanges { Save, Discard, Cancel };
// Asks it over the window being left.
using ChangesQuestion = std::function<UnsavedChanges(QWidget& over)>;

// One instance of each window, and the one design they all show. A window
// comes into being the first time any code refers to it and then lives, shown
// or hidden, until the program ends.
class WindowSet {
public:
    WindowSet();
    ~WindowSet();
    WindowSet(const WindowSet&) = delete;
    WindowSet& operator=(const WindowSet&) = delete;

    DesignModel& design() { return m_design; }

    // Refer to a window, creating it on first use.
    QWidget& window(FormId id);
    Form1& form1();
    Form2& form2();
    Form3& form3();
    Form4& form4();
    Form5& form5();
    Form6& form6();

    bool form6Exists() const { return m_form6 != nullptr; }

    // Every window that exists shows the design as it now stands.
    void showDesign();

    // The design file at `path` replaces the design in the windows, filled in
    // as if typed and walked back to the step it had reached, whose window
    // then shows in place of `from`, alone; what that step refused is told
    // over it. A file that cannot be read changes nothing and is explained
    // over `from`. True when it was read.
    bool openDesign(const QString& path, QWidget& from);

    // A whole design (one the assistant proposes) replaces the design in the
    // windows as a file opened does, in place of `from`; it is a new design,
    // kept in no file, so that leaving asks to save it.
    void useDesign(const DesignInputs& in, QWidget& from);

    // The window of the step the design has reached: where a design opened
    // comes back, the first step for a new one.
    FormId reachedWindow() const;

    // Something was typed or chosen since the design was opened, saved or
    // started empty.
    bool unsavedChanges() const;
    // The design as it now stands is the one kept in its file.
    void markSaved();

    // The file the design was last opened from or saved to, which saving
    // writes again; empty for a design never kept.
    const QString& designFile() const { return m_designFile; }
    void setDesignFile(const QString& path) { m_designFile = path; }

    // Shows the target first, then hides the current window.
    void navigate(QWidget& from, FormId to);

    // Closes the current window and ends the program. With changes not yet
    // saved the user is asked first whether to save them, leave them, or
    // stay; false when the program goes on (the user stayed, or the save
    // did not happen).
    bool exit(WizardWindow& from);
    bool exiting() const { return m_exiting; }

    // What ending the program means; tests watch it instead of quitting.
    void setEndProgram(std::function<void()> endProgram) { m_endProgram = std::move(endProgram); }
    // How the user is asked about unsaved changes; tests answer instead.
    void setChangesQuestion(ChangesQuestion question) { m_changesQuestion = std::move(question); }

    // Start-up: the introduction window and nothing else. A design file
    // given fills the steps and walks back to the step it had reached before
    // they appear; one that cannot be read is explained over the first step
    // once it shows, and what the step reached refused over its window.
    void start(const QString& designPath = {});
    // Called as the step reached first shows after the introduction: says
    // why the start-up's file could not be opened, or what its step refused,
    // if anything.
    void tellStartupProblem();

private:
    // The step reached alone in place of `from`, what it refused told over it.
    void showReached(QWidget& from, const std::optional<DesignError>& refused);
    // Reads the design at `path` into the windows and walks it back to the
    // step it had reached, what that step refused in `refused`; false, with
    // the reason in `problem`, when it cannot be read, nothing changed.
    bool loadDesign(const QString& path, QString& problem, std::optional<DesignError>& refused);

    DesignModel m_design;
    QString m_designFile;
    std::unique_ptr<Form5> m_form5;
    std::unique_ptr<Form1> m_form1;
    std::unique_ptr<Form2> m_form2;
    std::unique_ptr<Form3> m_form3;
    std::unique_ptr<Form6> m_form6;
    std::unique_ptr<Form4> m_form4;
    std::function<void()> m_endProgram;
    ChangesQuestion m_changesQuestion;
    // What the design's file holds (or the empty design), to tell changes by.
    DesignInputs m_saved;
    QString m_startupProblem;
    std::optional<DesignError> m_startupRefusal;
    bool m_exiting = false;
};

} // namespace coil
