/*
 * Fills three paged lists of text boxes and writes their contents back on confirmation. Each
 * PagedList reaches its data through a pair of functions: reasons and appearances through
 * tabelle_, categories through the local array categorie_. Form_Load hands leggitabelle and the
 * lists to open; conferma runs scrivitabelle, which stores the code tables before the category
 * file.
 */
#include "shell/settings/zultcau.h"

#include "platform/forms/file_error.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"
#include "platform/vb/textfile.h"

#include <algorithm>
#include <vector>

namespace amb::settings {

namespace {

// Row r lies 300 below the one before: r = 2 gives top 480 + 600 = 1080.
std::function<forms::Rect(int)> rows(int width)
{
    return [width](int r) { return forms::Rect{120, 480 + 300 * r, width, 285}; };
}

} // namespace

Zultcau::Zultcau(Context& context)
    : TableForm(context, "zultcau", "Tabella causali di magazzino"),
      sc4(*this, "sc4", pageRows, rows(5235), &Frame1),
      text(*this, "text", pageRows, rows(5235), &Frame2),
      text1(*this, "text1", pageRows, rows(1755), &Frame3),
      reasons_(selpag,
               {{&sc4, [this](int e) { return tabelle_.warehouseReason(e); },
                 [this](int e, const std::string& t) { tabelle_.setWarehouseReason(e, t); }}}),
      appearances_(VScroll1,
                   {{&text, [this](int e) { return tabelle_.goodsAppearance(e); },
                     [this](int e, const std::string& t) { tabelle_.setGoodsAppearance(e, t); }}}),
      categories_(
          VScroll2,
          {{&text1, [this](int e) { return e >= 1 && e <= 200 ? categorie_[e] : std::string(); },
            [this](int e, const std::string& t) {
                // Slot 0 is a filler and 201 to 500 are out of reach of the boxes, so a change
                // here cannot alter the lines that are merely carried along.
                if (e >= 1 && e <= 200)
                    categorie_[e] = t;
            }}})
{
    for (forms::VScrollBar* bar : {&selpag, &VScroll1}) {
        bar->setMin(1);
        bar->setMax(23);
    }
    VScroll2.setMin(1);
    VScroll2.setMax(183);
    Load = [this] { Form_Load(); };
}

void Zultcau::Form_Load()
{
    open([this] { leggitabelle(); }, {&reasons_, &appearances_, &categories_}, sc4[0]);
}

std::string Zultcau::tb2Path() const
{
    return context_.install->companyFile(context_.company(), "ambrelo.tb2");
}

void Zultcau::leggitabelle()
{
    leggiCodeTables();
    categorie_ = {};
    vb::Err err;
    const auto table = amb::archives::CategoryTable::read(err, tb2Path());
    // The flag outlives err, so that scrivitabelle still knows about the failed read.
    tb2Unreadable_ = table.unreadable;
    err.dismiss("kept in tb2Unreadable_: the save says it and leaves the file as it is");
    // Shifted by one: lines[0] becomes categorie_[1].
    std::copy(table.lines.begin(), table.lines.end(), categorie_.begin() + 1);
}

bool Zultcau::scrivitabelle()
{
    if (!scriviCodeTables())
        return false;
    if (tb2Unreadable_) {
        app().msgBox(unreadableMessage(tb2Path()),
                     forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
        // The code tables are stored by now, so the save counts as done although the category file
        // is left alone.
        return true;
    }
    amb::archives::CategoryTable table;
    std::copy(categorie_.begin() + 1, categorie_.end(), table.lines.begin());
    vb::Err err;
    return table.write(err, tb2Path()) || forms::showFileError(app(), err, tb2Path());
}

bool Zultcau::conferma()
{
    return scrivitabelle();
}

} // namespace amb::settings
