/*
 * Gives the analysis windows their common frame: options, product title, structure walk and row
 * writing. Form_Load prepares the grid and the options, then calls the derived window's elabora,
 * which is run again when an option changes or Enter is pressed in the pieces. Each elabora passes
 * a rule to esplodi and uses the helpers here to select and write lines.
 */
#include "purchases/ambdis/analysis_window.h"

#include "common/archives/rows_file.h"
#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "purchases/ambdis/program.h"

namespace ambdis {

const std::array<amb::report::GridColumn, 8> colonneStruttura{
    {{"Articolo", 1800},
     {"Descrizione", 10500},
     {"U.M.", 600},
     {"Fabbisogno", 0, forms::Alignment::Right},
     {"", -1},
     {"", -1},
     {"", -1},
     {"", -1}}};

// These match the first four grid columns of colonneStruttura.
const std::array<amb::report::ListingColumn, 4> stampaStruttura{
    {{"Articolo", 15, 0}, {"Descrizione", 50, 0}, {"U.M.", 4, 0}, {"Fabbisogno", 12, 2}}};

// The base gets a copy of caption, so it can still be moved into caption_. That member keeps the
// bare title, to which Form_Load appends the product.
AnalysisWindow::AnalysisWindow(Program& program, const amb::report::ReportContext& context,
                               std::string name, std::string caption, bool pieces,
                               std::array<const char*, 2> choices)
    : ReportWindow(context, std::move(name), caption), program_(program),
      explosion_(program.files()), caption_(std::move(caption)), pieces_(pieces), choices_(choices)
{
    setBackColor(0x00B1703A);
    Label2.setForeColor(0x00FFFFFF);
    Label2.setTransparent(true);
    Text1.setMaxLength(40);
    Combo1.setStyle(forms::ComboBox::Style::DropDownList);
    Combo2.setStyle(forms::ComboBox::Style::DropDownList);
    Label2.setVisible(pieces_);
    Text1.setVisible(pieces_);
    Load = [this] { Form_Load(); };
    Combo1.Click = [this] {
        if (guardia)
            elabora();
    };
    Combo2.Click = [this] {
        if (guardia)
            elabora();
    };
    Text1.KeyPress = [this](int& key) {
        if (key != 13)
            return;
        key = 0;
        elabora();
    };
}

void AnalysisWindow::Form_Load()
{
    loadFrame(colonne());
    caricaopzioni();
    if (pieces_)
        Text1.setText("1");
    setCaption(caption_ + ": " + program_.selezione());
    elabora();
}

void AnalysisWindow::caricaopzioni()
{
    // While guardia is 0 the Click handlers do nothing; otherwise setting the first choice could
    // run elabora with the second list still unselected.
    guardia = 0;
    Combo1.clear();
    for (int k = 1; k <= maxLevel; ++k)
        Combo1.addItem("Visualizza distinta al " + std::to_string(k) + "'livello");
    Combo2.clear();
    for (const char* c : choices_)
        Combo2.addItem(c);
    Combo1.setListIndex(0);
    Combo2.setListIndex(0);
    guardia = 1;
}

double AnalysisWindow::pezzi() const
{
    return amb::archives::valvirgola(Text1.text());
}

std::string AnalysisWindow::titolo() const
{
    // The article comes from explosion_, the same object that esplodi runs.
    const auto& a = explosion_.productArticle();
    return "Prodotto: " + vb::trim(a.codice) + " " + vb::trim(a.descrizione);
}

void AnalysisWindow::esplodi(const LineRule& rule)
{
    explosion_.run(program_.numprodotto, limite(), rule);
}

void AnalysisWindow::tellUnreadable()
{
    const std::string m = explosion_.unreadableMessage();
    if (!m.empty())
        app().msgBox(m, forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, "Attenzione");
}

// Zero gives an empty cell. Below the first level the number is trimmed and put in parentheses,
// which sets it apart from first-level requirements.
std::string AnalysisWindow::quantita(double q, int level) const
{
    if (q == 0)
        return {};
    const std::string t = amb::printing::formita(context().settings, q, "########0.#0");
    return level == 1 ? t : "(" + vb::trim(t) + ")";
}

void AnalysisWindow::righaStruttura(int r, const ExplodedLine& l, double q)
{
    // Deeper lines leave the article column empty and carry their text, indented, in the
    // description.
    if (l.level == 1) {
        elenco.setTextMatrix(r, 0, l.valid ? l.article->codice : std::string());
        elenco.setTextMatrix(r, 1, l.line.descrizione);
    } else {
        elenco.setTextMatrix(r, 1, Explosion::indented(l));
    }
    elenco.setTextMatrix(r, 2, l.valid ? l.article->um : std::string());
    elenco.setTextMatrix(r, 3, quantita(q, l.level));
    // Grid row 1 is numbered 2, since the heading counts as the first row.
    elenco.setTextMatrix(r, ultimaColonna(), std::to_string(r + 1));
}

// A line with quantity 0 and price 5 is shown in both views; one with just a description is a
// comment and needs the second choice; one with none of the three is left out.
bool AnalysisWindow::mostrata(const ExplodedLine& l) const
{
    const bool taken =
        l.quantita != 0 || l.line.prezzo != 0 || !vb::trimView(l.line.descrizione).empty();
    const bool comment = l.quantita == 0 && l.line.prezzo == 0;
    return taken && (!comment || secondaScelta());
}

} // namespace ambdis
