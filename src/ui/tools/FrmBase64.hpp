#pragma once

#include <QWidget>

#include "core/codec/Encodings.hpp"

class QComboBox;

namespace xf::ui {

class TextBinding;

// Base64编码、解码器: a chain of three boxes. Command1 encodes the source text TxtA into TxtB,
// Command2 decodes TxtB into TxtC, both through the bytes of the encoding CboEncoding names (GBK
// first); Command3 closes the window. What cannot be converted is told in a message.
class FrmBase64 final : public QWidget {
    Q_OBJECT
public:
    explicit FrmBase64(QWidget* parent = nullptr);

private:
    void encode();  // Command1 click
    void decode();  // Command2 click
    Encoding encodingOf() const;
    void report(const QString& pattern, const QString& problem);

    QComboBox* encoding_ = nullptr;
    TextBinding* txtA_ = nullptr;
    TextBinding* txtB_ = nullptr;
    TextBinding* txtC_ = nullptr;
};

}  // namespace xf::ui
