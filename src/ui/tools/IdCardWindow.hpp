#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace xf::ui {

// 身份证15位转18位: Command1 upgrades the 15-digit number of TxtA to the 18-digit form in TxtB;
// BtnMain closes the window. The box takes at most 15 characters.
class IdCardWindow final : public QWidget {
    Q_OBJECT
public:
    explicit IdCardWindow(QWidget* parent = nullptr);

private:
    void limitLength();
    void convert();
    void wrongLength();

    QLineEdit* oldNumberBox_ = nullptr;     // TxtA, the 15-digit number
    QLineEdit* newNumberBox_ = nullptr;     // TxtB, the 18-digit number
    QPushButton* convertButton_ = nullptr;  // Command1
    QPushButton* closeButton_ = nullptr;    // BtnMain
};

}  // namespace xf::ui
