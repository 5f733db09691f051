/*
 * Copies a text to the system clipboard in display form, doing nothing when the application has no
 * clipboard.
 */
#include "ui/common/Clipboard.hpp"

#include <QClipboard>
#include <QGuiApplication>

#include "ui/common/TextBinding.hpp"

namespace xf::ui {

void putOnClipboard(TextView text) {
    QClipboard* board = QGuiApplication::clipboard();
    if (!board) return;
    board->clear();
    board->setText(TextBinding::displayFromCanonical(text));
}

}  // namespace xf::ui
