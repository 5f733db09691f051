#pragma once

#include <QDateTime>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/commands/Command.hpp"
#include "core/workbench/Host.hpp"
#include "ui/common/BackgroundJob.hpp"
#include "ui/common/MainInput.hpp"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolButton;
class QHBoxLayout;

namespace xf::ui {

class BackgroundJob;
class ChineseOptionsBar;
class MainFiles;
class TextBinding;

// The workbench: input box TxtA, result box TxtB, the 38 command buttons Cmd_0 … Cmd_37 with
// their option boxes, the list of every command, the clock, the tool menu MnuOther and the
// clipboard pictures. A button runs a command of the registry (core/commands) with the options its
// boxes hold and applies the outcome, all of it or, when the command fails, none of it; a few
// buttons are the window's own (open a window, copy, clear, quit). The edit pictures and the strip
// act through Host.
class FrmMain final : public QWidget, public Host, public MainInput {
    Q_OBJECT
public:
    explicit FrmMain(QWidget* parent = nullptr);
    ~FrmMain() override;

    // Host: what the edit pictures and the strip may touch.
    Text text(Box box) override;
    void setText(Box box, Text value) override;
    Text selectedText(Box box) override;
    void replaceSelection(Box box, Text value) override;
    void setClipboard(Text value) override;
    Text clipboard() override;
    void openWindow(WindowId id) override;

    // Loads a text file into TxtA (its encoding detected unless the file row names one); false,
    // after a message naming the file, when it cannot be read.
    bool openFile(const QString& path);

    // MainInput: the tool windows hand their results back into TxtA.
    Text inputText() const override;
    void setInputText(Text value) override;

    // 1 keeps the window above all ordinary windows; any other value restores normal stacking.
    void SetOnTop(int IsOnTop);

    // The clock's source of "now"; tests inject a fixed time.
    void setClock(std::function<QDateTime()> now);
    // Refreshes the clock label at once (the timer does it every 500 ms).
    void updateClock();

    QMenu* toolMenu() const { return mnuOther_; }


    // Whether a command is still running away from the window's thread.
    bool isBusy() const;

    // The status line under the result box: why the last command did not run ("上一条命令没有
    // 执行：…"), empty after a command that ran.
    QString statusText() const;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Which box a command reads.
    enum class Source { InputBox, ResultBox };

    // Runs a command of the registry on a box with the options the window's boxes hold: at once
    // for ordinary texts, on a worker thread for big ones; the outcome is applied here.
    void runRegistered(const Command& command, Source source);
    // The options of a command as the window's boxes and lists set them; why they are refused, or
    // nothing.
    std::optional<Failure> chooseOptions(const Command& command, Options& options) const;
    // Shows a command's result or message, or, when it failed, why (changing no box).
    void apply(const Command& command, Outcome outcome);
    // Button `index`: its command, or the window's own action.
    void runButton(int index);
    void runMathList();
    QWidget* buildCommandList(QWidget* parent);
    // The text of the option box or list of that object name.
    Text optionWidgetText(std::string_view name) const;
    // Tells on the status line why the last command stopped; an empty problem clears it.
    void showProblem(const std::string& problem);
    void buildBoxes();
    QWidget* buildCommandRows();
    QWidget* buildStatusRow();
    QWidget* buildStrip();
    void buildToolMenu();
    QPushButton* command(int index);
    QWidget* clipboardRow(int index);
    void restoreStartTexts();
    void closeToolWindows();

    QPlainTextEdit* txtA_ = nullptr;
    QPlainTextEdit* txtB_ = nullptr;
    TextBinding* bindingA_ = nullptr;
    TextBinding* bindingB_ = nullptr;
    // The option boxes and lists by object name ("TxtC", "Combo1", …), each holding the value of a
    // command option.
    std::map<std::string, QLineEdit*, std::less<>> optionBoxes_;
    QComboBox* fromBase_ = nullptr;  // Combo1
    QComboBox* toBase_ = nullptr;    // Combo2
    QComboBox* mathList_ = nullptr;  // Combo3
    QCheckBox* stayOnTop_ = nullptr;
    ChineseOptionsBar* chineseOptions_ = nullptr;
    QLabel* clock_ = nullptr;
    QLabel* status_ = nullptr;
    QTimer* timer_ = nullptr;
    QToolButton* toolMenuButton_ = nullptr;
    QMenu* mnuOther_ = nullptr;
    QMenu* commandList_ = nullptr;
    QHBoxLayout* stripLayout_ = nullptr;
    std::array<QPushButton*, 38> commandButtons_{};
    QPushButton* wapDecode_ = nullptr;  // GB2312->>
    QPushButton* wapEncode_ = nullptr;  // UTF-8->>
    MainFiles* files_ = nullptr;

    BackgroundJob* job_ = nullptr;
    std::function<QDateTime()> now_;
    Text startInput_;   // the texts the boxes held when the window loaded; a double-click on the
    Text startResult_;  // background restores them
    bool closing_ = false;
};

}  // namespace xf::ui
