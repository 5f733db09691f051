#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QTimer;

namespace xf::ui {

class SnowOverlay;

// The splash card the program starts with: a borderless, topmost 600 × 345 card with the
// program's name and version over a painted snow scene, while snow falls over the whole desktop
// around it. After ten seconds (TimerEnter), or a click on the enter area LabJinru, the snow
// vanishes, the card rolls itself up and closes, and `showMainWindow` runs. LabLink opens the
// program's home page; the card is dragged by its title strip LabHead.
class SplashCard final : public QWidget {
    Q_OBJECT
public:
    explicit SplashCard(std::function<void()> showMainWindow, QWidget* parent = nullptr);
    ~SplashCard() override;

    // The desktop snow while the card lives; nullptr once it has gone.
    SnowOverlay* snow() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startSnow();
    void unload();
    void rollUpStep();

    std::function<void()> showMainWindow_;
    QLabel* titleStrip_ = nullptr;    // LabHead, by which the card is dragged
    QLabel* enterLabel_ = nullptr;    // LabJinru
    QLabel* homePageLink_ = nullptr;  // LabLink
    QTimer* snowTimer_ = nullptr;     // Timer1, moves the flakes
    QTimer* windTimer_ = nullptr;     // Timer2, turns the wind
    QTimer* enterTimer_ = nullptr;    // TimerEnter, opens the main window unasked
    QTimer* rollTimer_ = nullptr;
    QPointer<SnowOverlay> snow_;
    int rollStepsLeft_ = 0;
    bool unloading_ = false;
    bool rolledUp_ = false;
    bool dragging_ = false;
    QPoint dragOffset_;
};

}  // namespace xf::ui
