#include "shell/company/zulaver.h"

#include "common/layouts/document_kinds.h"
#include "common/layouts/grid_file.h"
#include "common/layouts/layout_file.h"

#include "platform/forms/pressed_look.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"
#include "shell/tables/window_helpers.h"

#include <algorithm>

namespace amb::company {

namespace {

const std::string panel =
    "Verificate le impostazioni internazionali utilizzando il pannello di controllo di Windows";
const std::string marginAdvice =
    "E' consigliabile non superare il limite di 950 (in alcune stampanti 920).";
const std::string commaAdvice = "E' consigliabile sosituirla con un altro carattere in quanto "
                                "potrebbe generale errori.";

// The document kinds that have layouts and form grids, in the order they are checked.
constexpr int kinds[] = {1, 2, 3, 5, 6, 7, 8, 9, 10, 11};

const char* kindName(int kind)
{
    switch (kind) {
    case 1: return "fattura";
    case 2: return "ricevuta fiscale";
    case 3: return "parcella";
    case 5: return "documento di trasporto";
    case 6: return "ordine clienti";
    case 7: return "preventivo";
    case 8: return "fattura provvigioni";
    case 9: return "parcella proforma";
    case 10: return "ordine fornitori";
    default: return "fattura proforma";
    }
}

// Groups of the code tables whose lines must hold no comma (first and last line, 1-based).
struct CommaGroup
{
    int first;
    int last;
    const char* message;
};
constexpr CommaGroup commaGroups[] = {
    {57, 74, "Nella tabella dei codici di esenzione vendite è stata inserita una ',' (virgola)."},
    {75, 92, "Nella tabella dei codici di esenzione acquisti è stata inserita una ',' (virgola)."},
    {93, 152, "Nella tabella dei codici di pagamento è stata inserita una ',' (virgola)."},
    {171, 250, "Nella tabella della tipologia fatture è stata inserita una ',' (virgola)."},
    {251, 400, "Nella tabella delle banche è stata inserita una ',' (virgola)."},
};

// No catalogue has more than 95 fields.
constexpr int layoutFields = 95;

// A font line that names a font to test: neither empty nor the "no font" mark.
bool namesFont(const std::string& line)
{
    const std::string t = vb::trim(line);
    return !t.empty() && t != "000/000";
}

} // namespace

Zulaver::Zulaver(amb::tables::MainWindow& main)
    : forms::Form(main.app(), "zulaver", {0, 0, 14910, 8520}, "Verifica impostazioni"), main_(main)
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    xsfondo.setStretch(true);
    bottone[0].setCaption("Esci");
    bottone[1].setCaption("Verifica");
    Load = [this] {
        if (!hold_.take(*this, main_.install(), main_.aziendacorrente())) {
            unload();
            return;
        }
        main_.closeAllFiles();
        amb::tables::layWindow(*this, xsfondo);
        show();
    };
    Unload = [this](bool&) { hold_.release(); };
    // Unlike the other maintenance windows, this one stays open when it loses activation.
    bottone.Click = [this](int i) {
        if (i == 1)
            verificaimpostazioni();
        else
            unload();
    };
    forms::pressedLook(bottone, 8010, 8030);
}

void Zulaver::finding(std::initializer_list<std::string> lines)
{
    for (const std::string& line : lines)
        List1.addItem(line);
    List1.addItem("");
    found_ = true;
}

bool Zulaver::fontUsable(const std::string& name) const
{
    const std::string wanted = vb::ucase(vb::trim(name));
    for (const std::string& font : main_.app().printer().fonts())
        if (vb::ucase(font) == wanted)
            return true;
    return false;
}

void Zulaver::verificaimpostazioni()
{
    forms::Application& app = main_.app();
    app.setMousePointer(forms::MousePointer::Hourglass);
    List1.clear();
    found_ = false;
    app.doEvents();

    // "31/12/2002" read under the settings: month first, its fields change places before the
    // day-first conversion, which then finds a month 31.
    const std::string date = regional.monthFirst ? "12/31/2002" : "31/12/2002";
    if (!vb::Date::parse(date).isValid())
        finding({"Il formato data non è corretto. ", panel + "."});

    const std::string number = vb::format(1234.56, "#,###.##", regional.separators);
    if (vb::mid(number, 2, 1) != "." || vb::mid(number, 6, 1) != ",")
        finding({"La formattazione dei numeri non è corretta. ", panel});

    checkListingSettings();
    checkLayouts();
    checkFormGrids();
    checkCodeTables();

    List1.addItem("Verifica terminata.");
    List1.addItem("");
    List1.addItem(found_ ? "Correggete gli errori come suggerito oppure contattate il servizio "
                           "di consulenza di Zulmark per ulteriori informazioni."
                         : "Nessun inconveniente rilevato.");
    app.setMousePointer(forms::MousePointer::Default);
}

void Zulaver::checkListingSettings()
{
    vb::Err err;
    const std::vector<std::string> lines =
        vb::readTextFile(err, main_.install().programFile("ambrelo.tbl"));
    if (err)
        return;
    // Line 2 the bottom margin, line 4 the right margin, then from line 6 six style blocks of
    // six lines whose second line is the font name.
    if (lines.size() >= 2 && vb::val(lines[1]) > 950)
        finding({"Il margine inferiore del tabulato potrebbe provocare errori in fase di stampa.",
                 marginAdvice});
    if (lines.size() >= 4 && vb::val(lines[3]) > 950)
        finding({"Il margine destro del tabulato potrebbe provocare errori in fase di stampa. ",
                 marginAdvice});
    for (size_t block = 0; block < 6; ++block) {
        const size_t fontLine = 5 + block * 6 + 1;
        if (fontLine >= lines.size())
            break;
        const std::string name = vb::trim(lines[fontLine]);
        if (!name.empty() && !fontUsable(name))
            finding({"Il font " + name +
                     " definito nell'impostazione del tabulato non esiste oppure non è "
                     "stampabile."});
    }
}

void Zulaver::checkLayouts()
{
    for (int kind : kinds) {
        // The fields the file holds whole; a field cut short by the end of the file ends the
        // test of the file.
        const layouts::LayoutRead r = layouts::readLayout(
            amb::tables::currentCompanyFile(main_, layouts::layoutFileName(kind)));
        for (int field = 1; field <= std::min(r.recordsRead, layoutFields); ++field) {
            const std::string& font = r.layout.record(field)[layouts::layoutval::font];
            if (namesFont(font) && !fontUsable(font))
                finding({"Il font " + vb::trim(font) + " definito nel modulo " + kindName(kind) +
                         " non esiste oppure non è stampabile."});
        }
    }
}

void Zulaver::checkFormGrids()
{
    for (int kind : kinds) {
        // The items the file holds whole, whatever their count.
        const layouts::GridRead r = layouts::readGrid(
            amb::tables::currentCompanyFile(main_, layouts::gridFileName(kind)));
        for (int item = 1; item <= r.itemsRead; ++item) {
            const std::string& font = r.grid.text(item, layouts::gridtext::font);
            if (namesFont(font) && !fontUsable(font))
                finding({"Il font " + vb::trim(font) + " definito nel modulo personalizzato " +
                         kindName(kind) + " non esiste oppure non è stampabile."});
        }
    }
}

void Zulaver::checkCodeTables()
{
    vb::Err err;
    const std::vector<std::string> lines =
        vb::readTextFile(err, amb::tables::currentCompanyFile(main_, "ambrelo.tab"));
    if (err)
        return;
    for (const CommaGroup& group : commaGroups)
        for (int n = group.first; n <= group.last && n <= static_cast<int>(lines.size()); ++n)
            if (lines[static_cast<size_t>(n - 1)].find(',') != std::string::npos)
                finding({group.message, commaAdvice});
}

} // namespace amb::company
