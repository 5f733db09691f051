#pragma once

#include <QLabel>

#include "core/workbench/Host.hpp"

namespace xf::ui {

// The picture of a calculator window: a small drawn badge that opens the window's help page in
// the default browser when clicked.
class LinkPicture final : public QLabel {
    Q_OBJECT
public:
    enum class Motif { Calculator, Triangle, Resistor };
    LinkPicture(LinkId link, Motif motif, const QString& tip, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    LinkId link_;
};

}  // namespace xf::ui
