/*
 * Exercises AesWindow, a text and file encryptor built on cRijndael, through its named controls,
 * with MessageRecorder and FileDialogRecorder recording message boxes and dialogs and giving
 * queued answers in place of the user. Text tests compare the hex shown in Text1 with
 * expectedCiphertext, which encrypts the GBK bytes with the core's key derivation, and then
 * decrypt back. File tests run each command through runFileCommand, which waits until
 * cmdFileEncrypt is enabled again, then inspect the files in folder_, the status message and the
 * recorded requests. initTestCase puts QSettings under a test organisation and clears the stored
 * pass phrase, so each window starts with the built-in phrase until a test stores another.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "core/base/Gbk.hpp"
#include "core/crypto/AesCommands.hpp"
#include "support/UiTest.hpp"
#include "ui/common/FileDialog.hpp"
#include "ui/common/Messages.hpp"
#include "ui/common/QtText.hpp"
#include "ui/common/WindowRegistry.hpp"
#include "ui/crypto/AesWindow.hpp"
#include "ui/crypto/CryptoWindows.hpp"

using namespace xf;
using namespace xf::ui;
using namespace xf::uitest;

namespace {

// Text1 is the data box that every text test types into and reads.
QPlainTextEdit* text1(QWidget& w) {
    return control<QPlainTextEdit>(w, "Text1");
}
// Gives Text1's content as a Text, so it compares directly with Text values such as
// introduction().
Text exact(QWidget& w) {
    return xf::uitest::exact(text1(w));
}

// Gives an empty array when the file cannot be opened, so a missing file never equals expected
// non-empty content.
QByteArray contents(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// WriteOnly replaces any earlier file of that name; a failed open fails the current test.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// What the window should show for a text encrypted with a pass phrase (computed by the core).
QString expectedCiphertext(const Text& plain, const Text& passPhrase, int bits) {
    // The text goes through its GBK bytes, so 中 is two bytes; HexDisplay with 16 prints each
    // 16-byte block as one group of 32 hex digits.
    cRijndael cipher;
    cipher.SetCipherKey(GetKeyBytes(passPhrase, bits, false), bits);
    const std::string bytes = gbk::toBytes(plain);
    Bytes out;
    cipher.ArrayEncrypt(Bytes(bytes.begin(), bytes.end()), out, 0);
    return qs(HexDisplay(out, out.size(), 16));
}

// Clicks a file command and waits until its job, and whatever follows it, is over.
void runFileCommand(AesWindow& w, const char* name) {
    // cmdFileEncrypt is disabled while a file job runs, so polling for it enabled waits for the
    // job and for the messages or dialogs that follow it.
    click(w, name);
    QTRY_VERIFY(control<QPushButton>(w, "cmdFileEncrypt")->isEnabled());
}

}  // namespace

class TestAesWindow final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void startsWithEveryControl();
    void passPhraseIsMaskedAndComesFromTheSettings();
    void oneCharacterGivesThirtyTwoDigitsAndComesBack();
    void typedTextComesBackWithoutNulCharacters();
    void seventeenBytesGiveTwoGroups();
    void hexModeUsesRawKeysOfTheRightLength();
    void refusalsAreShownAndKeepTheText();
    void resultTooLongForTheBoxIsRefused();
    void sealedFormatIsRememberedAndUsed();
    void encryptsAndDecryptsFilesThroughTheDialogs();
    void finishedFileJobsSaySoInTheStatus();
    void replacingAFileIsAskedOnce();
    void decryptionProposesANameOnlyForTheExactExtension();
    void sameFileIsRefused();
    void overlongProposedNameIsRefused();
    void fileDialogFiltersReadDescriptionPatternPairs();
    void cancelledFileJobLeavesNothingBehind();
    void terminalFontToggleRestoresTheFont();
    void registryOpensTheWindow();
    void screenshot();

private:
    // One temporary folder for the whole test case; files written by one test stay for the next.
    QTemporaryDir folder_;
    QString path(const QString& name) const { return folder_.filePath(name); }
};

void TestAesWindow::initTestCase() {
    // Test mode and the test names keep QSettings and standard paths apart from the real
    // application's.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("xingfan-test"));
    QCoreApplication::setApplicationName(QStringLiteral("TestAesWindow"));
    // Without this key the window falls back to its built-in pass phrase.
    QSettings().remove(QString::fromLatin1(kPassPhraseSettingKey));
    QVERIFY(folder_.isValid());
}

void TestAesWindow::startsWithEveryControl() {
    AesWindow w;
    QCOMPARE(w.windowTitle(), QStringLiteral("顶级AES加密器"));
    QCOMPARE(control<QGroupBox>(w, "Frame1")->title(), QStringLiteral("数据区"));
    QCOMPARE(exact(w), AesWindow::introduction());
    // The introduction ends with \r\n, and exact shows it as stored.
    QVERIFY(AesWindow::introduction().ends_with(u"\r\n"));
    QCOMPARE(control<QLabel>(w, "Label1")->text(), QStringLiteral("密钥:"));
    QCOMPARE(control<QLabel>(w, "Label2")->text(), QStringLiteral("字区大小:"));
    QCOMPARE(control<QLabel>(w, "Label3")->text(), QStringLiteral("密钥长度:"));
    auto* keySize = control<QComboBox>(w, "cboKeySize");
    QCOMPARE(keySize->count(), 3);
    const QString captions[] = {QStringLiteral("128 Bit"), QStringLiteral("192 Bit"),
                                QStringLiteral("256 Bit")};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(keySize->itemText(i), captions[i]);
        // The item data is the key size in bits: 128, 192 and 256 for indexes 0 to 2.
        QCOMPARE(keySize->itemData(i).toInt(), 128 + 64 * i);
    }
    QCOMPARE(keySize->currentIndex(), 0);
    auto* blockSize = control<QComboBox>(w, "cboBlockSize");
    QCOMPARE(blockSize->count(), 1);
    QCOMPARE(blockSize->currentText(), QStringLiteral("128 Bit"));
    QCOMPARE(blockSize->currentData().toInt(), 128);
    // The block size has only the 128-bit choice and cannot be changed.
    QVERIFY(!blockSize->isEnabled());
    QCOMPARE(control<QCheckBox>(w, "Check1")->text(), QStringLiteral("十六进制"));
    QCOMPARE(control<QCheckBox>(w, "chkTerminal")->text(), QStringLiteral("终端字体"));
    QCOMPARE(control<QPushButton>(w, "cmdEncrypt")->text(), QStringLiteral("加密(&E)"));
    QCOMPARE(control<QPushButton>(w, "cmdDecrypt")->text(), QStringLiteral("解密(&D)"));
    QCOMPARE(control<QPushButton>(w, "cmdFileEncrypt")->text(), QStringLiteral("加密文件(&F)"));
    QCOMPARE(control<QPushButton>(w, "cmdFileDecrypt")->text(), QStringLiteral("解密文件(&L)"));
    QCOMPARE(control<QStatusBar>(w, "Status")->currentMessage(), QString());
}

void TestAesWindow::passPhraseIsMaskedAndComesFromTheSettings() {
    {
        AesWindow w;
        auto* password = control<QLineEdit>(w, "txtPassword");
        // The built-in phrase shown when the settings hold none, echoed as a password.
        QCOMPARE(password->text(), QStringLiteral("Rt Zhkvsoeq"));
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        auto* show = control<QCheckBox>(w, "chkShowKey");
        QCOMPARE(show->text(), QStringLiteral("显示密钥"));
        // chkShowKey toggles the echo mode both ways.
        show->click();
        QCOMPARE(password->echoMode(), QLineEdit::Normal);
        show->click();
        QCOMPARE(password->echoMode(), QLineEdit::Password);
    }
    // A phrase stored under the setting key is what the next window shows.
    QSettings().setValue(QString::fromLatin1(kPassPhraseSettingKey), QStringLiteral("另一个口令"));
    {
        AesWindow w;
        QCOMPARE(control<QLineEdit>(w, "txtPassword")->text(), QStringLiteral("另一个口令"));
    }
    // Removed so later windows start from the built-in phrase again.
    QSettings().remove(QString::fromLatin1(kPassPhraseSettingKey));
}

void TestAesWindow::oneCharacterGivesThirtyTwoDigitsAndComesBack() {
    AesWindow w;
    replaceByKeyboard(text1(w), QStringLiteral("中"));
    click(w, "cmdEncrypt");
    // 中 is two GBK bytes, filled to one 16-byte block, so one group of 32 hex digits with no
    // spaces.
    QCOMPARE(text1(w)->toPlainText(), expectedCiphertext(u"中", u"Rt Zhkvsoeq", 128));
    QCOMPARE(text1(w)->toPlainText().size(), 32);
    click(w, "cmdDecrypt");
    // Decryption gives back exactly 中, with the zero fill dropped.
    QCOMPARE(exact(w), Text(u"中"));
    QCOMPARE(control<QStatusBar>(w, "Status")->currentMessage(), QString());
}

// The zero fill of the last block never reaches the box: what was typed comes back, no NUL after it.
void TestAesWindow::typedTextComesBackWithoutNulCharacters() {
    AesWindow w;
    MessageRecorder messages;
    // A short text, exactly 16 ASCII bytes, and mixed Chinese and ASCII text spanning several
    // blocks.
    for (const QString& typed : {QStringLiteral("hello"), QStringLiteral("0123456789abcdef"),
                                 QStringLiteral("你好，世界 hello world!")}) {
        replaceByKeyboard(text1(w), typed);
        click(w, "cmdEncrypt");
        QVERIFY(text1(w)->toPlainText() != typed);
        click(w, "cmdDecrypt");
        QCOMPARE(text1(w)->toPlainText(), typed);
        QVERIFY(!text1(w)->toPlainText().contains(QChar(0)));
        QCOMPARE(exact(w), tx(typed));
    }
    QVERIFY(messages.messages().empty());
}

void TestAesWindow::seventeenBytesGiveTwoGroups() {
    AesWindow w;
    // Index 2 selects the 256-bit key.
    control<QComboBox>(w, "cboKeySize")->setCurrentIndex(2);
    replaceByKeyboard(text1(w), QStringLiteral("0123456789abcdefg"));
    click(w, "cmdEncrypt");
    const QString shown = text1(w)->toPlainText();
    QCOMPARE(shown, expectedCiphertext(u"0123456789abcdefg", u"Rt Zhkvsoeq", 256));
    // 17 bytes take two blocks: 32 digits, two spaces, 32 digits, 66 characters in all.
    QCOMPARE(shown.size(), 66);
    QCOMPARE(shown.indexOf(QLatin1Char(' ')), 32);
    QCOMPARE(shown.mid(32, 2), QStringLiteral("  "));
}

void TestAesWindow::hexModeUsesRawKeysOfTheRightLength() {
    AesWindow w;
    // Check1 reads the data and the password as hex digits.
    control<QCheckBox>(w, "Check1")->click();
    auto* password = control<QLineEdit>(w, "txtPassword");
    const QString key = QStringLiteral("000102030405060708090a0b0c0d0e0f");
    // 32 digits, and 33 (the last one unpaired), are the raw 128-bit key.
    for (const QString& typed : {key, key + QStringLiteral("7")}) {
        replaceByKeyboard(password, typed);
        // Spaces between the digit pairs are accepted in hex mode.
        replaceByKeyboard(text1(w), QStringLiteral("00 11 22 33 44 55 66 77 88 99 aa bb cc dd ee ff"));
        click(w, "cmdEncrypt");
        // A fixed known value for this key and block; output is uppercase with no spaces.
        QCOMPARE(text1(w)->toPlainText(), QStringLiteral("69C4E0D86A7B0430D8CDB78070B4C55A"));
        click(w, "cmdDecrypt");
        // Decryption shows the block as uppercase digits without the typed spaces.
        QCOMPARE(text1(w)->toPlainText(), QStringLiteral("00112233445566778899AABBCCDDEEFF"));
    }
    // 31 or 34 digits: the pass phrase's own bytes.
    for (const QString& typed : {key.left(31), key + QStringLiteral("10")}) {
        replaceByKeyboard(password, typed);
        replaceByKeyboard(text1(w), QStringLiteral("00112233445566778899aabbccddeeff"));
        click(w, "cmdEncrypt");
        cRijndael cipher;
        // Builds the key from the phrase text itself, which the window is expected to match at
        // these lengths.
        cipher.SetCipherKeyString(tx(typed), 128);
        Bytes out;
        cipher.ArrayEncrypt(HexToBytes(u"00112233445566778899aabbccddeeff"), out, 0);
        QCOMPARE(text1(w)->toPlainText(), qs(HexDisplay(out, out.size(), 16)));
    }
}

void TestAesWindow::resultTooLongForTheBoxIsRefused() {
    AesWindow w;
    MessageRecorder messages;
    // 20000 copies of 中, two GBK bytes each.
    const QString typed(20000, QChar(u'中'));  // 40000 bytes: more than 80000 digits
    text1(w)->setPlainText(typed);
    click(w, "cmdEncrypt");
    // One refusal, shown as information, and the typed text stays in the box.
    QCOMPARE(int(messages.messages().size()), 1);
    QVERIFY(
        messages.messages()[0].body.startsWith(QStringLiteral("Can not assign a String larger than 64k")));
    QCOMPARE(messages.messages()[0].icon, QMessageBox::Information);
    QCOMPARE(text1(w)->toPlainText(), typed);
}

void TestAesWindow::sealedFormatIsRememberedAndUsed() {
    // Cleared first, so chkSealed starts unchecked whatever an earlier run stored.
    QSettings().remove(QString::fromLatin1(kSealedFormatSettingKey));
    writeFile(path(QStringLiteral("封存.txt")), "sealed secret");
    {
        AesWindow w;
        auto* sealedBox = control<QCheckBox>(w, "chkSealed");
        QCOMPARE(sealedBox->text(), QStringLiteral("安全格式(&S)"));
        QVERIFY(!sealedBox->isChecked());
        sealedBox->click();
        FileDialogRecorder dialogs;
        // The first answer goes to the open dialog, the second to the save dialog.
        dialogs.answerNext(path(QStringLiteral("封存.txt")));
        dialogs.answerNext(path(QStringLiteral("封存.txt.aes")));
        runFileCommand(w, "cmdFileEncrypt");
        // Files in the sealed format begin with the XFSEAL marker.
        QVERIFY(contents(path(QStringLiteral("封存.txt.aes"))).startsWith("XFSEAL"));
    }
    AesWindow again;
    // A new window reads the stored choice, so it starts checked.
    QVERIFY(control<QCheckBox>(again, "chkSealed")->isChecked());
    control<QCheckBox>(again, "chkSealed")->click();  // back to the default for the other tests
    FileDialogRecorder dialogs;
    MessageRecorder messages;
    dialogs.answerNext(path(QStringLiteral("封存.txt.aes")));
    dialogs.answerNext(path(QStringLiteral("解封.txt")));
    runFileCommand(again, "cmdFileDecrypt");
    // The sealed file decrypts to its original bytes with no message.
    QCOMPARE(contents(path(QStringLiteral("解封.txt"))), QByteArray("sealed secret"));
    QVERIFY(messages.messages().empty());
}

void TestAesWindow::refusalsAreShownAndKeepTheText() {
    AesWindow w;
    MessageRecorder messages;
    // Each command below draws one refusal, in the order of the expected list; none changes the
    // box.
    replaceByKeyboard(text1(w), QString());
    click(w, "cmdEncrypt");
    click(w, "cmdDecrypt");
    replaceByKeyboard(text1(w), QStringLiteral("xyz"));
    // Hex mode refuses xyz for encryption as not hex.
    control<QCheckBox>(w, "Check1")->click();
    click(w, "cmdEncrypt");
    control<QCheckBox>(w, "Check1")->click();
    // Ciphertext is read as hex even with hex mode off, so xyz is refused again.
    click(w, "cmdDecrypt");
    replaceByKeyboard(text1(w), QStringLiteral("0011"));
    // 0011 is two bytes, not a whole 16-byte block.
    click(w, "cmdDecrypt");
    replaceByKeyboard(control<QLineEdit>(w, "txtPassword"), QString());
    // An empty password refuses the text command and both file commands.
    click(w, "cmdEncrypt");
    runFileCommand(w, "cmdFileEncrypt");
    runFileCommand(w, "cmdFileDecrypt");
    const QStringList expected = {QStringLiteral("No Plaintext"),
                                  QStringLiteral("No Ciphertext"),
                                  QStringLiteral("Text not Hex data"),
                                  QStringLiteral("Text not Hex data"),
                                  QStringLiteral("ciphertext size not a multiple of block size"),
                                  QStringLiteral("口令为空 No Password"),
                                  QStringLiteral("口令为空 No Password"),
                                  QStringLiteral("口令为空 No Password")};
    QCOMPARE(int(messages.messages().size()), int(expected.size()));
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(messages.messages()[i].body, expected[i]);
        // Every refusal carries applicationTitle() as its title.
        QCOMPARE(messages.messages()[i].title, applicationTitle());
    }
    // The text typed last stays in the box after all the refusals.
    QCOMPARE(text1(w)->toPlainText(), QStringLiteral("0011"));
    QCOMPARE(control<QStatusBar>(w, "Status")->currentMessage(), QString());
}

void TestAesWindow::encryptsAndDecryptsFilesThroughTheDialogs() {
    const QByteArray secret = QByteArray("机密文件 secret file ").repeated(1000);
    writeFile(path(QStringLiteral("报告.txt")), secret);
    AesWindow w;
    MessageRecorder messages;
    FileDialogRecorder dialogs;
    dialogs.answerNext(path(QStringLiteral("报告.txt")));
    dialogs.answerNext(path(QStringLiteral("报告.txt.aes")));
    runFileCommand(w, "cmdFileEncrypt");
    // Encryption asks for the source with an open dialog, then for the destination with a save
    // dialog.
    QCOMPARE(int(dialogs.requests().size()), 2);
    QCOMPARE(dialogs.requests()[0].save, false);
    QCOMPARE(dialogs.requests()[0].title, QStringLiteral("File to Encrypt"));
    // Filters are written as description|pattern pairs.
    QCOMPARE(dialogs.requests()[0].filter, QStringLiteral("*.*|*.*"));
    QCOMPARE(dialogs.requests()[1].save, true);
    QCOMPARE(dialogs.requests()[1].title, QStringLiteral("Save Encrypted Data As ..."));
    QCOMPARE(dialogs.requests()[1].filter, QStringLiteral("*.aes|*.aes|*.*|*.*"));
    // The save dialog proposes the source name with .aes added.
    QCOMPARE(dialogs.requests()[1].initialName, path(QStringLiteral("报告.txt.aes")));
    const QByteArray encrypted = contents(path(QStringLiteral("报告.txt.aes")));
    // Size is rounded up to whole 16-byte blocks with always some fill: 17 bytes give 32, and 32
    // bytes would give 48.
    QCOMPARE(encrypted.size(), (secret.size() / 16 + 1) * 16);
    // The repeated plain word must not show in the encrypted bytes.
    QVERIFY(!encrypted.contains("secret"));

    dialogs.clear();
    dialogs.answerNext(path(QStringLiteral("报告.txt.aes")));
    dialogs.answerNext(path(QStringLiteral("还原.txt")));
    runFileCommand(w, "cmdFileDecrypt");
    QCOMPARE(int(dialogs.requests().size()), 2);
    QCOMPARE(dialogs.requests()[0].title, QStringLiteral("File to Decrypt"));
    QCOMPARE(dialogs.requests()[0].filter, QStringLiteral("*.aes|*.aes|*.*|*.*"));
    QCOMPARE(dialogs.requests()[1].title, QStringLiteral("Save Decrypted Data As ..."));
    QCOMPARE(dialogs.requests()[1].filter, QStringLiteral("*.*|*.*"));
    // Decryption proposes the source name with .aes removed.
    QCOMPARE(dialogs.requests()[1].initialName, path(QStringLiteral("报告.txt")));
    QCOMPARE(contents(path(QStringLiteral("还原.txt"))), secret);
    QVERIFY(messages.messages().empty());

    // With another key size the framing is wrong: the existing destination (agreed to in the save
    // dialog) is kept byte for byte; keeping the suspect result is offered (default 否).
    control<QComboBox>(w, "cboKeySize")->setCurrentIndex(1);
    writeFile(path(QStringLiteral("原件.txt")), "precious");
    messages.clear();
    dialogs.answerNext(path(QStringLiteral("报告.txt.aes")));
    dialogs.answerNext(path(QStringLiteral("原件.txt")));
    runFileCommand(w, "cmdFileDecrypt");
    // First a warning that the key or key length may be wrong, then the question about keeping the
    // suspect result, default 否.
    QCOMPARE(int(messages.messages().size()), 2);
    QVERIFY(messages.messages()[0].body.contains(QStringLiteral("密钥或密钥长度可能不对")));
    QCOMPARE(messages.messages()[1].body, qs(kKeepSuspectQuestion));
    QCOMPARE(messages.messages()[1].defaultButton, QMessageBox::No);
    QCOMPARE(contents(path(QStringLiteral("原件.txt"))), QByteArray("precious"));
    QCOMPARE(control<QStatusBar>(w, "Status")->currentMessage(), QString());
    // No hidden .xf- work file is left in the folder.
    QVERIFY(QDir(folder_.path()).entryList({QStringLiteral(".xf-*")}, QDir::Files | QDir::Hidden).isEmpty());

    // 是: the suspect result goes to a new name, proposed beside the destination.
    messages.clear();
    // Answers are given to the two messages in the order they appear.
    messages.answerNext(QMessageBox::Ok);   // the destination was kept
    messages.answerNext(QMessageBox::Yes);  // keep the suspect result
    dialogs.clear();
    dialogs.answerNext(path(QStringLiteral("报告.txt.aes")));
    dialogs.answerNext(path(QStringLiteral("原件.txt")));
    // The third dialog answer is where the suspect result is saved.
    dialogs.answerNext(path(QStringLiteral("乱码.txt")));
    runFileCommand(w, "cmdFileDecrypt");
    QCOMPARE(int(dialogs.requests().size()), 3);
    // The proposed name is the destination with .可疑 added.
    QCOMPARE(dialogs.requests()[2].initialName, path(QStringLiteral("原件.txt.可疑")));
    // The kept suspect result is as long as the encrypted file, and the agreed destination is
    // still untouched.
    QCOMPARE(contents(path(QStringLiteral("乱码.txt"))).size(), encrypted.size());
    QCOMPARE(contents(path(QStringLiteral("原件.txt"))), QByteArray("precious"));
    // The status names the suspect file and its size in bytes.
    QCOMPARE(control<QStatusBar>(w, "Status")->currentMessage(),
             QStringLiteral("已保存可疑的解密结果：%1（%2 字节）")
                 .arg(path(QStringLiteral("乱码.txt")))
                 .arg(encrypted.size()));
}

void TestAesWindow::finishedFileJobsSaySoInTheStatus() {
    // Exactly 17 bytes: one block and one byte over.
    writeFile(path(QStringLiteral("帐目.txt")), "17 bytes of text!");
    AesWindow w;
    MessageRecorder messages;
    FileDialogRecorder dialogs;
    auto* status = control<QStatusBar>(w, "Status");
    for (const bool sealed : {false, true}) {
        control<QCheckBox>(w, "chkSealed")->setChecked(sealed);
        dialogs.answerNext(path(QStringLiteral("帐目.txt")));
        dialogs.answerNext(path(QStringLiteral("帐目.txt.aes")));
        runFileCommand(w, "cmdFileEncrypt");
        const qint64 encryptedSize = QFileInfo(path(QStringLiteral("帐目.txt.aes"))).size();
        // Plain format: 17 bytes fill to 32. Sealed format: 48 + 17 + 16, 81 bytes.
        QCOMPARE(encryptedSize, sealed ? 48 + 17 + 16 : 32);
        QCOMPARE(status->currentMessage(), QStringLiteral("已加密：%1（%2 字节）")
                                               .arg(path(QStringLiteral("帐目.txt.aes")))
                                               .arg(encryptedSize));

        dialogs.answerNext(path(QStringLiteral("帐目.txt.aes")));
        dialogs.answerNext(path(QStringLiteral("帐目-还原.txt")));
        runFileCommand(w, "cmdFileDecrypt");
        QCOMPARE(status->currentMessage(),
                 QStringLiteral("已解密：%1（17 字节）").arg(path(QStringLiteral("帐目-还原.txt"))));
        QCOMPARE(contents(path(QStringLiteral("帐目-还原.txt"))), QByteArray("17 bytes of text!"));
    }
    // Unchecked so later tests use the plain format.
    control<QCheckBox>(w, "chkSealed")->setChecked(false);
    QVERIFY(messages.messages().empty());

    // A refused job says nothing of success.
    writeFile(path(QStringLiteral("短.aes")), "12345");
    dialogs.answerNext(path(QStringLiteral("短.aes")));
    dialogs.answerNext(path(QStringLiteral("短.txt")));
    runFileCommand(w, "cmdFileDecrypt");
    QCOMPARE(int(messages.messages().size()), 1);
    QCOMPARE(status->currentMessage(), QString());
}

// The save dialog is where an existing destination is agreed to; the window asks nothing more.
void TestAesWindow::replacingAFileIsAskedOnce() {
    writeFile(path(QStringLiteral("新.txt")), "new content");
    AesWindow w;
    MessageRecorder messages;
    FileDialogRecorder dialogs;
    const struct {
        const char* command;
        QString source, destination;
    } jobs[] = {
        {"cmdFileEncrypt", QStringLiteral("新.txt"), QStringLiteral("新.txt.aes")},
        {"cmdFileDecrypt", QStringLiteral("新.txt.aes"), QStringLiteral("旧.txt")},
    };
    for (const auto& job : jobs) {
        // Each destination already exists before the job.
        writeFile(path(job.destination), "old content");
        dialogs.clear();
        dialogs.answerNext(path(job.source));
        dialogs.answerNext(path(job.destination));
        runFileCommand(w, job.command);
        QCOMPARE(int(dialogs.requests().size()), 2);
        QVERIFY(dialogs.requests()[1].save);  // the dialog that asks before replacing
        // No message asks again; the save dialog answer was the agreement.
        QCOMPARE(int(messages.messages().size()), 0);
        QVERIFY(contents(path(job.destination)) != QByteArray("old content"));
    }
    // The second job decrypted 新.txt.aes into 旧.txt, which now holds the first file's content.
    QCOMPARE(contents(path(QStringLiteral("旧.txt"))), QByteArray("new content"));
}

void TestAesWindow::decryptionProposesANameOnlyForTheExactExtension() {
    AesWindow w;
    FileDialogRecorder dialogs;
    // Only the lowercase extension is stripped: x.aes proposes x, x.AES proposes nothing.
    for (const QString& name : {QStringLiteral("x.aes"), QStringLiteral("x.AES")}) {
        dialogs.clear();
        dialogs.answerNext(path(name));  // the save dialog is then cancelled
        runFileCommand(w, "cmdFileDecrypt");
        QCOMPARE(int(dialogs.requests().size()), 2);
        QCOMPARE(dialogs.requests()[1].initialName,
                 name == QStringLiteral("x.aes") ? path(QStringLiteral("x")) : QString());
    }
    // A cancelled open dialog asks nothing more.
    dialogs.clear();
    // No answer is queued, so the open dialog is cancelled and no save dialog follows.
    runFileCommand(w, "cmdFileEncrypt");
    QCOMPARE(int(dialogs.requests().size()), 1);
}

void TestAesWindow::sameFileIsRefused() {
    writeFile(path(QStringLiteral("same.txt")), "keep me");
    AesWindow w;
    MessageRecorder messages;
    FileDialogRecorder dialogs;
    dialogs.answerNext(path(QStringLiteral("same.txt")));
    // Source and destination are the same file: one refusal naming the path, and the file is
    // unchanged.
    dialogs.answerNext(path(QStringLiteral("same.txt")));
    runFileCommand(w, "cmdFileEncrypt");
    QCOMPARE(int(messages.messages().size()), 1);
    QVERIFY(messages.messages()[0].body.contains(path(QStringLiteral("same.txt"))));
    QCOMPARE(contents(path(QStringLiteral("same.txt"))), QByteArray("keep me"));
}

void TestAesWindow::overlongProposedNameIsRefused() {
    AesWindow w;
    MessageRecorder messages;
    FileDialogRecorder dialogs;
    // Adding .aes to 258 characters proposes 262, refused before the save dialog: only one
    // request.
    const QString longSource = QStringLiteral("/") + QString(257, QLatin1Char('a'));  // 258 characters
    dialogs.answerNext(longSource);
    runFileCommand(w, "cmdFileEncrypt");  // proposes 262 characters
    QCOMPARE(int(dialogs.requests().size()), 1);
    QCOMPARE(int(messages.messages().size()), 1);
    QCOMPARE(messages.messages()[0].body, QStringLiteral("Filename Length Overflow"));
    // This refusal's title adds " - FileDialog Function" to applicationTitle().
    QCOMPARE(messages.messages()[0].title, applicationTitle() + QStringLiteral(" - FileDialog Function"));
    // 260 characters are still accepted.
    messages.clear();
    dialogs.clear();
    // 256 characters plus .aes make 260, accepted: the save dialog is shown as a second request.
    dialogs.answerNext(longSource.left(256));
    runFileCommand(w, "cmdFileEncrypt");
    QCOMPARE(int(dialogs.requests().size()), 2);
    QVERIFY(messages.messages().empty());
}

void TestAesWindow::fileDialogFiltersReadDescriptionPatternPairs() {
    // Each pair becomes "description (patterns)"; *.* becomes *, and semicolons become spaces.
    QCOMPARE(fileDialogFilters(QStringLiteral("*.aes|*.aes|*.*|*.*")),
             (QStringList{QStringLiteral("*.aes (*.aes)"), QStringLiteral("*.* (*)")}));
    QCOMPARE(fileDialogFilters(QStringLiteral("文本|*.txt;*.log")),
             QStringList{QStringLiteral("文本 (*.txt *.log)")});
}

void TestAesWindow::cancelledFileJobLeavesNothingBehind() {
    // A folder of its own, so the listing check sees only this test's files.
    QTemporaryDir own;
    // 48 000 000 bytes, large enough for the job to be still running when 取消 is clicked.
    writeFile(own.filePath(QStringLiteral("big")), QByteArray(48'000'000, 'b'));
    AesWindow w;
    w.show();
    MessageRecorder messages;
    FileDialogRecorder dialogs;
    dialogs.answerNext(own.filePath(QStringLiteral("big")));
    dialogs.answerNext(own.filePath(QStringLiteral("big.aes")));
    click(w, "cmdFileEncrypt");
    // The job runs: every command waits, and its progress dialog offers 取消.
    QVERIFY(!control<QPushButton>(w, "cmdEncrypt")->isEnabled());
    QVERIFY(!control<QPushButton>(w, "cmdFileDecrypt")->isEnabled());
    auto* progress = w.findChild<QProgressDialog*>(QStringLiteral("ProgressBusy"));
    QVERIFY(progress);
    // The progress label names the source file.
    QVERIFY(progress->labelText().contains(own.filePath(QStringLiteral("big"))));
    // The first push button in the progress dialog is taken as its 取消 button.
    auto* cancel = progress->findChild<QPushButton*>();
    QVERIFY(cancel);
    cancel->click();
    // The window is free at once; the abandoned job removes what it had begun.
    QVERIFY(control<QPushButton>(w, "cmdEncrypt")->isEnabled());
    QCOMPARE(control<QStatusBar>(w, "Status")->currentMessage(), QString());
    // Polls until only the source is left, hidden files included: neither big.aes nor a work file
    // remains.
    QTRY_COMPARE(QDir(own.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("big")});
    QVERIFY(messages.messages().empty());
}

void TestAesWindow::terminalFontToggleRestoresTheFont() {
    AesWindow w;
    // A custom bold font with a fractional size, set before toggling.
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setBold(true);
    font.setPointSizeF(10.6);
    text1(w)->setFont(font);
    auto* terminal = control<QCheckBox>(w, "chkTerminal");
    terminal->click();
    // The terminal font is the system fixed font.
    QCOMPARE(text1(w)->font().family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    QVERIFY(text1(w)->font().family() != font.family());
    terminal->click();
    QCOMPARE(text1(w)->font().family(), font.family());
    QCOMPARE(text1(w)->font().bold(), true);
    // Set as 10.6 points, it reads back as 11.
    QCOMPARE(text1(w)->font().pointSize(), 11);  // the size comes back as a whole number
}

void TestAesWindow::registryOpensTheWindow() {
    WindowRegistry& registry = WindowRegistry::instance();
    // registerCryptoWindows adds the AES window to the shared registry.
    registerCryptoWindows(registry);
    QWidget* window = registry.open(WindowId::Aes);
    QVERIFY(qobject_cast<AesWindow*>(window));
    // Opening again gives back the same window, not a second one.
    QCOMPARE(registry.open(WindowId::Aes), window);
    window->close();
    // Running the pending deferred deletions removes the closed window, after which find gives
    // nothing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!registry.find(WindowId::Aes));
}

// Saves a picture of the window when XF_SCREENSHOT_DIR names a folder.
void TestAesWindow::screenshot() {
    const QString dir = qEnvironmentVariable("XF_SCREENSHOT_DIR");
    // Without the variable the test is skipped, not failed.
    if (dir.isEmpty()) QSKIP("XF_SCREENSHOT_DIR not set");
    AesWindow w;
    w.show();
    // Waits until the window is exposed so grab draws it as shown.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.grab().save(QDir(dir).filePath(QStringLiteral("AesWindow.png"))));
}

QTEST_MAIN(TestAesWindow)
#include "TestAesWindow.moc"
