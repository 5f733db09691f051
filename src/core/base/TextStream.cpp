#include "core/base/TextStream.hpp"

#include <algorithm>

namespace xf {

void ReplaceStream::add(TextView piece, bool last, Text& out) {
    if (find_.empty()) {
        out.append(piece);
        return;
    }
    held_.append(piece);
    const TextView text = held_;
    std::size_t from = 0;
    for (std::size_t at = text.find(find_); at != TextView::npos; at = text.find(find_, from)) {
        out.append(text.substr(from, at - from));
        out.append(replacement(found_++));
        from = at + find_.size();
    }
    // Fewer units than the text to find cannot hold it whole: they may begin it.
    const std::size_t keep = last ? 0 : std::min(find_.size() - 1, text.size() - from);
    out.append(text.substr(from, text.size() - from - keep));
    held_.erase(0, held_.size() - keep);
}

}  // namespace xf
