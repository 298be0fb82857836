#pragma once

#include "design/model/model.h"

#include <QString>

#include <functional>
#include <optional>

class QFileDevice;
class QSaveFile;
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

// The printed sheet's name for a design file: "线圈.coil.json" → "线圈.pdf";
// empty for no file.
QString SheetPathFor(const QString& designPath);

// Why a file could not be opened, read or written, in the user's words.
QString WhyNot(const QFileDevice& file);

// Why no file may be written at `path`, in the user's words: a folder, a
// device, a pipe or a socket stands there, which saving would replace with a
// file of its own. Empty when a file may be written there (nothing stands
// there yet, or a regular file that it replaces whole).
QString NotAPlaceForAFile(const QString& path);

// Opens `file` to be saved, once its place may take a file; empty, or why not.
QString OpenToSave(QSaveFile& file);
// Writes every byte of `bytes` into `file` and commits it. A short write or a
// failed flush cancels the save, so that any earlier file stays as it was;
// empty, or why not.
QString WriteAndCommit(QSaveFile& file, const QByteArray& bytes);

// Writes `in` as a design file at `path`, whole or not at all: an earlier
// file of that name stays as it was when the writing fails. Returns an empty
// text, or why not in Chinese, naming the file.
QString SaveDesignFile(const QString& path, const DesignInputs& in);

// Reads the design file at `path` (or any input of coilwizard-cli). On
// failure `problem` says why in Chinese, naming the file and the key or line.
std::optional<DesignInputs> ReadDesignFile(const QString& path, QString& problem);

} // namespace coil
