#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "core/base/Text.hpp"
#include "core/recipes/Recipe.hpp"
#include "core/workbench/Host.hpp"
#include "ui/recipes/StepOptionsForm.hpp"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace xf::ui {

class ConversionPanel;
class TextBinding;

// 配方: registry commands chained into a recipe, one into the next.
//
// The user picks commands from the list of every command (LstCommands, filtered by TxtFilter) and
// adds them as steps (LstSteps); each step can be switched off by its check box, removed, moved up
// or down, and its options edited in the form below the steps (StepOptionsForm). A value an
// option refuses is told there and marks its step; the chain then does not run.
//
// The chain runs on the main window's input as it was when the window opened, and its result is
// shown in TxtResult (the tab 结果) whenever the steps change; a failing step is told on
// LblProblem, the result keeping what it showed. A big input runs on the window's job behind a
// progress dialog with 取消. 应用 puts the result into the main window's result box; the tab
// 应用到文件夹 runs the recipe over a folder of files on the job and tells the summary in
// TxtSummary. Recipes are opened and saved as text files (*.recipe); the last recipe is kept in
// the user's settings and comes back when the window opens, and so do the folders of the last
// folder run.
class RecipeWindow final : public QWidget {
    Q_OBJECT
public:
    // `host` is the main window: its input box feeds the chain and its result box takes the result.
    // Without one the chain runs on an empty text and 应用 has nowhere to go.
    explicit RecipeWindow(Host* host, QWidget* parent = nullptr);

    // Whether the chain or a folder run still runs away from the window's thread.
    bool isBusy() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A step as the window holds it: the options the user gave, and the step they make when every
    // value is taken.
    struct StepEntry {
        RecipeStep step;
        WantedOptions wanted;
        QString problem;  // why a value is refused; empty when the step takes them all
    };
    enum Action { RunChain, Apply, RunFolder };
    enum class Work { None, Chain, Folder };

    QWidget* buildCommandList();
    QWidget* buildSteps();
    QWidget* buildResult();
    QWidget* buildFolderRun();
    QLayout* buildButtons();
    void orderTabs();

    void filterCommands(const QString& filter);
    void addChosenCommand();
    void addStep(RecipeStep step);
    void removeStep();
    void moveStep(int by);
    void setSteps(const Recipe& recipe);
    void changeOption(const QString& option, const QString& value, bool given);
    void judge(StepEntry& entry);

    void showSteps(int current);
    void showStepItem(int row);
    void showChosenStep();
    void stepsChanged();

    Recipe recipe() const;
    // Why the recipe cannot run: the first step that refuses a value (empty when none does).
    QString recipeProblem() const;
    void runChain();
    void showChainOutcome(Outcome outcome);
    void applyToMainWindow();
    void runOnFolder();
    void onCancelled();

    void openRecipe();
    void saveRecipe();
    void rememberRecipe() const;
    void restoreRecipe();

    Host* host_;
    std::shared_ptr<const Text> input_;
    std::vector<StepEntry> steps_;

    QLineEdit* filter_ = nullptr;
    QTreeWidget* commands_ = nullptr;
    QPushButton* add_ = nullptr;
    QListWidget* stepList_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* up_ = nullptr;
    QPushButton* down_ = nullptr;
    StepOptionsForm* options_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QPlainTextEdit* resultBox_ = nullptr;
    TextBinding* result_ = nullptr;
    QLabel* problem_ = nullptr;
    QLineEdit* inputFolder_ = nullptr;
    QLineEdit* outputFolder_ = nullptr;
    QLineEdit* include_ = nullptr;
    QCheckBox* dryRun_ = nullptr;
    QPushButton* runFolder_ = nullptr;
    QPlainTextEdit* summary_ = nullptr;
    std::vector<QWidget*> folderControls_;
    std::vector<QPushButton*> buttons_;
    ConversionPanel* panel_ = nullptr;

    Work running_ = Work::None;
    bool resultCurrent_ = false;  // TxtResult holds the result of the steps as they are
    bool showingSteps_ = false;   // the step list is being filled, not edited by the user
    QString recipePath_;          // the file last opened or saved
};

}  // namespace xf::ui
