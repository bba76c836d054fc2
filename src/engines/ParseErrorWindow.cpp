/*
 * Cuts the excerpt shown with a compile error. `pos` must not exceed the text's length, or substr
 * throws.
 */
#include "engines/ParseErrorWindow.h"

#include "platform/Utf8.h"

namespace korvex {

std::string ParseErrorWindow(std::string_view text, std::size_t pos)
{
    constexpr int kBefore = 5;
    constexpr int kAll = 16;
    std::size_t from = pos;
    int before = 0;
    while (before < kBefore && from > 0) {
        --from;
        while (from > 0 && utf8::IsContinuationByte(text[from]))
            --from;
        ++before;
    }
    std::size_t to = pos;
    // Characters missing before the position are made up after it: at position 2, two come before
    // and up to fourteen after.
    for (int after = 0; after < kAll - before && to < text.size(); ++after) {
        ++to;
        while (to < text.size() && utf8::IsContinuationByte(text[to]))
            ++to;
    }
    std::string window(text.substr(from, pos - from));
    window += "<Here>";
    window += text.substr(pos, to - pos);
    return window;
}

}  // namespace korvex
