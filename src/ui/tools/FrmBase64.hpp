#pragma once

#include <QWidget>
#include <string_view>

#include "core/base/Text.hpp"

class QComboBox;

namespace xf::ui {

class ConversionPanel;
class TextBinding;

// Base64编码、解码器: a chain of three boxes. Command1 encodes the source text TxtA into TxtB,
// Command2 decodes TxtB into TxtC, both through the bytes of the encoding CboEncoding names (GBK
// first): the registry's base64 and base64-decode. Command3 closes the window. What cannot be
// converted is told in a message, and the box keeps what it showed. A big text is converted on
// the panel's job behind a progress dialog; a click meanwhile is done when that conversion ends.
class FrmBase64 final : public QWidget {
    Q_OBJECT
public:
    explicit FrmBase64(QWidget* parent = nullptr);

    // The text the source box starts with, to try the window on.
    static Text sample();

    // Whether a conversion still runs away from the window's thread.
    bool isBusy() const;

private:
    enum Action { Encode, Decode };

    void encode();  // Command1 click
    void decode();  // Command2 click
    // Runs `command` on `source` into `target`; a failure is told after `pattern`'s words.
    void convert(TextBinding* source, TextBinding* target, std::string_view command, const QString& pattern);

    QComboBox* encoding_ = nullptr;
    TextBinding* source_ = nullptr;   // TxtA
    TextBinding* encoded_ = nullptr;  // TxtB
    TextBinding* decoded_ = nullptr;  // TxtC
    ConversionPanel* panel_ = nullptr;
};

}  // namespace xf::ui
