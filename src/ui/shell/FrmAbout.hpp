#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace xf::ui {

// 关于: the program's title and version, what it does, and the way to the system information.
class FrmAbout final : public QWidget {
    Q_OBJECT
public:
    explicit FrmAbout(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StartSysInfo();

    QLabel* picIcon_ = nullptr;
    QLabel* imgSoft_ = nullptr;
    QLabel* lblDescription_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdSysInfo_ = nullptr;
};

// Our system-information viewer: operating system, kernel, processor, memory and Qt version.
class FrmSysInfo final : public QWidget {
    Q_OBJECT
public:
    explicit FrmSysInfo(QWidget* parent = nullptr);
};

}  // namespace xf::ui
