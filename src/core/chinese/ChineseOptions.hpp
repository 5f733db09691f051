#pragma once

#include "core/chinese/FullPinyin.hpp"
#include "core/chinese/Traditional.hpp"

namespace xf {

// The main window's choices for its Chinese commands: the traditional standard of 简体转繁 and
// 繁体转简, and whether 汉字转拼音 and 汉字首字母 use full pinyin. The defaults are the classic
// behaviour.
struct ChineseOptions {
    ChineseVariant variant = ChineseVariant::Traditional;
    bool fullPinyin = false;
    PinyinStyle pinyin{};
    PinyinOutput format = PinyinOutput::Spaces;  // of 汉字转拼音 with full pinyin
};

}  // namespace xf
