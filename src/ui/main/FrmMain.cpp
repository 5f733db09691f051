/*
 * The program's main window: an input box over a result box, six rows of command buttons with
 * their option boxes, a status row, a tool menu and a strip of pictures, all built from the tables
 * below. A button or menu entry either runs a registered text command or does one of the window's
 * own actions. runRegistered gathers the command's options from the boxes, lists and Chinese
 * options bar through chooseOptions, then runs the command at once or, for big texts, in a
 * background job. apply writes the outcome to the result box, and showProblem puts any refusal or
 * failure on the status line. The window also serves as the Host that tool windows read and write,
 * keeps a clock ticking, and on closing ends the job and every other window before quitting.
 */
#include "ui/main/FrmMain.hpp"

#include <QApplication>
#include <algorithm>
#include <stdexcept>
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
#include "core/calendar/LunarClock.hpp"
#include "core/base/Gregorian.hpp"
#include "core/base/InputText.hpp"
#include "core/base/Numbers.hpp"
#include "core/codec/Encodings.hpp"
#include "core/commands/Registry.hpp"
#include "core/workbench/EditActions.hpp"
#include "core/workbench/MathList.hpp"
#include "ui/common/BackgroundJob.hpp"
#include "ui/common/ChineseOptionsBar.hpp"
#include "ui/common/Clipboard.hpp"
#include "ui/common/ClockText.hpp"
#include "ui/common/ConversionPanel.hpp"
#include "ui/common/Links.hpp"
#include "ui/common/Messages.hpp"
#include "ui/common/QtText.hpp"
#include "ui/common/TextBinding.hpp"
#include "ui/common/WindowRegistry.hpp"
#include "ui/main/MainFiles.hpp"
#include "ui/main/StartTexts.hpp"

namespace xf::ui {

namespace {

// The window's own buttons: those that run no text command.
enum class OwnAction { None, OpenInterest, CloseProgram, OpenAbout, CopyResult, ClearBoth, OpenCalculator };

// One command button: either a registry command (command set) or an own action (caption and action
// set, command empty); runButton tells them apart by whether command is empty.
struct ButtonRow {
    std::string_view command;  // a command of the registry, whose caption the button shows
    bool readsResult = false;  // the command reads the result box (and its selection)
    const char16_t* caption = nullptr;  // a button of the window's own
    OwnAction action = OwnAction::None;
};

// The command buttons, by Index.
const ButtonRow Buttons[] = {
    /*  0 */ {{}, false, u"利息计算(&M)", OwnAction::OpenInterest},
    /*  1 */ {"remove-breaks"},
    /*  2 */ {"strip"},
    /*  3 */ {"group-mail", true},
    /*  4 */ {{}, false, u"退出程序(&E)", OwnAction::CloseProgram},
    /*  5 */ {"count", true},
    /*  6 */ {{}, false, u"关于软件", OwnAction::OpenAbout},
    /*  7 */ {"ascii"},
    /*  8 */ {"pair-spaces"},
    /*  9 */ {"remove-spaces"},
    /* 10 */ {{}, false, u"复制结果(&D)", OwnAction::CopyResult},
    /* 11 */ {{}, false, u"清空文本(&P)", OwnAction::ClearBoth},
    /* 12 */ {"replace"},
    /* 13 */ {"reverse"},
    /* 14 */ {"lower"},
    /* 15 */ {"upper"},
    /* 16 */ {"simplified"},
    /* 17 */ {"traditional"},
    /* 18 */ {"base"},
    /* 19 */ {"url-gb"},
    /* 20 */ {"url-gb-decode"},
    /* 21 */ {"from-ascii"},
    /* 22 */ {"full-width"},
    /* 23 */ {"half-width"},
    /* 24 */ {"md5"},
    /* 25 */ {"repeat"},
    /* 26 */ {"pinyin"},
    /* 27 */ {"initials"},
    /* 28 */ {"area-code"},
    /* 29 */ {"from-area-code"},
    /* 30 */ {"url-utf8-decode"},
    /* 31 */ {"from-hex"},
    /* 32 */ {"hex"},
    /* 33 */ {"url-utf8"},
    /* 34 */ {"html"},
    /* 35 */ {"decipher"},
    /* 36 */ {"cipher"},
    /* 37 */ {{}, false, u"综合运算(&T)", OwnAction::OpenCalculator},
};
// Indexes into Buttons are written out in commandRows(), buildCommandRows() (18, the base button)
// and buildBoxes() (11, made bold), so the count check stops the build when a row is added or
// removed and those numbers may have shifted.
static_assert(std::size(Buttons) == 38);

// Every button, option box and base list looks its command up here while the window is built, so a
// name the registry lacks throws during construction rather than on a later click.
const Command& registered(std::string_view name) {
    const Command* command = findCommand(name);
    if (!command) throw std::logic_error("a button names a command the registry lacks");
    return *command;
}

// The option boxes: each shows the default and help of the command option it was made for, as
// wide as the text it usually holds.
struct OptionBoxRow {
    // The box's object name, also its key in optionBoxes_ and in the named widgets of
    // buildCommandRows().
    const char* name;
    // The command and option whose default fills the box and whose help becomes its tooltip.
    std::string_view command;
    std::string_view option;
    // Fixed width in pixels; the box never stretches with its row.
    int width;
};
// Each box is made for one command's option, yet OptionSources may read it for more: TxtC also
// gives the separator of group-mail and repeat, and TxTH the key of decipher.
constexpr OptionBoxRow OptionBoxRows[] = {
    {"TxtC", "remove-breaks", "with", 48}, {"TxtD", "group-mail", "size", 40}, {"TxtE", "replace", "find", 48},
    {"TxtF", "replace", "with", 64},       {"TxtG", "repeat", "count", 40},    {"TxTH", "cipher", "key", 56},
};

// Which box or list gives which option of which command.
struct OptionSource {
    // chooseOptions reads only the entries whose command equals the running command's name, in
    // table order.
    std::string_view command;
    std::string_view option;
    // An option box name, or Combo1/Combo2 for the base lists; optionWidgetText resolves it.
    std::string_view widget;
};
// Order matters only in that chooseOptions stops at the first value an option refuses.
constexpr OptionSource OptionSources[] = {
    {"remove-breaks", "with", "TxtC"},  {"group-mail", "separator", "TxtC"}, {"group-mail", "size", "TxtD"},
    {"repeat", "separator", "TxtC"},    {"repeat", "count", "TxtG"},         {"replace", "find", "TxtE"},
    {"replace", "with", "TxtF"},        {"cipher", "key", "TxTH"},           {"decipher", "key", "TxTH"},
    {"base", "from", "Combo1"},         {"base", "to", "Combo2"},
};

// One entry of the tool menu; window is read only for entries with a caption, as separators
// connect to nothing.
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
    {"MnuShFZ", u"身份证15位升18位(&Z)", WindowId::IdCard},
    {"MnuZuZhi", u"电阻阻值计算器(&R)", WindowId::Resistor},
    {"MnuFenGe2", nullptr, WindowId::Base64},
    {"MnuCalendar", u"万年历(&Y)", WindowId::Calendar},
    {"MnuFenGe3", nullptr, WindowId::Base64},
    {"MnuRecipe", u"配方(&F)", WindowId::Recipe},
    {"MnuDetect", u"识别与修复(&D)", WindowId::Detect},
};

// A row item: a command button by Index, or one of the option widgets by name.
struct RowItem {
    // An index into Buttons when zero or more; -1 means the widget is taken by name from
    // buildCommandRows()'s map instead.
    int command;         // -1: a named widget
    const char* widget;  // the option box, combo column or extra button placed here
};

// The six rows of commands, each option box beside the buttons that use it. A new option widget
// goes in by name here, next to its command, and into the named widgets of buildCommandRows().
// The widest row decides the window's minimum width, which must stay under 940 pixels so that
// the window fits a 1024×768 screen and a 1920×1080 screen at twice the scale.
const std::vector<std::vector<RowItem>>& commandRows() {
    // Built once on first call and kept for the program's life, so callers may hold references
    // into it.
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

// Registry strings are UTF-8 views without a guaranteed terminating NUL, so the length is passed
// explicitly.
QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The default value fills the box, and the option's help serves as both its tooltip and its
// accessible name.
QLineEdit* makeOptionBox(const OptionBoxRow& row, QWidget* parent) {
    const OptionSpec* option = registered(row.command).option(row.option);
    auto* box = new QLineEdit(utf8(option->defaultValue), parent);
    box->setObjectName(QString::fromLatin1(row.name));
    box->setToolTip(utf8(option->helpZh));
    box->setAccessibleName(utf8(option->helpZh));
    box->setFixedWidth(row.width);
    return box;
}

// A base list: the choices of the base command's option, editable as the classic list was.
QComboBox* makeBaseCombo(const char* name, std::string_view option, QWidget* parent) {
    // The list is editable so a base can be typed, but NoInsert keeps typed values out of the
    // list; chooseOptions later takes the number the edit text starts with.
    const OptionSpec* spec = registered("base").option(option);
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    for (const std::string& base : spec->choices) combo->addItem(utf8(base));
    combo->setCurrentText(utf8(spec->defaultValue));
    combo->setToolTip(utf8(spec->helpZh));
    combo->setAccessibleName(utf8(spec->helpZh));
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

// A small picture of our own for strip picture `index`: a coloured tile with one glyph.
QIcon stripIcon(int index) {
    // The tile's side matches the icon size buildStrip gives each picture, so Qt never rescales
    // it.
    constexpr int kSide = 18;
    const TextView tip = StripPictures[index].tooltip;
    // The glyph is the tooltip's first character, except for the two actions that get a glyph of
    // their own.
    QString glyph = qs(tip.substr(0, 1));
    if (StripPictures[index].action == StripAction::SwapBoxes) glyph = QStringLiteral("⇅");
    if (StripPictures[index].action == StripAction::OpenCalculator) glyph = QStringLiteral("计");
    QPixmap tile(kSide, kSide);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Hues are spread evenly round the colour wheel by index; with 12 pictures, for instance,
    // picture 3 gets hue 3 × 360 / 12 = 90.
    painter.setBrush(QColor::fromHsv((index * 360 / kStripPictureCount) % 360, 150, 200));
    // Inset by half a pixel so the antialiased edge falls inside the tile.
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
    // Replaces QLabel's painting so the text is cut to the current width; together with the
    // Ignored size policy set in the constructor, the label never asks its row for its full text
    // width.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect area = contentsRect();
        painter.drawText(area, static_cast<int>(alignment()),
                         fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
    }
};

}  // namespace

// Construction order matters: buildBoxes creates the boxes, option widgets, files_ and the Chinese
// options bar that the layout and buildCommandRows() then place, and buildToolMenu must run before
// the tool menu button can pop it up.
FrmMain::FrmMain(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("星帆字符串处理工具 V%1.%2  —  星帆工作室 版权所有")
                       .arg(kVersionMajor)
                       .arg(kVersionMinor));
    // The default time source; setClock may replace it.
    now_ = [] { return QDateTime::currentDateTime(); };
    // Created before any command can run, since isBusy() and closeEvent() use it unconditionally.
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
    // Stretch 2 against 5: extra height is shared so the result box gets five parts in seven.
    layout->addWidget(txtA_, 2);
    layout->addWidget(clipboardRow(0));
    layout->addWidget(txtB_, 5);
    // The file controls share the row under the result box, right of its pictures, so the window
    // keeps its height on small screens.
    // Between them, the status line tells why the last command did not run.
    QWidget* resultRow = clipboardRow(1);
    // clipboardRow always builds its row on a QHBoxLayout, which makes this cast hold.
    auto* resultLayout = static_cast<QHBoxLayout*>(resultRow->layout());
    // ElidedLabel with an Ignored horizontal policy, so a long problem text is cut short instead
    // of widening the window.
    status_ = new ElidedLabel(resultRow);
    status_->setObjectName(QStringLiteral("LabStatus"));
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    status_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette warning = status_->palette();
    warning.setColor(QPalette::WindowText, QColor(0xB0, 0x20, 0x20));
    status_->setPalette(warning);
    // clipboardRow lays out four picture buttons then one stretch, so count() is 5 and
    // afterPictures is 4; the status label goes in at 4, before the stretch.
    const int afterPictures = resultLayout->count() - 1;  // the stretch ends the pictures
    resultLayout->insertWidget(afterPictures, status_, 1);
    // The stretch has moved to index 5; setting it to 0 leaves all spare width to the status
    // label, which has stretch 1.
    resultLayout->setStretch(afterPictures + 1, 0);
    // The file controls end the row, right of the status line.
    resultLayout->addWidget(files_->fileRow());
    layout->addWidget(resultRow);
    layout->addWidget(buildCommandRows());
    layout->addWidget(chineseOptions_);
    layout->addWidget(buildStatusRow());
    layout->addWidget(buildStrip());

    // Tab order follows the layout: the two boxes, then the rows of commands left to right.
    setTabOrder(txtA_, txtB_);

    // Ticks every half second, so the shown seconds lag real time by at most half a second.
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer"));
    timer_->setInterval(500);
    connect(timer_, &QTimer::timeout, this, &FrmMain::updateClock);
    timer_->start();
    // Filled at once so the clock is not blank before the first tick.
    updateClock();

    // Load: remember the start texts for the double-click restore.
    startInput_ = bindingA_->text();
    startResult_ = bindingB_->text();

    // Registers this window as the main input; the destructor withdraws it only if no other window
    // has taken its place.
    setMainInput(this);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [] { openHelp(QString::fromLatin1(kMainHelpSection)); });
    // As big as the content likes, within the screen less room for the window's frame.
    const QSize frameRoom(16, 48);
    // Frame room is subtracted so the whole framed window, not just its client area, fits the
    // available screen.
    const QSize screenRoom = screen()->availableSize() - frameRoom;
    // The wished size is at least 940×760, cut to the screen, then grown back to the minimum size
    // hint so rows are never cut: a 900×700 hint on a screen with 1008×680 of room gives 940×760,
    // then 940×680, unless the minimum is taller.
    resize(sizeHint().expandedTo(QSize(940, 760)).boundedTo(screenRoom).expandedTo(minimumSizeHint()));
}

// MainFiles does the reading and reports success; its opened signal clears the status line.
bool FrmMain::openFile(const QString& path) {
    return files_->openFile(path);
}

// Checks before clearing so it never withdraws another window's registration.
FrmMain::~FrmMain() {
    if (mainInput() == this) setMainInput(nullptr);
}

// Both boxes get a TextBinding, through which all reads and writes in this file go; MainFiles
// receives both bindings and so works on the same texts.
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
    // What the status line told of the last command is stale once a file has replaced the input.
    connect(files_, &MainFiles::opened, this, [this] { showProblem({}); });
    bindingB_->setText(startHelp());

    // optionBoxes_ is keyed by object name, the same names OptionSources and commandRows() use.
    for (const OptionBoxRow& row : OptionBoxRows) optionBoxes_.emplace(row.name, makeOptionBox(row, this));

    fromBase_ = makeBaseCombo("Combo1", "from", this);
    toBase_ = makeBaseCombo("Combo2", "to", this);

    mathList_ = new QComboBox(this);
    mathList_->setObjectName(QStringLiteral("Combo3"));
    mathList_->setEditable(true);
    mathList_->setInsertPolicy(QComboBox::NoInsert);
    for (const auto& entry : MathList) mathList_->addItem(qs(entry.name));
    // No item is current and the edit shows a hint, so activated fires only when an entry is
    // really picked.
    mathList_->setCurrentIndex(-1);
    mathList_->setEditText(QStringLiteral("数学函数"));
    // Tall enough to show every entry without scrolling.
    mathList_->setMaxVisibleItems(static_cast<int>(std::size(MathList)));
    connect(mathList_, &QComboBox::activated, this, &FrmMain::runMathList);
    mathList_->setMinimumWidth(150);

    // Each button's caption and tooltip come from the registry for commands and from the table for
    // own actions; object names run Cmd_0 to Cmd_37 by table index.
    for (int i = 0; i < static_cast<int>(std::size(Buttons)); ++i) {
        const ButtonRow& row = Buttons[i];
        const QString caption = row.command.empty() ? qs(row.caption) : qs(registered(row.command).caption);
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QStringLiteral("Cmd_%1").arg(i));
        // Without this, Enter in an option box could click a button.
        button->setAutoDefault(false);
        if (!row.command.empty()) button->setToolTip(utf8(registered(row.command).helpZh));
        // i is captured by value, so each button runs its own row.
        connect(button, &QPushButton::clicked, this, [this, i] { runButton(i); });
        commandButtons_[static_cast<size_t>(i)] = button;
    }
    // Button 11 is 清空文本 (ClearBoth), the only bold button.
    QFont bold = commandButtons_[11]->font();
    bold.setBold(true);
    commandButtons_[11]->setFont(bold);

    // The WAP buttons are not in Buttons; they always run on the input box and are placed by name
    // in the fourth command row.
    const auto wapButton = [this](const char* name, std::string_view command) {
        auto* button = new QPushButton(qs(registered(command).caption), this);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
        button->setToolTip(utf8(registered(command).helpZh));
        connect(button, &QPushButton::clicked, this,
                [this, command] { runRegistered(registered(command), Source::InputBox); });
        return button;
    };
    wapDecode_ = wapButton("CmdGB2312", "wap-decode");
    wapEncode_ = wapButton("UtfTRans", "wap-encode");

    chineseOptions_ = new ChineseOptionsBar(this);
}

// True while a background command runs; runRegistered then ignores new commands.
bool FrmMain::isBusy() const {
    return job_->busy();
}

// Combo1 and Combo2 are read from the base lists' edit text; any other name is looked up among the
// option boxes, and an unknown name gives empty text.
Text FrmMain::optionWidgetText(std::string_view name) const {
    if (name == "Combo1") return tx(fromBase_->currentText());
    if (name == "Combo2") return tx(toBase_->currentText());
    const auto box = optionBoxes_.find(name);
    return box == optionBoxes_.end() ? Text() : tx(box->second->text());
}

// Fills options from the widgets and returns the first refusal, or nullopt when the command may
// run.
std::optional<Failure> FrmMain::chooseOptions(const Command& command, Options& options) const {
    const auto set = [&](std::string_view option, std::string value) -> std::optional<Failure> {
        // An option the command does not define is skipped silently, which lets the shared
        // encoding, variant and pinyin settings be offered to every command.
        if (!command.option(option)) return std::nullopt;
        return options.set(option, std::move(value));
    };
    for (const OptionSource& source : OptionSources) {
        if (source.command != command.name) continue;
        Text value = optionWidgetText(source.widget);
        // A base list is read for the number it starts with, as " 16" or "16.0" always was.
        if (source.widget == "Combo1" || source.widget == "Combo2") value = numberText(leadingNumber(trimSpaces(value)));
        // The first refusal ends the gathering; later sources are not read.
        if (auto refused = set(source.option, toUtf8(value))) return refused;
    }
    // The list always shows an encoding, GBK first: the window cannot tell GBK chosen from GBK by
    // default, so GBK leaves --encoding unset and keeps writing "?" for what it cannot hold.
    const Encoding encoding = encodingLabelled(tx(files_->byteEncodingList()->currentText()));
    // For GBK, --encoding stays unset.
    if (encoding != Encoding::Gbk) {
        if (auto refused = set("encoding", std::string(encodingInfo(encoding).name))) return refused;
    }
    const ChineseOptions chinese = chineseOptions_->options();
    // Every command that has a variant option gets the bar's current variant.
    if (auto refused = set("variant", std::string(variantInfo(chinese.variant).name))) return refused;
    // Only a refused full flag stops the command; refusals of tones, umlaut, sandhi and format are
    // dropped, and each of those four is set only when a table entry matches the bar's choice.
    if (chinese.fullPinyin) {
        if (auto refused = set("full", {})) return refused;
        for (const auto& tones : ToneStyles)
            if (tones.style == chinese.pinyin.tones) (void)set("tones", std::string(tones.name));
        for (const auto& umlaut : UmlautStyles)
            if (umlaut.style == chinese.pinyin.umlaut) (void)set("umlaut", std::string(umlaut.name));
        (void)set("sandhi", chinese.pinyin.sandhi ? "on" : "off");
        for (const auto& format : PinyinFormats)
            if (format.output == chinese.format) (void)set("format", std::string(format.name));
    }
    // The command's own check sees the complete options after all widgets have been read.
    if (command.refuse) return command.refuse(options);
    return std::nullopt;
}

// Steps are: refuse while busy, clear the status line, gather options, run, apply; a refusal shows
// both a message box and the status line.
void FrmMain::runRegistered(const Command& command, Source source) {
    if (isBusy()) return;  // one job at a time; its progress dialog blocks the window anyway
    showProblem({});
    Options options(command);
    if (auto refused = chooseOptions(command, options)) {
        // The choices in the boxes must change before the command can run.
        showMessage(this, QString::fromStdString(refused->description), qs(kMessageTitle));
        showProblem(refused->description);
        return;
    }
    // Commands marked readsResult work on the result box and its selection; all others work on the
    // whole input box with no selection.
    TextBinding* box = source == Source::ResultBox ? bindingB_ : bindingA_;
    CommandInput input{box->sharedText(), source == Source::ResultBox ? box->selectedText() : Text(), options};
    // If the two boxes together hold no more than kBigTextCharacters characters, the command runs
    // here and applies at once; at or below the limit no job or progress dialog is made.
    if (bindingA_->sharedText()->size() + bindingB_->sharedText()->size() <= kBigTextCharacters) {
        apply(command, runCommand(command, input));
        return;
    }
    // The command runs on the texts as they are now; its outcome reaches the window when it ends
    // (a cancelled command's never does).
    auto outcome = std::make_shared<Outcome>();
    job_->start(
        QStringLiteral("正在处理大段文本，请稍候……"),
        [&command, input = std::move(input), outcome](JobControl&) { *outcome = runCommand(command, input); },
        [this, &command, outcome] { apply(command, std::move(*outcome)); });
}

// A failure always reaches the status line but becomes a message box only for commands that set
// tellsFailure; the result box is then left unchanged.
void FrmMain::apply(const Command& command, Outcome outcome) {
    if (outcome.failed()) {
        if (command.tellsFailure) showMessage(this, QString::fromStdString(outcome.failure->description), qs(kMessageTitle));
        showProblem(outcome.failure->description);
        return;
    }
    FailureWatch watch;
    // A failure thrown while writing the result is caught by attempt and picked up by the watch;
    // an empty problem clears the status line.
    if (outcome.result) attempt([&] { bindingB_->setText(std::move(*outcome.result)); });
    showProblem(watch.problem());
    // A command's message is shown after the result is already in place.
    if (outcome.message) showMessage(this, qs(*outcome.message), qs(kMessageTitle));
}

// Registry rows go to runRegistered, which clears the status line itself; own actions clear it
// here first.
void FrmMain::runButton(int index) {
    const ButtonRow& row = Buttons[index];
    if (!row.command.empty()) {
        runRegistered(registered(row.command), row.readsResult ? Source::ResultBox : Source::InputBox);
        return;
    }
    showProblem({});
    switch (row.action) {
        case OwnAction::OpenInterest:
            openWindow(WindowId::Interest);
            break;
        case OwnAction::CloseProgram:
            close();
            break;
        case OwnAction::OpenAbout:
            openWindow(WindowId::About);
            break;
        case OwnAction::CopyResult:
            putOnClipboard(bindingB_->text());
            break;
        case OwnAction::ClearBoth:
            bindingB_->setText({});
            bindingA_->setText({});
            break;
        case OwnAction::OpenCalculator:
            openWindow(WindowId::Calculator);
            break;
        case OwnAction::None:
            break;
    }
}

// Runs the picked math entry on the input box; when MathListResult gives nothing, the result box
// keeps its text, and a thrown failure is shown on the status line.
void FrmMain::runMathList() {
    showProblem({});
    FailureWatch watch;
    attempt([&] {
        if (auto result = MathListResult(tx(mathList_->currentText()), bindingA_->text())) bindingB_->setText(std::move(*result));
    });
    showProblem(watch.problem());
}

// The empty string means "no problem": text and tooltip are both cleared.
void FrmMain::showProblem(const std::string& problem) {
    if (problem.empty()) {
        status_->clear();
        status_->setToolTip({});
        return;
    }
    // Line breaks are folded so the message stays on one line: "a\r\nb" becomes "a b" after the
    // replace and remove.
    QString line = QStringLiteral("上一条命令没有执行：%1").arg(QString::fromStdString(problem));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.remove(QLatin1Char('\r'));
    status_->setText(line);
    status_->setToolTip(line);
}

QString FrmMain::statusText() const {
    return status_->text();
}

// The button of the given Buttons index.
QPushButton* FrmMain::command(int index) {
    return commandButtons_[static_cast<size_t>(index)];
}

// Lays out the rows of commandRows() and chains the tab order through them, starting after the
// result box.
QWidget* FrmMain::buildCommandRows() {
    auto* panel = new QWidget(this);
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(0, 2, 0, 2);
    rows->setSpacing(3);

    // The base column stacks the two base lists over button 18 (base), so it takes one slot in its
    // row.
    auto* baseColumn = new QWidget(panel);
    auto* baseLayout = new QVBoxLayout(baseColumn);
    baseLayout->setContentsMargins(0, 0, 0, 0);
    baseLayout->setSpacing(1);
    auto* combos = new QHBoxLayout;
    combos->setSpacing(2);
    combos->addWidget(fromBase_);
    combos->addWidget(toBase_);
    baseLayout->addLayout(combos);
    baseLayout->addWidget(command(18));

    // Option boxes plus the extra widgets commandRows() names; at() throws for a name missing from
    // both.
    std::map<std::string, QWidget*> named(optionBoxes_.begin(), optionBoxes_.end());
    named.insert({
        {"BaseColumn", baseColumn},
        {"CmdGB2312", wapDecode_},
        {"UtfTRans", wapEncode_},
        {"ByteEncoding", files_->byteEncodingList()},
    });
    QWidget* previous = txtB_;
    for (const auto& row : commandRows()) {
        auto* line = new QHBoxLayout;
        line->setSpacing(4);
        for (const auto& item : row) {
            QWidget* widget = item.command >= 0 ? command(item.command) : named.at(item.widget);
            // Buttons stretch to share the row; option widgets keep their own width. Bottom
            // alignment lines buttons up with the base column's bottom button.
            line->addWidget(widget, item.command >= 0 ? 1 : 0, Qt::AlignBottom);
            // The column itself takes no focus; its two lists and button join the chain in its
            // place.
            if (widget == baseColumn) {
                setTabOrder(previous, fromBase_);
                setTabOrder(fromBase_, toBase_);
                setTabOrder(toBase_, command(18));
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

// index 0 is the row under the input box, 1 the row under the result box; the index reaches each
// action, so one set of actions serves both boxes.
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
        // When the icon theme lacks the icon, the button shows its tip as text instead.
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
    // The constructor relies on this stretch being the row's last item.
    layout->addStretch(1);
    return row;
}

// Clock, stay-on-top box, math list, command list, recipe button and, after a stretch, the tool
// menu button.
QWidget* FrmMain::buildStatusRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 0);

    clock_ = new QLabel(row);
    clock_->setObjectName(QStringLiteral("LabTime"));
    clock_->setCursor(Qt::PointingHandCursor);
    // Clicks on the clock are handled in eventFilter.
    clock_->installEventFilter(this);
    layout->addWidget(clock_);

    stayOnTop_ = new QCheckBox(QStringLiteral("窗口置顶"), row);
    stayOnTop_->setObjectName(QStringLiteral("ChkChoose"));
    connect(stayOnTop_, &QCheckBox::clicked, this, [this] {
        // clicked comes only from user clicks, so SetOnTop runs only for a change by hand.
        if (stayOnTop_->checkState() == Qt::Checked) SetOnTop(1);
        if (stayOnTop_->checkState() == Qt::Unchecked) SetOnTop(0);
    });
    layout->addWidget(stayOnTop_);
    layout->addWidget(mathList_);
    layout->addWidget(buildCommandList(row));
    auto* recipes = new QToolButton(row);
    recipes->setObjectName(QStringLiteral("RecipeButton"));
    recipes->setText(QStringLiteral("配方"));
    recipes->setToolTip(QStringLiteral("把几个命令串起来依次执行；可以保存、打开，也可以应用到整个文件夹"));
    recipes->setAccessibleName(QStringLiteral("配方"));
    connect(recipes, &QToolButton::clicked, this, [this] { openWindow(WindowId::Recipe); });
    layout->addWidget(recipes);
    layout->addStretch(1);

    toolMenuButton_ = new QToolButton(row);
    toolMenuButton_->setObjectName(QStringLiteral("PicMenu"));
    toolMenuButton_->setToolTip(QStringLiteral("更多功能"));
    toolMenuButton_->setText(QStringLiteral("更多功能"));
    toolMenuButton_->setIcon(
        QIcon::fromTheme(QStringLiteral("view-more"), QIcon::fromTheme(QStringLiteral("open-menu"))));
    toolMenuButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The menu pops up at the pointer, not under the button.
    connect(toolMenuButton_, &QToolButton::clicked, this, [this] { mnuOther_->popup(QCursor::pos()); });
    layout->addWidget(toolMenuButton_);
    return row;
}

// Offers every registered command, including those without a button.
QWidget* FrmMain::buildCommandList(QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("CommandList"));
    button->setText(QStringLiteral("全部命令"));
    button->setToolTip(QStringLiteral("工作台的全部文本命令，包括没有按钮的命令"));
    button->setPopupMode(QToolButton::InstantPopup);
    commandList_ = new QMenu(button);
    commandList_->setObjectName(QStringLiteral("CommandListMenu"));
    commandList_->setToolTipsVisible(true);
    for (const Command& command : commandRegistry()) {
        QAction* action = commandList_->addAction(commandListName(command));
        action->setObjectName(QStringLiteral("Command_%1").arg(utf8(command.name)));
        action->setToolTip(utf8(command.helpZh));
        // A command runs on the result box from this list exactly when some button runs it that
        // way, so the list and the buttons agree; for example count and group-mail read the result
        // box.
        const bool readsResult = std::any_of(std::begin(Buttons), std::end(Buttons), [&](const ButtonRow& row) {
            return row.command == command.name && row.readsResult;
        });
        // The lambda holds a reference into commandRegistry(), whose entries must therefore stay
        // in place while the window lives.
        connect(action, &QAction::triggered, this, [this, &command, readsResult] {
            runRegistered(command, readsResult ? Source::ResultBox : Source::InputBox);
        });
    }
    // A chain of these commands is put together in the recipe window.
    commandList_->addSeparator();
    QAction* recipes = commandList_->addAction(QStringLiteral("配方…"));
    recipes->setObjectName(QStringLiteral("CommandListRecipe"));
    recipes->setToolTip(QStringLiteral("把几个命令串起来依次执行；可以保存、打开，也可以应用到整个文件夹"));
    connect(recipes, &QAction::triggered, this, [this] { openWindow(WindowId::Recipe); });
    button->setMenu(commandList_);
    return button;
}

// One picture per strip entry; page pictures open help, the others go to StripClick, both inside
// attempt.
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

// Separators get object names too, so every entry of MnuOtherEntries can be found by name.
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

// Host access: Box::TxtA means the input box and any other value the result box.
Text FrmMain::text(Box box) {
    return box == Box::TxtA ? bindingA_->text() : bindingB_->text();
}

void FrmMain::setText(Box box, Text value) {
    (box == Box::TxtA ? bindingA_ : bindingB_)->setText(std::move(value));
}

Text FrmMain::selectedText(Box box) {
    return (box == Box::TxtA ? bindingA_ : bindingB_)->selectedText();
}

void FrmMain::replaceSelection(Box box, Text value) {
    (box == Box::TxtA ? bindingA_ : bindingB_)->replaceSelection(value);
}

// Shares putOnClipboard with the 复制结果 button.
void FrmMain::setClipboard(Text value) {
    putOnClipboard(value);
}

// Gives empty text when the application has no clipboard.
Text FrmMain::clipboard() {
    const QClipboard* board = QGuiApplication::clipboard();
    // Pasted text is an input like any other: its lone LFs become the boxes' CR LF.
    return board ? inputLineBreaks(tx(board->text())) : Text();
}

// The registry opens the window over this one; the 识别与修复 factory casts that parent back to Host.
void FrmMain::openWindow(WindowId id) {
    FailureWatch elsewhere;  // the window's own start is no step of the command that opens it
    WindowRegistry::instance().open(id, this);
}

Text FrmMain::inputText() const {
    return bindingA_->text();
}

void FrmMain::setInputText(Text value) {
    bindingA_->setText(std::move(value));
}

// Only 1 sets the hint; any other value clears it.
void FrmMain::SetOnTop(int IsOnTop) {
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, IsOnTop == 1);
    if (visible) show();  // changing the flags hides the window
}

// Replaces the time source and shows its time at once.
void FrmMain::setClock(std::function<QDateTime()> now) {
    now_ = std::move(now);
    updateClock();
}

// Text and tooltip are set in separate attempts, so a failure in the hover text leaves the date,
// time and weekday shown.
void FrmMain::updateClock() {
    const QDateTime now = now_();
    const QDate date = now.date();
    attempt([&] {
        clock_->setText(QLocale::system().toString(date, QLocale::ShortFormat) + QLatin1Char(' ') +
                          clockText(now.time()) + QLatin1Char(' ') +
                          qs(weekdayName(gregorianWeekday(date.year(), date.month(), date.day()))));
    });
    attempt([&] { clock_->setToolTip(qs(clockHoverText(date.year(), date.month(), date.day()))); });
}

// Restores what the boxes held when construction ended.
void FrmMain::restoreStartTexts() {
    bindingA_->setText(startInput_);
    bindingB_->setText(startResult_);
}

// Unnamed children, such as the plain container widgets of the rows, count as background too.
void FrmMain::mouseDoubleClickEvent(QMouseEvent* event) {
    // Only the background restores: a double-click that reaches here from a named control
    // (a label passes its clicks on) is not on the background.
    const QWidget* target = childAt(event->position().toPoint());
    if (!target || target->objectName().isEmpty()) restoreStartTexts();
    QWidget::mouseDoubleClickEvent(event);
}

// Any mouse release on the clock is consumed; only a left release opens the calendar.
bool FrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == clock_ && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) openWindow(WindowId::Calendar);
        return true;
    }
    // Swallowing the double-click keeps it from reaching mouseDoubleClickEvent, which would
    // restore the start texts.
    if (watched == clock_ && event->type() == QEvent::MouseButtonDblClick) return true;
    return QWidget::eventFilter(watched, event);
}

// Runs once, from the first closeEvent.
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
                // A splash window is matched by object name and closed only when visible.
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

// closing_ makes any later close event, for example from quit(), accept at once without redoing
// the sequence.
void FrmMain::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    closing_ = true;
    // Stopped first so no clock update runs while windows are going away.
    timer_->stop();
    job_->cancel();  // a running transformation is dropped and ends before the window goes
    // The job is cancelled and waited for before other windows close, so its completion never
    // reaches a window that is gone.
    job_->waitForAll();
    closeToolWindows();
    event->accept();
    // The program ends with the main window, whatever other windows had been open.
    QCoreApplication::quit();
}

}  // namespace xf::ui
