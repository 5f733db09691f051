#pragma once

#include <QSize>
#include <QString>
#include <string>

#include "core/codec/Encodings.hpp"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace xf::ui {

class WindowRegistry;

// Tells the registry how to create the encoding tool windows: WindowId::Hex (FrmHex),
// Ascii (FrmAscii), Base64 (FrmBase64), Md5 (FrmMD5), Wap (FrmWAP) and Escape (FrmEscape).
void registerEncodingWindows(WindowRegistry& registry);

// The boxes and frame of the encoding windows (their labels, buttons and options come from
// ui/common/Controls.hpp, their problem lines from ui/common/ConversionPanel.hpp).
namespace encoding {

// A multi-line box about `lines` lines of text high.
QPlainTextEdit* textBox(QWidget* owner, const QString& name, const QString& tip, int lines);
QLineEdit* lineBox(QWidget* owner, const QString& name, const QString& tip);

// The list of byte encodings (object name "CboEncoding", GBK first and chosen).
QComboBox* encodingList(QWidget* owner, const QString& tip);
Encoding chosenEncoding(const QComboBox* list);
// The chosen encoding as a command's --encoding takes it ("gbk", "utf-8", …).
std::string encodingChoice(const QComboBox* list);

// A tool window: its object name, caption and its opening size: `preferred`, or larger when the
// content needs more room.
void setUpWindow(QWidget* window, const QString& name, const QString& caption, QSize preferred);

}  // namespace encoding

}  // namespace xf::ui
