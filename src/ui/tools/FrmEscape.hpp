#pragma once

#include <QWidget>

#include "core/base/Text.hpp"

class QLabel;

namespace xf::ui {

class TextBinding;

// 转义: HTML character references and JavaScript string escapes. The buttons turn the source
// text TxtA into TxtB (HTML解码, JS转义, JS还原); a malformed escape is told under the result,
// which then keeps what it showed.
class FrmEscape final : public QWidget {
    Q_OBJECT
public:
    explicit FrmEscape(QWidget* parent = nullptr);

private:
    void convert(Text (*rule)(TextView));

    TextBinding* txtA_ = nullptr;
    TextBinding* txtB_ = nullptr;
    QLabel* problem_ = nullptr;
};

}  // namespace xf::ui
