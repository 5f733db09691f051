#pragma once

#include <QDateTime>
#include <QWidget>
#include <array>
#include <functional>

#include "core/workbench/Host.hpp"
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
// their option boxes, the clock, the tool menu MnuOther and the clipboard pictures. Commands run
// through the core's dispatcher over this window as their Host.
class FrmMain final : public QWidget, public Host, public MainInput {
    Q_OBJECT
public:
    explicit FrmMain(QWidget* parent = nullptr);
    ~FrmMain() override;

    // Host: what a command may touch.
    Text text(Box box) override;
    std::shared_ptr<const Text> sharedText(Box box) override;
    void setText(Box box, Text value) override;
    Text selectedText(Box box) override;
    void replaceSelection(Box box, Text value) override;
    void message(Text body, Text title) override;
    void setClipboard(Text value) override;
    Text clipboard() override;
    void openWindow(WindowId id) override;
    void openUrl(LinkId id) override;
    void closeProgram() override;
    ChineseOptions chineseOptions() override;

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

    // Texts above this many characters (input and result together) are transformed away from the
    // window's thread, behind a progress dialog, so the window never freezes.
    static constexpr size_t kBackgroundThreshold = 64 * 1024;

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
    // Runs one command (or button handler) over this window: directly for ordinary texts, on a
    // worker thread over a snapshot for big ones, replaying its effects here when it ends.
    void runStep(std::function<void(Host&)> step);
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
    QLineEdit* txtC_ = nullptr;
    QLineEdit* txtD_ = nullptr;
    QLineEdit* txtE_ = nullptr;
    QLineEdit* txtF_ = nullptr;
    QLineEdit* txtG_ = nullptr;
    QLineEdit* txTH_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QComboBox* combo2_ = nullptr;
    QComboBox* combo3_ = nullptr;
    QCheckBox* chkChoose_ = nullptr;
    ChineseOptionsBar* chineseOptions_ = nullptr;
    QLabel* labTime_ = nullptr;
    QLabel* labStatus_ = nullptr;
    QTimer* timer_ = nullptr;
    QToolButton* picMenu_ = nullptr;
    QMenu* mnuOther_ = nullptr;
    QHBoxLayout* stripLayout_ = nullptr;
    std::array<QPushButton*, 38> cmd_{};
    QPushButton* cmdGB2312_ = nullptr;
    QPushButton* utfTRans_ = nullptr;
    MainFiles* files_ = nullptr;

    BackgroundJob* job_ = nullptr;
    std::function<QDateTime()> now_;
    Text strA_;  // the texts the boxes held when the window loaded; a double-click on the
    Text strB_;  // background restores them
    bool closing_ = false;
};

}  // namespace xf::ui
