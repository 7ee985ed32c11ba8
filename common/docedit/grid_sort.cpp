/*
 * Sorts a grid and colours it again, flips the SI/NO mark of its current row, and fits a row of
 * buttons to its columns. All state lives in the grid passed in.
 */
#include "common/docedit/grid_sort.h"

#include "common/docedit/window_behaviour.h"

namespace amb::docedit {

void riordina(forms::Application& app, forms::FlexGrid& elenco, int righeUsate, int column,
              bool sorts, const records::RecGenerale& generale, int lastStriped,
              forms::SortMode mode, std::optional<forms::Color> spare)
{
    const int remembered = elenco.rows();
    const bool cut = righeUsate < fillerThreshold;
    // The filler rows are cut off during the sort so that they cannot mix with the used ones, and
    // are put back afterwards.
    if (cut)
        elenco.setRows(righeUsate);
    // Row 0 is left out of the sort, so more than two rows means at least two to order.
    if (sorts && elenco.rows() > 2) {
        elenco.setRow(1);
        elenco.setRowSel(elenco.rows() - 1);
        elenco.setCol(column);
        elenco.setColSel(column);
        elenco.sort(mode);
    }
    app.doEvents();
    if (cut)
        elenco.setRows(remembered);
    if (lastStriped < 0 && !spare)
        coloraSeDueColori(elenco, generale);
    else if (generale.duecolori == "1")
        coloraelenco(elenco, generale, lastStriped < 0 ? elenco.cols() - 1 : lastStriped, spare);
}

void invertisegno(forms::FlexGrid& elenco, int markColumn)
{
    const int row = elenco.row();
    elenco.setCol(markColumn);
    // A mark other than SI or NO stays as it is.
    const std::string& mark = elenco.textMatrix(row, markColumn);
    if (mark == "SI")
        elenco.setTextMatrix(row, markColumn, "NO");
    else if (mark == "NO")
        elenco.setTextMatrix(row, markColumn, "SI");
}

void dispostipulsanti(const forms::FlexGrid& elenco, forms::ControlArray<forms::CommandButton>& srx,
                      int count)
{
    int left = elenco.left();
    for (int i = 0; i < count; ++i) {
        // With three columns of 1000, the widths are 1060, 1000 and 1240.
        const int w = elenco.colWidth(i) + (i == 0 ? 60 : i == count - 1 ? 240 : 0);
        srx[i].move(left, srx[i].top(), w, srx[i].height());
        left += w;
    }
}

} // namespace amb::docedit
