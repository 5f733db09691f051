/*
 * Paints the splash card's snow scene, runs its life from first show to the main window, and lets
 * it be dragged by its title strip. Showing the card starts the desktop snow and three timers: a
 * 10 ms tick moves the flakes, a 2 s one turns the wind, and a single-shot 10 s one closes the
 * card unasked. Every close, from that timer or from a click on the enter label, first reaches
 * closeEvent, which refuses it and starts unload: the snow is closed, then the roll timer shrinks
 * the card 10 px at a time. Only once rolled up does the card hide, run the main-window callback
 * and accept its own close, after which Qt deletes it.
 */
#include "ui/shell/SplashCard.hpp"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <tuple>

#include "Version.hpp"
#include "ui/common/Links.hpp"
#include "ui/common/Messages.hpp"
#include "ui/shell/SnowOverlay.hpp"

namespace xf::ui {

namespace {

// The painted scene and fixedScatter's points are laid out on this 600 × 345 canvas.
constexpr int kCardWidth = 600;
constexpr int kCardHeight = 345;
constexpr int kAnimationInterval = 10;  // Timer1, ms
constexpr int kWindInterval = 2000;     // Timer2, ms
constexpr int kEnterInterval = 10000;   // TimerEnter, ms
// With kRolledUpHeight, a 345 px card rolls in 34 steps: 345 − 34 × 10 = 5 px is the first height
// not above 11.
constexpr int kRollStep = 10;           // pixels the card loses per roll-up step
constexpr int kRolledUpHeight = 11;

// Builds one of the card's labels with no parent; adding it to a layout later gives it the card as
// its parent.
QLabel* cardLabel(const QString& text, const char* name, const QString& tip, const QString& style) {
    auto* label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    label->setToolTip(tip);
    label->setStyleSheet(style);
    return label;
}

// A fixed scatter of points over the card (the painted flakes and stars): the same every start.
template <typename Visit>
void fixedScatter(int count, unsigned seed, Visit visit) {
    // A linear congruential generator: each call yields a 15-bit value from 0 to 32767, so x
    // covers 0 to 599, y 0 to 344 and the size 0 to 2. With seed 7 the first value is 19564,
    // giving x = 364. The same seed gives the same points on every paint, so the picture does not
    // change between repaints.
    unsigned state = seed;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return (state >> 16) & 0x7FFF;
    };
    for (int i = 0; i < count; ++i) {
        const int x = static_cast<int>(next() % kCardWidth);
        const int y = static_cast<int>(next() % kCardHeight);
        visit(x, y, static_cast<int>(next() % 3));
    }
}

void paintSky(QPainter& p) {
    QLinearGradient sky(0, 0, 0, kCardHeight);
    sky.setColorAt(0.0, QColor(0x0B, 0x1D, 0x45));
    sky.setColorAt(0.55, QColor(0x27, 0x52, 0x8E));
    sky.setColorAt(1.0, QColor(0x9C, 0xC3, 0xE6));
    p.fillRect(QRect(0, 0, kCardWidth, kCardHeight), sky);
    p.setPen(Qt::NoPen);
    // Of the 60 points only those in the top 150 px become stars; a size of 0, 1 or 2 gives alpha
    // 120, 160 or 200 and radius 0.6, 1.0 or 1.4.
    fixedScatter(60, 7u, [&](int x, int y, int size) {
        if (y > 150) return;
        p.setBrush(QColor(255, 255, 240, 120 + 40 * size));
        p.drawEllipse(QPointF(x, y), 0.6 + 0.4 * size, 0.6 + 0.4 * size);
    });
    // The moon at (505, 72): a 60 px glow fading to transparent, then a solid 24 px disc over it.
    QRadialGradient glow(QPointF(505, 72), 60);
    glow.setColorAt(0.0, QColor(255, 250, 215, 120));
    glow.setColorAt(1.0, QColor(255, 250, 215, 0));
    p.setBrush(glow);
    p.drawEllipse(QPointF(505, 72), 60, 60);
    p.setBrush(QColor(0xFF, 0xF7, 0xD6));
    p.drawEllipse(QPointF(505, 72), 24, 24);
}

void paintTree(QPainter& p, qreal x, qreal base, qreal height) {
    // The trunk is the lowest 18% of the height, its bottom at `base`.
    p.setBrush(QColor(0x4A, 0x32, 0x22));
    p.drawRect(QRectF(x - 3, base - height * 0.18, 6, height * 0.18));
    // Three overlapping tiers, each lower and wider than the last: for height 80, tier 0 runs from
    // base − 80 to base − 46.4 with half-width 12.8, tier 2 from base − 44.8 to base − 11.2 with
    // half-width 22.4. Each tier gets a white cap whose lower edge is bowed by a quadratic curve.
    for (int tier = 0; tier < 3; ++tier) {
        const qreal top = base - height + tier * height * 0.22;
        const qreal bottom = top + height * 0.42;
        const qreal half = height * (0.16 + 0.06 * tier);
        QPainterPath tierPath;
        tierPath.moveTo(x, top);
        tierPath.lineTo(x + half, bottom);
        tierPath.lineTo(x - half, bottom);
        tierPath.closeSubpath();
        p.setBrush(QColor(0x1F, 0x4D, 0x3A));
        p.drawPath(tierPath);
        QPainterPath cap;
        cap.moveTo(x, top);
        cap.lineTo(x + half * 0.45, top + height * 0.19);
        cap.quadTo(x, top + height * 0.13, x - half * 0.45, top + height * 0.19);
        cap.closeSubpath();
        p.setBrush(QColor(0xF4, 0xF8, 0xFF));
        p.drawPath(cap);
    }
}

void paintLand(QPainter& p) {
    QPainterPath far;
    far.moveTo(0, 262);
    far.cubicTo(120, 215, 250, 240, 360, 228);
    far.cubicTo(450, 218, 540, 238, kCardWidth, 222);
    far.lineTo(kCardWidth, kCardHeight);
    far.lineTo(0, kCardHeight);
    far.closeSubpath();
    p.setBrush(QColor(0xD6, 0xE6, 0xF5));
    p.drawPath(far);
    // The trees are drawn after the far slope, so they stand in front of it.
    for (const auto& [x, base, height] : {std::tuple{385.0, 236.0, 62.0},
                                          {420.0, 232.0, 80.0},
                                          {455.0, 234.0, 56.0},
                                          {560.0, 232.0, 70.0},
                                          {80.0, 246.0, 58.0}})
        paintTree(p, x, base, height);
    // The near slope is painted last among the land, so it lies over anything below its edge.
    QPainterPath near;
    near.moveTo(0, 300);
    near.cubicTo(150, 262, 300, 300, 430, 282);
    near.cubicTo(510, 272, 560, 286, kCardWidth, 278);
    near.lineTo(kCardWidth, kCardHeight);
    near.lineTo(0, kCardHeight);
    near.closeSubpath();
    QLinearGradient snow(0, 270, 0, kCardHeight);
    snow.setColorAt(0.0, QColor(0xFF, 0xFF, 0xFF));
    snow.setColorAt(1.0, QColor(0xDD, 0xE8, 0xF6));
    p.setBrush(snow);
    p.drawPath(near);
}

// A fixed 140 flakes belonging to the picture, apart from the overlay's live snow; sizes 0 to 2
// give alpha 150, 185 or 220 and radius 1.0, 1.7 or 2.4.
void paintFallingSnow(QPainter& p) {
    fixedScatter(140, 2024u, [&](int x, int y, int size) {
        p.setBrush(QColor(255, 255, 255, 150 + 35 * size));
        p.drawEllipse(QPointF(x, y), 1.0 + 0.7 * size, 1.0 + 0.7 * size);
    });
}

// The name is drawn twice, first as translucent black 2 px right and down, so the white copy on
// top gets a shadow.
void paintTitle(QPainter& p) {
    QFont title = p.font();
    title.setPixelSize(40);
    title.setBold(true);
    p.setFont(title);
    const QString name = applicationTitle();
    p.setPen(QColor(0, 0, 0, 110));
    p.drawText(QPoint(42, 112), name);
    p.setPen(Qt::white);
    p.drawText(QPoint(40, 110), name);

    QFont line = p.font();
    line.setPixelSize(16);
    line.setBold(false);
    p.setFont(line);
    p.setPen(QColor(0xE4, 0xEE, 0xFA));
    p.drawText(QPoint(42, 144), QStringLiteral("繁简转换 · URL与HTML编码 · 区位码 · 财务大写 · AES加密"));
    line.setPixelSize(14);
    p.setFont(line);
    p.setPen(QColor(0xC8, 0xDA, 0xF0));
    p.drawText(QPoint(42, 172), QStringLiteral("版本 %1").arg(QString::fromLatin1(kVersion)));
}

}  // namespace

// Frameless and topmost; with WA_DeleteOnClose Qt deletes the card once a close is accepted.
SplashCard::SplashCard(std::function<void()> showMainWindow, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      showMainWindow_(std::move(showMainWindow)) {
    setObjectName(QStringLiteral("FrmHeka"));
    setWindowTitle(applicationTitle());
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kCardWidth, kCardHeight);

    titleStrip_ = cardLabel(
        QStringLiteral("  %1  V%2.%3").arg(applicationTitle()).arg(kVersionMajor).arg(kVersionMinor),
        "LabHead", QStringLiteral("按住此处可拖动窗口"),
        QStringLiteral("QLabel { background: rgba(0, 0, 0, 70); color: #E8F0FA; padding: 4px; }"));
    titleStrip_->setCursor(Qt::SizeAllCursor);
    titleStrip_->installEventFilter(this);

    homePageLink_ =
        cardLabel(QStringLiteral("访问星帆主页"), "LabLink", QStringLiteral("用浏览器打开软件主页"),
                  QStringLiteral("QLabel { color: #1D4F91; text-decoration: underline; padding: 6px; }"));
    homePageLink_->setCursor(Qt::PointingHandCursor);
    homePageLink_->installEventFilter(this);

    enterLabel_ = cardLabel(QStringLiteral("进入软件 »"), "LabJinru", QStringLiteral("点击进入主窗口"),
                            QStringLiteral("QLabel { color: white; background: rgba(29, 79, 145, 210);"
                                           " border: 1px solid white; border-radius: 6px; padding: 6px 18px;"
                                           " font-weight: bold; }"));
    enterLabel_->setCursor(Qt::PointingHandCursor);
    enterLabel_->installEventFilter(this);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(14, 0, 14, 12);
    bottom->addWidget(homePageLink_);
    bottom->addStretch();
    bottom->addWidget(enterLabel_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // No size constraint, so the labels' combined height sets no lower bound on the card while it
    // rolls up.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(titleStrip_);
    layout->addStretch();
    layout->addLayout(bottom);

    auto makeTimer = [this](const char* name, int interval) {
        auto* timer = new QTimer(this);
        timer->setObjectName(QString::fromLatin1(name));
        timer->setInterval(interval);
        return timer;
    };
    // Timer1 and Timer2 run only while the snow falls; TimerEnter fires once, and its close()
    // passes through closeEvent like any other close.
    snowTimer_ = makeTimer("Timer1", kAnimationInterval);
    windTimer_ = makeTimer("Timer2", kWindInterval);
    enterTimer_ = makeTimer("TimerEnter", kEnterInterval);
    enterTimer_->setSingleShot(true);
    rollTimer_ = makeTimer("RollTimer", 10);
    // The snow may already be gone when a tick arrives, hence the checks on the QPointer.
    connect(snowTimer_, &QTimer::timeout, this, [this] {
        if (snow_) snow_->tick();
    });
    connect(windTimer_, &QTimer::timeout, this, [this] {
        if (snow_) snow_->changeWind();
    });
    connect(enterTimer_, &QTimer::timeout, this, &QWidget::close);
    connect(rollTimer_, &QTimer::timeout, this, &SplashCard::rollUpStep);

    // Centred on the primary screen's available area, which leaves out panels and docks; without a
    // primary screen the card stays where the window system puts it.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        move(available.center() - QPoint(kCardWidth / 2, kCardHeight / 2));
    }
}

// If the overlay still exists it goes with the card; once it is gone the QPointer is null and
// deleting null does nothing.
SplashCard::~SplashCard() {
    delete snow_.data();
}

SnowOverlay* SplashCard::snow() const {
    return snow_;
}

void SplashCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show starts the snow and the 10 s countdown; a show after unloading has begun
    // starts neither.
    if (snow_ || unloading_) return;
    startSnow();
    enterTimer_->start();
}

// The snow falls over the desktop under the card where the desktop shows through it, inside the
// card otherwise.
void SplashCard::startSnow() {
    snow_ = SnowOverlay::forCard(this);
    snow_->scatter();
    snow_->show();
    // The overlay is shown after the card and may cover it; deferred to the event loop, raise and
    // activateWindow put the card back above it with the focus once the overlay's show has been
    // handled.
    QTimer::singleShot(0, this, [this] {
        raise();
        activateWindow();
    });
    snowTimer_->start();
    windTimer_->start();
}

// The first close is refused and starts the unload; later ones are refused too until rollUpStep
// has set rolledUp_, whose own close() is then accepted.
void SplashCard::closeEvent(QCloseEvent* event) {
    if (rolledUp_) {
        event->accept();
        return;
    }
    event->ignore();
    unload();
}

// The snow goes first (with every heap), then the card rolls up, then the main window opens.
void SplashCard::unload() {
    // A close during the roll-up returns here, so the timers and rollStepsLeft_ are set only once.
    if (unloading_) return;
    unloading_ = true;
    snowTimer_->stop();
    windTimer_->stop();
    enterTimer_->stop();
    // The overlay is closed at once, deleted later from the event loop, and snow_ cleared so the
    // timer lambdas and snow() see it gone.
    if (snow_) {
        snow_->close();
        snow_->deleteLater();
        snow_ = nullptr;
    }
    setMinimumHeight(0);
    // A cap on the steps: 345 gives 172, far more than the 34 the height test needs.
    rollStepsLeft_ = height() / 2;
    rollTimer_->start();
}

void SplashCard::rollUpStep() {
    // Each tick takes 10 px off; the step that brings the height to 11 px or less falls through
    // and finishes at once instead of waiting for another tick.
    if (rollStepsLeft_ > 0 && height() > kRolledUpHeight) {
        --rollStepsLeft_;
        setFixedHeight(std::max(0, height() - kRollStep));
        if (height() > kRolledUpHeight) return;
    }
    rollTimer_->stop();
    rolledUp_ = true;
    // The card leaves the screen before the main window opens: opening it may show a message box
    // (a start file that cannot be read), and the box's modal loop would hold the card there as a
    // thin bar until it is answered. It is hidden, not closed, until then: closing the program's
    // last window would end the program before the main window is there.
    hide();
    // If the card is destroyed while the callback runs, the QPointer turns null and close() is
    // skipped; otherwise close() is accepted, since rolledUp_ is set, and Qt deletes the card.
    const QPointer<SplashCard> self(this);
    if (showMainWindow_) showMainWindow_();
    if (self) close();
}

void SplashCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    paintSky(p);
    paintLand(p);
    paintFallingSnow(p);
    paintTitle(p);
    p.setPen(QColor(0xFF, 0xFF, 0xFF, 160));
    p.setBrush(Qt::NoBrush);
    // The border follows width() and height(), so it frames the card at every roll-up height; the
    // 0.5 offset centres the 1 px line on the pixels.
    p.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
}

bool SplashCard::eventFilter(QObject* watched, QEvent* event) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // Both links act on a left-button release and eat the event, so the label does nothing more
    // with it.
    if (watched == enterLabel_ && event->type() == QEvent::MouseButtonRelease &&
        mouse->button() == Qt::LeftButton) {
        close();
        return true;
    }
    if (watched == homePageLink_ && event->type() == QEvent::MouseButtonRelease &&
        mouse->button() == Qt::LeftButton) {
        openLink(LinkId::Splash);
        return true;
    }
    if (watched == titleStrip_) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                if (mouse->button() != Qt::LeftButton) break;
                // The window system moves the card as if its title bar had been grabbed; where it
                // cannot, the card follows the mouse itself.
                if (windowHandle() && windowHandle()->startSystemMove()) return true;
                dragging_ = true;
                // The offset from the window's top-left to the press point keeps that point under
                // the pointer while the card follows the mouse.
                dragOffset_ = mouse->globalPosition().toPoint() - frameGeometry().topLeft();
                return true;
            case QEvent::MouseMove:
                if (dragging_) move(mouse->globalPosition().toPoint() - dragOffset_);
                // Moves are eaten only while a hand-made drag runs.
                return dragging_;
            case QEvent::MouseButtonRelease:
                // The release ends a hand-made drag and still goes on to the base filter.
                dragging_ = false;
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace xf::ui
