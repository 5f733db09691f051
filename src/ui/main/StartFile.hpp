#pragma once

#include <QString>

class QWidget;

namespace xf::ui {

class MainInput;

// Reads the text file named on the program's command line into the input box. The file must be
// UTF-8 text; anything else leaves the box as it was and shows a Chinese message over `parent`
// that names the file and what went wrong. Returns whether the text was read.
bool openStartFile(QWidget* parent, MainInput& input, const QString& path);

}  // namespace xf::ui
