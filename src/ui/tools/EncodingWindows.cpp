/*
 * Registers the encoding tool windows with the window registry and provides the boxes, encoding
 * list and sizing they share. Each factory builds a new window under the parent it is given.
 */
#include "ui/tools/EncodingWindows.hpp"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "ui/common/Controls.hpp"
#include "ui/common/QtText.hpp"
#include "ui/common/WindowRegistry.hpp"
#include "ui/tools/FrmAscii.hpp"
#include "ui/tools/FrmBase64.hpp"
#include "ui/tools/FrmEscape.hpp"
#include "ui/tools/FrmHex.hpp"
#include "ui/tools/FrmMD5.hpp"
#include "ui/tools/FrmWAP.hpp"

namespace xf::ui {

void registerEncodingWindows(WindowRegistry& registry) {
    registry.setFactory(WindowId::Hex, [](QWidget* parent) -> QWidget* { return new FrmHex(parent); });
    registry.setFactory(WindowId::Ascii, [](QWidget* parent) -> QWidget* { return new FrmAscii(parent); });
    registry.setFactory(WindowId::Base64, [](QWidget* parent) -> QWidget* { return new FrmBase64(parent); });
    registry.setFactory(WindowId::Md5, [](QWidget* parent) -> QWidget* { return new FrmMD5(parent); });
    registry.setFactory(WindowId::Wap, [](QWidget* parent) -> QWidget* { return new FrmWAP(parent); });
    registry.setFactory(WindowId::Escape, [](QWidget* parent) -> QWidget* { return new FrmEscape(parent); });
}

namespace encoding {

QPlainTextEdit* textBox(QWidget* owner, const QString& name, const QString& tip, int lines) {
    auto* box = namedTextEdit(name, tip, owner);
    const int lineHeight = QFontMetrics(box->font()).lineSpacing();
    // At least `lines` text lines plus the frame and 8 px: 3 lines at 17 px spacing with a 1 px
    // frame need 3 × 17 + 2 + 8 = 61 px.
    box->setMinimumHeight(lines * lineHeight + 2 * box->frameWidth() + 8);
    return box;
}

QLineEdit* lineBox(QWidget* owner, const QString& name, const QString& tip) {
    auto* box = namedLineEdit(name, tip, owner);
    box->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return box;
}

QComboBox* encodingList(QWidget* owner, const QString& tip) {
    auto* list = new QComboBox(owner);
    list->setObjectName(QStringLiteral("CboEncoding"));
    list->setToolTip(tip);
    // Each item keeps its Encoding as int data; the first encoding listed is current, since a new
    // combo box selects its first item.
    for (const auto& info : byteEncodings()) list->addItem(qs(info.label), static_cast<int>(info.encoding));
    return list;
}

Encoding chosenEncoding(const QComboBox* list) {
    // Reads back the int stored by encodingList.
    return static_cast<Encoding>(list->currentData().toInt());
}

std::string encodingChoice(const QComboBox* list) {
    return std::string(encodingInfo(chosenEncoding(list)).name);
}

void setUpWindow(QWidget* window, const QString& name, const QString& caption, QSize preferred) {
    window->setObjectName(name);
    window->setWindowTitle(caption);
    // Must run after the window's layout is built, since the size hint comes from it. A preferred
    // 440 × 520 with a hint of 460 × 400 opens at 460 × 520.
    window->setMinimumSize(window->minimumSizeHint());
    window->resize(preferred.expandedTo(window->minimumSizeHint()));
}

}  // namespace encoding

}  // namespace xf::ui
