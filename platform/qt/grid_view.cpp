// The flexible grid as a table view over the grid's own cells: the table model reads the
// cells where they are, so 32,000 rows cost no widget or item each. The row and column counts
// the view knows are those of the last reset, so that the view never asks for rows it has not
// been told about; cell changes only repaint, and are gathered into one repaint per turn of
// the event loop.
//
// The table model belongs to the table widget, which outlives the view by a turn of the event
// loop when the control goes; detach() stops it reading the grid.

#include "platform/qt/control_view.h"
#include "platform/qt/control_views_private.h"

#include "platform/forms/flex_grid.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_host.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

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
        case Qt::DisplayRole:
            return qstr(grid.textMatrix(r, c));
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

class GridView : public ControlView
{
public:
    GridView(QtHost& h, FormWindow& w, forms::FlexGrid& g, QWidget* parent)
        : ControlView(h, w, g), grid(g), table(new QTableView(parent)),
          cells(*new GridModel(g, table))
    {
        setWidget(table);
        watch(table->viewport());
        table->setModel(&cells);
        // The fixed rows are ordinary rows of the grid, painted in their own colour.
        table->horizontalHeader()->hide();
        table->verticalHeader()->hide();
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->setSelectionBehavior(QAbstractItemView::SelectItems);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setWordWrap(false);
        table->setShowGrid(true);
        refresh.setSingleShot(true);
        refresh.setInterval(0);
        connect(&refresh, &QTimer::timeout, this, [this] { repaint(); });
        connect(table, &QTableView::clicked, this, [this](const QModelIndex& i) {
            act([this, r = i.row(), c = i.column()] { grid.userClickCell(r, c); });
            update(forms::Prop::Value);
        });
        connect(table, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
            act([this, r = i.row(), c = i.column()] { grid.userDblClickCell(r, c); });
        });
        connect(table->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int) {
            if (!model)
                return;
            const int top = table->rowAt(0);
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
            if (grid.topRow() >= 0 && grid.topRow() < grid.rows() &&
                table->rowAt(0) != grid.topRow())
                table->scrollTo(cells.index(grid.topRow(), 0), QAbstractItemView::PositionAtTop);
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
    QTableView* table;
    int rowHeightSet = -1; // the row height last given to the header, in pixels
    GridModel& cells;      // owned by the table, which may outlive this view or die before it
    QPointer<GridModel> model_{&cells};
    QTimer refresh;
};

} // namespace

std::unique_ptr<ControlView> makeGridView(QtHost& host, FormWindow& window, forms::FlexGrid& g,
                                          QWidget* parent)
{
    return std::make_unique<GridView>(host, window, g, parent);
}

} // namespace qthost
