#pragma once

#include <QColor>
#include <QWidget>

namespace xf::ui {

// A filled rectangle of the resistor picture: the body, a lead or a colour band. A band marked
// absent is drawn in its fill colour with a dashed outline.
class ResistorShape final : public QWidget {
    Q_OBJECT
public:
    ResistorShape(const QString& name, const QColor& fill, QWidget* parent, int cornerRadius = 0);

    QColor fill() const { return fill_; }
    bool isAbsent() const { return absent_; }

    void setFill(const QColor& fill);
    void setAbsent(bool absent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
    bool absent_ = false;
    int cornerRadius_ = 0;
};

}  // namespace xf::ui
