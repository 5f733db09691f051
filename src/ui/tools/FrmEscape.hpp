#pragma once

#include <QWidget>

#include "core/base/Text.hpp"
#include "ui/common/BackgroundJob.hpp"

class QLabel;

namespace xf::ui {

class TextBinding;

// 转义: HTML character references and JavaScript string escapes. The buttons turn the source
// text TxtA into TxtB (HTML解码, JS转义, JS还原); a malformed escape is told under the result,
// which then keeps what it showed.
// A text above kBigTextCharacters is converted on a worker thread behind a progress dialog; a
// button clicked meanwhile is done when the conversion ends (the last one clicked); 取消 drops it.
class FrmEscape final : public QWidget {
    Q_OBJECT
public:
    explicit FrmEscape(QWidget* parent = nullptr);
    ~FrmEscape() override;

    // Whether a conversion still runs away from the window's thread.
    bool isBusy() const;

private:
    enum Action { Convert };

    void convert(Text (*rule)(TextView));
    void start(Text (*rule)(TextView));

    TextBinding* txtA_ = nullptr;
    TextBinding* txtB_ = nullptr;
    QLabel* problem_ = nullptr;
    BackgroundJob* job_ = nullptr;
    PendingActions* pending_ = nullptr;
};

}  // namespace xf::ui
