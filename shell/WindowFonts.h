#pragma once

#include <QFont>

// The fonts of both windows. Each is set whole (face, size, weight, no italic,
// underline or strike-out) so that a control shows it wherever it stands.
// Where a face is missing, the platform's substitute is a sans serif too.
namespace WindowFonts {

// The buttons of both windows, the captions and separators of the main
// window's result rows, and its checksum row.
QFont buttonFont();
// The captions of the main window's two frames.
QFont frameFont();
// The main window's path box.
QFont pathFont();
// The main window's large checksum box.
QFont largeChecksumFont();
// The main window's title line.
QFont titleFont();
// The about box's scrolling credits.
QFont creditsFont();

} // namespace WindowFonts
