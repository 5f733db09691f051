#pragma once

#include "core/base/Text.hpp"

namespace xf {

// Initial letters for indexes and abbreviations: a Chinese character gives the upper-case first
// letter of its pinyin, a Latin letter its upper-case form, anything else a five-space filler.
// GB2312 orders level-1 characters by pinyin, so 23 boundary characters split the GBK code range
// into one span per initial letter.

struct InitialBoundary {
    char16_t boundary;  // the first character of the letter's span
    char16_t letter;
};

// Each span runs from its boundary character's code up to, not including, the next row's code;
// the last span, Z, is open upwards. I, U and V have no span.
inline constexpr InitialBoundary InitialBoundaries[] = {
    {u'啊', u'A'}, {u'芭', u'B'}, {u'擦', u'C'}, {u'搭', u'D'}, {u'蛾', u'E'}, {u'发', u'F'},
    {u'噶', u'G'}, {u'哈', u'H'}, {u'击', u'J'}, {u'喀', u'K'}, {u'垃', u'L'}, {u'妈', u'M'},
    {u'拿', u'N'}, {u'哦', u'O'}, {u'啪', u'P'}, {u'期', u'Q'}, {u'然', u'R'}, {u'撒', u'S'},
    {u'塌', u'T'}, {u'挖', u'W'}, {u'昔', u'X'}, {u'压', u'Y'}, {u'匝', u'Z'},
};

// What a character without an initial letter gives.
inline constexpr TextView kInitialFiller = u"     ";

// One upper-case letter "A" … "Z", or the five-space filler. Single-byte characters give their
// upper-case Latin letter or the filler (digits, spaces, punctuation, characters without a GBK
// form); double-byte characters below 啊 give the filler, the others the letter of their span
// (so GB2312 level-2 characters and GBK extensions from lead byte D5 on all read as Z).
Text CharToInitial(char16_t c);

// CharToInitial of every character, concatenated; never shorter than the input.
Text TextToInitials(TextView text);

}  // namespace xf
