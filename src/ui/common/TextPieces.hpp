#pragma once

#include <QChar>
#include <algorithm>
#include <cstddef>

#include "core/base/Text.hpp"

namespace xf::ui {

// The length of the next piece of a line longer than `longest` characters, where a box shows it
// cut into pieces: up to just after the last space among the piece's final `spaceSearch`
// characters, else the whole piece, never between the halves of a surrogate pair.
inline size_t pieceLength(TextView line, size_t longest, size_t spaceSearch) {
    for (size_t end = longest; end > longest - spaceSearch; --end)
        if (line[end - 1] == u' ') return end;
    return QChar::isHighSurrogate(line[longest - 1]) ? longest - 1 : longest;
}

// Calls piece(from, length, endsLine) for each piece of `text` as a box shows it, in order: every
// line (ended by CR LF, a lone CR or a lone LF) in pieces of at most `longest` characters cut as
// pieceLength cuts them; `endsLine` says the piece is the last of its line. An empty text, or an
// empty line, is one empty piece.
template <typename Piece>
void forEachPiece(TextView text, size_t longest, size_t spaceSearch, Piece&& piece) {
    size_t from = 0;
    while (true) {
        const auto stop = std::find_if(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                                       [](char16_t c) { return c == CR || c == LF; });
        const auto end = static_cast<size_t>(stop - text.begin());
        TextView line = text.substr(from, end - from);
        size_t at = from;
        while (line.size() > longest) {
            const size_t length = pieceLength(line, longest, spaceSearch);
            piece(at, length, false);
            at += length;
            line.remove_prefix(length);
        }
        piece(at, line.size(), true);
        if (end == text.size()) return;
        from = end + (text[end] == CR && end + 1 < text.size() && text[end + 1] == LF ? 2 : 1);
    }
}

}  // namespace xf::ui
