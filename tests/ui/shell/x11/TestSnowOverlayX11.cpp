#include <dlfcn.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QtTest>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "ui/shell/SnowOverlay.hpp"
#include "ui/shell/SplashCard.hpp"

using namespace xf::ui;

namespace {

// The few X requests the test asks the server, reached in the X client libraries the xcb plugin
// has loaded (so the test needs no X development package). The layouts are those of the X11
// protocol's replies.
struct Cookie {
    unsigned int sequence;
};
struct PointerReply {
    uint8_t responseType;
    uint8_t sameScreen;
    uint16_t sequence;
    uint32_t length;
    uint32_t root;
    uint32_t child;
    int16_t rootX, rootY, windowX, windowY;
    uint16_t mask;
    uint8_t pad[2];
};
struct AtomReply {
    uint8_t responseType;
    uint8_t pad;
    uint16_t sequence;
    uint32_t length;
    uint32_t atom;
};
struct ShapeRectanglesReply {
    uint8_t responseType;
    uint8_t ordering;
    uint16_t sequence;
    uint32_t length;
    uint32_t rectanglesLength;
    uint8_t pad[20];
};

constexpr uint8_t kShapeInput = 2;  // the input shape of a window (SHAPE extension 1.1)

// What the X server itself says about windows: which one the pointer is in, and the input region
// of a window. Only on the xcb platform.
class XServer final {
public:
    static std::optional<XServer> connect() {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11) return std::nullopt;
        XServer server;
        server.connection_ = x11->connection();
        server.xcb_ = dlopen("libxcb.so.1", RTLD_NOW | RTLD_NOLOAD);
        server.shape_ = dlopen("libxcb-shape.so.0", RTLD_NOW | RTLD_NOLOAD);
        if (!server.xcb_ || !server.shape_) return std::nullopt;
        return server;
    }

    // The number of rectangles the window's input region is made of; 0 is an empty region, through
    // which every click passes to what lies beneath.
    int inputRectangles(WId window) {
        using Request = Cookie (*)(xcb_connection_t*, uint32_t, uint8_t);
        using Reply = ShapeRectanglesReply* (*)(xcb_connection_t*, Cookie, void**);
        const auto request = function<Request>(shape_, "xcb_shape_get_rectangles");
        const auto reply = function<Reply>(shape_, "xcb_shape_get_rectangles_reply");
        ShapeRectanglesReply* answer =
            reply(connection_, request(connection_, static_cast<uint32_t>(window), kShapeInput), nullptr);
        if (!answer) return -1;
        const int count = static_cast<int>(answer->rectanglesLength);
        std::free(answer);
        return count;
    }

    // Moves the pointer to a point of the screen and returns the innermost window the server puts
    // it in: the window a click there goes to.
    WId windowAt(QPoint point) {
        using Warp = Cookie (*)(xcb_connection_t*, uint32_t, uint32_t, int16_t, int16_t, uint16_t, uint16_t,
                                int16_t, int16_t);
        using Flush = int (*)(xcb_connection_t*);
        const uint32_t root = rootWindow();
        function<Warp>(xcb_, "xcb_warp_pointer")(connection_, 0, root, 0, 0, 0, 0,
                                                 static_cast<int16_t>(point.x()),
                                                 static_cast<int16_t>(point.y()));
        function<Flush>(xcb_, "xcb_flush")(connection_);
        uint32_t window = root;
        for (;;) {
            const std::optional<PointerReply> pointer = queryPointer(window);
            if (!pointer || pointer->child == 0) return window;
            window = pointer->child;
        }
    }

    // Claims the selection a compositing manager owns while it runs, for `owner`, or gives it up
    // (owner 0): the program then sees a composing desktop.
    void claimCompositing(WId owner) {
        using Intern = Cookie (*)(xcb_connection_t*, uint8_t, uint16_t, const char*);
        using InternReply = AtomReply* (*)(xcb_connection_t*, Cookie, void**);
        using SetOwner = Cookie (*)(xcb_connection_t*, uint32_t, uint32_t, uint32_t);
        using Flush = int (*)(xcb_connection_t*);
        static constexpr char kSelection[] = "_NET_WM_CM_S0";
        AtomReply* atom = function<InternReply>(xcb_, "xcb_intern_atom_reply")(
            connection_,
            function<Intern>(xcb_, "xcb_intern_atom")(connection_, 0, sizeof kSelection - 1, kSelection),
            nullptr);
        QVERIFY(atom);
        function<SetOwner>(xcb_, "xcb_set_selection_owner")(connection_, static_cast<uint32_t>(owner),
                                                            atom->atom, 0);
        function<Flush>(xcb_, "xcb_flush")(connection_);
        std::free(atom);
    }

private:
    XServer() = default;

    template <typename Function>
    static Function function(void* library, const char* name) {
        auto* found = reinterpret_cast<Function>(dlsym(library, name));
        if (!found) qFatal("no %s in the X client library", name);
        return found;
    }

    std::optional<PointerReply> queryPointer(uint32_t window) {
        using Request = Cookie (*)(xcb_connection_t*, uint32_t);
        using Reply = PointerReply* (*)(xcb_connection_t*, Cookie, void**);
        PointerReply* answer = function<Reply>(xcb_, "xcb_query_pointer_reply")(
            connection_, function<Request>(xcb_, "xcb_query_pointer")(connection_, window), nullptr);
        if (!answer) return std::nullopt;
        const PointerReply copy = *answer;
        std::free(answer);
        return copy;
    }

    uint32_t rootWindow() {
        // Any window's pointer query names the root; the application's own leader window will do.
        QWidget probe;
        probe.setAttribute(Qt::WA_DontShowOnScreen);
        const std::optional<PointerReply> pointer = queryPointer(static_cast<uint32_t>(probe.winId()));
        return pointer ? pointer->root : 0;
    }

    xcb_connection_t* connection_ = nullptr;
    void* xcb_ = nullptr;
    void* shape_ = nullptr;
};

// A window of another program, as the X server sees it: an ordinary top-level window.
std::unique_ptr<QWidget> otherProgramWindow(const QRect& geometry) {
    auto window = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
    window->setWindowTitle(QStringLiteral("另一个程序"));
    window->setGeometry(geometry);
    window->show();
    return window;
}

}  // namespace

class TestSnowOverlayX11 final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void desktopSnowLetsEveryClickThrough();
    void splashSnowOverAComposingDesktopTakesNoClick();
    void snowInsideTheCardTakesNoClickEvenAsANativeWindow();

private:
    std::optional<XServer> server_;
};

void TestSnowOverlayX11::initTestCase() {
    server_ = XServer::connect();
    if (!server_) QSKIP("no X display: run under xvfb-run");
}

void TestSnowOverlayX11::desktopSnowLetsEveryClickThrough() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const auto other = otherProgramWindow(QRect(screen.topLeft() + QPoint(100, 100), QSize(240, 160)));
    QVERIFY(QTest::qWaitForWindowExposed(other.get()));
    const QPoint inOther = other->geometry().center();
    QCOMPARE(server_->windowAt(inOther), other->winId());

    // A window that does take clicks, laid over the other one, gets them: the check can tell.
    {
        QWidget cover(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        cover.setGeometry(screen);
        cover.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cover));
        QTRY_COMPARE(server_->windowAt(inOther), cover.winId());
    }

    SnowOverlay snow(screen);
    QVERIFY(snow.windowFlags() & Qt::WindowTransparentForInput);
    QVERIFY(snow.windowFlags() & Qt::WindowDoesNotAcceptFocus);
    QVERIFY(snow.testAttribute(Qt::WA_TransparentForMouseEvents));
    snow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&snow));
    QCOMPARE(server_->inputRectangles(snow.winId()), 0);
    QCOMPARE(server_->windowAt(inOther), other->winId());
    QCOMPARE(server_->windowAt(screen.bottomRight() - QPoint(5, 5)) == snow.winId(), false);
}

// With a compositing manager the splash card's snow covers the whole screen; clicks beside the
// card still reach the other programs.
void TestSnowOverlayX11::splashSnowOverAComposingDesktopTakesNoClick() {
    QWidget compositor;
    compositor.setAttribute(Qt::WA_DontShowOnScreen);
    server_->claimCompositing(compositor.winId());
    QVERIFY(SnowOverlay::desktopWideSnow());

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const auto other = otherProgramWindow(QRect(screen.topLeft() + QPoint(10, 10), QSize(200, 120)));
    QVERIFY(QTest::qWaitForWindowExposed(other.get()));
    QPointer<SplashCard> card = new SplashCard([] {});
    card->show();
    QVERIFY(QTest::qWaitForWindowExposed(card));
    QPointer<SnowOverlay> snow = card->snow();
    QVERIFY(snow);
    QVERIFY(snow->isWindow());
    QCOMPARE(snow->geometry(), screen);
    QVERIFY(QTest::qWaitForWindowExposed(snow));
    QCOMPARE(server_->inputRectangles(snow->winId()), 0);
    QVERIFY(!card->geometry().contains(other->geometry().center()));
    QCOMPARE(server_->windowAt(other->geometry().center()), other->winId());
    // The card itself, under the snow, still takes its own clicks.
    auto* enter = card->findChild<QLabel*>("LabJinru");
    const QPoint onEnter = enter->mapToGlobal(enter->rect().center());
    QCOMPARE(server_->windowAt(onEnter), card->winId());

    server_->claimCompositing(0);
    delete card.data();
    QTRY_VERIFY(snow.isNull());
}

// Without a compositor the snow lies inside the card. Were it ever given a window of its own
// (a native child), that window must let the clicks through to the card's controls too.
void TestSnowOverlayX11::snowInsideTheCardTakesNoClickEvenAsANativeWindow() {
    QVERIFY(!SnowOverlay::desktopWideSnow());
    SplashCard card([] {});
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    SnowOverlay* snow = card.snow();
    QVERIFY(snow);
    QCOMPARE(snow->parentWidget(), &card);
    QVERIFY(snow->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(snow->windowFlags() & Qt::WindowTransparentForInput);

    const WId snowWindow = snow->winId();  // a native child window now
    auto* enter = card.findChild<QLabel*>("LabJinru");
    QTRY_VERIFY(snow->windowHandle() && snow->windowHandle()->isExposed());
    QCOMPARE(server_->inputRectangles(snowWindow), 0);
    const QPoint onEnter = enter->mapToGlobal(enter->rect().center());
    QVERIFY(server_->windowAt(onEnter) != snowWindow);
}

int main(int argc, char** argv) {
    // This test is about the X server: it takes the X display when there is one, and otherwise
    // runs offscreen and skips itself.
    qputenv("QT_QPA_PLATFORM", "xcb;offscreen");
    QApplication app(argc, argv);
    TestSnowOverlayX11 test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestSnowOverlayX11.moc"
