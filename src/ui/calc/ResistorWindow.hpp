#pragma once

#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

namespace xf::ui {

class ResistorShape;

// 电阻阻值计算器: the four colour bands of a resistor chosen from four lists (ColorBox), drawn on
// a resistor picture, and its value with unit and tolerance in Label2. The choices and the window
// position are kept in the settings store ("Resistor Calculator", section "Settings") and restored
// 100 ms after the window loads. Closing the window (Esc, the title bar) saves them; "退出" deletes
// them. Either way only this window closes: the main window and its text live on.
class ResistorWindow final : public QWidget {
    Q_OBJECT
public:
    explicit ResistorWindow(QWidget* parent = nullptr);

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
    bool leavingWithoutSaving_ = false;
};

}  // namespace xf::ui
