/*
 * Draws the 48-pixel badges for the link pictures and makes each picture act as a link. badge
 * paints one of three motifs on a transparent pixmap, and the constructor installs it with a
 * tooltip and a pointing cursor. The link opens on a left-button release inside the picture, or on
 * Space or Enter while the picture has focus.
 */
#include "ui/calc/CalcWidgets.hpp"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "ui/common/Links.hpp"

namespace xf::ui {

namespace {

// Badge width and height in pixels; the drawing coordinates below assume this 48×48 square.
constexpr int kBadgeSize = 48;

void drawCalculator(QPainter& p) {
    p.setPen(QPen(QColor(40, 60, 110), 2));
    p.setBrush(QColor(225, 233, 248));
    p.drawRoundedRect(QRectF(8, 4, 32, 40), 4, 4);
    p.setBrush(QColor(190, 220, 190));
    p.drawRect(QRectF(12, 8, 24, 9));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 60, 110));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) p.drawRect(QRectF(12 + col * 9, 21 + row * 7, 6, 4));
}

void drawTriangle(QPainter& p) {
    p.setPen(QPen(QColor(30, 100, 60), 2));
    p.setBrush(QColor(220, 240, 225));
    p.drawPolygon(QPolygonF({QPointF(6, 42), QPointF(42, 42), QPointF(18, 8)}));
    p.setPen(QPen(QColor(30, 100, 60), 1, Qt::DashLine));
    // A dashed height line from the apex straight down to the base.
    p.drawLine(QPointF(18, 8), QPointF(18, 42));
}

void drawResistor(QPainter& p) {
    p.setPen(QPen(QColor(90, 90, 90), 2));
    p.drawLine(2, 24, 46, 24);
    p.setPen(QPen(QColor(60, 80, 120), 1));
    p.setBrush(QColor(150, 190, 230));
    p.drawRoundedRect(QRectF(10, 14, 28, 20), 6, 6);
    const QColor bands[] = {QColor(128, 64, 64), QColor(0, 0, 0), QColor(255, 0, 0), QColor(226, 196, 133)};
    p.setPen(Qt::NoPen);
    // Four colour bands 3 pixels wide and 6 apart, covering x = 14 to 35 on a body running from 10
    // to 38.
    for (int i = 0; i < 4; ++i) {
        p.setBrush(bands[i]);
        p.drawRect(QRectF(14 + i * 6, 14, 3, 20));
    }
}

QPixmap badge(LinkPicture::Motif motif) {
    QPixmap pixmap(kBadgeSize, kBadgeSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (motif) {
        case LinkPicture::Motif::Calculator:
            drawCalculator(p);
            break;
        case LinkPicture::Motif::Triangle:
            drawTriangle(p);
            break;
        case LinkPicture::Motif::Resistor:
            drawResistor(p);
            break;
    }
    return pixmap;
}

}  // namespace

LinkPicture::LinkPicture(LinkId link, Motif motif, const QString& tip, QWidget* parent)
    : QLabel(parent), link_(link) {
    // Every picture gets this same object name.
    setObjectName(QStringLiteral("Picture1"));
    setPixmap(badge(motif));
    setFixedSize(kBadgeSize, kBadgeSize);
    setToolTip(tip);
    setCursor(Qt::PointingHandCursor);
    // Tab focus only, so the keyboard handler can be reached by tabbing while a click does not
    // take focus.
    setFocusPolicy(Qt::TabFocus);
}

void LinkPicture::mouseReleaseEvent(QMouseEvent* event) {
    // A release dragged off the picture opens nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) openLink(link_);
    QLabel::mouseReleaseEvent(event);
}

void LinkPicture::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        openLink(link_);
        // These keys are consumed here; every other key goes on to QLabel's handling.
        return;
    }
    QLabel::keyPressEvent(event);
}

}  // namespace xf::ui
