#include "sales/ambpre/ambpre.h"

#include "common/archives/block_compaction.h"
#include "common/archives/quote_archive.h"
#include "common/docedit/grid_sort.h"
#include "common/docedit/header_filling.h"
#include "common/docedit/window_behaviour.h"
#include "common/records/customer_names.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "sales/ambpre/ambprea.h"
#include "sales/ambpre/ambprec.h"
#include "sales/ambpre/ambprex.h"
#include "sales/ambpre/ambprez.h"
#include "sales/ambpre/program.h"

namespace ambpre {

using amb::records::CounterSlot;
using forms::MsgIcon;
using forms::MsgStyle;

namespace {

constexpr forms::Color giallochiaro = 0x00C0FFFF;
constexpr forms::Color verdechiaro = 0x00C0FFC0;
constexpr forms::Color rossochiaro = 0x00C0C0FF;

// "yyyymmdd" shown as dd/mm/yyyy by character positions.
std::string datamostrata(const std::string& ymd)
{
    return vb::mid(ymd, 7, 2) + "/" + vb::mid(ymd, 5, 2) + "/" + vb::mid(ymd, 1, 4);
}

} // namespace

Ambpre::Ambpre(Program& program)
    : forms::Form(program.app(), "ambpre", {0, 0, 15180, 8580}, "Gestione preventivi"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    static const char* const captions[bottoniPreventivi] = {
        "Fine lavoro", "Aggiorna lista", "Nuovo preventivo", "Stampa elenco",
        "Stampa per cliente", "Stampa per articolo", "Stampa valori", "Stampa scadenze"};
    for (int i = 0; i < bottoniPreventivi; ++i)
        bottone[i].setCaption(captions[i]);
    forms::pressedLook(bottone, 8010, 8030);
    srt.setVisible(false);
    for (int i = 0; i < 8; ++i) {
        srx[i].setCaption(i <= 4 ? "Riordina" : " ");
        // The narrow first column's button still shows its whole caption.
        srx[i].setFontSize(7);
    }
    selvis[0].setCaption("Visualizza tutte le registrazioni");
    selvis[1].setCaption("Visualizza solo le ultime 1000 registrazioni");
    selvis[2].setCaption("Visualizza solo le ultime 5000 registrazioni");
    selvis[0].setValue(true);
    visua[0].setCaption("Visualizza a partire dalla prima registrazione");
    visua[1].setCaption("Visualizza a partire dall'ultima registrazione");
    visua[0].setValue(true);
    srtt[0].setCaption("Per compattare l'archivio cancellando definitivamente i preventivi "
                       "eliminati");
    srtt[0].setWordWrap(true);
    srtt[1].setCaption("clic qui ");

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.endProgram(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    elenco.Click = [this] { elenco_Click(); };
    srx.Click = [this](int i) { srx_Click(i); };
    selvis.Click = [this](int) { vista_Click(); };
    visua.Click = [this](int) { vista_Click(); };
    srtt.Click = [this](int) { srtt_Click(); };
}

void Ambpre::Form_Load()
{
    if (!program_.checkLaunch())
        return;
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    program_.settings() = amb::printing::Settings(program_.install(), program_.codiceazienda);
    program_.settings().caricaconfig();
    program_.openArchives();
    srt.setRect({360, 8040, srt.width(), srt.height()});
    srt.setVisible(false);
    impostavista();
    impostaelenco();
    elencapreventivi();
}

void Ambpre::impostaelenco()
{
    static const char* const headers[8] = {"Registr.",  "Preventivo", "Data",
                                           "Cliente",   "Descrizione preventivo",
                                           "Validità",  "Modifica",   "Accetta"};
    static constexpr int widths[7] = {700, 1000, 1000, 4350, 4350, 1000, 800};
    elenco.setCols(9);
    elenco.setFixedCols(0);
    int used = 0;
    for (int c = 0; c < 8; ++c) {
        elenco.setTextMatrix(0, c, headers[c]);
        if (c < 7) {
            elenco.setColWidth(c, widths[c]);
            used += widths[c];
        }
    }
    elenco.setColWidth(7, elenco.width() - (340 + used));
    // The sort key of the dates lies out of sight.
    elenco.setColHidden(8, true);
    elenco.setColAlignment(0, forms::Alignment::Right);
    elenco.setColAlignment(6, forms::Alignment::Center);
    elenco.setColAlignment(7, forms::Alignment::Center);
    int left = elenco.left();
    for (int i = 0; i < 8; ++i) {
        const int w = elenco.colWidth(i) + (i == 0 ? 60 : 0) + (i == 7 ? 240 : 0);
        srx[i].move(left, srx[i].top(), w, srx[i].height());
        left += w;
    }
}

void Ambpre::impostavista()
{
    if (amb::docedit::impostavista(program_.settings().generale.vistapreventivi, visua, selvis,
                                   caricamento_))
        return;
    // A stored code that names no choice lists every quote from the first.
    caricamento_ = 1;
    for (int i = 0; i < 3; ++i)
        selvis[i].setValue(false);
    visua[0].setValue(true);
    caricamento_ = 0;
}

void Ambpre::vista_Click()
{
    if (caricamento_ != 0)
        return;
    amb::docedit::memorizzavista(app(), program_.settings(),
                                 program_.settings().generale.vistapreventivi, visua, selvis);
    elencapreventivi();
}

void Ambpre::srx_Click(int index)
{
    // Buttons 0, 1, 3 and 4 sort by their column; "Data" by the stored date out of sight.
    static constexpr int columns[8] = {0, 1, 8, 3, 4, -1, -1, -1};
    const int column = columns[index];
    amb::docedit::riordina(app(), elenco, righepresenti_, column < 0 ? 0 : column, column >= 0,
                           program_.settings().generale, 5);
    elenco.setFocus();
}

void Ambpre::srtt_Click()
{
    constexpr const char* titolo = "Compattazione archivio";
    if (!program_.host().otherProgramWindows().empty()) {
        app().msgBox("Chiudere gli altri programmi di Ambrelo prima della compattazione",
                     MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return;
    }
    QuoteFiles& f = program_.files();
    const long count = f.tot.read(CounterSlot::Preventivi).count;
    const bool ancheEvasi = app().msgBox("Eliminare anche i preventivi evasi?",
                                         MsgStyle::YesNo | MsgIcon::Question,
                                         titolo) == forms::MsgResult::Yes;
    if (app().msgBox("Confermi?", MsgStyle::YesNo | MsgIcon::Question, titolo) !=
        forms::MsgResult::Yes)
        return;
    app().setMousePointer(forms::MousePointer::Hourglass);
    for (int i = 0; i < bottoniPreventivi; ++i)
        bottone[i].setVisible(false);
    srt.setMin(1);
    srt.setMax(static_cast<int>(count < 1 ? 1 : count));
    srt.setVisible(true);
    const auto esito = amb::archives::compattablocchi<amb::records::RecRigaPrev>(
        f.tot, CounterSlot::Preventivi, f.prv, amb::archives::righePreventivo,
        [&](long, const amb::records::RecRigaPrev& first) {
            return first.eliminato != 1 && !(ancheEvasi && first.evaso == 1);
        },
        [&](long n) {
            srt.setValue(static_cast<int>(n));
            app().doEvents();
        });
    srt.setVisible(false);
    for (int i = 0; i < bottoniPreventivi; ++i)
        bottone[i].setVisible(true);
    app().setMousePointer(forms::MousePointer::Default);
    if (esito.messaggio)
        app().msgBox(*esito.messaggio, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
    elencapreventivi();
}

void Ambpre::elencapreventivi()
{
    QuoteFiles& f = program_.files();
    app().setMousePointer(forms::MousePointer::Hourglass);
    elenco.setVisible(false);
    elenco.setRows(1);
    const long count = f.tot.read(CounterSlot::Preventivi).count;
    const long customers = f.tot.read(CounterSlot::Clienti).count;
    // The grid holds at most this many quotes below its header row.
    constexpr int righeMassime = 32000;
    elenco.setRows(righeMassime);
    long first = 1;
    if (selvis[1].value())
        first = count - 999;
    else if (selvis[2].value())
        first = count - 4999;
    if (first < 1)
        first = 1;
    int r = 0;
    amb::records::CustomerNames names(f.cli);
    for (long n = first; n <= count && r < righeMassime - 1; ++n) {
        const amb::records::RecRigaPrev q = f.prv.get(amb::archives::primorecordpreventivo(n));
        ++r;
        elenco.setTextMatrix(r, 0, std::to_string(n));
        if (q.eliminato == 1) {
            elenco.setTextMatrix(r, 3, "Preventivo eliminato");
            continue;
        }
        elenco.setTextMatrix(r, 1, q.numero);
        elenco.setTextMatrix(r, 2, datamostrata(q.datapreventivo));
        std::string name;
        if (q.cliente >= 1 && q.cliente <= customers)
            name = vb::left(names.name(q.cliente), 40);
        elenco.setTextMatrix(r, 3, name);
        elenco.setTextMatrix(r, 4, q.testo1);
        elenco.setRow(r);
        elenco.setCol(colonnaAccetta);
        if (q.evaso == 1) {
            elenco.setTextMatrix(r, 5, "EVASO");
            elenco.setCellBackColor(rossochiaro);
        } else {
            elenco.setTextMatrix(r, 5, datamostrata(q.datascadenza));
            elenco.setCellBackColor(verdechiaro);
            elenco.setTextMatrix(r, colonnaAccetta, "clic qui");
        }
        elenco.setCol(colonnaModifica);
        elenco.setCellBackColor(giallochiaro);
        elenco.setTextMatrix(r, colonnaModifica, "clic qui");
        elenco.setTextMatrix(r, 8, q.datapreventivo);
    }
    righepresenti_ = r + 1;
    elenco.setRows(righepresenti_ < 26 ? 26 : righepresenti_);
    if (visua[1].value() && righepresenti_ > 23)
        elenco.setTopRow(elenco.rows() - 22);
    if (program_.settings().generale.duecolori == "1")
        amb::docedit::coloraelenco(elenco, program_.settings().generale, 5);
    elenco.setVisible(true);
    app().setMousePointer(forms::MousePointer::Default);
}

void Ambpre::Form_Activate()
{
    if (program_.aggiornaelenco == 1 && vb::val(program_.settings().generale.autoliste) == 1) {
        elencapreventivi();
        program_.aggiornaelenco = 0;
    }
}

void Ambpre::bottone_Click(int index)
{
    program_.reportpronto = 0;
    program_.filtriimpostati = 0;
    switch (index) {
    case bottoneFine:
        program_.endProgram();
        return;
    case bottoneAggiorna:
        elencapreventivi();
        return;
    case bottoneNuovo:
        if (program_.files().tot.read(CounterSlot::Clienti).count > 0) {
            program_.documentopronto = 0;
            hide();
            program_.ambprex().show();
        } else {
            app().msgBox("Nessun cliente memorizzato", MsgStyle::OkOnly | MsgIcon::Critical,
                         "Attenzione");
        }
        return;
    default:
        // The quote reports are not in this version.
        nonDisponibile(app());
        return;
    }
}

void Ambpre::elenco_Click()
{
    const int r = elenco.mouseRow();
    const int c = elenco.mouseCol();
    if (r < 1 || r >= righepresenti_)
        return;
    if (c != colonnaModifica && c != colonnaAccetta)
        return;
    // An accepted or deleted quote has nothing to accept in its cell.
    if (c == colonnaAccetta && vb::ucase(elenco.textMatrix(r, c)) != "CLIC QUI")
        return;
    const long n = static_cast<long>(vb::val(elenco.textMatrix(r, colonnaRegistrazione)));
    if (n <= 0)
        return;
    program_.numscelto = n;
    program_.documentopronto = 1;
    QuoteFiles& f = program_.files();
    const amb::records::RecRigaPrev q = f.prv.get(amb::archives::primorecordpreventivo(n));
    if (q.eliminato == 1) {
        if (app().msgBox("Preventivo eliminato: lo desideri recuperare?",
                         MsgStyle::YesNo | MsgIcon::Question, "Attenzione") ==
            forms::MsgResult::Yes) {
            if (auto e = amb::archives::marcaeliminato(f.prv, n, 0))
                app().msgBox(*e, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
            elencapreventivi();
        }
        return;
    }
    if (c == colonnaAccetta) {
        accetta(n, q);
        return;
    }
    program_.documentopronto = 0;
    program_.reportpronto = 0;
    program_.clientepreventivo = q.cliente;
    hide();
    program_.ambprez().show();
}

void Ambpre::accetta(long n, const amb::records::RecRigaPrev& primo)
{
    constexpr const char* titolo = "Accettazione preventivo";
    QuoteFiles& f = program_.files();
    if (app().msgBox("Confermi l'accettazione del preventivo", MsgStyle::YesNo | MsgIcon::Question,
                     titolo) != forms::MsgResult::Yes)
        return;
    // Checked and marked under the quote's lock: another desk may have accepted it since the
    // list was read, and then nothing is issued here.
    if (auto e = amb::archives::accettapreventivo(f.prv, n, accettati_.count(n) > 0)) {
        app().msgBox(*e, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        elencapreventivi();
        return;
    }
    accettati_.insert(n);
    // From here on the quote is accepted, whatever the answer.
    if (app().msgBox("Desideri emettere il documento di trasporto",
                     MsgStyle::YesNo | MsgIcon::Question, titolo) != forms::MsgResult::Yes)
        return;
    program_.clientepreventivo = primo.cliente == 0 ? 1 : primo.cliente;
    const amb::records::RecCliente cliente = f.cli.get(program_.clientepreventivo);
    Ambprea& righe = program_.ambprea();
    Ambprec& trasporto = program_.ambprec();
    righe.load();
    trasporto.load();
    righe.svuotaelenco();
    amb::docedit::mostracliente(trasporto.Text2, cliente);
    const amb::archives::Preventivo p = amb::archives::leggipreventivo(f.prv, n);
    // Numbers go over as plain text with a point, which the rows form reads back.
    const auto numero = amb::docedit::LineEditor::numberText;
    for (int k = 1; k <= amb::archives::righePreventivo; ++k) {
        const amb::archives::RigaPreventivo& riga = p.righe[static_cast<size_t>(k)];
        const int r = k - 1;
        righe.elenco.setTextMatrix(r, 0, std::to_string(riga.articolo));
        righe.elenco.setTextMatrix(r, 1, riga.descrizione);
        righe.elenco.setTextMatrix(r, 2, numero(riga.quantita));
        righe.elenco.setTextMatrix(r, 3, std::to_string(riga.sconto1));
        righe.elenco.setTextMatrix(r, 4, std::to_string(riga.sconto2));
        righe.elenco.setTextMatrix(r, 5, numero(riga.prezzo));
        righe.elenco.setTextMatrix(r, 6, std::to_string(riga.codiceiva));
        righe.elenco.setTextMatrix(r, 7, riga.um);
        if (riga.articolo > 0)
            righe.elenco.setTextMatrix(r, 8, numero(f.art.get(riga.articolo).peso));
    }
    // The addresses and carrier stored with the quote.
    for (int i = 0; i < 3; ++i) {
        trasporto.Text2[8 + i].setText(p.testi[1][static_cast<size_t>(i)]);
        trasporto.Text2[17 + i].setText(p.testi[3][static_cast<size_t>(i)]);
    }
    trasporto.Text2[11].setText(p.testi[2][0]);
    trasporto.Text2[12].setText(p.testi[2][1]);
    righe.prezz[0].setValue(p.prezzo == amb::archives::SceltaPrezzo::Prezzo1);
    righe.prezz[1].setValue(p.prezzo == amb::archives::SceltaPrezzo::Prezzo2);
    program_.reportpronto = 0;
    hide();
    trasporto.show();
}

} // namespace ambpre
