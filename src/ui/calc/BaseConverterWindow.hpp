#pragma once

#include <QWidget>
#include <array>

#include "core/calc/BaseConverter.hpp"

class QLineEdit;
class QRadioButton;

namespace xf::ui {

// 数学进制转换: one number in four boxes (decimal TxtA, binary TxtB, octal TxtC, hexadecimal
// TxtD). The box that has the focus is the source (its option button OA … OD is selected);
// each change of the source box converts it into the other three at once.
class BaseConverterWindow final : public QWidget {
    Q_OBJECT
public:
    explicit BaseConverterWindow(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sourceChanged(NumberBase base);

    std::array<QLineEdit*, 4> numberBoxes_{};       // by NumberBase
    std::array<QRadioButton*, 4> sourceOptions_{};  // by NumberBase
};

}  // namespace xf::ui
