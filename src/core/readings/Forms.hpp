#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/base/Text.hpp"

namespace xf {

// The forms text takes on the way to a web page or a log: hexadecimal or Base64 of its GBK or
// UTF-8 bytes, %XX of either, JavaScript \u escapes, HTML and WAP character references, the
// other Chinese script, garbled bytes (乱码), and one inside another (Base64 of URL-encoded GBK).
// Each reading is a recipe of registry commands, so that the command line and the windows can
// run it again.

struct FormReading {
    std::string recipe;  // registry steps joined by " | ": "base64-decode | url-gb-decode"
    Text result;         // what the recipe gives, run through the registry
    Text description;    // in Chinese: "Base64 解码，再按 GBK 解 %XX"
    double score = 0;    // how Chinese the result looks (chineseScore's total)
};

// The readings of a text, best first: the ones whose results look most like Chinese text lead,
// a reading that only changes the script (简 ↔ 繁) comes after every decoding that makes the text
// readable. Readings that give nothing better than the text itself are left out, as are readings
// whose result another reading already gives. Spaces and line breaks around or inside
// hexadecimal or Base64 are taken out by a first `strip` step, so that every recipe runs on the
// text exactly as given.
// At most `limit` readings.
std::vector<FormReading> readForms(TextView text, std::size_t limit = 8);

}  // namespace xf
