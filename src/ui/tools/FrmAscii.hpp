#pragma once

#include <memory>

#include <QWidget>

#include "core/base/Text.hpp"
#include "ui/common/BackgroundJob.hpp"

namespace xf::ui {

class TextBinding;

// ASCII码转换器: writes each character of TxtA as its ANSI code ("/" after each code) into TxtB,
// and turns the code list of TxtB back into text in TxtC. A text above kBackgroundThreshold
// characters is converted on a worker thread behind a progress dialog; clicks while it runs are
// ignored.
class FrmAscii final : public QWidget {
    Q_OBJECT
public:
    explicit FrmAscii(QWidget* parent = nullptr);
    ~FrmAscii() override;

    static constexpr size_t kBackgroundThreshold = kBigTextCharacters;
    // Whether a conversion still runs away from the window's thread.
    bool isBusy() const;

private:
    void toCodes();    // Command1 click
    void fromCodes();  // Command2 click
    // Converts `input` by `rule` into `target`, off the window's thread when the input is big.
    void convert(std::shared_ptr<const Text> input, TextBinding* target, Text (*rule)(TextView));

    TextBinding* txtA_ = nullptr;
    TextBinding* txtB_ = nullptr;
    TextBinding* txtC_ = nullptr;
    BackgroundJob* job_ = nullptr;
};

}  // namespace xf::ui
