#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Text.hpp"
#include "core/detect/RepairCodecs.hpp"

namespace xf {

// Garbled Chinese (乱码) and its repair. Text is garbled when its bytes, written in one character
// set, are read back in another: 全国 written in UTF-8 and read as GBK is 鍏ㄥ浗. Repair writes
// the garbled text back in the wrong set and reads the bytes in the right one, one layer or two,
// and keeps the reading only when it is far more like Chinese text than what it was given.

// One layer of garbling: text written in `written` whose bytes were read as `read`.
struct GarbleLayer {
    Charset written;
    Charset read;

    bool operator==(const GarbleLayer&) const = default;
};

// The layer in Chinese words: "UTF-8 字节被当作 GBK 读出".
Text layerWords(GarbleLayer layer);

// How Chinese a text looks: every character outside ASCII weighs in. A Han character weighs by
// how often Chinese text uses it (the detection module's frequency table: 的 and 中 for, 鍏 and
// 脰 against), Chinese punctuation for; symbols from the code pages' odd rows, runs of Western
// accented letters, control and private-use characters against. ASCII and U+FFFD are neutral,
// so an English text scores 0.
struct ChineseScore {
    double total = 0;         // the sum of the weights
    std::size_t weighed = 0;  // the characters that weigh (outside ASCII)
    std::size_t common = 0;   // everyday Chinese characters among them

    // The mean weight (up to 1.5 for everyday Chinese); 0 when nothing weighs.
    double mean() const { return weighed ? total / double(weighed) : 0.0; }
};
ChineseScore chineseScore(TextView text);

// One layer undone: the text written back in `layer.read` and read as `layer.written`.
struct Undone {
    Text text;
    std::size_t lost = 0;      // characters the garbling had lost, each now a U+FFFD
    std::size_t replaced = 0;  // U+FFFD that the right reading itself gives: replacement
                               // characters that were written out before the garbling (锟斤拷)
};

// Undoes one layer. A U+FFFD of the garbled text, and a "?" that stands where the bytes cannot
// go on, are bytes the wrong reading lost: the character they belonged to becomes one U+FFFD.
// Nothing (no reading) when a character has no form in `layer.read` or the bytes are not
// text in `layer.written` anywhere else. `partial`: the text is the start of a longer one, so
// bytes cut off at its end are not a failure.
std::optional<Undone> undoLayer(TextView text, GarbleLayer layer, bool partial = false);

// What repair found.
struct Repaired {
    Text text;                        // the repaired text; the input itself when nothing is done
    std::vector<GarbleLayer> layers;  // in the order they garbled the text (the first one first)
    std::size_t lost = 0;             // characters that cannot be recovered (U+FFFD in `text`)
    std::size_t replaced = 0;         // of those, replacement characters written out as such
                                      // before the garbling (锟斤拷 and the like)

    bool changed() const { return !layers.empty(); }
};

// Repairs garbled text, one layer or two, over GBK, GB18030, Big5, UTF-8, Latin-1 and cp1252.
// Clean text (Chinese in either script, English, accented Latin, a mix) comes back unchanged:
// a reading is taken only when it holds nothing the garbled text's bytes do not hold, and it is
// clearly more Chinese than the text given. Long texts choose their chain on their start and
// then undo it over the whole; a whole that does not read that way is left unchanged.
Repaired repairGarbled(TextView text);

// The chain as a recipe of registry steps: "reread --from gbk --to utf-8", two layers joined
// with " | " (the outer layer undone first). Empty when nothing was repaired.
std::string repairRecipe(const Repaired& repaired);

// One line in Chinese: the chain undone and the losses ("UTF-8 字节被当作 GBK 读出，已还原；
// 1 个字符无法恢复（以 U+FFFD 标出）"), or that the text is not garbled.
Text repairSummary(const Repaired& repaired);

// The whole story in Chinese, one fact a line: each layer as it garbled the text, the steps
// that undo it, the losses and what they are (锟斤拷 explained).
Text repairStory(const Repaired& repaired);

// The text garbled by one layer, as a program that reads with replacement does it: a character
// `layer.written` cannot hold is written as "?", bytes `layer.read` cannot read become U+FFFD
// (one for each run a reader gives up on). For tests and the accuracy bench.
Text garbleText(TextView text, GarbleLayer layer);

}  // namespace xf
