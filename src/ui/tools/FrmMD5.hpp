#pragma once

#include <QWidget>
#include <array>

#include "core/codec/Digests.hpp"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace xf::ui {

class ConversionPanel;
class TextBinding;

// Md5加密: the 32- and 16-digit MD5 digests of TxtA while the user types, in upper or lower case.
// BtnMain replaces the main input with the text and both digests; BtnClear empties TxtA.
// CboAlgorithm (MD5 first) picks another digest (SHA-1, SHA-256, SHA-512, SM3, CRC32: TxtB
// only), CboEncoding the bytes the text is hashed as (GBK first): the registry's hash command,
// whose failure is told under the text while the digests keep what they showed. BtnFile (文件…)
// digests a chosen file's own bytes instead, of any size, on the panel's job behind a progress
// dialog with 取消; LblSource then names the file the digests are of.
// A big text is digested on the same job; a change, option or button used meanwhile is done when
// the digest is ready; 取消 drops what waits.
class FrmMD5 final : public QWidget {
    Q_OBJECT
public:
    explicit FrmMD5(QWidget* parent = nullptr);

    // Whether a digest is still being made away from the window's thread.
    bool isBusy() const;

private:
    enum Action { HashText, ApplyCase, BackToMain, HashFile };

    void hashText();    // TxtA change
    void applyCase();   // Opt click
    void backToMain();  // BtnMain click
    void hashFile();    // BtnFile click
    void startHashingText();
    void startHashingFile(const QString& path);
    void showDigest(const QString& digest);
    DigestAlgorithm chosenAlgorithm() const;

    TextBinding* text_ = nullptr;                // TxtA
    QLineEdit* digest_ = nullptr;                // TxtB: the digest (32 digits for MD5)
    QLineEdit* shortMd5_ = nullptr;              // TxtC: MD5's 16-digit form
    std::array<QRadioButton*, 2> letterCase_{};  // Opt_0 upper, Opt_1 lower
    QComboBox* algorithm_ = nullptr;
    QComboBox* encoding_ = nullptr;
    QLabel* problem_ = nullptr;
    QLabel* source_ = nullptr;
    ConversionPanel* panel_ = nullptr;
};

}  // namespace xf::ui
