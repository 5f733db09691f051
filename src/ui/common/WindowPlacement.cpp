#include "ui/common/WindowPlacement.hpp"

#include <QEvent>
#include <QObject>
#include <QSettings>
#include <QWidget>

namespace xf::ui {

namespace {

QString placementEntry(const QString& key) {
    return QStringLiteral("placement/") + key;
}

// Stores the window's placement when it closes or hides.
class PlacementKeeper final : public QObject {
public:
    PlacementKeeper(QWidget* window, QString key) : QObject(window), window_(window), key_(std::move(key)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && (event->type() == QEvent::Close || event->type() == QEvent::Hide))
            QSettings().setValue(placementEntry(key_), window_->saveGeometry());
        return false;
    }

private:
    QWidget* window_;
    QString key_;
};

}  // namespace

void rememberPlacement(QWidget* window, const QString& key) {
    const QByteArray saved = QSettings().value(placementEntry(key)).toByteArray();
    // restoreGeometry moves a window saved on a screen that is gone onto one that exists and
    // shrinks it to the space there.
    if (!saved.isEmpty()) window->restoreGeometry(saved);
    window->installEventFilter(new PlacementKeeper(window, key));
}

}  // namespace xf::ui
