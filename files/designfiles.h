#pragma once

// Design files and the printed sheet on disk: reading a design, and writing
// any file whole or not at all, with the reasons in the user's words. Qt Core
// only, for the windows and for the sheet's export alike.

#include "design/model/model.h"

#include <QString>

#include <optional>

class QFileDevice;
class QSaveFile;

namespace coil {

// A design file's ending, ".coil.json".
QString DesignFileSuffix();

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
