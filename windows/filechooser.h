#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace coil {

// What a file dialog is asked for: saving a design the first time, or under
// another name than its file's.
enum class FileChoice { OpenDesign, SaveDesign, SaveDesignAs, ExportSheet };

// The file the user picks for `choice`, or an empty text when they cancel.
// The dialog starts at `suggested` (a file's path, its name proposed) or,
// without one, in the folder last used with a name of the kind's own.
QString ChooseFile(QWidget* parent, FileChoice choice, const QString& suggested = {});

// Tests answer the file dialogs instead of the user.
using FileChooser = std::function<QString(QWidget* parent, FileChoice choice, const QString& suggested)>;
// Returns the chooser it replaces.
FileChooser SetFileChooser(FileChooser chooser);

} // namespace coil
