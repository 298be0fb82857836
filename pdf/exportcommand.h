#pragma once

#include <QString>

namespace coil {

// The exit statuses of the sheet made from the command line.
inline constexpr int kExported = 0;
// The design stops at a fault, or its sheet has no room for the template.
inline constexpr int kExportedWithFault = 1;
// The design file cannot be read, its construction or its operation has a
// value that cannot be used, or the sheet cannot be written.
inline constexpr int kNotExported = 2;

// Reads the design file `designPath`, runs the design as the wizard would and
// writes its sheet to `pdfPath`, without a window; what went wrong goes to
// standard error. A design that stops before the drawing has no sheet.
int ExportSheetCommand(const QString& pdfPath, const QString& designPath);

} // namespace coil
