/*
 * Carries the common behaviour of the settings forms: paged lists, buttons, closing, and the load
 * and save of the code tables. A list keeps no texts of its own; it moves them between the boxes
 * and the form's data through each column's get and set. A table form holds the company before it
 * loads, fills its lists only after that, and on saving hands over both the tables as read and the
 * tables as edited. Each way of closing ends in Unload, which gives up the company.
 */
#include "shell/settings/table_form.h"

#include "platform/forms/file_error.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"
#include "shell/tables/window_helpers.h"

#include <utility>

namespace amb::settings {

PagedList::PagedList(forms::VScrollBar& bar, std::vector<PagedColumn> columns)
    : bar_(bar), columns_(std::move(columns))
{
    bar_.Change = [this] { fill(); };
    for (size_t c = 0; c < columns_.size(); ++c) {
        PagedColumn& column = columns_[c];
        column.boxes->Change = [this, c](int row) {
            PagedColumn& col = columns_[c];
            // The bar is read at each edit, so the text goes to the entry now in that row: bar at
            // 5, row 3 is entry 8.
            col.set(bar_.value() + row, (*col.boxes)[row].text());
        };
        column.boxes->KeyPress = [this, c](int row, int& key) {
            if (key != 13)
                return;
            // Clears the key so that the box does not handle Enter as well.
            key = 0;
            enter(c, row);
        };
    }
}

void PagedList::fill()
{
    const int v = bar_.value();
    for (int r = 0; r < pageRows; ++r)
        for (PagedColumn& column : columns_)
            (*column.boxes)[r].setText(column.get(v + r));
}

void PagedList::reset()
{
    // A bar already at 1 would not change, so the page is filled directly; otherwise the bar's
    // Change does it.
    if (bar_.value() == 1)
        fill();
    else
        bar_.setValue(1);
}

// Goes to the next column, or from the last column to the first box of the row below.
void PagedList::enter(size_t column, int row)
{
    if (column + 1 < columns_.size()) {
        (*columns_[column + 1].boxes)[row].setFocus();
    } else if (row < pageRows - 1) {
        (*columns_[0].boxes)[row + 1].setFocus();
    } else if (bar_.value() < bar_.max()) {
        // Moving the bar refills the page through Change, so the focus stays in the last row,
        // which now shows the next entry: with the bar going from 5 to 6, entry 23 instead of 22.
        bar_.setValue(bar_.value() + 1);
        (*columns_[0].boxes)[pageRows - 1].setFocus();
    }
}

void layBackground(forms::Form& form, forms::Image& xsfondo, int height)
{
    xsfondo.setStretch(true);
    xsfondo.move(0, 0, form.width() - 60, height);
}

std::string unreadableMessage(const std::string& path)
{
    return "Non è stato possibile leggere completamente il file " + path +
           ": le modifiche non vengono salvate per non danneggiarlo.";
}

// `buttons` needs at least two rectangles, as the captions of bottone(0) and bottone(1) are set
// here.
SettingsForm::SettingsForm(Context& context, std::string name, std::string caption,
                           forms::Rect rect, std::vector<forms::Rect> buttons)
    : forms::Form(*context.app, std::move(name), rect, std::move(caption)),
      bottone(*this, "bottone", static_cast<int>(buttons.size()),
              [buttons](int i) { return buttons[static_cast<size_t>(i)]; }),
      context_(context)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    setBackColor(forms::rgb(58, 112, 177));
    xx_versione.setCaption(versione);
    xx_versione.setForeColor(forms::rgb(235, 245, 255));
    xx_versione.setTransparent(true);
    bottone[0].setCaption("Annulla");
    bottone[1].setCaption("Conferma");
    bottone.forEach([](forms::ImageButton& b) { b.setPressOffset(20); });
    bottone.Click = [this](int index) {
        if (index == 1) {
            // A false result leaves the form open with its edits.
            if (conferma())
                unload();
        } else if (index == 0) {
            unload();
        } else {
            otherButton(index);
        }
    };
    Deactivate = [this] { unload(); };
    Unload = [this](bool&) { hold_.release(); };
}

// On false the form is already unloaded, so the caller must return at once.
bool SettingsForm::holdCompany()
{
    if (hold_.take(*this, *context_.install, context_.company()))
        return true;
    unload();
    return false;
}

TableForm::TableForm(Context& context, std::string name, std::string caption)
    : SettingsForm(context, std::move(name), std::move(caption), {0, 0, 14910, 8520},
                   {{13560, 8010, 1155, 375}, {12360, 8010, 1155, 375}})
{
}

std::string TableForm::tabPath() const
{
    return context_.install->companyFile(context_.company(), "ambrelo.tab");
}

void TableForm::leggiCodeTables()
{
    // Starts from empty tables, so nothing stays from an earlier opening; letto_ is copied after
    // the read and before any edit, as the base for the save.
    tabelle_ = {};
    tabStatus_ = tabelle_.leggitabelle(tabPath());
    letto_ = tabelle_;
}

bool TableForm::scriviCodeTables()
{
    if (tabStatus_ == amb::archives::CodeTables::ReadStatus::Unreadable) {
        app().msgBox(unreadableMessage(tabPath()),
                     forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
        // True although nothing was written: a conferma() that returns this result lets the form
        // close.
        return true;
    }
    return amb::tables::saveTables(app(), tabPath(), letto_, tabelle_);
}

void TableForm::open(const std::function<void()>& load, std::vector<PagedList*> lists,
                     forms::TextBox& first)
{
    // The order matters: the main program's files are closed and the company held before load()
    // reads, and the lists are reset after it because they show what it loaded.
    context_.closeFiles();
    if (!holdCompany())
        return;
    centre();
    layBackground(*this, xsfondo, 8550);
    load();
    show();
    for (PagedList* list : lists)
        list->reset();
    first.setFocus();
}

} // namespace amb::settings
