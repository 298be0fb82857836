#pragma once

#include <QString>

namespace coil {

class DesignModel;

// The printable sheet of a design, as a PDF on A4 paper: page 1 holds the
// inputs of every step, every result the windows show written in full (with a
// rounded reading beside each long number), the drawing with its dimensions,
// the capacitor bank and the analysis; the pages after it hold a 1:1
// template for the primary's support strips with a 100 mm calibration bar.
// Returns an empty text when the file was written, otherwise why not, in
// Chinese, naming the file. A template too long for a sheet is left out,
// the rest printed all the same: `templateLeftOut`, when given, then gets
// why.
QString WriteDesignSheet(const QString& path, const DesignModel& design, QString* templateLeftOut = nullptr);

// Why the sheet of `design` will print no template for its spiral, before a
// file is chosen: empty when it prints one, or has no spiral to print.
QString SheetLeavesOutTemplate(const DesignModel& design);

} // namespace coil
