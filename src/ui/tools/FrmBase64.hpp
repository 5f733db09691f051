#pragma once

#include <QWidget>

#include "core/codec/Base64.hpp"

namespace xf::ui {

class TextBinding;

// Base64编码、解码器: a chain of three boxes. Command1 encodes the source text TxtA into TxtB,
// Command2 decodes TxtB into TxtC, Command3 closes the window.
class FrmBase64 final : public QWidget {
    Q_OBJECT
public:
    explicit FrmBase64(QWidget* parent = nullptr);

private:
    void encode();  // Command1 click
    void decode();  // Command2 click

    base64 coder_;
    TextBinding* txtA_ = nullptr;
    TextBinding* txtB_ = nullptr;
    TextBinding* txtC_ = nullptr;
};

}  // namespace xf::ui
