/*
 * Paints a resistor-picture shape as an antialiased filled rectangle, rounded when a positive
 * corner radius is given. Both setters repaint right away.
 */
#include "ui/calc/ResistorShapes.hpp"

#include <QPainter>

namespace xf::ui {

ResistorShape::ResistorShape(const QString& name, const QColor& fill, QWidget* parent, int cornerRadius)
    : QWidget(parent), fill_(fill), cornerRadius_(cornerRadius) {
    setObjectName(name);
}

void ResistorShape::setFill(const QColor& fill) {
    fill_ = fill;
    update();
}

void ResistorShape::setAbsent(bool absent) {
    absent_ = absent;
    update();
}

void ResistorShape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // An absent band gets a darker outline (factor 220 instead of 160) that is 1.5 px wide and
    // dashed.
    QPen outline(fill_.darker(absent_ ? 220 : 160), absent_ ? 1.5 : 1.0,
                 absent_ ? Qt::DashLine : Qt::SolidLine);
    p.setPen(outline);
    p.setBrush(fill_);
    // The rectangle is inset by 0.75 px so the outline stroke stays inside the widget.
    const QRectF area = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    if (cornerRadius_ > 0) {
        p.drawRoundedRect(area, cornerRadius_, cornerRadius_);
    } else {
        p.drawRect(area);
    }
}

}  // namespace xf::ui
