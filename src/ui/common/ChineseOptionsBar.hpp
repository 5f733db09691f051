#pragma once

#include <QWidget>

#include "core/chinese/ChineseOptions.hpp"

class QCheckBox;
class QComboBox;

namespace xf::ui {

// The main window's choices for its Chinese commands: "繁体标准" for 简体转繁/繁体转简 and
// "完整拼音" with its tone and ü styles for 汉字转拼音/汉字首字母. The choices are remembered between
// runs (QSettings).
class ChineseOptionsBar final : public QWidget {
public:
    explicit ChineseOptionsBar(QWidget* parent = nullptr);

    ChineseOptions options() const;

private:
    void save() const;
    void updateEnabled();

    QComboBox* variant_ = nullptr;
    QCheckBox* fullPinyin_ = nullptr;
    QComboBox* tones_ = nullptr;
    QComboBox* umlaut_ = nullptr;
    QCheckBox* sandhi_ = nullptr;
    QComboBox* format_ = nullptr;
};

}  // namespace xf::ui
