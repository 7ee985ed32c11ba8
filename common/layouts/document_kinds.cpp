/*
 * Joins a kind's letter to a fixed stem, so the names of its three files differ only in the stem
 * and a kind without a letter has none of them.
 */
#include "common/layouts/document_kinds.h"

namespace amb::layouts {

std::optional<char> gridLetter(int kind)
{
    switch (kind) {
    case 1: return 'f';
    case 2: return 'r';
    case 3: return 'p';
    case 5: return 'b';
    case 6: return 'o';
    case 7: return 'v';
    case 8: return 'g';
    case 9: return 'm';
    case 10: return 't';
    case 11: return 'j';
    default: return std::nullopt;
    }
}

namespace {

// Kind 1 with "ambrelo.lk" gives "ambrelo.lkf"; callers test for the empty string.
std::string fileName(const char* stem, std::optional<char> letter)
{
    return letter ? std::string(stem) + *letter : std::string();
}

} // namespace

std::string gridFileName(int kind)
{
    return fileName("ambrelo.lk", gridLetter(kind));
}

std::string layoutFileName(int kind)
{
    return fileName("ambrelo.ly", gridLetter(kind));
}

std::string emailFileName(int kind)
{
    return fileName("ambrelo.lx", gridLetter(kind));
}

} // namespace amb::layouts
