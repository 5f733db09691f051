#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "core/base/Text.hpp"

class QLabel;
class QLineEdit;

namespace xf::ui {

// 计算三角形面积: five independent calculators of the area S of a triangle ABC (the group array
// Frame1), each with its own "计  算" button and result label, beside a diagram (Frame2) that
// shows what the letters mean. Data that give no area are reported as "数据错误".
class TriangleWindow final : public QWidget {
    Q_OBJECT
public:
    explicit TriangleWindow(QWidget* parent = nullptr);

private:
    void compute(QLabel* result, const std::function<Text()>& area);
    Text input(int number) const;

    std::array<QLineEdit*, 18> inputBoxes_{};  // Text1 … Text17 at their numbers (index 0 unused)
};

}  // namespace xf::ui
