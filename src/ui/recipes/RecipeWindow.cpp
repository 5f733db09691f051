/*
 * Edits a recipe as a list of steps (steps_), each a RecipeStep plus the option values the user
 * asked for and why any were refused, and reruns the chain whenever that list changes. Every edit
 * ends in stepsChanged, which writes the recipe's text into QSettings and asks panel_ to run
 * runChain. Inputs up to kBigTextCharacters run inline; larger ones, and every folder run, go to
 * panel_->start with shared copies of the recipe, the input and the result holder, and a finish
 * lambda that shows what the job left. running_ tells onCancelled which message to show, and
 * showingSteps_ makes the list's signal handlers ignore changes the window itself makes while it
 * redraws the list.
 */
#include "ui/recipes/RecipeWindow.hpp"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <new>

#include "core/base/FileReader.hpp"
#include "core/base/FileWriter.hpp"
#include "core/commands/Registry.hpp"
#include "core/recipes/Chain.hpp"
#include "core/recipes/FolderRun.hpp"
#include "ui/common/BackgroundJob.hpp"
#include "ui/common/Controls.hpp"
#include "ui/common/ConversionPanel.hpp"
#include "ui/common/FileDialog.hpp"
#include "ui/common/Messages.hpp"
#include "ui/common/QtText.hpp"
#include "ui/common/TextBinding.hpp"

namespace xf::ui {

namespace {

// Where the last recipe is kept between runs (its written form), and the last folder run.
constexpr const char* kLastRecipeKey = "recipes/last";
// Folder-run fields: buildFolderRun reads these keys, and runOnFolder writes them only after its
// checks pass.
constexpr const char* kInputFolderKey = "recipes/inputFolder";
constexpr const char* kOutputFolderKey = "recipes/outputFolder";
constexpr const char* kIncludeKey = "recipes/include";

const QString kRecipeFilter = QStringLiteral("配方文件|*.recipe|所有文件|*.*");

// The largest recipe file read: far beyond any list of steps a person writes.
constexpr std::uint64_t kLargestRecipe = 1 << 20;

// How much of a big input goes through the chain between two looks at 取消.
constexpr std::size_t kSliceUnits = 1 << 16;

// The length is passed explicitly, so the view need not end in a terminator and embedded NULs are
// kept.
QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The options a parsed step was given, as the form edits them.
WantedOptions wantedOf(const RecipeStep& step) {
    // Only options the step was given appear in the map: a given flag maps to an empty string, any
    // other option to its value, and an option left unset is absent.
    WantedOptions wanted;
    for (const OptionSpec& spec : step.command->options) {
        if (step.options.given(spec.name))
            wanted[std::string(spec.name)] = spec.flag ? std::string() : step.options.value(spec.name);
    }
    return wanted;
}

// The chain's result, or the failure that stopped it; on the job, `control` reports progress and
// lets 取消 stop the run.
Outcome chainOutcome(const Recipe& recipe, const Text& text, JobControl* control) {
    // The outcome carries either a result or a failure, so the caller shows it the same way
    // whether the chain ran inline or on the job.
    Outcome outcome;
    try {
        // Without a control the whole text goes through in one call and nothing can stop it;
        // runChain uses this path only for inputs at or below kBigTextCharacters.
        if (!control) {
            outcome.result = runRecipe(recipe, text);
            return outcome;
        }
        // runRecipe calls this with the units done so far; it reports them against text.size() and
        // returns false once 取消 was pressed, which ends the run.
        const auto carryOn = [&](std::size_t done) {
            control->setProgress(done, text.size());
            return !control->cancelled();
        };
        outcome.result = runRecipe(recipe, text, kSliceUnits, carryOn);
    } catch (const Failure& failure) {
        outcome.failure = failure;
    } catch (const std::bad_alloc&) {
        // Running out of memory is reported as an overflow failure with the out-of-memory
        // description, rather than escaping from the job.
        outcome.failure = Failure(Failure::kOverflow, FailureWatch::kOutOfMemory);
    }
    return outcome;
}

// The summary of a folder run as the window tells it.
QString folderRunText(const Recipe& recipe, const FolderJob& job, JobControl& control) {
    // Every path returns a text, whether the run succeeds, fails or runs out of memory, so the
    // finish lambda in runOnFolder always has something to show.
    try {
        // Bytes drive the progress bar and file counts drive the label; returning false after 取消
        // stops the run between files.
        const FolderSummary summary = runRecipeOnFolder(recipe, job, [&control](const FolderProgress& where) {
            control.setProgress(where.bytesDone, where.bytes);
            control.setLabel(QStringLiteral("正在按配方处理文件夹：已处理 %1/%2 个文件")
                                 .arg(where.filesDone)
                                 .arg(where.files));
            return !control.cancelled();
        });
        return utf8(folderSummaryText(summary, job.dryRun));
    } catch (const Failure& failure) {
        return QStringLiteral("文件夹没有处理：%1").arg(utf8(failure.description));
    } catch (const std::bad_alloc&) {
        return QStringLiteral("文件夹没有处理：%1").arg(QString::fromUtf8(FailureWatch::kOutOfMemory));
    }
}

std::string readRecipeFile(const QString& path) {
    FileReader reader(QFile::encodeName(path).toStdString());
    // The limit is 1 << 20 = 1,048,576 bytes; a larger file throws before any of it is read,
    // naming the path.
    if (reader.size() > kLargestRecipe) {
        throw Failure(Failure::kOverflow, "配方文件太大（超过 1 MB）：" + path.toStdString());
    }
    // The buffer is sized to the reported size and then cut to the bytes actually read, so a
    // shorter read leaves no trailing NULs.
    std::string text(reader.size(), '\0');
    text.resize(reader.read(text.data(), text.size()));
    return text;
}

void writeRecipeFile(const QString& path, const std::string& text) {
    // commit is reached only after write returns; if write throws, the failure goes to problemOf
    // in saveRecipe.
    FileWriter writer(QFile::encodeName(path).toStdString());
    writer.write(text.data(), text.size());
    writer.commit();
}

QPushButton* button(const QString& caption, const char* name, const QString& tip, QWidget* parent) {
    auto* made = namedButton(caption, QString::fromLatin1(name), tip, parent);
    // Every button in this window is made with autoDefault off, so none of them is pressed by
    // Enter typed in a field.
    made->setAutoDefault(false);
    return made;
}

}  // namespace

// input_ is a snapshot of the main window's input taken once, here; later edits there are not
// seen. Without a host it is an empty Text.
RecipeWindow::RecipeWindow(Host* host, QWidget* parent)
    : QWidget(parent, Qt::Window),
      host_(host),
      input_(std::make_shared<const Text>(host ? host->text(Box::TxtA) : Text())) {
    setObjectName(QStringLiteral("RecipeWindow"));
    setWindowTitle(QStringLiteral("配方"));
    // panel_ must exist before restoreRecipe below, because setSteps ends in stepsChanged, which
    // calls panel_->request.
    panel_ = new ConversionPanel(this);
    connect(panel_, &ConversionPanel::cancelled, this, &RecipeWindow::onCancelled);

    // The command list and the steps share the top row 5:4, and that row takes 3 parts of the
    // height to the tabs' 2.
    auto* top = new QHBoxLayout;
    top->addWidget(buildCommandList(), 5);
    top->addWidget(buildSteps(), 4);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 3);
    // The folder run is the rarer use: it shares the room under the steps with the result.
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("TabOutput"));
    tabs_->addTab(buildResult(), QStringLiteral("结果(&R)"));
    tabs_->addTab(buildFolderRun(), QStringLiteral("应用到文件夹(&W)"));
    layout->addWidget(tabs_, 2);
    layout->addLayout(buildButtons());
    // orderTabs needs every widget built above, including the folder controls and the bottom
    // buttons.
    orderTabs();

    // Restoring comes last: setSteps fills the step list, the options form and the problem line,
    // and starts the first run.
    restoreRecipe();
    setMinimumSize(minimumSizeHint());
    // Opens at 920 by 700, grown to the minimum size when the layout needs more.
    resize(QSize(920, 700).expandedTo(minimumSizeHint()));
}

bool RecipeWindow::isBusy() const {
    return panel_->isBusy();
}

// Enter in the list of commands adds the chosen one; Delete in the steps removes the chosen step.
bool RecipeWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses are examined; every other event goes on to QWidget.
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == commands_ && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        addChosenCommand();
        // Returning true consumes the key, so the tree does not also act on Enter.
        return true;
    }
    if (watched == stepList_ && key == Qt::Key_Delete) {
        removeStep();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* RecipeWindow::buildCommandList() {
    auto* area = new QWidget(this);
    filter_ = namedLineEdit(QStringLiteral("TxtFilter"),
                            QStringLiteral("按名称、命令或说明筛选命令；回车添加选中的命令"), area);
    filter_->setPlaceholderText(QStringLiteral("输入名称、命令或说明的一部分"));
    filter_->setClearButtonEnabled(true);
    filter_->setAccessibleName(QStringLiteral("筛选命令"));
    commands_ = new QTreeWidget(area);
    commands_->setObjectName(QStringLiteral("LstCommands"));
    commands_->setAccessibleName(QStringLiteral("全部命令"));
    commands_->setToolTip(QStringLiteral("工作台的全部文本命令；双击一个命令或点“添加”把它加为最后一步"));
    commands_->setHeaderLabels({QStringLiteral("名称"), QStringLiteral("命令"), QStringLiteral("说明")});
    commands_->setRootIsDecorated(false);
    commands_->setUniformRowHeights(true);
    commands_->setAllColumnsShowFocus(true);
    commands_->setColumnWidth(0, 120);
    commands_->setColumnWidth(1, 120);
    // One row per registry command, in registry order; column 1 holds command.name, which
    // addChosenCommand looks up with findCommand, so that column must stay the command's name.
    for (const Command& command : commandRegistry()) {
        auto* item =
            new QTreeWidgetItem(commands_, {commandListName(command), utf8(command.name), utf8(command.helpZh)});
        item->setToolTip(2, utf8(command.helpZh));
    }
    // The first command starts out current, so Enter or 添加 works before any click.
    commands_->setCurrentItem(commands_->topLevelItem(0));
    add_ =
        button(QStringLiteral("添加(&A)"), "BtnAdd", QStringLiteral("把选中的命令加为配方的最后一步"), area);

    connect(filter_, &QLineEdit::textChanged, this, &RecipeWindow::filterCommands);
    connect(filter_, &QLineEdit::returnPressed, this, &RecipeWindow::addChosenCommand);
    // The double-clicked item is ignored; addChosenCommand uses the current item, which the click
    // has just made current.
    connect(commands_, &QTreeWidget::itemDoubleClicked, this, [this] { addChosenCommand(); });
    commands_->installEventFilter(this);
    connect(add_, &QPushButton::clicked, this, &RecipeWindow::addChosenCommand);

    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        namedLabel(QStringLiteral("筛选命令(&L)："), QStringLiteral("LblFilter"), filter_, area));
    layout->addWidget(filter_);
    layout->addWidget(commands_, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(add_);
    layout->addLayout(row);
    return area;
}

QWidget* RecipeWindow::buildSteps() {
    auto* area = new QWidget(this);
    stepList_ = new QListWidget(area);
    stepList_->setObjectName(QStringLiteral("LstSteps"));
    stepList_->setAccessibleName(QStringLiteral("配方的步骤"));
    stepList_->setToolTip(QStringLiteral("配方的步骤，从上到下依次执行；去掉勾选的步骤暂不执行"));
    remove_ = button(QStringLiteral("删除(&D)"), "BtnRemove", QStringLiteral("删除选中的步骤"), area);
    up_ = button(QStringLiteral("上移(&U)"), "BtnUp", QStringLiteral("把选中的步骤提前一步"), area);
    down_ = button(QStringLiteral("下移(&N)"), "BtnDown", QStringLiteral("把选中的步骤推后一步"), area);
    // The form is made without a parent; the scroll area takes ownership of it through setWidget.
    options_ = new StepOptionsForm;
    auto* scroll = new QScrollArea(area);
    scroll->setObjectName(QStringLiteral("StepOptionsArea"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(options_);
    scroll->setMinimumHeight(90);

    // Rebuilding the list in showSteps fires this signal too; the guard skips that, and showSteps
    // calls showChosenStep itself once it is done.
    connect(stepList_, &QListWidget::currentRowChanged, this, [this] {
        if (!showingSteps_) showChosenStep();
    });
    // setCheckState and setText in showStepItem also fire itemChanged, so only a real change of
    // the check box by the user updates the step and reruns the chain.
    connect(stepList_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const int row = stepList_->row(item);
        if (showingSteps_ || row < 0) return;
        const bool enabled = item->checkState() == Qt::Checked;
        // A disabled step still keeps its options and any problem; recipeProblem simply skips it.
        if (steps_[static_cast<size_t>(row)].step.enabled == enabled) return;
        steps_[static_cast<size_t>(row)].step.enabled = enabled;
        showStepItem(row);
        stepsChanged();
    });
    connect(remove_, &QPushButton::clicked, this, &RecipeWindow::removeStep);
    stepList_->installEventFilter(this);
    connect(up_, &QPushButton::clicked, this, [this] { moveStep(-1); });
    connect(down_, &QPushButton::clicked, this, [this] { moveStep(1); });
    connect(options_, &StepOptionsForm::optionChanged, this, &RecipeWindow::changeOption);

    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(namedLabel(QStringLiteral("步骤(&P)："), QStringLiteral("LblSteps"), stepList_, area));
    layout->addWidget(stepList_, 2);
    auto* row = new QHBoxLayout;
    row->addWidget(remove_);
    row->addWidget(up_);
    row->addWidget(down_);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addWidget(scroll, 3);
    return area;
}

QWidget* RecipeWindow::buildResult() {
    auto* area = new QWidget(this);
    resultBox_ =
        namedTextEdit(QStringLiteral("TxtResult"), QStringLiteral("按配方处理主窗口输入的结果"), area);
    resultBox_->setAccessibleName(QStringLiteral("配方的结果"));
    resultBox_->setReadOnly(true);
    resultBox_->setTabChangesFocus(true);
    // Room for three lines of text plus 12 pixels of frame.
    resultBox_->setMinimumHeight(resultBox_->fontMetrics().lineSpacing() * 3 + 12);
    // result_ is what showOutcome writes to and what applyToMainWindow reads back.
    result_ = new TextBinding(resultBox_);
    problem_ = problemLine(area);
    // The label states the snapshot's length in characters, or that there is no main-window input.
    auto* input =
        namedLabel(host_ ? QStringLiteral("按配方处理主窗口的输入（%1 个字符）的结果：").arg(input_->size())
                         : QStringLiteral("没有主窗口的输入。"),
                   QStringLiteral("LblInput"), nullptr, area);

    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(input);
    layout->addWidget(resultBox_, 1);
    layout->addWidget(problem_);
    return area;
}

QWidget* RecipeWindow::buildFolderRun() {
    auto* group = new QWidget(this);
    group->setObjectName(QStringLiteral("FolderRun"));
    inputFolder_ = namedLineEdit(QStringLiteral("TxtInputFolder"),
                                 QStringLiteral("要处理的文件所在的文件夹（含子文件夹）"), group);
    outputFolder_ = namedLineEdit(
        QStringLiteral("TxtOutputFolder"),
        QStringLiteral("结果写到的文件夹，按原来的位置存放；与输入文件夹相同时改写原文件"), group);
    include_ = namedLineEdit(QStringLiteral("TxtInclude"),
                             QStringLiteral("只处理名称符合的文件，如 *.html；空着处理全部文件"), group);
    include_->setPlaceholderText(QStringLiteral("*.html"));
    dryRun_ = new QCheckBox(QStringLiteral("试运行(&X)"), group);
    dryRun_->setObjectName(QStringLiteral("ChkDryRun"));
    dryRun_->setToolTip(QStringLiteral("只说明会改变哪些文件，不写任何文件"));
    runFolder_ = button(QStringLiteral("应用到文件夹(&F)…"), "BtnFolder",
                        QStringLiteral("按配方处理文件夹中的文件"), group);
    summary_ = namedTextEdit(QStringLiteral("TxtSummary"), QStringLiteral("文件夹处理的结果"), group);
    summary_->setAccessibleName(QStringLiteral("文件夹处理的结果"));
    summary_->setReadOnly(true);
    summary_->setTabChangesFocus(true);
    summary_->setMinimumHeight(summary_->fontMetrics().lineSpacing() * 2 + 12);
    inputFolder_->setAccessibleName(QStringLiteral("输入文件夹"));
    outputFolder_->setAccessibleName(QStringLiteral("输出文件夹"));
    include_->setAccessibleName(QStringLiteral("文件名"));

    // Each browse button opens a folder dialog that starts at the field's current text; a
    // cancelled dialog returns an empty string and the field is left as it was.
    const auto browse = [this, group](const QString& caption, const char* name, QLineEdit* target) {
        auto* made = button(caption, name, QStringLiteral("选择文件夹"), group);
        connect(made, &QPushButton::clicked, this, [this, target] {
            const QString chosen =
                QFileDialog::getExistingDirectory(this, QStringLiteral("选择文件夹"), target->text());
            if (!chosen.isEmpty()) target->setText(chosen);
        });
        return made;
    };
    auto* browseInput = browse(QStringLiteral("浏览(&B)…"), "BtnBrowseInput", inputFolder_);
    auto* browseOutput = browse(QStringLiteral("浏览(&V)…"), "BtnBrowseOutput", outputFolder_);
    // The folder run goes through panel_->request under RunFolder, as 应用 does under Apply.
    connect(runFolder_, &QPushButton::clicked, this,
            [this] { panel_->request(RunFolder, [this] { runOnFolder(); }); });

    auto* grid = new QGridLayout(group);
    grid->addWidget(
        namedLabel(QStringLiteral("输入文件夹(&I)："), QStringLiteral("LblInputFolder"), inputFolder_, group),
        0, 0);
    grid->addWidget(inputFolder_, 0, 1, 1, 3);
    grid->addWidget(browseInput, 0, 4);
    grid->addWidget(namedLabel(QStringLiteral("输出文件夹(&T)："), QStringLiteral("LblOutputFolder"),
                               outputFolder_, group),
                    1, 0);
    grid->addWidget(outputFolder_, 1, 1, 1, 3);
    grid->addWidget(browseOutput, 1, 4);
    grid->addWidget(namedLabel(QStringLiteral("文件名(&M)："), QStringLiteral("LblInclude"), include_, group),
                    2, 0);
    grid->addWidget(include_, 2, 1);
    grid->addWidget(dryRun_, 2, 2);
    grid->addWidget(runFolder_, 2, 3, 1, 2);
    grid->addWidget(summary_, 3, 0, 1, 5);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
    // Values from the last folder run that passed its checks; a missing key gives an empty field.
    const QSettings settings;
    inputFolder_->setText(settings.value(QLatin1String(kInputFolderKey)).toString());
    outputFolder_->setText(settings.value(QLatin1String(kOutputFolderKey)).toString());
    include_->setText(settings.value(QLatin1String(kIncludeKey)).toString());
    // Kept only so orderTabs can place these controls in the keyboard order.
    folderControls_ = {inputFolder_, browseInput, outputFolder_, browseOutput,
                       include_,     dryRun_,     runFolder_,    summary_};
    return group;
}

QLayout* RecipeWindow::buildButtons() {
    auto* open =
        button(QStringLiteral("打开(&O)…"), "BtnOpen", QStringLiteral("打开配方文件（*.recipe）"), this);
    auto* save =
        button(QStringLiteral("保存(&S)…"), "BtnSave", QStringLiteral("把配方保存成文件（*.recipe）"), this);
    auto* apply =
        button(QStringLiteral("应用(&Y)"), "BtnApply", QStringLiteral("把结果放进主窗口的结果框"), this);
    auto* close = button(QStringLiteral("退出(&Q)"), "BtnClose", QStringLiteral("关闭本窗口"), this);
    connect(open, &QPushButton::clicked, this, &RecipeWindow::openRecipe);
    connect(save, &QPushButton::clicked, this, &RecipeWindow::saveRecipe);
    connect(apply, &QPushButton::clicked, this,
            [this] { panel_->request(Apply, [this] { applyToMainWindow(); }); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Without a host 应用 is disabled; applyToMainWindow also returns early in that case.
    apply->setEnabled(host_ != nullptr);
    buttons_ = {open, save, apply, close};

    auto* row = new QHBoxLayout;
    row->addWidget(open);
    row->addWidget(save);
    row->addStretch(1);
    row->addWidget(apply);
    row->addWidget(close);
    return row;
}

// The keyboard follows the window from top left to bottom right, the options of the chosen step
// (made anew for each step) right after the buttons that move it.
void RecipeWindow::orderTabs() {
    // The options form's fields change with each chosen step, which is why showChosenStep calls
    // this again.
    std::vector<QWidget*> chain = {filter_, commands_, add_, stepList_, remove_, up_, down_};
    chain.insert(chain.end(), options_->fields().begin(), options_->fields().end());
    chain.push_back(tabs_);
    chain.push_back(resultBox_);
    chain.insert(chain.end(), folderControls_.begin(), folderControls_.end());
    chain.insert(chain.end(), buttons_.begin(), buttons_.end());
    // Each widget is linked to the one before it, giving one unbroken Tab order.
    for (size_t i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
}

void RecipeWindow::filterCommands(const QString& filter) {
    // The trimmed filter is matched case-insensitively as a substring of the name, command and
    // help columns; for example "url" keeps any row with "URL" in any of the three. An empty
    // filter shows every row.
    const QString wanted = filter.trimmed();
    QTreeWidgetItem* firstShown = nullptr;
    for (int i = 0; i < commands_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = commands_->topLevelItem(i);
        bool shown = wanted.isEmpty();
        for (int column = 0; column < 3 && !shown; ++column)
            shown = item->text(column).contains(wanted, Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (shown && !firstShown) firstShown = item;
    }
    QTreeWidgetItem* current = commands_->currentItem();
    // A hidden current row gives way to the first shown one; when nothing matches, the current
    // item becomes null and 添加 is disabled.
    if (!current || current->isHidden()) commands_->setCurrentItem(firstShown);
    add_->setEnabled(firstShown != nullptr);
}

void RecipeWindow::addChosenCommand() {
    const QTreeWidgetItem* item = commands_->currentItem();
    // The hidden check covers the filter having hidden the current row.
    if (!item || item->isHidden()) return;
    // A name the registry does not know adds nothing.
    if (const Command* command = findCommand(item->text(1).toStdString())) addStep(recipeStep(*command));
}

void RecipeWindow::addStep(RecipeStep step) {
    // A new step starts with no wanted values and no problem, keeping the options recipeStep gave
    // it, and becomes the chosen row.
    steps_.push_back({std::move(step), {}, {}});
    showSteps(static_cast<int>(steps_.size()) - 1);
    stepsChanged();
}

void RecipeWindow::removeStep() {
    const int row = stepList_->currentRow();
    if (row < 0) return;
    steps_.erase(steps_.begin() + row);
    // The same row stays chosen, or the new last one; removing the only step gives -1, which
    // leaves no row chosen. For example, removing index 2 of three steps chooses index 1.
    showSteps(std::min(row, static_cast<int>(steps_.size()) - 1));
    stepsChanged();
}

void RecipeWindow::moveStep(int by) {
    const int row = stepList_->currentRow();
    const int target = row + by;
    // Moves past either end are ignored, so 上移 on the first step does nothing.
    if (row < 0 || target < 0 || target >= static_cast<int>(steps_.size())) return;
    // Whole entries are swapped, wanted values and problem included, and the selection follows the
    // moved step.
    std::swap(steps_[static_cast<size_t>(row)], steps_[static_cast<size_t>(target)]);
    showSteps(target);
    stepsChanged();
}

void RecipeWindow::setSteps(const Recipe& recipe) {
    steps_.clear();
    for (const RecipeStep& step : recipe.steps) {
        // Loaded steps rebuild their wanted values from the options they carry and are judged
        // again, so each problem matches the current commands.
        StepEntry entry{step, wantedOf(step), {}};
        judge(entry);
        steps_.push_back(std::move(entry));
    }
    // The first step is chosen, or none when the recipe is empty.
    showSteps(steps_.empty() ? -1 : 0);
    stepsChanged();
}

void RecipeWindow::changeOption(const QString& option, const QString& value, bool given) {
    const int row = stepList_->currentRow();
    if (row < 0) return;
    StepEntry& entry = steps_[static_cast<size_t>(row)];
    // An option no longer given is removed from the map, which leaves it unset when the entry is
    // judged again.
    if (given) {
        entry.wanted[option.toStdString()] = value.toStdString();
    } else {
        entry.wanted.erase(option.toStdString());
    }
    judge(entry);
    options_->showProblem(entry.problem);
    showStepItem(row);
    stepsChanged();
}

// The step takes the values the user gave, all of them or, when one is refused, none: it keeps the
// options it had and is marked with why.
void RecipeWindow::judge(StepEntry& entry) {
    // Wanted values go into a fresh Options for the command in map order; the first refusal
    // records its description and returns, leaving step.options as they were. Only when every
    // value and the command's own refuse check pass are the options replaced and the problem
    // cleared.
    const Command& command = *entry.step.command;
    Options options(command);
    for (const auto& [name, value] : entry.wanted) {
        if (auto refused = options.set(name, value)) {
            entry.problem = utf8(refused->description);
            return;
        }
    }
    if (command.refuse) {
        if (auto refused = command.refuse(options)) {
            entry.problem = utf8(refused->description);
            return;
        }
    }
    entry.step.options = std::move(options);
    entry.problem.clear();
}

void RecipeWindow::showSteps(int current) {
    // The flag stays set while the list is cleared and refilled, so the handlers connected in
    // buildSteps ignore the signals this fires.
    showingSteps_ = true;
    stepList_->clear();
    for (size_t row = 0; row < steps_.size(); ++row) {
        new QListWidgetItem(stepList_);
        showStepItem(static_cast<int>(row));
    }
    stepList_->setCurrentRow(current);
    showingSteps_ = false;
    showChosenStep();
}

void RecipeWindow::showStepItem(int row) {
    const StepEntry& entry = steps_[static_cast<size_t>(row)];
    QListWidgetItem* item = stepList_->item(row);
    // The flag is saved and restored because this runs both inside showSteps, where it is already
    // set, and on its own.
    const bool wasShowing = showingSteps_;
    showingSteps_ = true;
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(entry.step.enabled ? Qt::Checked : Qt::Unchecked);
    // Rows are numbered from 1; a step with a problem gets the warning mark, its problem as
    // tooltip and a red foreground, otherwise the command's help and the normal text color.
    QString text = QStringLiteral("%1. %2").arg(row + 1).arg(utf8(stepText(entry.step)));
    if (!entry.problem.isEmpty()) text += QStringLiteral("  ⚠ 选项有误");
    item->setText(text);
    item->setToolTip(entry.problem.isEmpty() ? utf8(entry.step.command->helpZh) : entry.problem);
    item->setForeground(entry.problem.isEmpty() ? stepList_->palette().text()
                                                : QBrush(QColor(0xB0, 0x00, 0x20)));
    showingSteps_ = wasShowing;
}

void RecipeWindow::showChosenStep() {
    const int row = stepList_->currentRow();
    const int count = static_cast<int>(steps_.size());
    // Up is enabled except on the first row and down except on the last; with no row chosen all
    // three are disabled.
    remove_->setEnabled(row >= 0);
    up_->setEnabled(row > 0);
    down_->setEnabled(row >= 0 && row + 1 < count);
    if (row < 0) {
        // A null command empties the options form.
        options_->showStep(nullptr, {}, 0);
    } else {
        const StepEntry& entry = steps_[static_cast<size_t>(row)];
        options_->showStep(entry.step.command, entry.wanted, row + 1);
        options_->showProblem(entry.problem);
    }
    orderTabs();
}

void RecipeWindow::stepsChanged() {
    // The result counts as stale until the new run finishes, and the recipe goes to settings on
    // every change, not only when the window closes.
    resultCurrent_ = false;
    rememberRecipe();
    panel_->request(RunChain, [this] { runChain(); });
}

Recipe RecipeWindow::recipe() const {
    Recipe made;
    // Disabled steps are included, so saved and remembered recipes keep them; runningSteps gives
    // the ones that run.
    for (const StepEntry& entry : steps_) made.steps.push_back(entry.step);
    return made;
}

QString RecipeWindow::recipeProblem() const {
    for (size_t i = 0; i < steps_.size(); ++i) {
        const StepEntry& entry = steps_[i];
        // Disabled steps are skipped; the first enabled step with a problem is reported with its
        // 1-based number and its command's name.
        if (!entry.step.enabled || entry.problem.isEmpty()) continue;
        return QStringLiteral("第 %1 步（%2）的选项有误：%3")
            .arg(i + 1)
            .arg(utf8(entry.step.command->name), entry.problem);
    }
    return {};
}

void RecipeWindow::runChain() {
    resultCurrent_ = false;
    // With a problem the chain does not run and the result box keeps what it showed.
    if (const QString problem = recipeProblem(); !problem.isEmpty()) {
        showProblem(problem_, problem);
        return;
    }
    // The job reads its own copy of the recipe, so the user can keep editing steps while it runs.
    auto recipe = std::make_shared<const Recipe>(this->recipe());
    if (input_->size() <= kBigTextCharacters) {
        showChainOutcome(chainOutcome(*recipe, *input_, nullptr));
        return;
    }
    // The job lambda fills this shared outcome and the finish lambda moves it out, so it lives as
    // long as either lambda needs it.
    auto outcome = std::make_shared<Outcome>();
    running_ = Work::Chain;
    panel_->start(
        QStringLiteral("正在按配方处理大段文本，请稍候……"),
        [recipe, input = input_, outcome](JobControl& control) {
            *outcome = chainOutcome(*recipe, *input, &control);
        },
        [this, outcome] {
            running_ = Work::None;
            showChainOutcome(std::move(*outcome));
        });
}

void RecipeWindow::showChainOutcome(Outcome outcome) {
    const bool failed = outcome.failed();
    showOutcome(std::move(outcome), result_, problem_);
    // The result counts as current only when the chain did not fail and showOutcome left the
    // problem line empty.
    resultCurrent_ = !failed && problem_->text().isEmpty();
}

void RecipeWindow::applyToMainWindow() {
    if (!host_) return;
    if (!resultCurrent_) {
        // The message gives the problem line's text, or says there is no result yet when that line
        // is empty.
        const QString why = problem_->text().isEmpty() ? QStringLiteral("配方还没有结果") : problem_->text();
        showMessage(this, QStringLiteral("结果没有放进主窗口：%1").arg(why), applicationTitle());
        return;
    }
    host_->setText(Box::TxtB, result_->text());
}

void RecipeWindow::runOnFolder() {
    // The checks run in this order and the first problem found is the one shown: a refused option,
    // no step to run, no input folder, then no output folder.
    QString problem = recipeProblem();
    if (problem.isEmpty() && recipe().runningSteps().empty())
        problem = QStringLiteral("配方没有要执行的步骤");
    if (problem.isEmpty() && inputFolder_->text().trimmed().isEmpty())
        problem = QStringLiteral("请填写输入文件夹");
    if (problem.isEmpty() && outputFolder_->text().trimmed().isEmpty())
        problem = QStringLiteral("请填写输出文件夹（与输入文件夹相同时改写原文件）");
    if (!problem.isEmpty()) {
        summary_->setPlainText(QStringLiteral("文件夹没有处理：%1").arg(problem));
        return;
    }
    // Settings are written only once every check has passed, with the trimmed texts.
    QSettings settings;
    settings.setValue(QLatin1String(kInputFolderKey), inputFolder_->text().trimmed());
    settings.setValue(QLatin1String(kOutputFolderKey), outputFolder_->text().trimmed());
    settings.setValue(QLatin1String(kIncludeKey), include_->text().trimmed());
    FolderJob job;
    // Folder paths go through QFile::encodeName, while the include pattern below is passed as
    // UTF-8.
    job.input = QFile::encodeName(inputFolder_->text().trimmed()).toStdString();
    job.output = QFile::encodeName(outputFolder_->text().trimmed()).toStdString();
    job.include = include_->text().trimmed().toStdString();
    job.dryRun = dryRun_->isChecked();
    auto recipe = std::make_shared<const Recipe>(this->recipe());
    auto told = std::make_shared<QString>();
    running_ = Work::Folder;
    // The summary shows this placeholder until the finish lambda puts the job's text in its place.
    summary_->setPlainText(QStringLiteral("正在处理……"));
    panel_->start(
        QStringLiteral("正在按配方处理文件夹……"),
        [recipe, job, told](JobControl& control) { *told = folderRunText(*recipe, job, control); },
        [this, told] {
            running_ = Work::None;
            summary_->setPlainText(*told);
        });
}

void RecipeWindow::onCancelled() {
    // The message depends on which job was running; with none, only running_ is reset.
    if (running_ == Work::Folder) {
        summary_->setPlainText(
            QStringLiteral("已取消：取消前处理完的文件已经写出（试运行不写文件），其余文件没有处理。"));
    } else if (running_ == Work::Chain) {
        // A cancelled chain leaves an earlier result in the box, so 应用 must refuse it.
        resultCurrent_ = false;
        showProblem(problem_, QStringLiteral("已取消：结果框显示的不是当前配方的结果。"));
    }
    running_ = Work::None;
}

void RecipeWindow::openRecipe() {
    // The dialog starts at the file last opened or saved.
    const QString path =
        FileDialog(false, QStringLiteral("打开配方"), kRecipeFilter, recipePath_, {}, {}, this);
    if (path.isEmpty()) return;
    Recipe opened;
    // problemOf collects a failure from reading or from parsing; on a problem the current steps
    // are kept.
    const QString problem = problemOf([&] { opened = parseRecipe(readRecipeFile(path)); });
    if (!problem.isEmpty()) {
        showMessage(this, QStringLiteral("配方“%1”没有打开：%2").arg(path, problem), applicationTitle());
        return;
    }
    // The path is remembered only once the recipe opened.
    recipePath_ = path;
    setSteps(opened);
}

void RecipeWindow::saveRecipe() {
    // A recipe with a refused value is not saved, and no dialog is shown.
    if (const QString problem = recipeProblem(); !problem.isEmpty()) {
        showMessage(this, QStringLiteral("配方没有保存：%1").arg(problem), applicationTitle());
        return;
    }
    // Proposes 配方.recipe when no file has been opened or saved yet.
    const QString proposed = recipePath_.isEmpty() ? QStringLiteral("配方.recipe") : recipePath_;
    const QString path = FileDialog(true, QStringLiteral("保存配方"), kRecipeFilter, proposed,
                                    QStringLiteral("recipe"), {}, this);
    if (path.isEmpty()) return;
    const std::string text = recipeText(recipe());
    if (const QString problem = problemOf([&] { writeRecipeFile(path, text); }); !problem.isEmpty()) {
        showMessage(this, QStringLiteral("配方没有保存：%1").arg(problem), applicationTitle());
        return;
    }
    // The path is updated only after the file was written and committed.
    recipePath_ = path;
}

void RecipeWindow::rememberRecipe() const {
    // The recipe is kept in settings in its written form, the same text saveRecipe writes to a
    // file.
    QSettings().setValue(QLatin1String(kLastRecipeKey), utf8(recipeText(recipe())));
}

void RecipeWindow::restoreRecipe() {
    // With no key stored the remembered text is empty, and whatever parseRecipe makes of it is
    // restored.
    const QString remembered = QSettings().value(QLatin1String(kLastRecipeKey)).toString();
    Recipe restored;
    const QString problem = problemOf([&] { restored = parseRecipe(remembered.toStdString()); });
    if (!problem.isEmpty()) {
        // A recipe the program can no longer read (a command renamed since) is dropped, and said so.
        setSteps({});
        showProblem(problem_, QStringLiteral("上次的配方没有恢复：%1").arg(problem));
        return;
    }
    setSteps(restored);
}

}  // namespace xf::ui
