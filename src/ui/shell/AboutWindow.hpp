#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace xf::ui {

// 关于: the program's title and version, what it does, and the way to the system information.
class AboutWindow final : public QWidget {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSystemInfo();

    // The three clickable texts and pictures that open the program's page: picIcon, ImgSoft and
    // lblDescription.
    QLabel* iconPicture_ = nullptr;
    QLabel* sitePicture_ = nullptr;
    QLabel* description_ = nullptr;
    QPushButton* okButton_ = nullptr;          // cmdOK
    QPushButton* systemInfoButton_ = nullptr;  // cmdSysInfo
};

// Our system-information viewer: operating system, kernel, processor, memory and Qt version.
class SystemInfoWindow final : public QWidget {
    Q_OBJECT
public:
    explicit SystemInfoWindow(QWidget* parent = nullptr);
};

}  // namespace xf::ui
