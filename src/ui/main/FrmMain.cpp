#include "ui/main/FrmMain.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "Version.hpp"
#include "core/base/Failure.hpp"
#include "core/calendar/NongLi.hpp"
#include "core/workbench/EditActions.hpp"
#include "core/workbench/EncodingCommands.hpp"
#include "core/workbench/MathList.hpp"
#include "core/workbench/OptionBoxes.hpp"
#include "core/workbench/RecordingHost.hpp"
#include "core/workbench/Workbench.hpp"
#include "ui/common/BackgroundJob.hpp"
#include "ui/common/ChineseOptionsBar.hpp"
#include "ui/common/Clipboard.hpp"
#include "ui/common/ClockText.hpp"
#include "ui/common/Links.hpp"
#include "ui/common/Messages.hpp"
#include "ui/common/QtText.hpp"
#include "ui/common/TextBinding.hpp"
#include "ui/common/WindowRegistry.hpp"
#include "ui/main/MainFiles.hpp"
#include "ui/main/StartTexts.hpp"

namespace xf::ui {

namespace {

// The option boxes, as wide as the text they usually hold.
struct OptionBoxPlace {
    const OptionBoxInfo& info;
    int width;
};

struct MenuEntry {
    const char* name;
    const char16_t* caption;  // nullptr: a separator
    WindowId window;
};

// The tool menu, in order.
constexpr MenuEntry MnuOtherEntries[] = {
    {"MnuBase64", u"Base64编解码器(&T)", WindowId::Base64},
    {"MnuQuWeiMa", u"区位码查询(&Q)", WindowId::AreaCode},
    {"MnuJiao", u"全半角转换(&B)", WindowId::Width},
    {"MnuJinZhi", u"数字进制转换(&S)", WindowId::BaseConverter},
    {"MnuShiLiu", u"十六进制转换(&E)", WindowId::Hex},
    {"MnuMd5", u"Md5字符加密(&M)", WindowId::Md5},
    {"WAPEncode", u"WAP编码转换(&W)", WindowId::Wap},
    {"MnuAscii", u"ASCII码转换器(&A)", WindowId::Ascii},
    {"MnuEscape", u"HTML/JS转义(&H)", WindowId::Escape},
    {"MnuAES", u"顶级AES加密器(&P)", WindowId::Aes},
    {"MnuFenGe", nullptr, WindowId::Base64},
    {"MnuCal", u"[推荐]综合运算计算器", WindowId::Calculator},
    {"MnuCaiWu", u"财务金额数字转换(&C)", WindowId::Money},
    {"MnuLiXi", u"简易利息计算工具(&L)", WindowId::Interest},
    {"MnuFC", u"解二/三元一次方程组", WindowId::Equations},
    {"MnuSJX", u"▽三角形面积计算(&J)", WindowId::Triangle},
    {"MnuFenGe1", nullptr, WindowId::Base64},
    {"MnuShFZ", u"身份证15位升18位(Z)", WindowId::IdCard},
    {"MnuZuZhi", u"电阻阻值计算器(&R)", WindowId::Resistor},
    {"MnuFenGe2", nullptr, WindowId::Base64},
    {"MnuCalendar", u"万年历(&Y)", WindowId::Calendar},
};

// A row item: a command button by Index, or one of the option widgets by name.
struct RowItem {
    int command;         // -1: a named widget
    const char* widget;  // the option box, combo column or extra button placed here
};

// The six rows of commands, each option box beside the buttons that use it. A new option widget
// goes in by name here, next to its command, and into the named widgets of buildCommandRows().
// The widest row decides the window's minimum width, which must stay under 940 pixels so that
// the window fits a 1024×768 screen and a 1920×1080 screen at twice the scale.
const std::vector<std::vector<RowItem>>& commandRows() {
    static const std::vector<std::vector<RowItem>> rows = {
        {{-1, "TxtC"},
         {1, nullptr},
         {2, nullptr},
         {8, nullptr},
         {9, nullptr},
         {13, nullptr},
         {14, nullptr},
         {15, nullptr}},
        {{-1, "TxtE"},
         {12, nullptr},
         {-1, "TxtF"},
         {25, nullptr},
         {-1, "TxtG"},
         {10, nullptr},
         {11, nullptr},
         {5, nullptr}},
        {{36, nullptr},
         {35, nullptr},
         {-1, "TxTH"},
         {3, nullptr},
         {-1, "TxtD"},
         {16, nullptr},
         {17, nullptr}},
        {{19, nullptr},
         {20, nullptr},
         {33, nullptr},
         {30, nullptr},
         {34, nullptr},
         {24, nullptr},
         {-1, "BaseColumn"}},
        {{7, nullptr},
         {21, nullptr},
         {32, nullptr},
         {31, nullptr},
         {-1, "ByteEncoding"},
         {22, nullptr},
         {23, nullptr},
         {-1, "CmdGB2312"},
         {-1, "UtfTRans"}},
        {{26, nullptr},
         {27, nullptr},
         {28, nullptr},
         {29, nullptr},
         {0, nullptr},
         {37, nullptr},
         {6, nullptr},
         {4, nullptr}},
    };
    return rows;
}

QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QLineEdit* makeOptionBox(const OptionBoxPlace& place, QWidget* parent) {
    auto* box = new QLineEdit(utf8(place.info.defaultText), parent);
    box->setObjectName(utf8(place.info.name));
    box->setToolTip(utf8(place.info.tooltip));
    box->setFixedWidth(place.width);
    return box;
}

QComboBox* makeBaseCombo(const OptionBoxInfo& info, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(utf8(info.name));
    combo->setEditable(true);
    for (std::string_view base : BaseChoices) combo->addItem(utf8(base));
    combo->setCurrentText(utf8(info.defaultText));
    combo->setToolTip(utf8(info.tooltip));
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

// A small picture of our own for strip picture `index`: a coloured tile with one glyph.
QIcon stripIcon(int index) {
    constexpr int kSide = 18;
    const TextView tip = StripPictures[index].tooltip;
    QString glyph = qs(tip.substr(0, 1));
    if (StripPictures[index].action == StripAction::SwapBoxes) glyph = QStringLiteral("⇅");
    if (StripPictures[index].action == StripAction::OpenCalculator) glyph = QStringLiteral("计");
    QPixmap tile(kSide, kSide);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromHsv((index * 360 / kStripPictureCount) % 360, 150, 200));
    painter.drawRoundedRect(QRectF(0.5, 0.5, kSide - 1, kSide - 1), 4, 4);
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(tile.rect(), Qt::AlignCenter, glyph);
    painter.end();
    return QIcon(tile);
}

// A one-line label that shows as much of its text as fits, ending in "…", and never widens its
// row; the whole text is its tooltip.
class ElidedLabel final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect area = contentsRect();
        painter.drawText(area, static_cast<int>(alignment()),
                         fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
    }
};

}  // namespace

FrmMain::FrmMain(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("星帆字符串处理工具 V%1.%2  —  星帆工作室 版权所有")
                       .arg(kVersionMajor)
                       .arg(kVersionMinor));
    now_ = [] { return QDateTime::currentDateTime(); };
    job_ = new BackgroundJob(this);

    buildBoxes();
    buildToolMenu();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 6);
    layout->setSpacing(4);
    // The boxes give way first on small screens: three lines each at the least, so that the
    // rows of commands below always stay whole.
    for (QPlainTextEdit* box : {txtA_, txtB_})
        box->setMinimumHeight(box->fontMetrics().lineSpacing() * 3 + 2 * box->frameWidth() + 4);
    layout->addWidget(txtA_, 2);
    layout->addWidget(clipboardRow(0));
    layout->addWidget(txtB_, 5);
    // The file controls share the row under the result box, right of its pictures, so the window
    // keeps its height on small screens.
    // Between them, the status line tells why the last command did not run.
    QWidget* resultRow = clipboardRow(1);
    auto* resultLayout = static_cast<QHBoxLayout*>(resultRow->layout());
    labStatus_ = new ElidedLabel(resultRow);
    labStatus_->setObjectName(QStringLiteral("LabStatus"));
    labStatus_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    labStatus_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette warning = labStatus_->palette();
    warning.setColor(QPalette::WindowText, QColor(0xB0, 0x20, 0x20));
    labStatus_->setPalette(warning);
    const int afterPictures = resultLayout->count() - 1;  // the stretch ends the pictures
    resultLayout->insertWidget(afterPictures, labStatus_, 1);
    resultLayout->setStretch(afterPictures + 1, 0);
    resultLayout->addWidget(files_->fileRow());
    layout->addWidget(resultRow);
    layout->addWidget(buildCommandRows());
    layout->addWidget(chineseOptions_);
    layout->addWidget(buildStatusRow());
    layout->addWidget(buildStrip());

    // Tab order follows the layout: the two boxes, then the rows of commands left to right.
    setTabOrder(txtA_, txtB_);

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer"));
    timer_->setInterval(500);
    connect(timer_, &QTimer::timeout, this, &FrmMain::updateClock);
    timer_->start();
    updateClock();

    // Load: remember the start texts for the double-click restore.
    strA_ = bindingA_->text();
    strB_ = bindingB_->text();

    setMainInput(this);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [] { openHelp(QString::fromLatin1(kMainHelpSection)); });
    // As big as the content likes, within the screen less room for the window's frame.
    const QSize frameRoom(16, 48);
    const QSize screenRoom = screen()->availableSize() - frameRoom;
    resize(sizeHint().expandedTo(QSize(940, 760)).boundedTo(screenRoom).expandedTo(minimumSizeHint()));
}

bool FrmMain::openFile(const QString& path) {
    return files_->openFile(path);
}

FrmMain::~FrmMain() {
    if (mainInput() == this) setMainInput(nullptr);
}

void FrmMain::buildBoxes() {
    txtA_ = new QPlainTextEdit(this);
    txtA_->setObjectName(QStringLiteral("TxtA"));
    txtA_->setToolTip(QStringLiteral("待操作字符框"));
    txtA_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    bindingA_ = new TextBinding(txtA_);
    bindingA_->setText(startBanner());

    txtB_ = new QPlainTextEdit(this);
    txtB_->setObjectName(QStringLiteral("TxtB"));
    txtB_->setToolTip(QStringLiteral("字符操作结果框"));
    txtB_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    bindingB_ = new TextBinding(txtB_);
    files_ = new MainFiles(this, bindingA_, bindingB_);
    bindingB_->setText(startHelp());

    txtC_ = makeOptionBox({TxtCBox, 48}, this);
    txtD_ = makeOptionBox({TxtDBox, 40}, this);
    txtE_ = makeOptionBox({TxtEBox, 48}, this);
    txtF_ = makeOptionBox({TxtFBox, 64}, this);
    txtG_ = makeOptionBox({TxtGBox, 40}, this);
    txTH_ = makeOptionBox({TxTHBox, 56}, this);

    combo1_ = makeBaseCombo(Combo1Box, this);
    combo2_ = makeBaseCombo(Combo2Box, this);

    combo3_ = new QComboBox(this);
    combo3_->setObjectName(QStringLiteral("Combo3"));
    combo3_->setEditable(true);
    combo3_->setInsertPolicy(QComboBox::NoInsert);
    for (const auto& entry : MathList) combo3_->addItem(qs(entry.name));
    combo3_->setCurrentIndex(-1);
    combo3_->setEditText(QStringLiteral("数学函数"));
    combo3_->setMaxVisibleItems(static_cast<int>(std::size(MathList)));
    connect(combo3_, &QComboBox::activated, this, [this] { runStep(Combo3Click); });
    combo3_->setMinimumWidth(150);

    for (int i = 0; i < kCommandCount; ++i) {
        auto* button = new QPushButton(qs(CommandCaption(i)), this);
        button->setObjectName(QStringLiteral("Cmd_%1").arg(i));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this,
                [this, i] { runStep([i](Host& host) { runCommand(i, host); }); });
        cmd_[static_cast<size_t>(i)] = button;
    }
    QFont bold = cmd_[11]->font();
    bold.setBold(true);
    cmd_[11]->setFont(bold);

    cmdGB2312_ = new QPushButton(QStringLiteral("GB2312->>"), this);
    cmdGB2312_->setObjectName(QStringLiteral("CmdGB2312"));
    cmdGB2312_->setAutoDefault(false);
    utfTRans_ = new QPushButton(QStringLiteral("UTF-8->>"), this);
    utfTRans_->setObjectName(QStringLiteral("UtfTRans"));
    utfTRans_->setAutoDefault(false);
    connect(cmdGB2312_, &QPushButton::clicked, this, [this] { runStep(CmdGB2312Click); });
    connect(utfTRans_, &QPushButton::clicked, this, [this] { runStep(UtfTRansClick); });

    chineseOptions_ = new ChineseOptionsBar(this);
}

bool FrmMain::isBusy() const {
    return job_->busy();
}

void FrmMain::runStep(std::function<void(Host&)> step) {
    if (isBusy()) return;  // one job at a time; its progress dialog blocks the window anyway
    showProblem({});
    if (bindingA_->text().size() + bindingB_->text().size() <= kBackgroundThreshold) {
        FailureWatch watch;
        attempt([&] { step(*this); });
        showProblem(watch.problem());
        return;
    }
    // The command runs over a snapshot of the boxes; its effects reach the window when it ends
    // (a cancelled command's never do).
    auto recording = std::make_shared<RecordingHost>(RecordingHost::snapshotOf(*this));
    auto problem = std::make_shared<std::string>();
    job_->start(
        QStringLiteral("正在处理大段文本，请稍候……"),
        [recording, problem, step = std::move(step)](JobControl&) {
            FailureWatch watch;
            attempt([&] { step(*recording); });
            *problem = watch.problem();
        },
        [this, recording, problem] {
            recording->replay(*this);
            showProblem(*problem);
        });
}

void FrmMain::showProblem(const std::string& problem) {
    if (problem.empty()) {
        labStatus_->clear();
        labStatus_->setToolTip({});
        return;
    }
    QString line = QStringLiteral("上一条命令没有执行：%1").arg(QString::fromStdString(problem));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.remove(QLatin1Char('\r'));
    labStatus_->setText(line);
    labStatus_->setToolTip(line);
}

QString FrmMain::statusText() const {
    return labStatus_->text();
}

QPushButton* FrmMain::command(int index) {
    return cmd_[static_cast<size_t>(index)];
}

QWidget* FrmMain::buildCommandRows() {
    auto* panel = new QWidget(this);
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(0, 2, 0, 2);
    rows->setSpacing(3);

    auto* baseColumn = new QWidget(panel);
    auto* baseLayout = new QVBoxLayout(baseColumn);
    baseLayout->setContentsMargins(0, 0, 0, 0);
    baseLayout->setSpacing(1);
    auto* combos = new QHBoxLayout;
    combos->setSpacing(2);
    combos->addWidget(combo1_);
    combos->addWidget(combo2_);
    baseLayout->addLayout(combos);
    baseLayout->addWidget(command(18));

    const std::map<std::string, QWidget*> named = {
        {"TxtC", txtC_},
        {"TxtD", txtD_},
        {"TxtE", txtE_},
        {"TxtF", txtF_},
        {"TxtG", txtG_},
        {"TxTH", txTH_},
        {"BaseColumn", baseColumn},
        {"CmdGB2312", cmdGB2312_},
        {"UtfTRans", utfTRans_},
        {"ByteEncoding", files_->byteEncodingList()},
    };
    QWidget* previous = txtB_;
    for (const auto& row : commandRows()) {
        auto* line = new QHBoxLayout;
        line->setSpacing(4);
        for (const auto& item : row) {
            QWidget* widget = item.command >= 0 ? command(item.command) : named.at(item.widget);
            line->addWidget(widget, item.command >= 0 ? 1 : 0, Qt::AlignBottom);
            if (widget == baseColumn) {
                setTabOrder(previous, combo1_);
                setTabOrder(combo1_, combo2_);
                setTabOrder(combo2_, command(18));
                previous = command(18);
            } else {
                setTabOrder(previous, widget);
                previous = widget;
            }
        }
        rows->addLayout(line);
    }
    return panel;
}

QWidget* FrmMain::clipboardRow(int index) {
    struct Picture {
        const char* name;
        const char* icon;
        const char16_t* tip;
        void (*action)(Host& host, int index);
    };
    static constexpr Picture pictures[] = {
        {"PicCopy", "edit-copy", u"复制", CopyAction},
        {"PicCut", "edit-cut", u"剪切", CutAction},
        {"Picdelete", "edit-delete", u"删除", DeleteAction},
        {"PicPaste", "edit-paste", u"粘贴", PasteAction},
    };
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (const auto& picture : pictures) {
        auto* button = new QToolButton(row);
        button->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(picture.name)).arg(index));
        button->setToolTip(qs(picture.tip));
        button->setAutoRaise(true);
        const QIcon icon = QIcon::fromTheme(QLatin1String(picture.icon));
        if (icon.isNull()) {
            button->setText(qs(picture.tip));
        } else {
            button->setIcon(icon);
        }
        connect(button, &QToolButton::clicked, this,
                [this, action = picture.action, index] { attempt([&] { action(*this, index); }); });
        layout->addWidget(button);
    }
    layout->addStretch(1);
    return row;
}

QWidget* FrmMain::buildStatusRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 0);

    labTime_ = new QLabel(row);
    labTime_->setObjectName(QStringLiteral("LabTime"));
    labTime_->setCursor(Qt::PointingHandCursor);
    labTime_->installEventFilter(this);
    layout->addWidget(labTime_);

    chkChoose_ = new QCheckBox(QStringLiteral("窗口置顶"), row);
    chkChoose_->setObjectName(QStringLiteral("ChkChoose"));
    connect(chkChoose_, &QCheckBox::clicked, this, [this] {
        if (chkChoose_->checkState() == Qt::Checked) SetOnTop(1);
        if (chkChoose_->checkState() == Qt::Unchecked) SetOnTop(0);
    });
    layout->addWidget(chkChoose_);
    layout->addWidget(combo3_);
    layout->addStretch(1);

    picMenu_ = new QToolButton(row);
    picMenu_->setObjectName(QStringLiteral("PicMenu"));
    picMenu_->setToolTip(QStringLiteral("更多功能"));
    picMenu_->setText(QStringLiteral("更多功能"));
    picMenu_->setIcon(
        QIcon::fromTheme(QStringLiteral("view-more"), QIcon::fromTheme(QStringLiteral("open-menu"))));
    picMenu_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(picMenu_, &QToolButton::clicked, this, [this] { mnuOther_->popup(QCursor::pos()); });
    layout->addWidget(picMenu_);
    return row;
}

QWidget* FrmMain::buildStrip() {
    auto* row = new QWidget(this);
    stripLayout_ = new QHBoxLayout(row);
    stripLayout_->setContentsMargins(0, 0, 0, 0);
    stripLayout_->setSpacing(2);
    for (int i = 0; i < kStripPictureCount; ++i) {
        auto* picture = new QToolButton(row);
        picture->setObjectName(QStringLiteral("PicWeiKe_%1").arg(i));
        picture->setToolTip(qs(StripPictures[i].tooltip));
        picture->setIcon(stripIcon(i));
        picture->setIconSize(QSize(18, 18));
        picture->setAutoRaise(true);
        picture->setCursor(Qt::PointingHandCursor);
        connect(picture, &QToolButton::clicked, this, [this, i] {
            attempt([&] {
                // A page picture opens its own section of the help pages.
                if (StripPictures[i].action == StripAction::OpenPage) {
                    openHelp(stripHelpSection(i));
                } else {
                    StripClick(*this, i);
                }
            });
        });
        stripLayout_->addWidget(picture);
    }
    stripLayout_->addStretch(1);
    return row;
}

void FrmMain::buildToolMenu() {
    mnuOther_ = new QMenu(QStringLiteral("其他功能"), this);
    mnuOther_->setObjectName(QStringLiteral("MnuOther"));
    for (const auto& entry : MnuOtherEntries) {
        QAction* action = nullptr;
        if (!entry.caption) {
            action = mnuOther_->addSeparator();
        } else {
            action = mnuOther_->addAction(qs(entry.caption));
            const WindowId window = entry.window;
            connect(action, &QAction::triggered, this, [this, window] { openWindow(window); });
        }
        action->setObjectName(QString::fromLatin1(entry.name));
    }
}

std::shared_ptr<const Text> FrmMain::sharedText(Box box) {
    if (box == Box::TxtA) return bindingA_->sharedText();
    if (box == Box::TxtB) return bindingB_->sharedText();
    return Host::sharedText(box);
}

Text FrmMain::text(Box box) {
    switch (box) {
        case Box::TxtA:
            return bindingA_->text();
        case Box::TxtB:
            return bindingB_->text();
        case Box::TxtC:
            return tx(txtC_->text());
        case Box::TxtD:
            return tx(txtD_->text());
        case Box::TxtE:
            return tx(txtE_->text());
        case Box::TxtF:
            return tx(txtF_->text());
        case Box::TxtG:
            return tx(txtG_->text());
        case Box::TxTH:
            return tx(txTH_->text());
        case Box::Combo1:
            return tx(combo1_->currentText());
        case Box::Combo2:
            return tx(combo2_->currentText());
        case Box::Combo3:
            return tx(combo3_->currentText());
        case Box::ByteEncoding:
            return tx(files_->byteEncodingList()->currentText());
    }
    return {};
}

void FrmMain::setText(Box box, Text value) {
    switch (box) {
        case Box::TxtA:
            bindingA_->setText(std::move(value));
            return;
        case Box::TxtB:
            bindingB_->setText(std::move(value));
            return;
        case Box::TxtC:
            txtC_->setText(qs(value));
            return;
        case Box::TxtD:
            txtD_->setText(qs(value));
            return;
        case Box::TxtE:
            txtE_->setText(qs(value));
            return;
        case Box::TxtF:
            txtF_->setText(qs(value));
            return;
        case Box::TxtG:
            txtG_->setText(qs(value));
            return;
        case Box::TxTH:
            txTH_->setText(qs(value));
            return;
        case Box::Combo1:
            combo1_->setEditText(qs(value));
            return;
        case Box::Combo2:
            combo2_->setEditText(qs(value));
            return;
        case Box::Combo3:
            combo3_->setEditText(qs(value));
            return;
        case Box::ByteEncoding:
            files_->byteEncodingList()->setCurrentText(qs(value));
            return;
    }
}

Text FrmMain::selectedText(Box box) {
    switch (box) {
        case Box::TxtA:
            return bindingA_->selectedText();
        case Box::TxtB:
            return bindingB_->selectedText();
        default:
            break;
    }
    return {};
}

void FrmMain::replaceSelection(Box box, Text value) {
    if (box == Box::TxtA) bindingA_->replaceSelection(value);
    if (box == Box::TxtB) bindingB_->replaceSelection(value);
}

void FrmMain::message(Text body, Text title) {
    FailureWatch elsewhere;  // what runs while the box is up is no step of the command
    showMessage(this, qs(body), qs(title));
}

void FrmMain::setClipboard(Text value) {
    putOnClipboard(value);
}

Text FrmMain::clipboard() {
    const QClipboard* board = QGuiApplication::clipboard();
    return board ? tx(board->text()) : Text();
}

void FrmMain::openWindow(WindowId id) {
    FailureWatch elsewhere;  // the window's own start is no step of the command that opens it
    WindowRegistry::instance().open(id, this);
}

void FrmMain::openUrl(LinkId id) {
    openLink(id);
}

void FrmMain::closeProgram() {
    close();
}

ChineseOptions FrmMain::chineseOptions() {
    return chineseOptions_->options();
}

Text FrmMain::inputText() const {
    return bindingA_->text();
}

void FrmMain::setInputText(Text value) {
    bindingA_->setText(std::move(value));
}

void FrmMain::SetOnTop(int IsOnTop) {
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, IsOnTop == 1);
    if (visible) show();  // changing the flags hides the window
}

void FrmMain::setClock(std::function<QDateTime()> now) {
    now_ = std::move(now);
    updateClock();
}

void FrmMain::updateClock() {
    const QDateTime now = now_();
    const QDate date = now.date();
    attempt([&] {
        labTime_->setText(QLocale::system().toString(date, QLocale::ShortFormat) + QLatin1Char(' ') +
                          clockText(now.time()) + QLatin1Char(' ') +
                          qs(QueryWeek(date.year(), date.month(), date.day())));
    });
    attempt([&] { labTime_->setToolTip(qs(clockHoverText(date.year(), date.month(), date.day()))); });
}

void FrmMain::restoreStartTexts() {
    bindingA_->setText(strA_);
    bindingB_->setText(strB_);
}

void FrmMain::mouseDoubleClickEvent(QMouseEvent* event) {
    // Only the background restores: a double-click that reaches here from a named control
    // (a label passes its clicks on) is not on the background.
    const QWidget* target = childAt(event->position().toPoint());
    if (!target || target->objectName().isEmpty()) restoreStartTexts();
    QWidget::mouseDoubleClickEvent(event);
}

bool FrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == labTime_ && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) openWindow(WindowId::Calendar);
        return true;
    }
    if (watched == labTime_ && event->type() == QEvent::MouseButtonDblClick) return true;
    return QWidget::eventFilter(watched, event);
}

void FrmMain::closeToolWindows() {
    // Every window of the program, in the close routine's order; the main window's own step
    // is this close already under way, and a window that is not open is skipped.
    for (const auto& step : CloseOrder) {
        switch (step.target) {
            case CloseTarget::Tool:
                WindowRegistry::instance().close(step.tool);
                break;
            case CloseTarget::MainWindow:
                break;
            case CloseTarget::Splash:
                for (QWidget* window : QApplication::topLevelWidgets()) {
                    if (window->objectName() == qs(step.name) && window->isVisible()) window->close();
                }
                break;
        }
    }
    // Anything else still on screen (the desktop snow, a stray dialog) goes too.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible()) window->close();
    }
}

void FrmMain::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    closing_ = true;
    timer_->stop();
    job_->cancel();  // a running transformation is dropped and ends before the window goes
    job_->waitForAll();
    closeToolWindows();
    event->accept();
    QCoreApplication::quit();
}

}  // namespace xf::ui
