#pragma once

#include <QString>
#include <QWidget>
#include <array>

#include "core/calc/BaseConverter.hpp"

class QLineEdit;
class QRadioButton;

namespace xf::ui {

// 数学进制转换: one number in four boxes (decimal TxtA, binary TxtB, octal TxtC, hexadecimal
// TxtD). The box that has the focus is the source (its option button OA … OD is selected);
// each change of the source box converts it into the other three at once. A change the converter
// refuses (a 2 in the binary box) is undone and a message names the character and the base: the
// four boxes keep the one number they showed, rather than a conversion of what was left once the
// stray character was skipped, which would show a value the user never wrote.
class BaseConverterWindow final : public QWidget {
    Q_OBJECT
public:
    explicit BaseConverterWindow(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sourceChanged(NumberBase base);
    void refuseChange(QLineEdit* box, const QString& previous);

    std::array<QLineEdit*, 4> numberBoxes_{};       // by NumberBase
    std::array<QRadioButton*, 4> sourceOptions_{};  // by NumberBase
    std::array<QString, 4> acceptedTexts_{};        // what each box held before its latest change
};

}  // namespace xf::ui
