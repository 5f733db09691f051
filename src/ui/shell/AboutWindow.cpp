/*
 * Builds the about dialog, with a program icon and banner drawn in code, and the
 * system-information dialog it opens. The icon, the description and the banner share one event
 * filter: a left-button release on any of them opens the program's link and is consumed. The
 * system-information button creates a new SystemInfoWindow on each click, application-modal and
 * deleted when closed. Both dialogs fix their size to their layout's. SystemInfoWindow fills its
 * form from systemInformation() in the order given.
 */
#include "ui/shell/AboutWindow.hpp"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "Version.hpp"
#include "ui/common/Controls.hpp"
#include "ui/common/Links.hpp"
#include "ui/common/Messages.hpp"
#include "ui/shell/SystemInfo.hpp"

namespace xf::ui {

namespace {

constexpr char16_t kDescription[] =
    u"一款处理字符串的绿色工具软件，它具有繁简体转换、URL和HTML编码转换、字母大小写转换、半全角转换、"
    u"区位码和ASCII码查询，WAP文档UTF-8和GB2312编码转换等功能，是一款编程开发人员不可多得的辅助工具。 ";

// "星帆字符串处理工具 V1.7"
QString titleWithVersion() {
    // Successive arg() calls each replace the lowest remaining placeholder, so the title, major
    // and minor parts land in order.
    return QStringLiteral("%1 V%2.%3").arg(applicationTitle()).arg(kVersionMajor).arg(kVersionMinor);
}

// The program's icon: a sail under a star, drawn here.
QPixmap iconPicture(int size) {
    // Every coordinate below is a fraction of size, so the same picture comes out at any size; the
    // window asks for 64.
    QPixmap pixmap(size, size);
    // The transparent fill lets the rounded corners show the window beneath.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1D, 0x4F, 0x91));
    // The corner radius is 18% of the side, about 11.5 pixels at size 64.
    p.drawRoundedRect(QRectF(0, 0, size, size), size * 0.18, size * 0.18);
    QPainterPath sail;
    sail.moveTo(size * 0.52, size * 0.22);
    sail.lineTo(size * 0.52, size * 0.70);
    sail.lineTo(size * 0.22, size * 0.70);
    sail.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(sail);
    QPainterPath jib;
    jib.moveTo(size * 0.58, size * 0.32);
    jib.lineTo(size * 0.80, size * 0.70);
    jib.lineTo(size * 0.58, size * 0.70);
    jib.closeSubpath();
    p.setBrush(QColor(0xCF, 0xE0, 0xF5));
    p.drawPath(jib);
    p.setBrush(QColor(0xF5, 0xC8, 0x42));
    // The same yellow brush paints the base bar beneath the sails and the round star at the upper
    // right.
    p.drawRect(QRectF(size * 0.18, size * 0.74, size * 0.66, size * 0.07));
    p.drawEllipse(QPointF(size * 0.78, size * 0.2), size * 0.07, size * 0.07);
    return pixmap;
}

// The picture beside the site caption: the program's name on a small banner.
QPixmap softPicture() {
    // The banner is a fixed 150 × 36, and the gradient runs left to right across its full width.
    QPixmap pixmap(150, 36);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 150, 0);
    fill.setColorAt(0.0, QColor(0x1D, 0x4F, 0x91));
    fill.setColorAt(1.0, QColor(0x4A, 0x86, 0xC8));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0, 0, 150, 36), 6, 6);
    QFont font = p.font();
    font.setPixelSize(16);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    // AlignCenter within the full rectangle centres the text both ways on the banner.
    p.drawText(QRect(0, 0, 150, 36), Qt::AlignCenter, QStringLiteral("中国星帆在线"));
    return pixmap;
}

}  // namespace

AboutWindow::AboutWindow(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("FrmAbout"));
    setWindowTitle(titleWithVersion());

    iconPicture_ = namedLabel({}, QStringLiteral("picIcon"));
    iconPicture_->setPixmap(iconPicture(64));
    iconPicture_->setToolTip(QStringLiteral("访问软件主页"));

    auto* title = namedLabel(titleWithVersion(), QStringLiteral("lblTitle"));
    QFont titleFont = title->font();
    // Scales whatever point size the label inherits, so the title stays 1.4 times the size of its
    // neighbours.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setBold(true);
    title->setFont(titleFont);

    auto* version = namedLabel(QStringLiteral("版本：%1.%2").arg(kVersionMajor).arg(kVersionMinor),
                               QStringLiteral("lblVersion"));

    description_ = namedLabel(QString::fromUtf16(kDescription), QStringLiteral("lblDescription"));
    description_->setWordWrap(true);
    // Sets a floor width for the wrapped text, so the fixed-size layout does not squeeze it into a
    // narrow, tall column.
    description_->setMinimumWidth(380);
    description_->setToolTip(QStringLiteral("查看软件帮助"));

    auto* siteCaption = namedLabel(QStringLiteral("作者网站："), QStringLiteral("Label1"));
    sitePicture_ = namedLabel({}, QStringLiteral("ImgSoft"));
    sitePicture_->setPixmap(softPicture());
    sitePicture_->setToolTip(QStringLiteral("访问作者网站"));

    for (QLabel* clickable : {iconPicture_, description_, sitePicture_}) {
        clickable->setCursor(Qt::PointingHandCursor);
        // Clicks on these labels arrive in eventFilter; the pointing cursor shows that they can be
        // clicked.
        clickable->installEventFilter(this);
    }

    okButton_ = namedButton(QStringLiteral("确定"), QStringLiteral("cmdOK"), QStringLiteral("关闭本窗口"));
    // As the default button, it is pressed by Enter, which closes the dialog.
    okButton_->setDefault(true);
    systemInfoButton_ = namedButton(QStringLiteral("系统信息(&S)..."), QStringLiteral("cmdSysInfo"),
                                    QStringLiteral("查看操作系统、处理器和内存的信息"));

    auto* text = new QVBoxLayout;
    text->addWidget(title);
    text->addWidget(version);
    text->addSpacing(8);
    text->addWidget(description_);

    auto* top = new QHBoxLayout;
    top->addWidget(iconPicture_, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(text, 1);

    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* site = new QHBoxLayout;
    site->addWidget(siteCaption);
    site->addWidget(sitePicture_);
    site->addStretch();

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(okButton_);
    buttons->addWidget(systemInfoButton_);

    auto* bottom = new QHBoxLayout;
    bottom->addLayout(site, 1);
    bottom->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(line);
    layout->addLayout(bottom);
    // SetFixedSize pins the window to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(okButton_, &QPushButton::clicked, this, &QWidget::close);
    connect(systemInfoButton_, &QPushButton::clicked, this, &AboutWindow::showSystemInfo);
    okButton_->setFocus();
}

// Opens our system-information window over the about box.
void AboutWindow::showSystemInfo() {
    auto* info = new SystemInfoWindow(this);
    // Each click makes a new window; deleting it on close keeps these windows from piling up as
    // children of the about box.
    info->setAttribute(Qt::WA_DeleteOnClose);
    // Application-modal: the rest of the program takes no input until this window is closed.
    info->setWindowModality(Qt::ApplicationModal);
    info->show();
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        (watched == iconPicture_ || watched == description_ || watched == sitePicture_)) {
        openLink(LinkId::About);
        // Returning true swallows the release, so the label does not also handle it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

SystemInfoWindow::SystemInfoWindow(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("FrmSysInfo"));
    setWindowTitle(QStringLiteral("系统信息"));

    auto* form = new QFormLayout;
    int row = 0;
    for (const auto& [caption, value] : systemInformation()) {
        auto* valueLabel = new QLabel(value);
        // The row counter names the value labels lblInfo_0, lblInfo_1, … in the order
        // systemInformation() lists them.
        valueLabel->setObjectName(QStringLiteral("lblInfo_%1").arg(row++));
        // Selectable, so the values can be copied.
        valueLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(caption + QStringLiteral("："), valueLabel);
    }

    auto* close = new QPushButton(QStringLiteral("关闭(&C)"));
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // As in every other window: Esc closes it, F1 opens its help, the section of the about box it
    // is opened from.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [] { openHelp(helpSectionOf(WindowId::About)); });
}

}  // namespace xf::ui
