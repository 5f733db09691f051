/*
 * Builds the four-row base converter and keeps its boxes in step. The constructor lays out each
 * row as label, box and option, and wires up focus and text changes. eventFilter makes a focused
 * box the source. sourceChanged converts only the source's text into the other three bases; when
 * the conversion fails it restores the source through refuseChange and shows the problem.
 * acceptedTexts_ holds each box's last good text so a refused edit can be rolled back.
 */
#include "ui/calc/BaseConverterWindow.hpp"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>

#include "core/base/Failure.hpp"
#include "ui/calc/CalcWidgets.hpp"
#include "ui/common/Controls.hpp"
#include "ui/common/Messages.hpp"
#include "ui/common/QtText.hpp"

namespace xf::ui {

namespace {

// One row's object names, visible texts and accessible name; kRows keeps them in NumberBase order
// so indexOf can address the arrays.
struct BaseRow {
    const char16_t* box;
    const char16_t* option;
    const char16_t* label;
    const char16_t* caption;
    const char16_t* tip;
    const char16_t* sourceName;
};

// One row per NumberBase, top to bottom.
constexpr std::array<BaseRow, 4> kRows = {{
    {u"TxtA", u"OA", u"Label1", u"十进制", u"十进制整数，例如 255", u"以十进制为转换源"},
    {u"TxtB", u"OB", u"Label2", u"二进制", u"二进制数，例如 11111111", u"以二进制为转换源"},
    {u"TxtC", u"OC", u"Label3", u"八进制", u"八进制数，例如 377", u"以八进制为转换源"},
    {u"TxtD", u"OD", u"Label4", u"十六进制", u"十六进制数，大小写均可，例如 FF", u"以十六进制为转换源"},
}};

// Relies on NumberBase's values running 0 … 3 in kRows order.
size_t indexOf(NumberBase base) {
    return static_cast<size_t>(base);
}

}  // namespace

BaseConverterWindow::BaseConverterWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmJinZhi"));
    setWindowTitle(QStringLiteral("数学进制转换"));

    // The group makes the four options exclusive, so checking one unchecks the previous source.
    auto* group = new QButtonGroup(this);
    auto* grid = new QGridLayout(this);
    for (size_t i = 0; i < kRows.size(); ++i) {
        const auto base = static_cast<NumberBase>(i);
        auto* box = namedLineEdit(qs(kRows[i].box), qs(kRows[i].tip));
        box->setMinimumWidth(300);
        auto* option = namedOption(QString(), qs(kRows[i].option),
                                   QStringLiteral("转换源：在这个框里输入，其余三个框随之换算"));
        option->setAccessibleName(qs(kRows[i].sourceName));
        group->addButton(option);
        grid->addWidget(namedLabel(qs(kRows[i].caption), qs(kRows[i].label), box), static_cast<int>(i), 0);
        grid->addWidget(box, static_cast<int>(i), 1);
        grid->addWidget(option, static_cast<int>(i), 2);
        // The filter lets the window see each box's focus-in and move the source option.
        box->installEventFilter(this);
        // The lambda captures the row's base, so the one handler knows which box changed.
        connect(box, &QLineEdit::textChanged, this, [this, base] { sourceChanged(base); });
        numberBoxes_[i] = box;
        sourceOptions_[i] = option;
    }
    // The window takes the layout's size and cannot be resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    // Tab runs through the boxes top to bottom, and each focus change makes the next box the
    // source.
    for (size_t i = 1; i < numberBoxes_.size(); ++i) setTabOrder(numberBoxes_[i - 1], numberBoxes_[i]);
}

// The box that receives the focus becomes the source.
bool BaseConverterWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only the option is set here; no conversion runs until the box's text changes.
    if (event->type() == QEvent::FocusIn) {
        for (size_t i = 0; i < numberBoxes_.size(); ++i)
            if (watched == numberBoxes_[i]) sourceOptions_[i]->setChecked(true);
    }
    return QWidget::eventFilter(watched, event);
}

// Only a change of the source box counts: the boxes the converter fills are not sources, so
// their changes start no further conversion.
void BaseConverterWindow::sourceChanged(NumberBase base) {
    QLineEdit* source = numberBoxes_[indexOf(base)];
    QString& accepted = acceptedTexts_[indexOf(base)];
    // A non-source box is being filled by the converter; its new text is accepted as is, so a
    // later refusal in that box rolls back to it.
    if (!sourceOptions_[indexOf(base)]->isChecked()) {
        accepted = source->text();
        return;
    }
    std::array<BaseTarget, 3> targets;
    // A non-empty problem means the conversion failed; targets are then left unused.
    const QString problem = problemOf([&] { targets = convertNumberBase(base, tx(source->text())); });
    if (!problem.isEmpty()) {
        // The old text is restored before the message is shown, so the box already shows the
        // number the other boxes agree with.
        refuseChange(source, accepted);
        showMessage(this, problem, windowTitle(), QMessageBox::Ok, QMessageBox::Warning);
        return;
    }
    accepted = source->text();
    // A box whose value has no form there is emptied; its grey placeholder and its tooltip say why.
    for (const auto& target : targets) {
        QLineEdit* box = numberBoxes_[indexOf(target.base)];
        box->setText(qs(target.text));
        box->setPlaceholderText(qs(target.reason));
        // The tooltip falls back to the row's usual tip when the target has no reason.
        box->setToolTip(
            qs(target.reason.empty() ? TextView(kRows[indexOf(target.base)].tip) : TextView(target.reason)));
    }
    // The source has a value, so a placeholder left over from an earlier conversion into it is
    // cleared.
    numberBoxes_[indexOf(base)]->setPlaceholderText({});
    numberBoxes_[indexOf(base)]->setToolTip(qs(kRows[indexOf(base)].tip));
}

// The box gets back the text it had, the cursor where the refused characters went in.
void BaseConverterWindow::refuseChange(QLineEdit* box, const QString& previous) {
    // Blocking signals keeps setText from calling sourceChanged again with the old text.
    const QSignalBlocker quiet(box);
    const qsizetype inserted = box->text().size() - previous.size();
    // Example: previous "101", a 2 typed at position 1 gives "1201", inserted 1, cursor 2 → 1,
    // just before where the 2 went; the clamp keeps the cursor within the restored text.
    const qsizetype cursor = std::clamp<qsizetype>(box->cursorPosition() - inserted, 0, previous.size());
    box->setText(previous);
    box->setCursorPosition(static_cast<int>(cursor));
}

}  // namespace xf::ui
