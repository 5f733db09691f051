#pragma once

#include <QChar>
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

}  // namespace xf::ui
