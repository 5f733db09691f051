#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace xf::ui {

// Builders for the small controls every window is made of: each control gets its object name and,
// where it has one, its tooltip. `parent` is the widget that owns the control from the start
// (which also places it in the window's focus chain); without one, the layout it is added to
// gives it its parent.

// A caption; its access key (&) moves the focus to `buddy` when there is one.
QLabel* namedLabel(const QString& text, const QString& name, QWidget* buddy = nullptr,
                   QWidget* parent = nullptr);

QPushButton* namedButton(const QString& caption, const QString& name, const QString& tip,
                         QWidget* parent = nullptr);

// An option (radio) button.
QRadioButton* namedOption(const QString& caption, const QString& name, const QString& tip = {},
                          QWidget* parent = nullptr);

// A one-line box.
QLineEdit* namedLineEdit(const QString& name, const QString& tip = {}, QWidget* parent = nullptr);

// A multi-line box.
QPlainTextEdit* namedTextEdit(const QString& name, const QString& tip = {}, QWidget* parent = nullptr);

}  // namespace xf::ui
