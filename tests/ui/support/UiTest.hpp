#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <utility>

#include "core/base/Text.hpp"
#include "ui/common/MainInput.hpp"

class QPlainTextEdit;

// What the window tests share: finding controls, and driving them as a user does.
namespace xf::uitest {

// The child of `window` with this object name; a missing control ends the test run.
template <typename Control>
Control* control(QWidget& window, const char* name) {
    auto* found = window.findChild<Control*>(QString::fromLatin1(name));
    if (!found) qFatal("no control %s", name);
    return found;
}

// Sends every QSettings the program makes to files in `folder`, never the user's own settings.
void keepSettingsIn(const QString& folder);

// A multi-line box of the window.
QPlainTextEdit* box(QWidget& window, const char* name);

// The exact text a box holds, line breaks as CR LF.
Text exact(QPlainTextEdit* edit);

// The text of a label of the window.
QString labelText(QWidget& window, const char* name);

// Empties each numbered one-line box Text<n> and types its value, in the order given.
void fillNumberedBoxes(QWidget& window, std::initializer_list<std::pair<int, const char*>> boxes);

// Clicks a button (push, option or check box) of the window.
void click(QWidget& window, const char* name);

// Picks the entry of a list (QComboBox) with the keyboard, as a user does; false when the list
// has no such entry.
bool choose(QWidget& window, const char* list, const QString& entry);

// Clicks a push button as a user does, with the mouse in its middle.
void clickButton(QWidget& window, const QString& name);

// Types as a user does: Latin letters on the keyboard, Chinese through the input method.
void typeText(QWidget* widget, const QString& text);

// Types one key press per character; characters beyond ASCII arrive as key events that carry only
// their text, as an input method delivers them.
void typeKeyTexts(QWidget* widget, const QString& text);

// Selects all with Ctrl+A and deletes it.
void clearByKeyboard(QWidget* widget);

// Selects all, deletes it and types `text`.
void replaceByKeyboard(QWidget* widget, const QString& text);

// Renders the shown window; when XF_SCREENSHOT_DIR is set the picture is also saved there as
// <name>.png (the documentation's screenshots are made this way).
QImage screenshot(QWidget& window, const QString& name);

// `piece` written `times` times over.
Text repeated(TextView piece, int times);

// Clicks 取消 on the progress dialog of the window's running job (a missing dialog fails the test).
void cancelProgress(QWidget& window);

// Whether a picture holds more than one colour (a window that rendered something).
bool hasContent(const QImage& image);

// Records whether anything asked the application to quit, and keeps it running. Install it on
// qApp to drive a window inside the application's event loop, where a quit takes effect.
class QuitWatch final : public QObject {
public:
    bool asked = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The main window's input box, as plain data.
struct FakeMainInput final : ui::MainInput {
    Text input;
    Text inputText() const override { return input; }
    void setInputText(Text text) override { input = std::move(text); }
};

}  // namespace xf::uitest
