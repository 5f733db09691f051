/*
 * Builds the resistor window: a fixed picture of leads, body, decorative lines and four band
 * shapes, four lists of band choices, and a large value label. Choosing an item recolours its band
 * through bandColour. Once all four lists have a choice, resistorText fills the label. A
 * single-shot timer started in the constructor restores the choices and the window position from a
 * user-scope INI store; closeEvent saves them unless leave removed the section first.
 */
#include "ui/calc/ResistorWindow.hpp"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>

#include "core/base/Failure.hpp"
#include "core/calc/Resistor.hpp"
#include "ui/calc/CalcWidgets.hpp"
#include "ui/calc/ResistorShapes.hpp"
#include "ui/common/Controls.hpp"
#include "ui/common/QtText.hpp"

namespace xf::ui {

namespace {

const QColor kBodyColour(150, 190, 230);
const QColor kLeadColour(160, 160, 160);
// The restore waits 100 ms. A restored position is used only if the point 16 px right and below
// the saved top-left corner lies on some screen.
constexpr int kRestoreDelayMs = 100;
constexpr int kOnScreenMargin = 16;

// The picture: leads, body and bands, in pixels of a 380 × 132 area.
constexpr QRect kLeads[] = {{8, 52, 76, 8}, {296, 52, 76, 8}};
constexpr QRect kBody(84, 22, 212, 68);
// The first three bands are 36 px apart (110, 146, 182). The fourth band, which the picture
// tooltip calls the tolerance band, sits further right at 250 instead of 218.
constexpr std::array<int, 4> kBandLeft = {110, 146, 182, 250};
constexpr int kBandWidth = 18;

// Describes one of the lines in kLines. A tick is centred on its band: for band 0 it starts at x
// 110 + 9 − 1 = 118, so the 3 px line covers the band's middle pixel 119.
struct LineInfo {
    QRect area;
    QFrame::Shape shape;
};

// Line1 … Line9: a tick under each band, a bracket under the two digit bands, and the shine of the body.
constexpr LineInfo kLines[] = {
    {{kBandLeft[0] + kBandWidth / 2 - 1, 92, 3, 14}, QFrame::VLine},
    {{kBandLeft[1] + kBandWidth / 2 - 1, 92, 3, 14}, QFrame::VLine},
    {{kBandLeft[2] + kBandWidth / 2 - 1, 92, 3, 22}, QFrame::VLine},
    {{kBandLeft[3] + kBandWidth / 2 - 1, 92, 3, 22}, QFrame::VLine},
    {{kBandLeft[0] + kBandWidth / 2, 104, kBandLeft[1] - kBandLeft[0] + 1, 3}, QFrame::HLine},
    {{kBandLeft[0] + kBandWidth / 2 + 8, 106, 21, 14}, QFrame::VLine},
    {{kBandLeft[2] + kBandWidth / 2 - 20, 112, 40, 3}, QFrame::HLine},
    {{kBandLeft[3] + kBandWidth / 2 - 20, 112, 40, 3}, QFrame::HLine},
    {{kBody.left() + 10, kBody.top() + 6, kBody.width() - 20, 3}, QFrame::HLine},
};

// Each call opens a new QSettings on the same INI file, so restore, save and leave all read and
// write the same store.
QSettings resistorSettings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("xingfan"),
                     qs(kResistorSettingsApplication));
}

QColor colourOf(const Rgb& rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

}  // namespace

ResistorWindow::ResistorWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmZuZhi"));
    setWindowTitle(QStringLiteral("电阻阻值计算器"));

    // The picture of the resistor.
    auto* picture = new QWidget;
    picture->setObjectName(QStringLiteral("ResistorPicture"));
    picture->setFixedSize(380, 124);
    picture->setToolTip(QStringLiteral("色环依次为：色值 1、色值 2、倍数、容限"));
    for (size_t i = 0; i < std::size(kLeads); ++i)
        (new ResistorShape(QStringLiteral("Shape2_%1").arg(i), kLeadColour, picture))->setGeometry(kLeads[i]);
    body_ = new ResistorShape(QStringLiteral("Shape1"), kBodyColour, picture, 14);
    body_->setGeometry(kBody);
    for (size_t i = 0; i < std::size(kLines); ++i) {
        auto* line = new QFrame(picture);
        line->setObjectName(QStringLiteral("Line%1").arg(i + 1));
        line->setFrameShape(kLines[i].shape);
        // Only the ninth line, the shine on the body, is drawn plain in a light colour; the others
        // are sunken.
        line->setFrameShadow(i == 8 ? QFrame::Plain : QFrame::Sunken);
        if (i == 8) line->setStyleSheet(QStringLiteral("color: rgb(205, 225, 245);"));
        line->setGeometry(kLines[i].area);
    }
    // The bands start in the body colour and cover the body's full height, so nothing shows until
    // a colour is chosen.
    for (size_t i = 0; i < bandShapes_.size(); ++i) {
        bandShapes_[i] = new ResistorShape(QStringLiteral("Color_%1").arg(i), kBodyColour, picture);
        bandShapes_[i]->setGeometry(kBandLeft[i], kBody.top(), kBandWidth, kBody.height());
    }

    // The four lists.
    auto* lists = new QGridLayout;
    for (int band = 0; band < kResistorBands; ++band) {
        auto* box = new QComboBox;
        box->setObjectName(QStringLiteral("ColorBox_%1").arg(band));
        for (const TextView item : bandItems(band)) box->addItem(qs(item));
        // Each list starts with no choice. Because the signal is connected only afterwards,
        // building the window never calls choose.
        box->setCurrentIndex(-1);
        box->setMinimumContentsLength(10);
        box->setToolTip(band < 2    ? QStringLiteral("第 %1 位有效数字的色环").arg(band + 1)
                        : band == 2 ? QStringLiteral("倍数色环")
                                    : QStringLiteral("容限（误差）色环"));
        lists->addWidget(
            namedLabel(QStringLiteral("色值 %1").arg(band + 1), QStringLiteral("Label1_%1").arg(band), box),
            0, band);
        lists->addWidget(box, 1, band);
        // Each list reports its own band number to choose.
        connect(box, &QComboBox::currentIndexChanged, this, [this, band] { choose(band); });
        bandLists_[static_cast<size_t>(band)] = box;
    }

    auto* legend = namedLabel(QStringLiteral("色值 3 = 倍数  色值 4 = 容限"), QStringLiteral("Label3"));
    valueLabel_ = namedLabel(QString(), QStringLiteral("Label2"));
    valueLabel_->setAlignment(Qt::AlignCenter);
    valueLabel_->setMinimumHeight(36);
    valueLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont resultFont = valueLabel_->font();
    // The result is shown in bold, five points larger than the default font.
    resultFont.setPointSize(resultFont.pointSize() + 5);
    resultFont.setBold(true);
    valueLabel_->setFont(resultFont);

    leaveButton_ = namedButton(QStringLiteral("退出"), QStringLiteral("Command1"),
                               QStringLiteral("关闭本窗口，下次打开时恢复默认色环"));
    leaveButton_->setFlat(true);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(
        new LinkPicture(LinkId::Resistor, LinkPicture::Motif::Resistor, QStringLiteral("电阻色环的读法")));
    bottom->addWidget(legend, 1, Qt::AlignCenter);
    bottom->addWidget(leaveButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addWidget(valueLabel_);
    layout->addLayout(lists);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    for (size_t i = 1; i < bandLists_.size(); ++i) setTabOrder(bandLists_[i - 1], bandLists_[i]);
    setTabOrder(bandLists_.back(), leaveButton_);
    connect(leaveButton_, &QPushButton::clicked, this, &ResistorWindow::leave);

    // Restoring runs from the event loop after construction, not inside the constructor. Stopping
    // the timer in closeEvent keeps it from restoring into a window that has already closed.
    restoreTimer_ = new QTimer(this);
    restoreTimer_->setObjectName(QStringLiteral("Timer3"));
    restoreTimer_->setSingleShot(true);
    restoreTimer_->setInterval(kRestoreDelayMs);
    connect(restoreTimer_, &QTimer::timeout, this, &ResistorWindow::restoreSettings);
    restoreTimer_->start();
}

// A band takes the colour of its choice; an absent tolerance band takes the body colour.
void ResistorWindow::choose(int band) {
    // position is −1 while the list has no choice.
    const int position = bandLists_[static_cast<size_t>(band)]->currentIndex();
    ResistorShape* shape = bandShapes_[static_cast<size_t>(band)];
    attempt([&] {
        // The absent mark is cleared first, so a band going from no colour to a colour loses its
        // dashed outline.
        shape->setAbsent(false);
        const std::optional<Rgb> colour = bandColour(band, position);
        if (colour) {
            shape->setFill(colourOf(*colour));
        } else {
            shape->setFill(body_->fill());
            shape->setAbsent(true);
        }
    });
    // This runs even when attempt did not complete the recolouring.
    updateDisplay();
}

// Shows the value only when every list has a choice. Otherwise the first empty list gets the focus
// and the label keeps its text. For example, with lists 0–2 chosen and list 3 empty, list 3 gets
// the focus.
void ResistorWindow::updateDisplay() {
    for (QComboBox* box : bandLists_) {
        if (box->currentIndex() < 0) {
            box->setFocus();
            return;
        }
    }
    attempt([&] {
        valueLabel_->setText(qs(resistorText(bandLists_[0]->currentIndex(), bandLists_[1]->currentIndex(),
                                             bandLists_[2]->currentIndex(), bandLists_[3]->currentIndex())));
    });
}

void ResistorWindow::restoreSettings() {
    QSettings settings = resistorSettings();
    settings.beginGroup(qs(kResistorSettingsSection));
    for (int band = 0; band < kResistorBands; ++band) {
        const auto i = static_cast<size_t>(band);
        // A missing key falls back to the default position for that band. A stored value that
        // listPositionFromStore rejects leaves the band as it is.
        const QString stored =
            settings.value(qs(kResistorBandKeys[i]), qs(kResistorDefaultPositions[i])).toString();
        const std::optional<int> position = listPositionFromStore(tx(stored), band);
        if (!position) continue;
        // Setting the index a list already has emits no currentIndexChanged, so choose is called
        // directly to paint the band. Otherwise the signal calls choose.
        if (bandLists_[i]->currentIndex() == *position) {
            choose(band);
        } else {
            bandLists_[i]->setCurrentIndex(*position);
        }
    }
    bandLists_[0]->setFocus();
    // A missing key defaults to the current coordinate, so the window moves only if both stored
    // values are read and land on a screen.
    const auto top =
        coordinateFromStore(tx(settings.value(qs(kResistorTopKey), QString::number(y())).toString()));
    const auto left =
        coordinateFromStore(tx(settings.value(qs(kResistorLeftKey), QString::number(x())).toString()));
    // A position on no screen (a monitor that is gone) would hide the window: it then stays put.
    if (top && left &&
        QGuiApplication::screenAt(QPoint(*left, *top) + QPoint(kOnScreenMargin, kOnScreenMargin)))
        move(*left, *top);
}

// The band positions are stored as storedPosition texts and the coordinates as decimal text. The
// store is written when the QSettings object is destroyed at the end of this method.
void ResistorWindow::saveSettings() {
    QSettings settings = resistorSettings();
    settings.beginGroup(qs(kResistorSettingsSection));
    for (size_t i = 0; i < bandLists_.size(); ++i)
        settings.setValue(qs(kResistorBandKeys[i]), qs(storedPosition(bandLists_[i]->currentIndex())));
    settings.setValue(qs(kResistorTopKey), QString::number(y()));
    settings.setValue(qs(kResistorLeftKey), QString::number(x()));
}

// "退出": the saved state is deleted, so the window opens with the defaults next time.
void ResistorWindow::leave() {
    // The whole section is removed and written out at once. The flag is set before close(),
    // because close() runs closeEvent, which must then skip saving.
    QSettings settings = resistorSettings();
    settings.remove(qs(kResistorSettingsSection));
    settings.sync();
    leavingWithoutSaving_ = true;
    close();
}

void ResistorWindow::closeEvent(QCloseEvent* event) {
    // Stopping the timer means a close within the first 100 ms cannot trigger a restore
    // afterwards.
    restoreTimer_->stop();
    if (!leavingWithoutSaving_) saveSettings();
    event->accept();
}

}  // namespace xf::ui
