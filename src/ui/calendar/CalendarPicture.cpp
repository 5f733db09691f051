/*
 * Paints the desk-calendar background into a pixmap and derives the window's shape from the same
 * geometry. calendarPicture paints four layers in a fixed order: header, month card, side panel,
 * then the binding rings. The rings come last so they lie over the header's edge and the seam
 * between card and panel. drawBinding and calendarOutline both walk bindingSlots, so the rings
 * drawn and the holes cut from the window mask share their positions. navigationPicture draws the
 * six small button faces on their own. Pixmaps are sized in device pixels from the ratio, while
 * all painting uses the 387 × 288 logical coordinates.
 */
#include "ui/calendar/CalendarPicture.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QtMath>
#include <array>
#include <vector>

namespace xf::ui {

namespace {

// The binding row spans y 28 to 35, so it straddles this edge and its rings cross from the red
// band onto the pages.
constexpr int kHeaderBottom = 32;  // the red header ends here; the pages start below it
// Neither the card nor the panel paints the strip from x 266 to 271 below the header. The column
// of holes sits in it, and the rest of the strip stays transparent.
constexpr int kCardRight = 266;    // the month card ends where the column of holes begins
constexpr int kPanelLeft = 272;    // the side panel starts where the column of holes ends
constexpr int kCornerRadius = 10;

// The binding holes, each 6 × 7 in the row and 6 × 6 in the column.
std::vector<QRect> bindingSlots() {
    // Row on the card: x = 16, 34, …, 250, which is 14 holes, since the next one (268 + 6) would
    // pass 258. Row over the panel: x = 284 … 356, 5 holes. Column: y = 48 … 264, 13 holes. No
    // column hole starts at y = 28, which drawBinding relies on.
    std::vector<QRect> holes;
    for (int x = 16; x + 6 <= kCardRight - 8; x += 18) holes.emplace_back(x, 28, 6, 7);
    for (int x = kPanelLeft + 12; x + 6 <= kPictureWidth - 10; x += 18) holes.emplace_back(x, 28, 6, 7);
    for (int y = 48; y + 6 <= kPictureHeight - 10; y += 18) holes.emplace_back(kCardRight, y, 6, 6);
    return holes;
}

// A quarter circle of the outline, from angle `from` to `to` degrees around (cx, cy).
void appendArc(QPolygon& polygon, int cx, int cy, int from, int to) {
    // The loop stops only when angle reaches to + step, so both ends are included and to − from
    // must be a multiple of 15. For example, 180 → 90 gives the 7 points 180, 165, …, 90.
    const int step = from < to ? 15 : -15;
    for (int angle = from; angle != to + step; angle += step) {
        const double radians = qDegreesToRadians(static_cast<double>(angle));
        // Screen y grows downward, so the sine is subtracted and 90° is the top of the circle.
        polygon << QPoint(cx + qRound(kCornerRadius * qCos(radians)),
                          cy - qRound(kCornerRadius * qSin(radians)));
    }
}

// The arcs run left → top → right → bottom, so consecutive arcs are joined by the straight edges.
// Each arc adds 7 points, 28 in all.
QPolygon outlinePolygon() {
    const int r = kCornerRadius;
    const int right = kPictureWidth;
    const int bottom = kPictureHeight;
    QPolygon polygon;
    appendArc(polygon, r, r, 180, 90);                  // top left
    appendArc(polygon, right - r, r, 90, 0);            // top right
    appendArc(polygon, right - r, bottom - r, 0, -90);  // bottom right
    appendArc(polygon, r, bottom - r, -90, -180);       // bottom left
    return polygon;
}

QFont pictureFont(int pixelSize, bool bold = false) {
    QFont font;
    // Families are tried in order, so the text shows in whichever CJK serif or sans face is
    // installed first.
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
                      QStringLiteral("Noto Sans CJK SC")});
    // A pixel size, unlike a point size, keeps the text fixed against the picture's coordinates at
    // any screen resolution.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void drawHeader(QPainter& p) {
    QLinearGradient red(0, 0, 0, kHeaderBottom);
    red.setColorAt(0, QColor(196, 40, 36));
    red.setColorAt(1, QColor(150, 20, 22));
    p.fillRect(QRect(0, 0, kPictureWidth, kHeaderBottom), red);
    p.setPen(QColor(255, 236, 200));
    p.setFont(pictureFont(15, true));
    p.drawText(QRect(14, 2, 150, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("简明年历"));
}

void drawMonthCard(QPainter& p) {
    const QRect card(0, kHeaderBottom, kCardRight, kPictureHeight - kHeaderBottom);
    QLinearGradient paper(0, card.top(), 0, card.bottom());
    paper.setColorAt(0, QColor(255, 253, 244));
    paper.setColorAt(1, QColor(246, 240, 224));
    p.fillRect(card, paper);

    // Year and month panels, with the 年 and 月 after the numbers.
    p.setPen(QPen(QColor(150, 170, 205), 1));
    p.setBrush(QColor(232, 240, 252));
    // Each panel encloses one pair of navigation buttons (x 22 and 110 for the year, 158 and 214
    // for the month) with the number label between them. The .5 offsets put the 1-pixel border on
    // pixel centres so it stays sharp.
    p.drawRoundedRect(QRectF(17.5, 54.5, 113, 26), 6, 6);
    p.drawRoundedRect(QRectF(153.5, 54.5, 80, 26), 6, 6);
    p.setPen(QColor(40, 60, 110));
    p.setFont(pictureFont(16));
    p.drawText(QRect(84, 56, 22, 22), Qt::AlignCenter, QStringLiteral("年"));
    p.drawText(QRect(196, 56, 18, 22), Qt::AlignCenter, QStringLiteral("月"));

    p.setPen(QColor(110, 110, 110));
    p.setFont(pictureFont(12));
    p.drawText(QRect(22, 82, 32, 13), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("农历"));

    // Weekday row, Sunday first; the weekend in red.
    static const std::array<QString, 7> weekdays = {"日", "一", "二", "三", "四", "五", "六"};
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(225, 215, 190));
    p.drawRoundedRect(QRectF(5, 102, 252, 20), 4, 4);
    p.setFont(pictureFont(12, true));
    for (int column = 0; column < 7; ++column) {
        p.setPen(column == 0 || column == 6 ? QColor(200, 0, 0) : QColor(60, 50, 40));
        // Columns are 36 pixels apart from x = 6, the same pitch as the day cells below, so each
        // name sits over its column.
        p.drawText(QRect(6 + 36 * column, 102, 35, 20), Qt::AlignCenter,
                   weekdays[static_cast<size_t>(column)]);
    }

    // The day cells.
    p.setPen(QPen(QColor(226, 218, 198), 1));
    p.setBrush(QColor(255, 255, 252));
    // 6 rows × 7 columns at the pitch the window uses for its day cells. For example, cell 41 is
    // column 6, row 5: x 222.5, y 256.5, and its bottom at 280.5 stays inside the 288-pixel
    // height.
    for (int cell = 0; cell < 42; ++cell)
        p.drawRoundedRect(QRectF(6 + 36 * (cell % 7) + 0.5, 126 + 26 * (cell / 7) + 0.5, 34, 24), 3, 3);
}

void drawSidePanel(QPainter& p) {
    const QRect panel(kPanelLeft, kHeaderBottom, kPictureWidth - kPanelLeft, kPictureHeight - kHeaderBottom);
    QLinearGradient night(0, panel.top(), 0, panel.bottom());
    night.setColorAt(0, QColor(28, 44, 78));
    night.setColorAt(1, QColor(18, 28, 52));
    p.fillRect(panel, night);

    p.setPen(QColor(120, 150, 200));
    p.setFont(pictureFont(12));
    // These captions sit just above the window's today labels at y 110 and 204. The lines at 80
    // and 181 divide the clock from the two date blocks.
    p.drawText(QRect(kPanelLeft + 8, 90, 100, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("今天"));
    p.drawText(QRect(kPanelLeft + 8, 184, 100, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("农历"));
    p.setPen(QPen(QColor(70, 95, 140), 1));
    p.drawLine(kPanelLeft + 8, 80, kPictureWidth - 10, 80);
    p.drawLine(kPanelLeft + 8, 181, kPictureWidth - 10, 181);
}

// The rings through the holes: a row over the header's edge, a column between card and panel.
void drawBinding(QPainter& p) {
    p.setBrush(Qt::NoBrush);
    for (const QRect& slot : bindingSlots()) {
        // The gradient runs across the slot's width, dark–light–dark, giving each ring a rounded
        // metal shine.
        QLinearGradient metal(slot.left(), 0, slot.right() + 1, 0);
        metal.setColorAt(0, QColor(120, 120, 125));
        metal.setColorAt(0.5, QColor(235, 235, 240));
        metal.setColorAt(1, QColor(110, 110, 115));
        p.setPen(QPen(QBrush(metal), 2));
        // Row slots get the upper half of an ellipse (Qt angles are in 1/16 degree) spanning y 18
        // to 42 across the header edge. Column slots get the left half of an 18-wide ellipse
        // centred on the slot.
        if (slot.top() == 28)
            p.drawArc(QRectF(slot.left() - 1, 18, slot.width() + 2, 24), 0, 180 * 16);
        else
            p.drawArc(QRectF(slot.left() - 6, slot.top() - 1, 18, slot.height() + 2), 90 * 16, 180 * 16);
    }
}

}  // namespace

QPixmap calendarPicture(qreal devicePixelRatio) {
    // Rounding up keeps a fractional ratio from losing the last row or column. For example, 387 ×
    // 1.25 = 483.75 becomes 484.
    QPixmap picture(qCeil(kPictureWidth * devicePixelRatio), qCeil(kPictureHeight * devicePixelRatio));
    picture.setDevicePixelRatio(devicePixelRatio);
    // Without the transparent fill the unpainted seam strip would show uninitialised pixels.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The order is the stacking order; drawing the binding earlier would let the fills cover the
    // rings.
    drawHeader(p);
    drawMonthCard(p);
    drawSidePanel(p);
    drawBinding(p);
    return picture;
}

QRegion calendarOutline() {
    // The 28-point polygon gives the window its rounded corners.
    QRegion outline(outlinePolygon(), Qt::OddEvenFill);
    // Cutting the slots out of the mask lets the desktop show through each binding hole.
    for (const QRect& slot : bindingSlots()) outline -= QRegion(slot);
    return outline;
}

QPixmap navigationPicture(int index, bool pressed, qreal devicePixelRatio) {
    QPixmap picture(qCeil(14 * devicePixelRatio), qCeil(14 * devicePixelRatio));
    picture.setDevicePixelRatio(devicePixelRatio);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // Indexes 4 and up get a translucent white face that suits the red header; pressing raises its
    // alpha from 60 to 110. The blue navigation faces instead darken by 40% when pressed.
    const bool windowButton = index >= 4;
    QColor face = windowButton ? QColor(255, 255, 255, pressed ? 110 : 60) : QColor(60, 100, 190);
    if (!windowButton && pressed) face = face.darker(140);
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawEllipse(QRectF(0.5, 0.5, 13, 13));
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    // Every index above 4 falls to the default, so it draws the close cross.
    switch (index) {
        case 0:  // previous year: two arrow heads to the left
            p.drawPolygon(QPolygonF({QPointF(3, 7), QPointF(7, 4), QPointF(7, 10)}));
            p.drawPolygon(QPolygonF({QPointF(7, 7), QPointF(11, 4), QPointF(11, 10)}));
            break;
        case 1:  // next year
            p.drawPolygon(QPolygonF({QPointF(11, 7), QPointF(7, 4), QPointF(7, 10)}));
            p.drawPolygon(QPolygonF({QPointF(7, 7), QPointF(3, 4), QPointF(3, 10)}));
            break;
        case 2:  // previous month: one arrow head
            p.drawPolygon(QPolygonF({QPointF(4, 7), QPointF(9, 3.5), QPointF(9, 10.5)}));
            break;
        case 3:  // next month
            p.drawPolygon(QPolygonF({QPointF(10, 7), QPointF(5, 3.5), QPointF(5, 10.5)}));
            break;
        case 4:  // minimise
            p.drawLine(QPointF(4, 9.5), QPointF(10, 9.5));
            break;
        default:  // close
            p.drawLine(QPointF(4.5, 4.5), QPointF(9.5, 9.5));
            p.drawLine(QPointF(9.5, 4.5), QPointF(4.5, 9.5));
            break;
    }
    return picture;
}

}  // namespace xf::ui
