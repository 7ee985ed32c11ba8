#pragma once
// The flexible grid: a table of text cells with fixed heading rows and columns, a current
// cell, per-cell colours and bold, column widths and alignment, hidden columns and sorting.
//
// Cells live in one block of rows x cols strings, so that setting Rows to 32000 makes one
// allocation and short texts stay inside their string; formats are kept in a second block
// made only when the first format is set. A stripe colours whole rows: each row keeps its
// stripe colour once, for the cells without a back colour of their own. Sorting moves whole
// rows, formats and stripes included.
// Rows dropped by a smaller Rows keep their strings' room, so that a list emptied and filled
// again reuses it.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/forms/control.h"

namespace forms {

enum class SortMode : int {
    None = 0,
    GenericAscending = 1, // cells that read as numbers by value, before other texts
    GenericDescending = 2,
    NumericAscending = 3, // every cell by its leading number
    NumericDescending = 4,
    StringNoCaseAscending = 5,
    StringNoCaseDescending = 6,
    StringAscending = 7,
    StringDescending = 8,
};

class FlexGrid : public Control
{
public:
    // The heading and one row per record of the largest archive (32,767 records, a 16-bit
    // count): the journal list shows every entry.
    static constexpr int maxRows = 32768;

    FlexGrid(Form& form, std::string name, Rect rect = {}, Control* container = nullptr);
    const char* kind() const override { return "FlexGrid"; }

    int rows() const { return rows_; }
    // New rows are empty; rows past the new count are dropped. The current row stays inside.
    // A count below the fixed rows or above maxRows is refused.
    void setRows(int n);
    int cols() const { return cols_; }
    void setCols(int n);
    int fixedRows() const { return fixedRows_; }
    void setFixedRows(int n);
    int fixedCols() const { return fixedCols_; }
    void setFixedCols(int n);

    // Current cell. Setting it raises RowColChange when it moves; outside the grid is refused.
    int row() const { return row_; }
    void setRow(int r);
    int col() const { return col_; }
    void setCol(int c);
    // The other corner of the selection (the sort range).
    int rowSel() const { return rowSel_; }
    void setRowSel(int r);
    int colSel() const { return colSel_; }
    void setColSel(int c);
    int topRow() const { return topRow_; }
    void setTopRow(int r);

    // Text of the current cell.
    const std::string& text() const { return textMatrix(row_, col_); }
    void setText(const std::string& v) { setTextMatrix(row_, col_, v); }
    // Text of any cell; an empty text outside the grid.
    const std::string& textMatrix(int r, int c) const;
    // A list fills its cells one by one: the cell is written here, in the caller.
    void setTextMatrix(int r, int c, const std::string& v)
    {
        if (std::string* cell = cellToChange(r, c, v)) {
            *cell = v;
            cellsChanged();
        }
    }
    // The same, taking the text over: a list filling its rows copies no cell twice.
    void setTextMatrix(int r, int c, std::string&& v)
    {
        if (std::string* cell = cellToChange(r, c, v)) {
            *cell = std::move(v);
            cellsChanged();
        }
    }

    // Row r's cells from column 0 on, one text each (those past the last column left out), as
    // setTextMatrix would write them one by one: a list filling whole rows stores each row
    // once and writes each cell once. The texts must not lie in this grid's cells.
    void setRowTexts(int r, std::span<const std::string_view> texts);

    // Width in twips; -1 is the default width.
    int colWidth(int c) const;
    void setColWidth(int c, int twips);
    int defaultColWidth() const { return 975; }
    // Whether the person may drag the right border of a column in the fixed rows.
    bool allowUserResizing() const { return allowUserResizing_; }
    void setAllowUserResizing(bool v);
    // The person dragged the right border of column `c` to the width `twips` (at least 0):
    // the width changes and ColWidthChange tells which column. Nothing when resizing is not
    // allowed or `c` is outside the grid.
    void userSetColWidth(int c, int twips);
    std::function<void(int col)> ColWidthChange;
    // A hidden column keeps its cells and width but is not shown.
    bool colHidden(int c) const;
    void setColHidden(int c, bool hidden);
    Alignment colAlignment(int c) const;
    void setColAlignment(int c, Alignment a);
    int rowHeight() const { return rowHeight_; }
    void setRowHeight(int twips);

    // Formats of the current cell.
    Color cellBackColor() const { return cellBackColorAt(row_, col_); }
    void setCellBackColor(Color c);
    Color cellForeColor() const { return cellForeColorAt(row_, col_); }
    void setCellForeColor(Color c);
    bool cellFontBold() const { return cellBoldAt(row_, col_); }
    void setCellFontBold(bool b);
    // Formats of any cell, for hosts: the grid's colours where the cell has none of its own
    // (fixed cells take backColorFixed).
    Color cellBackColorAt(int r, int c) const;
    Color cellForeColorAt(int r, int c) const;
    bool cellBoldAt(int r, int c) const;
    // Colours the back of the cells of rows `fromRow` to the last, columns 0 to `lastCol`:
    // `even` on even rows, `odd` on odd rows, leaving a cell that shows that colour already
    // or one of the colours `keep` names. The current cell ends on the last cell coloured, as
    // making each one current in turn to set its colour leaves it (RowColChange once, when it
    // moves).
    void stripeBackColors(int fromRow, int lastCol, Color even, Color odd,
                          std::span<const Color> keep = {});
    Color backColorFixed() const { return backColorFixed_; }
    void setBackColorFixed(Color c);

    // While false, changes are not shown (the host refreshes once when it turns true).
    bool redraw() const { return redraw_; }
    void setRedraw(bool v);

    // Sorts the rows between Row and RowSel (all non-fixed rows when they are the same) on
    // the columns Col to ColSel. Equal keys keep their order.
    void sort(SortMode mode);
    // Adds a row with the tab-separated texts, at `index` (-1: at the end).
    void addItem(const std::string& tabSeparated, int index = -1);
    // Removes a non-fixed row.
    void removeItem(int index);
    // Empties every cell and format; rows and columns stay.
    void clear();

    std::function<void()> RowColChange;
    std::function<void()> SelChange;
    std::function<void()> Scroll;

    // The person clicked a cell: it becomes current (RowColChange when it moves), then the
    // mouse events and Click. A cell outside the grid does nothing.
    // `x`, `y`: where the pointer pressed, in twips from the grid's top-left corner, as the
    // MouseDown and MouseUp events give it.
    void userClickCell(int r, int c, int x = 0, int y = 0);
    void userDblClickCell(int r, int c);
    // The person scrolled so that `r` is the top row: Scroll.
    void userScrollTo(int r);
    // The last cell the mouse was over (set by userClickCell).
    int mouseRow() const { return mouseRow_; }
    int mouseCol() const { return mouseCol_; }

    void saveDesign() override;
    void restoreDesign() override;

private:
    struct CellFormat
    {
        static constexpr Color unset = 0xFFFFFFFFu;
        Color back = unset;
        Color fore = unset;
        bool bold = false;
    };
    // The back colour of columns 0 to lastCol of a row, where a cell has none of its own.
    struct RowStripe
    {
        Color back = CellFormat::unset;
        int lastCol = -1;
    };
    struct ColumnFormat
    {
        int width = -1;
        bool hidden = false;
        Alignment alignment = Alignment::Left;
    };
    void resize(int rows, int cols);
    // Rows past the last one written are not stored: they read empty.
    int storedRows() const { return stored_; }
    // Index of a stored cell.
    size_t at(int r, int c) const { return static_cast<size_t>(r) * cols_ + c; }
    // The stored cell (r, c) when `v` must go in it: inside the grid, not an empty text for a
    // row never stored, not the text it holds; nullptr otherwise.
    std::string* cellToChange(int r, int c, const std::string& v)
    {
        touch();
        if (!inside(r, c) || (!isStored(r) && v.empty()))
            return nullptr;
        store(r);
        std::string& cell = cells_[at(r, c)];
        return cell == v ? nullptr : &cell;
    }
    // Whether row r (0 or more) is stored.
    bool isStored(int r) const { return r < storedRows(); }
    // Rows up to r are stored.
    void store(int r)
    {
        if (r >= stored_ && r >= 0 && cols_ > 0)
            storeRows(r);
    }
    void storeRows(int r);
    CellFormat& formatOf(int r, int c);
    // The row's stripe, or nullptr when it has none.
    const RowStripe* stripeOf(int r) const
    {
        if (!isStored(r) || static_cast<size_t>(r) >= stripes_.size() ||
            stripes_[r].back == CellFormat::unset)
            return nullptr;
        return &stripes_[r];
    }
    // The row's stripe written into its cells' own formats, the row left without one.
    void unstripe(int r);
    void cellsChanged()
    {
        // A hidden grid, or one with redraw off, is refreshed once when it shows again.
        if (redraw_ && visible())
            notify(Prop::Cells);
    }
    bool inside(int r, int c) const { return r >= 0 && r < rows_ && c >= 0 && c < cols_; }

    int rows_ = 2, cols_ = 2, fixedRows_ = 1, fixedCols_ = 1;
    int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1, topRow_ = 1;
    int rowHeight_ = 240;
    int mouseRow_ = 0, mouseCol_ = 0;
    bool redraw_ = true;
    bool allowUserResizing_ = false;
    Color backColorFixed_ = colorButtonFace;
    int stored_ = 0;                    // rows stored, 0 when there are no columns
    std::vector<std::string> cells_;    // at least stored_ x cols_, row-major; the rest is room
    std::vector<CellFormat> formats_;   // empty, or as many as cells_
    std::vector<RowStripe> stripes_;    // empty, or one per row of cells_
    std::vector<ColumnFormat> columns_; // cols_

    struct Design
    {
        int rows, cols, fixedRows, fixedCols, rowHeight, stored;
        std::vector<std::string> cells;
        std::vector<CellFormat> formats;
        std::vector<RowStripe> stripes;
        std::vector<ColumnFormat> columns;
    };
    Design design_{};
};

} // namespace forms
