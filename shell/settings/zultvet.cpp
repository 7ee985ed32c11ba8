/*
 * Shows the forty carriers a page at a time, with two stores behind its six columns. The first
 * three columns read and write `tabelle_` directly; the last three go through `ids_`, which is cut
 * from each identification line when the tables are read. Confirming puts `ids_` back into
 * `tabelle_` before the tables are written, so that step must come first.
 */
#include "shell/settings/zultvet.h"

#include "platform/vb/strings.h"

namespace amb::settings {

namespace {

// Row r starts at 540 + 300 * r and is 285 high, which leaves 15 between rows: row 2 runs from
// 1140 to 1425.
std::function<forms::Rect(int)> column(int left, int width)
{
    return [left, width](int r) { return forms::Rect{left, 540 + 300 * r, width, 285}; };
}

} // namespace

std::string Zultvet::emptyIdentification()
{
    return "*" + vb::space(500) + "*";
}

Zultvet::Zultvet(Context& context)
    : TableForm(context, "zultvet", "Tabella vettori"),
      text1(*this, "text1", pageRows, column(180, 3195), &Frame1),
      text2(*this, "text2", pageRows, column(3420, 2955), &Frame1),
      text3(*this, "text3", pageRows, column(6420, 2955), &Frame1),
      text4(*this, "text4", pageRows, column(9420, 435), &Frame1),
      text5(*this, "text5", pageRows, column(9900, 1995), &Frame1),
      sc4(*this, "sc4", pageRows, column(11940, 1995), &Frame1),
      list_(selpag, {{&text1, [this](int e) { return tabelle_.cell(10, e, 2); },
                      [this](int e, const std::string& t) { tabelle_.setCell(10, e, 2, t); }},
                     {&text2, [this](int e) { return tabelle_.cell(10, e, 3); },
                      [this](int e, const std::string& t) { tabelle_.setCell(10, e, 3, t); }},
                     {&text3, [this](int e) { return tabelle_.cell(10, e, 4); },
                      [this](int e, const std::string& t) { tabelle_.setCell(10, e, 4, t); }},
                     {&text4, [this](int e) { return e <= entries ? ids_[e][0] : std::string(); },
                      [this](int e, const std::string& t) {
                          // `ids_` has entries + 1 places, with place 0 unused, so 40 is its last
                          // index; the check keeps a row past it from reaching outside the array.
                          if (e <= entries)
                              ids_[e][0] = t;
                      }},
                     {&text5, [this](int e) { return e <= entries ? ids_[e][1] : std::string(); },
                      [this](int e, const std::string& t) {
                          if (e <= entries)
                              ids_[e][1] = t;
                      }},
                     {&sc4, [this](int e) { return e <= entries ? ids_[e][2] : std::string(); },
                      [this](int e, const std::string& t) {
                          if (e <= entries)
                              ids_[e][2] = t;
                      }}})
{
    selpag.setMin(1);
    // The bar holds the entry of the first row, so its last position puts entry 40 on the last
    // row.
    selpag.setMax(entries - pageRows + 1);
    // The lengths 2, 16 and 16 are the widths leggitabelle cuts from the identification line.
    text4.forEach([](forms::TextBox& b) { b.setMaxLength(2); });
    text5.forEach([](forms::TextBox& b) { b.setMaxLength(16); });
    sc4.forEach([](forms::TextBox& b) { b.setMaxLength(16); });
    for (forms::Label* heading : {&Label1, &Label2, &Label3, &Label4, &Label5}) {
        heading->setFontBold(true);
        heading->setFontUnderline(true);
    }
    Label6.setCaption("I campi ID Stato/Codice vanno compilati solo se si emettono fatture nei "
                      "confronti della Pubblica Amministrazione: occorre inserire l'ID dello "
                      "stato (per l'italia IT) e il codice identificativo fiscale (per l'Italia "
                      "il numero di partita iva)");
    Label6.setForeColor(forms::rgb(176, 88, 0)); // bright orange reads at 2.5:1 on white
    Label6.setBackColor(forms::colorWhite);
    Load = [this] { Form_Load(); };
}

void Zultvet::Form_Load()
{
    open([this] { leggitabelle(); }, {&list_}, text1[0]);
}

void Zultvet::leggitabelle()
{
    leggiCodeTables();
    ids_ = {};
    for (int e = 1; e <= entries; ++e) {
        std::string line = tabelle_.cell(10, e, 5);
        // A line that does not start with "*" is replaced by the empty one of 502 characters; the
        // change stays in `tabelle_` until scrivitabelle runs.
        if (vb::left(line, 1) != "*") {
            line = emptyIdentification();
            tabelle_.setCell(10, e, 5, line);
        }
        // Positions count from 1: the country code is at 2 and 3, the tax code at 4 to 19, the
        // fiscal code at 20 to 35. Trimming drops the blanks that fill each place.
        ids_[e] = {vb::trim(vb::mid(line, 2, 2)), vb::trim(vb::mid(line, 4, 16)),
                   vb::trim(vb::mid(line, 20, 16))};
    }
}

bool Zultvet::scrivitabelle()
{
    for (int e = 1; e <= entries; ++e)
        tabelle_.setCarrierTaxData(e, {ids_[e][0], ids_[e][1], ids_[e][2]});
    return scriviCodeTables();
}

bool Zultvet::conferma()
{
    return scrivitabelle();
}

} // namespace amb::settings
