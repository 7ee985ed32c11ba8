/*
 * Edits 100 invoice types a page at a time. Loading copies issued type, received type and
 * deductible percentage from the code tables into values_; the paged list shows a part of that
 * array and puts typed text back through its setters; confirming copies the whole array into the
 * tables and then saves them.
 */
#include "shell/settings/zultbil.h"

#include "platform/vb/strings.h"

namespace amb::settings {

namespace {

// Gives the position of row r in a column, 300 apart from 720 down, so row 2 stands at 1320. left
// and width are captured by value because the returned function outlives this call.
std::function<forms::Rect(int)> column(int left, int width)
{
    return [left, width](int r) { return forms::Rect{left, 720 + 300 * r, width, 285}; };
}

} // namespace

Zultbil::Zultbil(Context& context)
    : TableForm(context, "zultbil", "Tabella tipologia fatture"),
      text1(*this, "text1", pageRows, column(180, 6495), &Frame1),
      text2(*this, "text2", pageRows, column(6780, 6495), &Frame1),
      sc4(*this, "sc4", pageRows, column(13320, 615), &Frame1),
      list_(selpag, {{&text1, [this](int e) { return values_[e][0]; },
                      [this](int e, const std::string& t) { values_[e][0] = t; }},
                     {&text2, [this](int e) { return values_[e][1]; },
                      [this](int e, const std::string& t) { values_[e][1] = t; }},
                     {&sc4, [this](int e) { return values_[e][2]; },
                      [this](int e, const std::string& t) { values_[e][2] = t; }}})
{
    selpag.setMin(1);
    // The scroll value is the first entry shown, so the last page has to end at entry 100: with 10
    // rows a page, for example, the highest value would be 91.
    selpag.setMax(entries - pageRows + 1);
    for (forms::Label* heading : {&Label1, &Label2, &Label3}) {
        heading->setForeColor(forms::rgb(0, 0, 255));
        heading->setFontBold(true);
        heading->setFontUnderline(true);
    }
    Label4.setCaption(
        "Compilate la colonna %Detr con la percentuale di detraibilità del costo: se un costo è "
        "detraibile al 100% inserite il valore \"100\"; se invece il valore è parzialmente "
        "deducibile (es: automezzi, spese telefoniche ecc), inserire la quota di deducibilità "
        "specifica (es: \"40\")");
    Label4.setAlignment(forms::Alignment::Center);
    Label5.setCaption("La posizione 99 è riservata alle fatture \"reverse charge\" mentre la "
                      "posizione 100 è riservata alle fatture \"intracomunitarie\"");
    Label5.setAlignment(forms::Alignment::Center);
    Load = [this] { Form_Load(); };
}

void Zultbil::Form_Load()
{
    open([this] { leggitabelle(); }, {&list_}, text1[0]);
}

void Zultbil::leggitabelle()
{
    leggiCodeTables();
    values_ = {};
    for (int e = 1; e <= entries; ++e) {
        values_[e][0] = tabelle_.revenueType(e);
        const amb::archives::CostType cost = tabelle_.costType(e);
        values_[e][1] = cost.descrizione;
        values_[e][2] = cost.detraibilita;
    }
    // The reserved names are filled in when the stored ones are empty or just spaces, and in
    // memory at first: they reach the file with the next confirmed save.
    if (vb::trim(values_[99][0]).empty())
        values_[99][0] = tipoReverseCharge;
    if (vb::trim(values_[100][0]).empty())
        values_[100][0] = tipoIntracomunitarie;
}

bool Zultbil::scrivitabelle()
{
    // Entries on pages that were not shown are copied too, as are the names filled in by
    // leggitabelle().
    for (int e = 1; e <= entries; ++e) {
        tabelle_.setRevenueType(e, values_[e][0]);
        tabelle_.setCostType(e, {values_[e][1], values_[e][2]});
    }
    return scriviCodeTables();
}

bool Zultbil::conferma()
{
    return scrivitabelle();
}

} // namespace amb::settings
