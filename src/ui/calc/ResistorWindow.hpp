#pragma once

#include <QWidget>
#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

namespace xf::ui {

class ResistorShape;

// 电阻阻值计算器: the four colour bands of a resistor chosen from four lists (ColorBox), drawn on
// a resistor picture, and its value with unit and tolerance in Label2. The choices and the window
// position are kept in the settings store ("Resistor Calculator", section "Settings") and restored
// 100 ms after the window loads. Closing the window saves them; "退出" deletes them. Either way the
// whole application ends.
class ResistorWindow final : public QWidget {
    Q_OBJECT
public:
    // `endApplication` ends the program (QCoreApplication::quit() when empty); tests pass their own.
    explicit ResistorWindow(QWidget* parent = nullptr, std::function<void()> endApplication = {});

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void choose(int band);
    void updateDisplay();
    void restoreSettings();
    void saveSettings();
    void leave();

    std::array<QComboBox*, 4> bandLists_{};       // ColorBox, one list per band
    std::array<ResistorShape*, 4> bandShapes_{};  // Color, the bands on the picture
    ResistorShape* body_ = nullptr;               // Shape1, whose colour an absent band takes
    QLabel* valueLabel_ = nullptr;                // Label2
    QPushButton* leaveButton_ = nullptr;          // Command1 "退出"
    QTimer* restoreTimer_ = nullptr;              // Timer3
    std::function<void()> endApplication_;
    bool leavingWithoutSaving_ = false;
};

}  // namespace xf::ui
