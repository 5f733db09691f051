#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace xf::ui {

// 身份证15位转18位: Command1 upgrades the 15-digit number of TxtA to the 18-digit form in TxtB;
// BtnMain closes the window. The box takes at most 15 characters.
class FrmSFZ final : public QWidget {
    Q_OBJECT
public:
    explicit FrmSFZ(QWidget* parent = nullptr);

private:
    void limitLength();
    void convert();
    void wrongLength();

    QLineEdit* txtA_ = nullptr;
    QLineEdit* txtB_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* btnMain_ = nullptr;
};

}  // namespace xf::ui
