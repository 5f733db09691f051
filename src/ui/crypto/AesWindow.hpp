#pragma once

#include <QFont>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/crypto/AesCommands.hpp"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace xf::ui {

class ConversionPanel;
class TextBinding;

// "顶级AES加密器" (object name "FrmRijndael"): encrypts and decrypts the text of its data box
// (shown as hexadecimal) and whole files in the program's encrypted file format. The commands are
// AesCommands; this window binds them to its widgets, shows the file dialogs and runs file work on
// its panel's job, off the UI thread, with a progress dialog that can cancel it.
class AesWindow final : public QWidget, private AesPanel {
    Q_OBJECT
public:
    explicit AesWindow(QWidget* parent = nullptr);

    // The text the data box starts with.
    static Text introduction();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // AesPanel: what the commands read and do here.
    Text data() override;
    void setData(Text text) override;
    Text password() override;
    int keySize() override;
    int blockSize() override;
    bool hexMode() override;
    bool sealedFormat() override;
    void message(const Text& body) override;
    void informationMessage(const Text& body) override;
    void setStatus(TextView status) override;
    Text chooseFile(const FileChoice& choice) override;
    Text suspectResultName(TextView destination) override;
    void runFileJob(const FileJob& job, std::function<void(int)> done) override;
    void jobCancelled();
    void jobEnded();
    void setCommandsEnabled(bool enabled);

    void buildControls();
    void setTerminalFont(bool on);

    TextBinding* data_ = nullptr;           // Text1
    QLineEdit* passwordBox_ = nullptr;      // txtPassword
    QComboBox* keySizeList_ = nullptr;      // cboKeySize
    QComboBox* blockSizeList_ = nullptr;    // cboBlockSize
    QCheckBox* hexModeBox_ = nullptr;       // Check1
    QCheckBox* terminalFontBox_ = nullptr;  // chkTerminal
    QCheckBox* sealedFormatBox_ = nullptr;  // chkSealed
    QStatusBar* status_ = nullptr;
    std::vector<QPushButton*> commandButtons_;

    // The font of the data box while the terminal font is on: name, bold flag and whole-number size.
    struct SavedFont {
        QString family;
        bool bold = false;
        int pointSize = 0;
    } savedFont_;

    AesCommands commands_{*this};
    ConversionPanel* panel_ = nullptr;
    std::function<void(int)> pendingDone_;  // what the commands do once the running job ends
};

}  // namespace xf::ui
