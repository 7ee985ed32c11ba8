/*
 * Lays out the listing grids, captions their command row and makes date keys; the three functions
 * are independent of each other and keep no state between calls.
 */
#include "common/masters/list_grid.h"

#include "platform/forms/pressed_look.h"
#include "platform/vb/date.h"
#include "platform/vb/strings.h"

namespace amb::masters {

void impostacolonne(forms::FlexGrid& grid, std::span<const char* const> headings,
                    std::span<const int> widths, std::span<const forms::Alignment> align,
                    int offset)
{
    const int cols = static_cast<int>(headings.size());
    grid.setCols(cols);
    grid.setRows(2);
    int used = offset;
    for (int c = 0; c < cols; ++c) {
        grid.setTextMatrix(0, c, headings[static_cast<size_t>(c)]);
        grid.setColAlignment(c, align[static_cast<size_t>(c)]);
        // `used` starts at `offset` and grows with each column: a grid 10000 wide with offset 340
        // and fixed widths 2000 and 3000 leaves 10000 - 5340 = 4660 for the third. The test on `c`
        // also keeps `widths`, one entry short, from being read past its end.
        const int width = c < cols - 1 ? widths[static_cast<size_t>(c)] : grid.width() - used;
        grid.setColWidth(c, width);
        used += width;
    }
}

void impostabottoni(forms::ControlArray<forms::ImageButton>& bottone)
{
    static const char* const captions[5] = {"Esci", "PDF", "Stampa", "Stampante", "Elabora"};
    for (int i = 0; i < 5; ++i)
        bottone[i].setCaption(captions[i]);
    forms::pressedLook(bottone, 8010, 8030);
}

std::string chiavedata(const std::string& t)
{
    return vb::ymdFromShown(t);
}

} // namespace amb::masters
