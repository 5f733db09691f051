#pragma once

#include <QSize>
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace xf::ui {

class WindowRegistry;

// Tells the registry how to create the five encoding tool windows: WindowId::Hex (FrmHex),
// Ascii (FrmAscii), Base64 (FrmBase64), Md5 (FrmMD5) and Wap (FrmWAP).
void registerEncodingWindows(WindowRegistry& registry);

// The boxes and frame of the encoding windows (their labels, buttons and options come from
// ui/common/Controls.hpp).
namespace encoding {

// A multi-line box about `lines` lines of text high.
QPlainTextEdit* textBox(QWidget* owner, const QString& name, const QString& tip, int lines);
QLineEdit* lineBox(QWidget* owner, const QString& name, const QString& tip);

// A tool window: its object name, caption and its opening size: `preferred`, or larger when the
// content needs more room.
void setUpWindow(QWidget* window, const QString& name, const QString& caption, QSize preferred);

}  // namespace encoding

}  // namespace xf::ui
