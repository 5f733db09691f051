/*
 * Creates labels, buttons, option buttons and text boxes with their object name and tooltip set;
 * each new control is owned by `parent`, or has no owner until a layout or widget takes it.
 */
#include "ui/common/Controls.hpp"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace xf::ui {

QLabel* namedLabel(const QString& text, const QString& name, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // A null buddy leaves the label without one, so its access key has no box to move the focus
    // to.
    if (buddy) label->setBuddy(buddy);
    return label;
}

QPushButton* namedButton(const QString& caption, const QString& name, const QString& tip, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    return button;
}

QRadioButton* namedOption(const QString& caption, const QString& name, const QString& tip, QWidget* parent) {
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(name);
    option->setToolTip(tip);
    return option;
}

QLineEdit* namedLineEdit(const QString& name, const QString& tip, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setToolTip(tip);
    return box;
}

QPlainTextEdit* namedTextEdit(const QString& name, const QString& tip, QWidget* parent) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setToolTip(tip);
    return box;
}

}  // namespace xf::ui
