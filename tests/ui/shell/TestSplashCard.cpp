#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QtTest>
#include <deque>
#include <random>
#include <vector>

#include "support/UiTest.hpp"
#include "ui/common/Links.hpp"
#include "ui/main/FrmMain.hpp"
#include "ui/shell/SnowEngine.hpp"
#include "ui/shell/SnowOverlay.hpp"
#include "ui/shell/SplashCard.hpp"

using namespace xf;
using namespace xf::ui;

namespace {

constexpr SnowColour kBlack = 0x000000;
constexpr SnowColour kWhite = 0xFFFFFF;
constexpr SnowColour kGrey = 0x808080;

// A small screen of plain pixels.
class GridScreen final : public SnowScreen {
public:
    GridScreen(int width, int height, SnowColour fill)
        : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), fill) {}

    SnowColour pixel(int x, int y) const override {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return kOffScreen;
        return pixels_[static_cast<size_t>(y * width_ + x)];
    }
    void setPixel(int x, int y, SnowColour colour) override {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        pixels_[static_cast<size_t>(y * width_ + x)] = colour;
    }
    void fillRows(int fromY, int toY, SnowColour colour) {
        for (int y = fromY; y <= toY; ++y)
            for (int x = 0; x < width_; ++x) setPixel(x, y, colour);
    }
    int count(SnowColour colour) const {
        return static_cast<int>(std::count(pixels_.begin(), pixels_.end(), colour));
    }

private:
    int width_;
    int height_;
    std::vector<SnowColour> pixels_;
};

// The random values a step draws, in the order it draws them.
struct Script {
    std::deque<double> values;
    int overdrawn = 0;
    double next() {
        if (values.empty()) {
            ++overdrawn;
            return 0.5;
        }
        const double value = values.front();
        values.pop_front();
        return value;
    }
};

void place(SnowEngine& engine, const SnowScreen& screen, int i, int x, int y) {
    Flake& flake = engine.flakes()[static_cast<size_t>(i)];
    flake.x = x;
    flake.y = y;
    flake.under = screen.pixel(x, y);
}

}  // namespace

class TestSplashCard final : public QObject {
    Q_OBJECT
private slots:
    void enterAreaClosesTheCardAndOpensTheMainWindow();
    void desktopSnowIsTransparentForInput();
    void closesByItselfAfterItsTime();
    void leavesTheScreenWhileAStartUpErrorBoxIsOpen();
    void linkAreaOpensTheHomePage();
    void titleStripDragsTheCard();

    void flakeSettlesOnAHighContrastEdge_data();
    void flakeSettlesOnAHighContrastEdge();
    void flakeOnAnotherFlakeIsNotDrawn();
    void flakeLeavingTheScreenRespawnsAtTheTop_data();
    void flakeLeavingTheScreenRespawnsAtTheTop();
    void withoutWindAndSpeedNoFlakeFalls();
    void windChangesWithinItsRange();
    void desktopPixelsLayerTheSnowOverTheSnapshot();
    void withoutSnapshotFlakesSettleAtTheBottomEdge();
};

void TestSplashCard::enterAreaClosesTheCardAndOpensTheMainWindow() {
    QPointer<FrmMain> main;
    QPointer<SplashCard> card = new SplashCard([&] {
        main = new FrmMain;
        main->show();
    });
    card->show();
    QVERIFY(QTest::qWaitForWindowExposed(card));
    QCOMPARE(card->size(), QSize(600, 345));
    QVERIFY(card->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(card->windowFlags() & Qt::FramelessWindowHint);
    QPointer<SnowOverlay> snow = card->snow();
    QVERIFY(snow && snow->isVisible());
    // Without a composing X11 desktop the snow falls inside the card, and lets every click through.
    QVERIFY(!SnowOverlay::desktopWideSnow());
    QCOMPARE(snow->parentWidget(), card.data());
    QCOMPARE(snow->geometry(), card->rect());
    QVERIFY(snow->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(snow->windowFlags() & Qt::WindowTransparentForInput);  // should it ever get a window of its own
    QCOMPARE(card->childAt(QPoint(300, 200)) == snow.data(), false);
    QVERIFY(card->findChild<QTimer*>("Timer1")->isActive());
    QVERIFY(card->findChild<QTimer*>("TimerEnter")->isActive());

    QTest::mouseClick(card->findChild<QLabel*>("LabJinru"), Qt::LeftButton);
    QVERIFY(card->snow() == nullptr);  // the snow goes first, with every heap
    QVERIFY(main.isNull());            // the card rolls up before the main window opens
    QTRY_VERIFY(snow.isNull());
    QTRY_VERIFY(card.isNull());
    QVERIFY(!main.isNull());
    QVERIFY(main->isVisible());
    delete main.data();
}

// Over the whole desktop the snow is a window of its own: the window system gets an empty input
// region for it, and it never takes the focus. (tests/ui/shell/x11 asks an X server.)
void TestSplashCard::desktopSnowIsTransparentForInput() {
    SnowOverlay snow(QRect(0, 0, 320, 240));
    QVERIFY(snow.isWindow());
    QVERIFY(snow.windowFlags() & Qt::WindowTransparentForInput);
    QVERIFY(snow.windowFlags() & Qt::WindowDoesNotAcceptFocus);
    QVERIFY(snow.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(snow.testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(snow.testAttribute(Qt::WA_ShowWithoutActivating));
}

void TestSplashCard::closesByItselfAfterItsTime() {
    int opened = 0;
    QPointer<SplashCard> card = new SplashCard([&] { ++opened; });
    card->show();
    auto* enter = card->findChild<QTimer*>("TimerEnter");
    QCOMPARE(enter->interval(), 10000);
    QCOMPARE(card->findChild<QTimer*>("Timer1")->interval(), 10);
    QCOMPARE(card->findChild<QTimer*>("Timer2")->interval(), 2000);
    enter->start(20);  // the same timer, sooner
    QTRY_VERIFY(card.isNull());
    QCOMPARE(opened, 1);
}

// The program is started with a file it cannot read: the main window answers with a modal error
// box while the card is rolling up. The card is off the screen while the box waits for the user,
// not a thin bar frozen over the main window, and it is gone once the box is answered.
void TestSplashCard::leavesTheScreenWhileAStartUpErrorBoxIsOpen() {
    QPointer<FrmMain> main;
    QPointer<SplashCard> card;
    bool boxShown = false;
    bool cardOnScreenUnderTheBox = true;
    card = new SplashCard([&] {
        main = new FrmMain;
        main->show();
        QTimer::singleShot(0, qApp, [&] {
            QWidget* box = QApplication::activeModalWidget();
            boxShown = qobject_cast<QMessageBox*>(box) != nullptr;
            cardOnScreenUnderTheBox = card && card->isVisible();
            if (box) box->close();
        });
        main->openFile(QStringLiteral("/nonexistent/无此文件.txt"));
    });
    card->show();
    QVERIFY(QTest::qWaitForWindowExposed(card));
    card->findChild<QTimer*>("TimerEnter")->start(0);
    // In the program's event loop, where closing its last window would end it.
    xf::uitest::QuitWatch quit;
    qApp->installEventFilter(&quit);
    connect(card, &QObject::destroyed, qApp, [] { QCoreApplication::exit(0); });
    QTimer::singleShot(20000, qApp, [] { QCoreApplication::exit(1); });  // never hang the test
    QCOMPARE(QCoreApplication::exec(), 0);
    qApp->removeEventFilter(&quit);
    QVERIFY(card.isNull());
    QVERIFY(boxShown);
    QVERIFY(!cardOnScreenUnderTheBox);
    QVERIFY(!quit.asked);
    QVERIFY(main && main->isVisible());
    delete main.data();
}

void TestSplashCard::linkAreaOpensTheHomePage() {
    QList<QUrl> opened;
    setLinkHook([&](const QUrl& url) { opened << url; });
    SplashCard card([] {});
    QTest::mouseClick(card.findChild<QLabel*>("LabLink"), Qt::LeftButton);
    setLinkHook({});
    QCOMPARE(opened, QList<QUrl>{linkUrl(LinkId::Splash)});
}

// Where the window system cannot move the card itself (as here), the card follows the mouse.
void TestSplashCard::titleStripDragsTheCard() {
    SplashCard card([] {});
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    const QPoint start = card.pos();
    auto* head = card.findChild<QLabel*>("LabHead");
    QTest::mousePress(head, Qt::LeftButton, {}, QPoint(20, 10));
    QTest::mouseMove(head, QPoint(50, 30));
    QTest::mouseRelease(head, Qt::LeftButton, {}, QPoint(50, 30));
    QTRY_COMPARE(card.pos(), start + QPoint(30, 20));
}

void TestSplashCard::flakeSettlesOnAHighContrastEdge_data() {
    QTest::addColumn<double>("settleDraw");
    QTest::addColumn<int>("edgeColour");
    QTest::addColumn<bool>("settles");
    QTest::newRow("white edge, lucky draw") << 0.2 << kWhite << true;
    QTest::newRow("white edge, draw of 0.3") << 0.3 << kWhite << true;
    QTest::newRow("white edge, unlucky draw") << 0.31 << kWhite << false;
    QTest::newRow("faint edge") << 0.2 << 0x313131 << false;  // contrast 49
    QTest::newRow("edge of contrast 50") << 0.2 << 0x323232 << true;
}

// A flake falling onto the top of a lighter area: on a lucky draw it leaves a small heap on
// the edge and starts again at the top; otherwise it is drawn where it is.
void TestSplashCard::flakeSettlesOnAHighContrastEdge() {
    QFETCH(double, settleDraw);
    QFETCH(int, edgeColour);
    QFETCH(bool, settles);
    GridScreen screen(10, 10, kBlack);
    screen.fillRows(5, 9, edgeColour);
    Script script{{0.5 /* no jitter */, settleDraw, 0.004 /* x 4 */, 0.6 /* y 1 */}};
    SnowEngine engine(screen, [&] { return script.next(); });
    engine.setSpeed(1);
    place(engine, screen, 0, 4, 3);

    engine.step(0);
    const Flake& flake = engine.flakes()[0];
    if (settles) {
        QCOMPARE(screen.pixel(4, 3), kHeapShadeColour);
        QCOMPARE(screen.pixel(3, 4), kHeapShadeColour);
        QCOMPARE(screen.pixel(5, 4), kHeapLightColour);
        QCOMPARE(screen.pixel(4, 4), kBlack);
        QCOMPARE(flake.x, 4);
        QCOMPARE(flake.y, 1);
        QCOMPARE(flake.under, kBlack);
        QVERIFY(script.values.empty());
    } else {
        QCOMPARE(screen.pixel(4, 4), kFlakeColour);
        QCOMPARE(screen.pixel(4, 3), kBlack);
        QCOMPARE(screen.count(kFlakeColour), 1);
        QCOMPARE(flake.x, 4);
        QCOMPARE(flake.y, 4);
        QCOMPARE(flake.under, kBlack);
    }
    QCOMPARE(script.overdrawn, 0);
}

void TestSplashCard::flakeOnAnotherFlakeIsNotDrawn() {
    GridScreen screen(10, 10, kBlack);
    screen.fillRows(6, 9, kWhite);
    screen.setPixel(4, 4, kFlakeColour);  // another flake lies where this one lands
    Script script{{0.5}};
    SnowEngine engine(screen, [&] { return script.next(); });
    engine.setSpeed(1);
    place(engine, screen, 0, 4, 3);
    screen.setPixel(4, 3, kFlakeColour);  // the flake itself, drawn on the last tick

    engine.step(0);
    QCOMPARE(script.overdrawn, 0);  // no settle draw: it may not settle there
    QCOMPARE(engine.flakes()[0].under, kFlakeColour);
    QCOMPARE(screen.pixel(4, 3), kBlack);  // erased from where it was
    QCOMPARE(screen.pixel(4, 4), kFlakeColour);
    QCOMPARE(screen.count(kFlakeColour), 1);

    // Moving on, it leaves the other flake's pixel alone and is drawn again.
    script.values = {0.5, 0.9};
    engine.step(0);
    QCOMPARE(screen.pixel(4, 4), kFlakeColour);
    QCOMPARE(screen.pixel(4, 5), kFlakeColour);
    QCOMPARE(screen.count(kFlakeColour), 2);
    QCOMPARE(script.overdrawn, 0);
}

void TestSplashCard::flakeLeavingTheScreenRespawnsAtTheTop_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("wind");
    QTest::addColumn<int>("speed");
    QTest::newRow("bottom") << 0 << 4 << 9 << 0 << 2;
    QTest::newRow("bottom, fast lane") << 2 << 4 << 5 << 0 << 2;  // falls 6
    QTest::newRow("right side") << 2 << 8 << 3 << 2 << 0;         // drifts 4
    QTest::newRow("left side") << 1 << 1 << 3 << -2 << 0;         // drifts 2
}

void TestSplashCard::flakeLeavingTheScreenRespawnsAtTheTop() {
    QFETCH(int, index);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, wind);
    QFETCH(int, speed);
    GridScreen screen(10, 10, kGrey);
    screen.setPixel(3, 2, kWhite);
    Script script{{0.5, 0.003 /* x 3 */, 0.9 /* y 2 */}};
    SnowEngine engine(screen, [&] { return script.next(); });
    engine.setWind(static_cast<int16_t>(wind));
    engine.setSpeed(static_cast<int16_t>(speed));
    place(engine, screen, index, x, y);

    engine.step(index);
    const Flake& flake = engine.flakes()[static_cast<size_t>(index)];
    QCOMPARE(flake.x, 3);
    QCOMPARE(flake.y, 2);
    QCOMPARE(flake.under, kWhite);
    QCOMPARE(screen.count(kGrey), 99);  // nothing drawn
    QCOMPARE(script.overdrawn, 0);
}

void TestSplashCard::withoutWindAndSpeedNoFlakeFalls() {
    GridScreen screen(1024, 768, kGrey);
    std::mt19937 generator(17);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    SnowEngine engine(screen, [&] { return uniform(generator); });
    QCOMPARE(engine.wind(), 0);
    QCOMPARE(engine.speed(), 0);
    for (int i = 0; i < SnowEngine::kFlakeCount; ++i) place(engine, screen, i, 200 + i, 100 + i % 500);

    for (int tick = 0; tick < 100; ++tick) {
        const std::vector<Flake> before = engine.flakes();
        engine.tick();
        for (size_t i = 0; i < before.size(); ++i) {
            QCOMPARE(engine.flakes()[i].y, before[i].y);
            QVERIFY(std::abs(engine.flakes()[i].x - before[i].x) <= 1);
        }
    }
    // Only flakes are on the screen: every pixel they left was given back.
    QVERIFY(screen.count(kFlakeColour) <= SnowEngine::kFlakeCount);
    QCOMPARE(screen.count(kGrey) + screen.count(kFlakeColour), 1024 * 768);
}

void TestSplashCard::windChangesWithinItsRange() {
    Script script{{0.0, 0.0, 0.99, 0.99, 0.5, 0.4}};
    GridScreen screen(4, 4, kBlack);
    SnowEngine engine(screen, [&] { return script.next(); });
    engine.changeWind();
    QCOMPARE(engine.wind(), -2);
    QCOMPARE(engine.speed(), 2);
    engine.changeWind();
    QCOMPARE(engine.wind(), 2);
    QCOMPARE(engine.speed(), 3);
    engine.changeWind();
    QCOMPARE(engine.wind(), 0);
    QCOMPARE(engine.speed(), 2);  // 2.4 rounds to 2
}

void TestSplashCard::desktopPixelsLayerTheSnowOverTheSnapshot() {
    QImage snapshot(16, 8, QImage::Format_RGB32);
    snapshot.fill(qRgb(0x10, 0x20, 0x30));
    DesktopPixels pixels(QSize(16, 8), snapshot);
    const SnowColour desktop = 0x302010;  // the same colour, blue green red
    QCOMPARE(pixels.pixel(3, 3), desktop);
    QCOMPARE(pixels.pixel(16, 3), kOffScreen);
    QCOMPARE(pixels.pixel(3, -1), kOffScreen);

    pixels.setPixel(3, 3, kHeapShadeColour);
    QCOMPARE(pixels.pixel(3, 3), kHeapShadeColour);
    QCOMPARE(pixels.layer().pixel(3, 3), qRgb(0xDD, 0xDD, 0xFF));
    const QRegion changed = pixels.takeChangedRegion();
    QVERIFY(changed.contains(QPoint(3, 3)));
    QVERIFY(!changed.contains(QPoint(12, 3)));
    QVERIFY(pixels.takeChangedRegion().isEmpty());

    pixels.setPixel(3, 3, desktop);  // painting the desktop colour back clears the snow
    QCOMPARE(qAlpha(pixels.layer().pixel(3, 3)), 0);
    QCOMPARE(pixels.pixel(3, 3), desktop);
    QVERIFY(pixels.takeChangedRegion().contains(QPoint(3, 3)));
    pixels.setPixel(20, 3, kWhite);  // off the screen: ignored
    QVERIFY(pixels.takeChangedRegion().isEmpty());
}

// Where no snapshot can be taken the overlay's own pixels are the screen colour; the edge of the
// screen below the bottom row still catches the snow.
void TestSplashCard::withoutSnapshotFlakesSettleAtTheBottomEdge() {
    DesktopPixels pixels(QSize(12, 6), QImage());
    QCOMPARE(pixels.pixel(2, 2), 0);
    Script script{{0.5, 0.1, 0.005, 0.1}};
    SnowEngine engine(pixels, [&] { return script.next(); });
    engine.setSpeed(1);
    place(engine, pixels, 0, 6, 4);
    engine.step(0);
    QCOMPARE(pixels.pixel(6, 4), kHeapShadeColour);
    QCOMPARE(pixels.pixel(5, 5), kHeapShadeColour);
    QCOMPARE(pixels.pixel(7, 5), kHeapLightColour);
    QCOMPARE(engine.flakes()[0].y, 0);
    QCOMPARE(script.overdrawn, 0);
}

QTEST_MAIN(TestSplashCard)
#include "TestSplashCard.moc"
