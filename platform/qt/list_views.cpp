// Views of the list controls: list box, combo box and the drive, folder and file lists.

#include "platform/qt/control_view.h"
#include "platform/qt/control_views_private.h"

#include "platform/forms/controls.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_host.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace qthost {

namespace {

// Brings a list or combo widget to the model's items. `shown` is what the widget holds; items
// added at the end (a list filled one AddItem at a time) are appended, anything else fills
// the widget again.
template <class Widget>
void fill(Widget& widget, std::vector<std::string>& shown, const std::vector<std::string>& items)
{
    std::size_t keep = 0;
    if (items.size() >= shown.size() && std::equal(shown.begin(), shown.end(), items.begin()))
        keep = shown.size();
    else
        widget.clear();
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(items.size() - keep));
    for (std::size_t i = keep; i < items.size(); ++i)
        texts.append(qstr(items[i]));
    if (!texts.isEmpty())
        widget.addItems(texts);
    // Appending keeps a list filled one item at a time from copying all of it at each item.
    if (keep == shown.size() && keep > 0)
        shown.insert(shown.end(), items.begin() + static_cast<std::ptrdiff_t>(keep), items.end());
    else
        shown = items;
}

// List box and the folder and file lists.
class ListBoxView : public ControlView
{
public:
    ListBoxView(QtHost& h, FormWindow& w, forms::ListControl& c, QWidget* parent)
        : ControlView(h, w, c), listControl(c), widget(new QListWidget(parent))
    {
        setWidget(widget);
        watch(widget->viewport());
        widget->setUniformItemSizes(true);
        connect(widget, &QListWidget::currentRowChanged, this, [this](int row) {
            if (row >= 0)
                act([this, row] { choose(row); });
        });
        connect(widget, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
            const int row = widget->row(item);
            act([this, row] { open(row); });
        });
    }

protected:
    bool paintsBackground() const override { return true; }
    void updateOwn(forms::Prop p) override
    {
        if (p == forms::Prop::Items) {
            fill(*widget, shown, listControl.items());
            widget->setCurrentRow(listControl.listIndex());
        }
        if (p == forms::Prop::Value || p == forms::Prop::Text)
            widget->setCurrentRow(listControl.listIndex());
    }

private:
    void choose(int row)
    {
        if (auto* l = dynamic_cast<forms::ListBox*>(&listControl))
            l->userSelect(row);
        else if (auto* f = dynamic_cast<forms::FileListBox*>(&listControl))
            f->userSelect(row);
        else if (auto* d = dynamic_cast<forms::DriveListBox*>(&listControl))
            d->userSelect(row);
        else
            listControl.setListIndex(row);
    }
    void open(int row)
    {
        if (auto* l = dynamic_cast<forms::ListBox*>(&listControl))
            l->userDblClickItem(row);
        else if (auto* d = dynamic_cast<forms::DirListBox*>(&listControl))
            d->userOpen(row);
        else {
            // The first click of the pair chose the row already: the second is DblClick.
            listControl.userDoublePress();
            listControl.userRelease();
        }
    }

    forms::ListControl& listControl;
    QListWidget* widget;
    std::vector<std::string> shown; // the items the widget holds
};

// QComboBox makes its drop-down list (a list view in a popup window of its own) on its first
// change of font, to give the list the same font: a list view for every box before its window
// shows. This box makes the list when it first drops down; a font set until then reaches the
// list at that moment.
// A style whose drop-down lists keep to the box's count of visible rows: some styles (the one
// the host uses among them) open the list of a box that takes no typing as high as its entries,
// up to the whole screen.
class RowsKeptStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == QStyle::SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

QStyle* rowsKeptStyle()
{
    static QPointer<RowsKeptStyle> style;
    if (!style) {
        // The application's own style underneath, drawing everything else as before.
        style = new RowsKeptStyle(QStyleFactory::create(qApp->style()->name()));
        style->setParent(qApp);
    }
    return style;
}

class LazyListComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;
    void showPopup() override
    {
        // Taken when the list is first made: a change of style makes it.
        if (style() != rowsKeptStyle())
            setStyle(rowsKeptStyle());
        listMade = true;
        if (std::exchange(fontWaiting, false)) {
            QEvent change(QEvent::FontChange);
            QComboBox::changeEvent(&change);
        }
        // A list of fixed places (each place a code) keeps its blank places at its end, but
        // drops down without them: only the entries there are, and the one chosen.
        if (auto* list = qobject_cast<QListView*>(view())) {
            int last = count() - 1;
            while (last >= 0 && itemText(last).trimmed().isEmpty())
                --last;
            for (int row = 0; row < count(); ++row)
                list->setRowHidden(row, row > last && row != currentIndex());
        }
        QComboBox::showPopup();
    }

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::FontChange && !listMade) {
            fontWaiting = true;
            QWidget::changeEvent(event);
            updateGeometry();
            return;
        }
        QComboBox::changeEvent(event);
    }

private:
    bool listMade = false;
    bool fontWaiting = false;
};

// Combo box (editable or drop-down list) and the drive list.
class ComboBoxView : public ControlView
{
public:
    ComboBoxView(QtHost& h, FormWindow& w, forms::ListControl& c, QWidget* parent)
        : ControlView(h, w, c), listControl(c), combo(dynamic_cast<forms::ComboBox*>(&c)),
          widget(new LazyListComboBox(parent))
    {
        setWidget(widget);
        widget->setEditable(combo && combo->style() != forms::ComboBox::Style::DropDownList);
        widget->setInsertPolicy(QComboBox::NoInsert);
        widget->setMaxVisibleItems(16);
        if (widget->lineEdit()) {
            watch(widget->lineEdit());
            connect(widget->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
                act([this, text = utf8(t)] { combo->userEdit(text); });
            });
        }
        connect(widget, &QComboBox::activated, this, [this](int row) {
            act([this, row] {
                if (combo)
                    combo->userSelect(row);
                else if (auto* d = dynamic_cast<forms::DriveListBox*>(&listControl))
                    d->userSelect(row);
            });
            update(forms::Prop::Value);
        });
    }

protected:
    void updateOwn(forms::Prop p) override
    {
        if (p == forms::Prop::Items)
            fill(*widget, shown, listControl.items());
        if (p == forms::Prop::Items || p == forms::Prop::Value || p == forms::Prop::Text) {
            widget->setCurrentIndex(listControl.listIndex());
            if (combo && widget->isEditable() && widget->currentText() != qstr(combo->text()))
                widget->setEditText(qstr(combo->text()));
        }
    }

private:
    forms::ListControl& listControl;
    forms::ComboBox* combo;
    QComboBox* widget;
    std::vector<std::string> shown; // the items the widget holds
};

} // namespace

std::unique_ptr<ControlView> makeListView(QtHost& host, FormWindow& window, forms::ListControl& c,
                                          QWidget* parent)
{
    if (dynamic_cast<forms::ComboBox*>(&c) || dynamic_cast<forms::DriveListBox*>(&c))
        return std::make_unique<ComboBoxView>(host, window, c, parent);
    return std::make_unique<ListBoxView>(host, window, c, parent);
}

} // namespace qthost
