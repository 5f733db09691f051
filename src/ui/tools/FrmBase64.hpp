#pragma once

#include <memory>

#include <QWidget>

#include "core/codec/Encodings.hpp"
#include "ui/common/BackgroundJob.hpp"

class QComboBox;

namespace xf::ui {

class TextBinding;

// Base64编码、解码器: a chain of three boxes. Command1 encodes the source text TxtA into TxtB,
// Command2 decodes TxtB into TxtC, both through the bytes of the encoding CboEncoding names (GBK
// first); Command3 closes the window. What cannot be converted is told in a message. A text above
// kBackgroundThreshold characters is converted on a worker thread behind a progress dialog.
class FrmBase64 final : public QWidget {
    Q_OBJECT
public:
    explicit FrmBase64(QWidget* parent = nullptr);
    ~FrmBase64() override;

    static constexpr size_t kBackgroundThreshold = kBigTextCharacters;
    // Whether a conversion still runs away from the window's thread.
    bool isBusy() const;

private:
    void encode();  // Command1 click
    void decode();  // Command2 click
    Encoding encodingOf() const;
    void report(const QString& pattern, const QString& problem);
    // Converts `input` by `rule` into `target`, off the window's thread when the input is big.
    void convert(std::shared_ptr<const Text> input, TextBinding* target, const QString& pattern, Text (*rule)(TextView, Encoding));

    QComboBox* encoding_ = nullptr;
    TextBinding* txtA_ = nullptr;
    TextBinding* txtB_ = nullptr;
    TextBinding* txtC_ = nullptr;
    BackgroundJob* job_ = nullptr;
};

}  // namespace xf::ui
