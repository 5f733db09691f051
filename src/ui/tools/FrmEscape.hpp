#pragma once

#include <QWidget>
#include <string_view>

class QLabel;

namespace xf::ui {

class ConversionPanel;
class TextBinding;

// 转义: HTML character references and JavaScript string escapes. The buttons turn the source
// text TxtA into TxtB (the registry's html-decode, js-escape, js-unescape); a malformed escape is
// told under the result, which then keeps what it showed.
// A big text is converted on the panel's job behind a progress dialog; a button clicked meanwhile
// is done when the conversion ends (the last one clicked); 取消 drops it.
class FrmEscape final : public QWidget {
    Q_OBJECT
public:
    explicit FrmEscape(QWidget* parent = nullptr);

    // Whether a conversion still runs away from the window's thread.
    bool isBusy() const;

private:
    enum Action { Convert };

    void convert(std::string_view command);

    TextBinding* source_ = nullptr;  // TxtA
    TextBinding* result_ = nullptr;  // TxtB
    QLabel* problem_ = nullptr;
    ConversionPanel* panel_ = nullptr;
};

}  // namespace xf::ui
