#include "tax/ambkracc/ambkracc.h"

#include "common/archives/companies.h"
#include "common/docedit/window_behaviour.h"
#include "common/printing/number_format.h"
#include "common/program/companies_box.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "tax/ambkracc/ambkracc_c.h"
#include "tax/ambkracc/ambkracc_e.h"
#include "tax/ambkracc/ambkracc_v.h"
#include "tax/ambkracc/ambkracc_x.h"
#include "tax/ambkracc/ambkracc_z.h"
#include "tax/ambkracc/ambnote.h"
#include "tax/ambkracc/program.h"
#include "tax/ambkracc/racc_print.h"
#include "tax/ambkracc/withholding_lists.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <string_view>

namespace ambkracc {

Ambkracc::Ambkracc(Program& program)
    : forms::Form(program.app(), "ambkracc", {0, 0, 14910, 8520}, "Dor orazorod e'didarez"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    setBackColor(forms::rgb(58, 112, 177));
    static const char* const captions[7] = {"Fine lavoro",   "Elenco ritenute", "Dettaglio",
                                            "Versamento",    "Certificazioni",  "Prospetto",
                                            "Codici tributo"};
    for (int i = 0; i < 7; ++i) {
        bottone[i].setCaption(captions[i]);
        forms::pressedLook(bottone[i], 8010, 8030);
    }
    Label1.setCaption("Analizza:");
    Label1.setForeColor(forms::rgb(255, 255, 192));
    Label1.setTransparent(true);
    prec.setCaption("Analizza anche le fatture dell'azienda (anno precedente):");
    // The window's own blue behind the light text: the lighter blue reads at only 3.0:1.
    prec.setBackColor(forms::rgb(58, 112, 177));
    prec.setForeColor(forms::rgb(255, 255, 192));
    Label2.setWordWrap(true);
    Label2.setForeColor(forms::rgb(255, 255, 192));
    Label2.setTransparent(true);
    Label2.setCaption("ATTENZIONE: per poter analizzare anche le fatture di un precedente anno "
                      "contabile è necessario che non siano state effettuate sostituzione di "
                      "nominativi nell'archivio clienti e/o fornitori");
    xx_versione.setCaption("Ver. 14.1.1");
    elenco.setFixedCols(0);

    Load = [this] { Form_Load(); };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.endProgram(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    prec.Click = [this] { prec_Click(); };
    Combo1.Click = [this] { Combo1_Click(); };
}

void Ambkracc::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    if (!program_.avvia())
        return;
    inelaborazione_ = 0;
    prec.setValue(0);
    caricaaziende();
    Combo1.clear();
    Combo1.addItem("Analizza fatture emesse");
    Combo1.addItem("Analizza fatture ricevute");
    Combo1.setListIndex(1);
}

void Ambkracc::caricaaziende()
{
    amb::program::caricaaziende(Combo2, program_.install(),
                                program_.settings().generale.aziendaprec, program_.company);
}

void Ambkracc::Combo1_Click()
{
    using forms::Alignment;
    tipoanalisi_ = Combo1.listIndex() != 0 ? 1 : 0;
    static const ColonnaGriglia colonne[6] = {
        {"Registraz.", 1000, Alignment::Left}, {"Fattura", 1100, Alignment::Left},
        {"Data", 1100, Alignment::Left},       {"Fornitore", 8580, Alignment::Left},
        {"Importo", 1200, Alignment::Right},   {"Rit.Acconto", 0, Alignment::Right}};
    intestagriglia(elenco, 7, colonne);
    if (tipoanalisi_ == 0)
        elenco.setTextMatrix(0, 3, "Cliente");
    for (int i : {bottoneVersamento, bottoneCertificazioni, bottoneProspetto})
        bottone[i].setVisible(tipoanalisi_ == 1);
    program_.tipoanalisi = tipoanalisi_ == 1 ? TipoAnalisi::Ricevute : TipoAnalisi::Emesse;
    program_.apriarchiviracc(prec.value() == 1 ? std::optional<int>(aziendaprec) : std::nullopt);
    analizzafatture();
}

void Ambkracc::analizzafatture()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    RaccFiles& f = program_.files();
    std::vector<RigaAnalisi>& rows = righe_;
    // The rows of the analysis before are written over: their texts keep their room.
    std::size_t used = 0;
    bool letto = ambkracc::analizzafatture(program_.settings(), f.corrente, rows, used);
    if (letto && program_.precedente())
        letto = ambkracc::analizzafatture(program_.settings(), f.precedente, rows, used);
    elenco.setVisible(false);
    elenco.setRows(1);
    if (!letto) {
        used = 0;
        forms::showFileError(app(), program_.err());
    }
    // The grid holds 32,000 rows, heading included: the invoices after them are not listed.
    used = std::min<std::size_t>(used, 31999);
    const int riga = static_cast<int>(used) + 1;
    elenco.setRows(riga < 26 ? 26 : riga);
    const amb::printing::Settings& s = program_.settings();
    // Each row's texts go into the grid at once, copied into its cells' room.
    for (std::size_t k = 0; k < used; ++k) {
        const RigaAnalisi& x = rows[k];
        char numero[24];
        const std::string lordo = amb::printing::formimporto(s, x.lordo);
        const std::string ritenuta = amb::printing::formimporto(s, x.ritenuta);
        const std::array<std::string_view, 6> testi{
            std::string_view(numero, std::to_chars(numero, numero + sizeof numero, x.record).ptr),
            x.numero, x.data, x.nome, lordo, ritenuta};
        elenco.setRowTexts(static_cast<int>(k) + 1, testi);
    }
    if (s.generale.duecolori == "1")
        amb::docedit::coloragriglia(elenco, s.generale);
    elenco.setVisible(true);
    app().setMousePointer(forms::MousePointer::Default);
}

void Ambkracc::prec_Click()
{
    if (inelaborazione_ != 0)
        return;
    inelaborazione_ = 1;
    if (prec.value() == 1) {
        const int scelta = static_cast<int>(vb::val(vb::left(Combo2.text(), 3)));
        if (scelta == program_.company) {
            prec.setValue(0);
        } else {
            aziendaprec = scelta;
            program_.apriarchiviracc(aziendaprec);
            analizzafatture();
        }
    } else {
        program_.apriarchiviracc(std::nullopt);
        analizzafatture();
    }
    inelaborazione_ = 0;
}

void Ambkracc::bottone_Click(int index)
{
    switch (index) {
    case bottoneFine:
        program_.endProgram();
        break;
    case bottoneElenco:
        program_.ambkraccE().show();
        break;
    case bottoneDettaglio:
        program_.ambkraccX().show();
        break;
    case bottoneVersamento:
        program_.ambkraccV().show();
        break;
    case bottoneCertificazioni:
        program_.ambkraccC().mostra();
        break;
    case bottoneProspetto:
        program_.ambnote().show();
        break;
    case bottoneTributi:
        program_.ambkraccZ().show();
        break;
    default:
        break;
    }
}

} // namespace ambkracc
