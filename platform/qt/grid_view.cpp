// The flexible grid as a table view over the grid's own cells: the table model reads the
// cells where they are, so 32,000 rows cost no widget or item each. The row and column counts
// the view knows are those of the last reset, so that the view never asks for rows it has not
// been told about; cell changes only repaint, and are gathered into one repaint per turn of
// the event loop.
//
// The table model belongs to the table widget, which outlives the view by a turn of the event
// loop when the control goes; detach() stops it reading the grid.
//
// The fixed rows stay on top: a second table over the same model shows them over the top of
// the first, which scrolls under it so that the grid's top row is the first row below them.

#include "platform/qt/control_view.h"
#include "platform/qt/control_views_private.h"

#include "platform/forms/flex_grid.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_host.h"

#include <QAbstractTableModel>
#include <QEvent>
#include <QFont>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace qthost {

namespace {

class GridModel : public QAbstractTableModel
{
public:
    GridModel(forms::FlexGrid& g, QObject* parent) : QAbstractTableModel(parent), grid(g) {}

    void reset()
    {
        beginResetModel();
        rowCountSeen = grid.rows();
        colCountSeen = grid.cols();
        endResetModel();
    }
    bool sizeChanged() const { return rowCountSeen != grid.rows() || colCountSeen != grid.cols(); }
    void detach() { alive = false; }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : rowCountSeen;
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : colCountSeen;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const int r = index.row();
        const int c = index.column();
        if (!alive || r >= grid.rows() || c >= grid.cols())
            return {};
        switch (role) {
        case Qt::DisplayRole: {
            const std::string& text = grid.textMatrix(r, c);
            // A left-aligned cell often holds a fixed-length field as stored: its trailing
            // blanks show nothing, and would only push a text that fits into an ellipsis.
            if (r < grid.fixedRows() || grid.colAlignment(c) != forms::Alignment::Left)
                return qstr(text);
            const size_t end = text.find_last_not_of(' ');
            return qstr(end == std::string::npos ? std::string() : text.substr(0, end + 1));
        }
        case Qt::BackgroundRole:
            return QBrush(qcolor(grid.cellBackColorAt(r, c)));
        case Qt::ForegroundRole:
            return QBrush(qcolor(grid.cellForeColorAt(r, c)));
        case Qt::FontRole:
            if (grid.cellBoldAt(r, c)) {
                QFont f = qfont(grid.font());
                f.setBold(true);
                return f;
            }
            return {};
        case Qt::TextAlignmentRole: {
            if (r < grid.fixedRows())
                return int(Qt::AlignCenter);
            switch (grid.colAlignment(c)) {
            case forms::Alignment::Right:
                return int(Qt::AlignRight | Qt::AlignVCenter);
            case forms::Alignment::Center:
                return int(Qt::AlignCenter);
            default:
                return int(Qt::AlignLeft | Qt::AlignVCenter);
            }
        }
        default:
            return {};
        }
    }
    Qt::ItemFlags flags(const QModelIndex&) const override
    {
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

private:
    forms::FlexGrid& grid;
    int rowCountSeen = 0;
    int colCountSeen = 0;
    bool alive = true;
};

// The dragging of a column's right border on the fixed rows' band of a grid that allows it:
// the columns follow the mouse at once and the grid takes the width when the button is let go.
class BorderDrag : public QObject
{
public:
    BorderDrag(QTableView& band, QTableView& table, std::function<void(int col, int pixels)> done)
        : QObject(&band), band_(band), table_(table), done_(std::move(done))
    {
        band.viewport()->setMouseTracking(true);
        band.viewport()->installEventFilter(this);
    }

    // The grid's setting, as its view last laid it out.
    bool allowed = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!allowed)
            return false;
        const auto type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
            type != QEvent::MouseButtonRelease)
            return false;
        auto* m = static_cast<QMouseEvent*>(event);
        const int x = m->position().toPoint().x();
        if (type == QEvent::MouseButtonPress && m->button() == Qt::LeftButton) {
            col_ = borderAt(x);
            if (col_ < 0)
                return false;
            startX_ = x;
            startWidth_ = band_.columnWidth(col_);
            return true;
        }
        if (type == QEvent::MouseMove) {
            if (col_ < 0) {
                band_.viewport()->setCursor(borderAt(x) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
                return false;
            }
            setWidth(std::max(1, startWidth_ + x - startX_));
            return true;
        }
        if (type == QEvent::MouseButtonRelease && col_ >= 0) {
            const int c = col_;
            col_ = -1;
            done_(c, band_.columnWidth(c));
            return true;
        }
        return false;
    }

private:
    // The column whose right border lies within 3 pixels of x, or -1.
    int borderAt(int x) const
    {
        for (int c = 0; c < band_.model()->columnCount(); ++c) {
            if (band_.isColumnHidden(c))
                continue;
            const int edge = band_.columnViewportPosition(c) + band_.columnWidth(c);
            if (std::abs(x - edge) <= 3)
                return c;
        }
        return -1;
    }
    void setWidth(int w)
    {
        band_.setColumnWidth(col_, w);
        table_.setColumnWidth(col_, w);
    }

    QTableView& band_;
    QTableView& table_;
    std::function<void(int, int)> done_;
    int col_ = -1;
    int startX_ = 0;
    int startWidth_ = 0;
};

// A table that tells when it was resized, so that the fixed rows' band follows its viewport.
class GridTable : public QTableView
{
public:
    using QTableView::QTableView;
    std::function<void()> resized;
    // Where the last press of a mouse button was, in the viewport.
    QPoint pressed;
    // True while the table is being shown: the scroll Qt makes then is not the person's.
    bool showing = false;
    std::function<void()> shown;

protected:
    // A table shown with a current cell scrolls to it; the program's grid shows its top row
    // instead, so the scroll is taken back once the table is shown.
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::Show)
            return QTableView::event(e);
        showing = true;
        const bool handled = QTableView::event(e);
        showing = false;
        if (shown)
            shown();
        return handled;
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        pressed = e->position().toPoint();
        QTableView::mousePressEvent(e);
    }
    void resizeEvent(QResizeEvent* e) override
    {
        QTableView::resizeEvent(e);
        if (resized)
            resized();
    }
};

class GridView : public ControlView
{
public:
    GridView(QtHost& h, FormWindow& w, forms::FlexGrid& g, QWidget* parent)
        : ControlView(h, w, g), grid(g), table(new GridTable(parent)),
          cells(*new GridModel(g, table)), fixedBand(new QTableView(table))
    {
        setWidget(table);
        watch(table->viewport());
        table->setModel(&cells);
        table->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        for (QTableView* t : {static_cast<QTableView*>(table), fixedBand}) {
            // The fixed rows are rows of the grid, painted in their own colour.
            t->horizontalHeader()->hide();
            t->verticalHeader()->hide();
            t->setSelectionMode(QAbstractItemView::SingleSelection);
            t->setSelectionBehavior(QAbstractItemView::SelectItems);
            t->setEditTriggers(QAbstractItemView::NoEditTriggers);
            t->setWordWrap(false);
            t->setShowGrid(true);
            connect(t, &QTableView::clicked, this, [this, t](const QModelIndex& i) {
                // The click may unload the form (a pick list closes on its pick), and this
                // view with it.
                const QPointer<GridView> self(this);
                // The grid's mouse events give the pointer in twips from its own corner (on the
                // fixed rows' band, the middle of the clicked cell).
                const QPoint at = t == table
                                      ? table->viewport()->mapTo(table, table->pressed)
                                      : t->viewport()->mapTo(table, t->visualRect(i).center());
                const TwipsScale& s = host.scale();
                act([this, r = i.row(), c = i.column(), x = s.toTwips(at.x()),
                     y = s.toTwips(at.y())] { grid.userClickCell(r, c, x, y); });
                if (self)
                    update(forms::Prop::Value);
            });
            connect(t, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
                act([this, r = i.row(), c = i.column()] { grid.userDblClickCell(r, c); });
            });
        }
        fixedBand->setModel(&cells);
        // The band never scrolls down: it shows the fixed rows from the first.
        fixedBand->setAutoScroll(false);
        connect(fixedBand->verticalScrollBar(), &QScrollBar::valueChanged, fixedBand,
                [this](int v) {
                    if (v != 0)
                        fixedBand->verticalScrollBar()->setValue(0);
                });
        fixedBand->setFocusPolicy(Qt::NoFocus);
        fixedBand->setFrameShape(QFrame::NoFrame);
        fixedBand->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        fixedBand->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        fixedBand->hide();
        borderDrag = new BorderDrag(*fixedBand, *table, [this](int c, int pixels) {
            act([this, c, twips = host.scale().toTwips(pixels)] { grid.userSetColWidth(c, twips); });
        });
        table->resized = [this] { placeFixedBand(); };
        table->shown = [this] { scrollToTopRow(); };
        connect(table->horizontalScrollBar(), &QScrollBar::valueChanged,
                fixedBand->horizontalScrollBar(), &QScrollBar::setValue);
        refresh.setSingleShot(true);
        refresh.setInterval(0);
        connect(&refresh, &QTimer::timeout, this, [this] { repaint(); });
        connect(table->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int) {
            if (!model)
                return;
            if (table->showing)
                return;
            // The rows under the fixed band: the first one shown below it is the top row.
            const int top = table->rowAt(0) + shownFixedRows();
            if (top >= 0 && top != grid.topRow())
                act([this, top] { grid.userScrollTo(top); });
        });
        // Keyboard moves of the current cell are the program's Row and Col.
        connect(table->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& now, const QModelIndex&) {
                    if (!model || !now.isValid() ||
                        (now.row() == grid.row() && now.column() == grid.col()))
                        return;
                    act([this, r = now.row(), c = now.column()] {
                        grid.setRow(r);
                        grid.setCol(c);
                    });
                });
    }
    ~GridView() override
    {
        if (model_)
            model_->detach();
    }

protected:
    void detaching() override
    {
        if (model_)
            model_->detach();
    }
    bool paintsBackground() const override { return true; }
    bool forwardsMouse() const override { return false; } // userClickCell raises them
    void updateOwn(forms::Prop p) override
    {
        switch (p) {
        case forms::Prop::Layout:
        case forms::Prop::Items:
            layout();
            break;
        case forms::Prop::Cells:
        case forms::Prop::Colors:
            if (!refresh.isActive())
                refresh.start();
            break;
        case forms::Prop::Value:
            if (cells.sizeChanged())
                layout();
            table->setCurrentIndex(cells.index(grid.row(), grid.col()));
            scrollToTopRow();
            break;
        case forms::Prop::Style:
            table->setUpdatesEnabled(grid.redraw());
            break;
        default:
            break;
        }
    }

private:
    void layout()
    {
        cells.reset();
        const TwipsScale& s = host.scale();
        // The header goes over every row and measures its font at each setting: only a new
        // height is set (rows added later take it by themselves).
        const int rowHeight = std::max(1, s.toPixels(grid.rowHeight()));
        if (rowHeight != rowHeightSet) {
            table->verticalHeader()->setDefaultSectionSize(rowHeight);
            rowHeightSet = rowHeight;
        }
        for (int c = 0; c < grid.cols(); ++c) {
            table->setColumnHidden(c, grid.colHidden(c));
            const int w = grid.colWidth(c) >= 0 ? grid.colWidth(c) : grid.defaultColWidth();
            table->setColumnWidth(c, s.toPixels(w));
        }
        if (grid.row() < grid.rows() && grid.col() < grid.cols())
            table->setCurrentIndex(cells.index(grid.row(), grid.col()));
        if (borderDrag)
            borderDrag->allowed = grid.allowUserResizing();
        for (int c = 0; c < grid.cols(); ++c) {
            fixedBand->setColumnHidden(c, table->isColumnHidden(c));
            fixedBand->setColumnWidth(c, table->columnWidth(c));
        }
        fixedBand->verticalHeader()->setDefaultSectionSize(rowHeight);
        placeFixedBand();
        scrollToTopRow();
    }
    // The fixed rows the band shows: all of them but the last row of a grid of fixed rows only.
    int shownFixedRows() const
    {
        return std::clamp(grid.fixedRows(), 0, std::max(0, grid.rows() - 1));
    }
    // The band lies over the top of the viewport, as high as the fixed rows.
    void placeFixedBand()
    {
        const int n = shownFixedRows();
        if (n == 0) {
            fixedBand->hide();
            return;
        }
        int height = 0;
        for (int r = 0; r < n; ++r)
            height += table->rowHeight(r);
        const QRect v = table->viewport()->geometry();
        fixedBand->setGeometry(v.x(), v.y(), v.width(), std::min(height, v.height()));
        fixedBand->horizontalScrollBar()->setValue(table->horizontalScrollBar()->value());
        fixedBand->show();
        fixedBand->raise();
    }
    // The table scrolls so that the grid's top row is the first row under the fixed band.
    void scrollToTopRow()
    {
        const int n = shownFixedRows();
        const int top = grid.topRow();
        if (top < n || top >= grid.rows())
            return;
        if (table->rowAt(0) != top - n)
            table->verticalScrollBar()->setValue(top - n);
    }
    void repaint()
    {
        if (!model)
            return;
        if (cells.sizeChanged())
            layout();
        else
            table->viewport()->update();
    }

    forms::FlexGrid& grid;
    GridTable* table;
    int rowHeightSet = -1; // the row height last given to the header, in pixels
    GridModel& cells;      // owned by the table, which may outlive this view or die before it
    QPointer<GridModel> model_{&cells};
    QTableView* fixedBand; // owned by the table
    BorderDrag* borderDrag = nullptr; // owned by the band
    QTimer refresh;
};

} // namespace

std::unique_ptr<ControlView> makeGridView(QtHost& host, FormWindow& window, forms::FlexGrid& g,
                                          QWidget* parent)
{
    return std::make_unique<GridView>(host, window, g, parent);
}

} // namespace qthost
