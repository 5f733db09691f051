/*
 * Builds the triangle-area window: five group boxes, each with input boxes, a compute button and a
 * result label, plus a lettered diagram. Each button runs its own core area function, which reads
 * boxes by number through input(). compute writes the returned text to that box's result label, or
 * shows a warning and leaves the label unchanged. Tab order follows the order in which inputs and
 * buttons are created, which is also the order the calculators are built.
 */
#include "ui/calc/TriangleWindow.hpp"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/Failure.hpp"
#include "core/calc/Triangle.hpp"
#include "ui/calc/CalcWidgets.hpp"
#include "ui/common/Controls.hpp"
#include "ui/common/Messages.hpp"
#include "ui/common/QtText.hpp"

namespace xf::ui {

namespace {

// The diagram of Frame2: triangle ABC with its sides a, b, c, the height h from A and the angles
// θ at B and α at C. The letters are the labels of the array Label1.
class TriangleDiagram final : public QWidget {
public:
    // The letters are child labels placed at fixed points. Labels from index 3 on (the sides a, b,
    // c, the height h and the angles) are italic; the vertices A, B and C are upright.
    TriangleDiagram() {
        setMinimumSize(kWidth, kHeight);
        struct Letter {
            const char16_t* text;
            QPoint at;
        };
        constexpr Letter kLetters[] = {
            {u"A", {92, 2}},  {u"B", {4, 124}},  {u"C", {206, 124}}, {u"a", {140, 128}}, {u"b", {162, 56}},
            {u"c", {36, 56}}, {u"h", {100, 78}}, {u"θ", {34, 104}},  {u"α", {178, 104}},
        };
        for (size_t i = 0; i < std::size(kLetters); ++i) {
            auto* letter = namedLabel(qs(kLetters[i].text), QStringLiteral("Label1_%1").arg(i));
            letter->setParent(this);
            letter->move(kLetters[i].at);
            QFont font = letter->font();
            font.setItalic(i >= 3);
            letter->setFont(font);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // foot lies straight below A on side BC, at x 96. The small square drawn there marks the
        // right angle of the height.
        const QPointF a(96, 22), b(18, 124), c(204, 124), foot(96, 124);
        p.setPen(QPen(palette().color(QPalette::WindowText), 1.5));
        p.drawPolygon(QPolygonF({a, b, c}));
        p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DashLine));
        p.drawLine(a, foot);
        p.setPen(QPen(palette().color(QPalette::WindowText), 1));
        p.drawRect(QRectF(foot.x(), foot.y() - 8, 8, 8));
        // Qt angles are in sixteenths of a degree. The arc at B runs from 0° to 52° and marks θ;
        // the arc at C runs from 130° to 180° and marks α.
        p.drawArc(QRectF(b.x() - 18, b.y() - 18, 36, 36), 0, 52 * 16);
        p.drawArc(QRectF(c.x() - 18, c.y() - 18, 36, 36), 130 * 16, 50 * 16);
    }

private:
    static constexpr int kWidth = 230;
    static constexpr int kHeight = 150;
};

// box is the number of an input box, used both as the index into inputBoxes_ and in its Text name.
struct Input {
    const char16_t* caption;
    int box;
};

// Results appear in a sunken panel whose text can be selected and copied with the mouse.
QLabel* resultLabel(int number) {
    auto* label = namedLabel(QString(), QStringLiteral("Label%1").arg(number));
    label->setMinimumWidth(130);
    label->setMinimumHeight(26);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

TriangleWindow::TriangleWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmSJX"));
    setWindowTitle(QStringLiteral("计算三角形面积"));

    // Boxes are numbered from 1. The number is both the suffix of the Text name and the index that
    // input() uses.
    for (size_t i = 1; i < inputBoxes_.size(); ++i) {
        inputBoxes_[i] = namedLineEdit(QStringLiteral("Text%1").arg(i));
        inputBoxes_[i]->setFixedWidth(76);
    }

    // Each input caption gets the next Label2_n name in creation order.
    int inputCaptions = 0;
    const auto inputLabel = [&](const QString& text, QWidget* buddy) {
        return namedLabel(text, QStringLiteral("Label2_%1").arg(inputCaptions++), buddy);
    };
    std::vector<QWidget*> order;

    // One calculator: its inputs in a row (or the rows given), its button and its result.
    const auto calculator = [&](int index, const QString& caption, QLayout* inputs, int command,
                                int resultNumber, const QString& tip, std::function<Text()> area) {
        auto* frame = new QGroupBox(caption);
        frame->setObjectName(QStringLiteral("Frame1_%1").arg(index));
        auto* button = namedButton(QStringLiteral("计  算"), QStringLiteral("Command%1").arg(command), tip);
        QLabel* result = resultLabel(resultNumber);
        auto* answer = new QHBoxLayout;
        answer->addWidget(button);
        answer->addSpacing(10);
        answer->addWidget(namedLabel(QStringLiteral("S   ="), QStringLiteral("LabelS_%1").arg(index)));
        answer->addWidget(result, 1);
        auto* column = new QVBoxLayout(frame);
        column->addLayout(inputs);
        column->addLayout(answer);
        column->addStretch(1);
        connect(button, &QPushButton::clicked, this, [this, result, area] { compute(result, area); });
        order.push_back(button);
        return frame;
    };
    const auto row = [&](std::initializer_list<Input> inputs) {
        auto* line = new QHBoxLayout;
        for (const Input& input : inputs) {
            line->addWidget(inputLabel(qs(input.caption), inputBoxes_[input.box]));
            line->addWidget(inputBoxes_[input.box]);
            order.push_back(inputBoxes_[input.box]);
        }
        line->addStretch();
        return line;
    };
    // A vector row uses three consecutive boxes from first onward; only the opening caption is
    // tied to a box.
    const auto vectorRow = [&](const QString& name, int first) {
        auto* line = new QHBoxLayout;
        line->addWidget(inputLabel(QStringLiteral("向量%1=（").arg(name), inputBoxes_[first]));
        for (int i = 0; i < 3; ++i) {
            line->addWidget(inputBoxes_[first + i]);
            line->addWidget(inputLabel(i < 2 ? QStringLiteral("，") : QStringLiteral("）"), nullptr));
            order.push_back(inputBoxes_[first + i]);
        }
        line->addStretch();
        return line;
    };

    const auto withTips = [&](std::initializer_list<std::pair<int, const char*>> tips) {
        for (const auto& [number, tip] : tips) inputBoxes_[number]->setToolTip(QString::fromUtf8(tip));
    };
    withTips({{1, "边 a 的长度"},
              {2, "边 b 的长度"},
              {3, "边 c 的长度"},
              {6, "边 a 的长度"},
              {5, "边 c 的长度"},
              {4, "边 a 和 c 的夹角 θ（度）"},
              {7, "边 a 的长度"},
              {8, "边 a 上的高 h"},
              {17, "角 α（度）"},
              {16, "两角所夹的边 a"},
              {15, "角 θ（度）"}});
    for (int i = 9; i <= 14; ++i) inputBoxes_[i]->setToolTip(QStringLiteral("向量的坐标分量"));

    // frames is indexed by calculator index, not by creation order. The vector calculator (index
    // 3) is built before the side-and-height one (index 2), so tab order reaches the vectors
    // first. The grid places them to match.
    QGroupBox* frames[5];
    frames[0] =
        calculator(0, QStringLiteral("1.已知三角形三边求面积"), row({{u"a=", 1}, {u"b=", 2}, {u"c=", 3}}), 1,
                   4, QStringLiteral("由三边求面积（海伦公式）"),
                   [this] { return areaFromSides(input(1), input(2), input(3)); });
    frames[1] =
        calculator(1, QStringLiteral("2.已知三角形两边一夹角求面积"),
                   row({{u"a=", 6}, {u"c=", 5}, {u"θ=", 4}}), 2, 5, QStringLiteral("S = sinθ × a × c ÷ 2"),
                   [this] { return areaFromTwoSidesAndAngle(input(6), input(5), input(4)); });
    auto* vectors = new QVBoxLayout;
    vectors->addLayout(vectorRow(QStringLiteral("a"), 9));
    vectors->addLayout(vectorRow(QStringLiteral("b"), 12));
    frames[3] = calculator(
        3, QStringLiteral("3.已知三角形两边的向量求面积"), vectors, 4, 9, QStringLiteral("S = |a × b| ÷ 2"),
        [this] {
            return areaFromVectors({input(9), input(10), input(11)}, {input(12), input(13), input(14)});
        });
    frames[2] = calculator(2, QStringLiteral("4.已知三角形一边和对应高求面积"), row({{u"a=", 7}, {u"h=", 8}}),
                           3, 7, QStringLiteral("S = a × h ÷ 2"),
                           [this] { return areaFromSideAndHeight(input(7), input(8)); });
    frames[4] = calculator(4, QStringLiteral("5.已知三角形两角一夹边求面积"),
                           row({{u"α=", 17}, {u"a=", 16}, {u"θ=", 15}}), 5, 11,
                           QStringLiteral("由两角及其夹边求面积"),
                           [this] { return areaFromTwoAnglesAndSide(input(17), input(16), input(15)); });

    auto* diagramGroup = new QGroupBox;
    diagramGroup->setObjectName(QStringLiteral("Frame2"));
    auto* diagramColumn = new QHBoxLayout(diagramGroup);
    // The diagram takes the spare width; the link picture stays at its own size, aligned to the
    // bottom.
    diagramColumn->addWidget(new TriangleDiagram, 1);
    diagramColumn->addWidget(new LinkPicture(LinkId::Triangle, LinkPicture::Motif::Triangle,
                                             QStringLiteral("三角形面积公式的说明")),
                             0, Qt::AlignBottom);

    auto* grid = new QGridLayout(this);
    grid->addWidget(frames[0], 0, 0);
    grid->addWidget(frames[1], 0, 1);
    grid->addWidget(frames[3], 1, 0);
    grid->addWidget(frames[2], 1, 1);
    grid->addWidget(frames[4], 2, 0);
    grid->addWidget(diagramGroup, 2, 1);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// Returns the text of box number as typed; parsing is left to the area functions.
Text TriangleWindow::input(int number) const {
    return tx(inputBoxes_[static_cast<size_t>(number)]->text());
}

// An area that cannot be computed leaves the result as it was and says so.
void TriangleWindow::compute(QLabel* result, const std::function<Text()>& area) {
    // If attempt returns false, the label has not been set, so the previous result stays on show
    // and a warning is raised.
    const bool done = attempt([&] { result->setText(qs(area())); });
    if (!done)
        showMessage(this, qs(kTriangleDataError), qs(kTriangleMessageTitle), QMessageBox::Ok,
                    QMessageBox::Warning);
}

}  // namespace xf::ui
