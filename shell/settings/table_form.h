#pragma once
// What the settings and table forms share: the window frame (background, version label, the
// "Conferma" and "Annulla" buttons at the bottom right), closing without saving when another
// window becomes active, and the paged lists of 18 text boxes moved by a vertical scroll bar.
//
// A paged list: row r of each column shows entry v + r, v being the scroll bar's value.
// Moving the bar refills every row; an edit of a box is stored at once into entry v + r of
// its column; Enter moves along the row, then down to the next row, and in the last row
// moves the page one entry on (at the bar's Max nothing happens).

#include "shell/settings/context.h"

#include "common/archives/code_tables.h"
#include "platform/forms/forms.h"
#include "shell/tables/company_hold.h"

#include <functional>
#include <string>
#include <vector>

namespace amb::settings {

inline constexpr int pageRows = 18;

// One column of a paged list: its boxes and how a box's text reaches the entry.
struct PagedColumn
{
    forms::ControlArray<forms::TextBox>* boxes;
    std::function<std::string(int entry)> get;
    std::function<void(int entry, const std::string& text)> set;
};

class PagedList
{
public:
    // Wires the bar's Change and the boxes' Change and KeyPress events.
    PagedList(forms::VScrollBar& bar, std::vector<PagedColumn> columns);
    // Every box of row r receives the text of entry v + r of its column.
    void fill();
    // Sets the bar to 1 and fills the page.
    void reset();

private:
    void enter(size_t column, int row);

    forms::VScrollBar& bar_;
    std::vector<PagedColumn> columns_;
};

// Lays the stretched background picture at the top left: as wide as the form less 60 twips.
void layBackground(forms::Form& form, forms::Image& xsfondo, int height);

// The message of a form that keeps a file it could not read whole.
std::string unreadableMessage(const std::string& path);

// A form with the "Conferma" (bottone(1)) and "Annulla" (bottone(0)) image buttons at the
// bottom right, which closes itself without saving when it loses activation.
class SettingsForm : public forms::Form
{
public:
    // `buttons`: the rectangles of bottone(0), bottone(1) and any further button.
    SettingsForm(Context& context, std::string name, std::string caption, forms::Rect rect,
                 std::vector<forms::Rect> buttons);

    forms::Image xsfondo{*this, "xsfondo"};
    forms::Label xx_versione{*this, "xx_versione", {12480, 60, 2295, 255}};
    forms::ControlArray<forms::ImageButton> bottone;

protected:
    // Button index 1: save, then close when it returns true. Index 0: close. Other indexes:
    // the form's own.
    virtual bool conferma() = 0;
    virtual void otherButton(int /*index*/) {}
    // The hold on the current company of a form that opens its files, taken at its load and
    // kept until it closes (amb::tables::CompanyHold). False when work that rewrites the
    // company has it now: said, and the form unloaded without opening anything.
    bool holdCompany();
    Context& context_;

private:
    amb::tables::CompanyHold hold_;
};

// The three forms over the code tables file: they load the whole file when they open and
// rewrite it whole on "Conferma", every group they do not edit exactly as read.
class TableForm : public SettingsForm
{
public:
    TableForm(Context& context, std::string name, std::string caption);

    // The memory copy of the code tables file, as the form holds it while open.
    const amb::archives::CodeTables& tabelle() const { return tabelle_; }

protected:
    // Reads the code tables file of the current company into the memory copy.
    void leggiCodeTables();
    // Writes the lines the form changed over the file as it is now (amb::tables::saveTables);
    // when it could not be read at opening, writes nothing and says so. False when the write
    // failed or another program saved a line the form changed too (said to the person): the
    // form then stays open with the edits.
    bool scriviCodeTables();
    std::string tabPath() const;
    // Holds the company, then shows the form, resets the lists and focuses the first box (the
    // common opening); nothing of it when the company cannot be held.
    void open(const std::function<void()>& load, std::vector<PagedList*> lists,
              forms::TextBox& first);

    amb::archives::CodeTables tabelle_;
    amb::archives::CodeTables::ReadStatus tabStatus_ = amb::archives::CodeTables::ReadStatus::Ok;
    // The tables as read from the file, which the save compares with what the file holds then.
    amb::archives::CodeTables letto_;
};

} // namespace amb::settings
