#include "sales/ambfte/ambfte.h"

#include "common/docedit/window_behaviour.h"
#include "common/printing/number_format.h"
#include "common/records/customer_names.h"
#include "common/report/pdf_output.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/record_save.h"
#include "platform/vb/strings.h"
#include "sales/ambfte/ambftea.h"
#include "sales/ambfte/ambftem.h"
#include "sales/ambfte/program.h"

#include <cmath>

namespace ambfte {

using amb::records::CounterSlot;
using forms::MsgIcon;
using forms::MsgStyle;

namespace {

// A FatturaPA progressive the list accepts: 0 to 9,999,999,999.
bool progressivoValido(double p)
{
    return !std::isnan(p) && p >= 0 && p <= 9999999999.0;
}

} // namespace

Ambfte::Ambfte(Program& program)
    : forms::Form(program.app(), "ambfte", {0, 0, 14910, 8520}, "Gestione fatture emesse"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    static const char* const captions[8] = {"Fine lavoro", "Aggiorna lista", "Riordina",
                                            "Fattura",     "Nota credito",   "Data",
                                            "Protocollo",  "Numero"};
    for (int i = 0; i < 8; ++i)
        bottone[i].setCaption(captions[i]);
    for (int i = 0; i < 8; ++i)
        srx[i].setCaption(i == 0 || i == 1 || i == 4 ? "Riordina" : " ");
    selvis[0].setCaption("Visualizza tutte le registrazioni");
    selvis[1].setCaption("Visualizza solo le ultime 1000 registrazioni");
    selvis[2].setCaption("Visualizza solo le ultime 5000 registrazioni");
    selvis[0].setValue(true);
    visua[0].setCaption("Visualizza a partire dalla prima registrazione");
    visua[1].setCaption("Visualizza a partire dall'ultima registrazione");
    visua[0].setValue(true);
    Picture1.setBorder(false);
    Picture2.setBorder(false);
    Picture1.setBackColor(backColor());
    Picture2.setBackColor(backColor());
    Label3.setCaption("Inserisci:");
    List1.setVisible(false);
    List1.setSorted(true);
    xx_versione.setCaption("Dez. U.15.1");
    xx_versione.setAlignment(forms::Alignment::Right);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.endProgram(); };
    Combo1.Click = [this] { elencafatture(); };
    selvis.Click = [this](int) { vista_Click(); };
    visua.Click = [this](int) { vista_Click(); };
    elenco.Click = [this] { elenco_Click(); };
    srx.Click = [this](int i) { srx_Click(i); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    forms::pressedLook(bottone, 8010, 8030);
}

void Ambfte::Form_Load()
{
    if (!program_.checkLaunch())
        return;
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    Combo1.clear();
    Combo1.addItem("Visualizza tutte le fatture");
    Combo1.addItem("Visualizza solo le fatture normali");
    Combo1.addItem("Visualizza solo le fatturePA");
    program_.settings() = amb::printing::Settings(program_.install(), program_.codazienda);
    program_.settings().caricaconfig();
    impostavista();
    program_.openArchives();
    srt.setVisible(false);
    srt.move(360, 8040, srt.width(), srt.height());
    for (int i = 5; i <= 7; ++i) {
        bottone[i].setVisible(false);
        bottone[i].setTop(8010);
    }
    leggicontatore();

    elenco.setCols(colonne);
    elenco.setRow(0);
    int somma = 340;
    for (int c = 0; c < 8; ++c) {
        static const char* const headings[8] = {"Registr.", "Data",    "Fattura", "Data",
                                                "Cliente",  "Importo", "PA",      "PDF"};
        elenco.setTextMatrix(0, c, headings[c]);
        const int w = c < 7 ? larghezze[c] : elenco.width() - somma;
        elenco.setColWidth(c, w);
        somma += w;
        static constexpr forms::Alignment align[8] = {
            forms::Alignment::Right, forms::Alignment::Left,  forms::Alignment::Left,
            forms::Alignment::Left,  forms::Alignment::Left,  forms::Alignment::Right,
            forms::Alignment::Center, forms::Alignment::Center};
        elenco.setColAlignment(c, align[c]);
    }
    // The stored PDF path and the registration date as stored are work columns.
    elenco.setColHidden(8, true);
    elenco.setColHidden(9, true);
    int left = elenco.left();
    for (int i = 0; i < 8; ++i) {
        int w = elenco.colWidth(i) + (i == 0 ? 60 : 0) + (i == 7 ? 240 : 0);
        srx[i].move(left, srx[i].top(), w, srx[i].height());
        left += w;
    }
    Combo1.setListIndex(0);
}

void Ambfte::impostavista()
{
    amb::docedit::impostavista(program_.settings().generale.vistafatture, visua, selvis,
                               caricamento_);
}

void Ambfte::vista_Click()
{
    if (caricamento_ != 0)
        return;
    amb::docedit::memorizzavista(app(), program_.settings(),
                                 program_.settings().generale.vistafatture, visua, selvis);
    elencafatture();
}

void Ambfte::leggicontatore()
{
    contatore_ = program_.files().tot.read(CounterSlot::FattureEmesse);
}

void Ambfte::Form_Activate()
{
    if (program_.settings().generale.autoliste == "1" && program_.listamodificata == 1) {
        leggicontatore();
        elencafatture();
        program_.listamodificata = 0;
    }
}

void Ambfte::elencafatture()
{
    InvoiceFiles& f = program_.files();
    app().setMousePointer(forms::MousePointer::Hourglass);
    elenco.setVisible(false);
    elenco.setRows(1);
    elenco.setRows(forms::FlexGrid::maxRows);
    int riga = 1;
    const long n = contatore_.count;
    long primo = 1;
    if (selvis[1].value())
        primo = n - 999;
    else if (selvis[2].value())
        primo = n - 4999;
    if (primo < 1)
        primo = 1;
    const int filtro = Combo1.listIndex();
    bool erroreSegnalato = false;
    amb::records::CustomerNames clienti(f.cli);
    for (long i = primo; i <= n && riga < forms::FlexGrid::maxRows; ++i) {
        amb::records::RecFattura fattura = f.fte.get(i);
        amb::records::RecFattura2 fattura2 = f.f2e.get(i);
        if (!progressivoValido(fattura2.numeropa)) {
            const amb::records::RecFattura2 letto = fattura2;
            fattura2.numeropa = 0;
            // Only the progressive is put; a progressive another program set meanwhile stays.
            if (vb::saveChanges(f.f2e, i, letto, fattura2).status == vb::SaveStatus::Failed &&
                !erroreSegnalato) {
                erroreSegnalato = true;
                forms::showFileError(app(), f.err, f.f2e.path());
            }
        }
        const bool pa = fattura2.numeropa >= 1;
        if ((filtro == static_cast<int>(FiltroFatture::Normali) && pa) ||
            (filtro == static_cast<int>(FiltroFatture::SoloPA) && !pa))
            continue;
        double totale = 0;
        for (int k = 0; k < 8; ++k)
            totale += fattura.imponibile[k] + fattura.imposta[k] + fattura.esente[k];
        for (int k = 0; k < 4; ++k)
            totale += fattura2.imponibile[k] + fattura2.imposta[k] + fattura2.esente[k];
        if (fattura.notacredito == 1)
            totale = -totale;
        ++riga;
        const int r = riga - 1;
        elenco.setTextMatrix(r, 1, vb::shownFromYmd(fattura.dataregistrazione));
        elenco.setTextMatrix(r, 2, vb::trim(fattura.numero));
        elenco.setTextMatrix(r, 3, vb::shownFromYmd(fattura.dataemissione));
        elenco.setTextMatrix(r, 4, clienti.name(fattura.numcli));
        elenco.setTextMatrix(r, 5,
                             totale == 0 ? std::string()
                                         : amb::printing::formimporto(program_.settings(), totale));
        elenco.setTextMatrix(r, 0, std::to_string(i));
        if (pa) {
            elenco.setTextMatrix(r, 6, "PA");
            elenco.setRow(r);
            elenco.setCol(6);
            elenco.setCellBackColor(colorePA);
        }
        elenco.setRow(r);
        elenco.setCol(7);
        const std::string pdf = vb::trim(amb::docedit::filtratesto(fattura2.percorsopdf));
        if (!pdf.empty() && fattura2.marcatore == amb::records::marcatoreFattura2) {
            elenco.setTextMatrix(r, 7, "PDF");
            elenco.setCellBackColor(colorePDF);
            elenco.setTextMatrix(r, 8, vb::padRight(fattura2.percorsopdf, 60));
        } else {
            elenco.setCellBackColor(coloreSenzaPDF);
        }
        elenco.setTextMatrix(r, 9, fattura.dataregistrazione);
        if (fattura.eliminata == 1)
            elenco.setTextMatrix(r, 4, "Fattura eliminata");
    }
    rigalista_ = riga;
    elenco.setRows(riga < 26 ? 26 : riga);
    if (visua[1].value() && riga > 23)
        elenco.setTopRow(elenco.rows() - 22);
    amb::docedit::coloraSeDueColori(elenco, program_.settings().generale);
    elenco.setVisible(true);
    app().setMousePointer(forms::MousePointer::Default);
}

void Ambfte::elenco_Click()
{
    if (bottone[5].visible())
        return;
    const int r = elenco.row();
    if (elenco.col() == 7 && elenco.textMatrix(r, 7) == "PDF") {
        elenco.setCol(8);
        amb::report::ApriPDF(app(), program_.host(), program_.install(), elenco.text());
        return;
    }
    elenco.setCol(0);
    const long numero = static_cast<long>(vb::val(elenco.textMatrix(r, 0)));
    if (numero <= 0)
        return;
    Documento& doc = program_.documento();
    const amb::records::RecFattura fattura = program_.files().fte.get(numero);
    if (fattura.eliminata == 1) {
        app().msgBox("Fattura annullata", MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return;
    }
    doc.numreg = numero;
    program_.editorimpostato = 0;
    program_.testatapronta = 0;
    program_.inizializzato = 0;
    doc.numcliente = fattura.numcli;
    hide();
    program_.ambftea().show();
}

void Ambfte::srx_Click(int index)
{
    const int righe = elenco.rows();
    const bool ridotta = rigalista_ < 26;
    if (ridotta)
        elenco.setRows(rigalista_);
    int colonna = -1;
    if (index == 0)
        colonna = 0;
    else if (index == 1)
        colonna = 9;
    else if (index == 4)
        colonna = 4;
    if (colonna >= 0 && elenco.rows() > 1) {
        elenco.setRow(1);
        elenco.setRowSel(elenco.rows() - 1);
        elenco.setCol(colonna);
        elenco.setColSel(colonna);
        elenco.sort(forms::SortMode::GenericAscending);
    }
    app().doEvents();
    if (ridotta)
        elenco.setRows(righe);
    amb::docedit::coloraSeDueColori(elenco, program_.settings().generale);
    elenco.setFocus();
}

void Ambfte::mostracomandi()
{
    for (int i = 0; i < 8; ++i)
        bottone[i].setVisible(i < 5);
    Label3.setWidth(960);
    Label3.setCaption("Inserisci:");
}

void Ambfte::bottone_Click(int index)
{
    switch (index) {
    case 0:
        program_.endProgram();
        break;
    case 1:
        leggicontatore();
        elencafatture();
        break;
    case 2:
        for (int i = 0; i < 8; ++i)
            bottone[i].setVisible(i >= 5);
        Label3.setWidth(6000);
        Label3.setCaption("Seleziona il tipo di riordino da eseguire");
        break;
    case 3:
    case 4:
        nuovodocumento(index == 3 ? 0 : 1);
        break;
    case 5:
        riordinafat(1);
        break;
    case 6:
        riordinafat(2);
        break;
    case 7:
        riordinafat(0);
        break;
    default:
        break;
    }
}

void Ambfte::nuovodocumento(int tipo)
{
    const auto clienti = program_.files().tot.read(CounterSlot::Clienti);
    program_.inizializzato = 0;
    if (clienti.count < 1) {
        app().msgBox("Nessuna anagrafica memorizzata", MsgStyle::OkOnly | MsgIcon::Critical,
                     "Attenzione");
        return;
    }
    program_.editorimpostato = 0;
    program_.testatapronta = 0;
    program_.documento().nuovo(0, tipo);
    hide();
    program_.ambftem().show();
}

} // namespace ambfte
