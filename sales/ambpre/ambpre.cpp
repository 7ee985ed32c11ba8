#include "sales/ambpre/ambpre.h"

#include "common/archives/quote_archive.h"
#include "common/docedit/window_behaviour.h"
#include "common/launch/launch.h"
#include "platform/forms/application.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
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

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.endProgram(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    elenco.Click = [this] { elenco_Click(); };
}

void Ambpre::Form_Load()
{
    auto start = amb::launch::checkLaunch(app(), program_.install(), program_.arguments());
    if (!start)
        return;
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    program_.codiceazienda = start->company;
    program_.settings() = amb::printing::Settings(program_.install(), program_.codiceazienda);
    program_.settings().caricaconfig();
    program_.files().open(program_.install(), program_.codiceazienda);
    srt.setRect({360, 8040, srt.width(), srt.height()});
    srt.setVisible(false);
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
}

void Ambpre::elencapreventivi()
{
    QuoteFiles& f = program_.files();
    app().setMousePointer(forms::MousePointer::Hourglass);
    elenco.setVisible(false);
    elenco.setRows(1);
    const long count = f.tot.read(CounterSlot::Preventivi).count;
    const long customers = f.tot.read(CounterSlot::Clienti).count;
    elenco.setRows(static_cast<int>(count) + 2);
    int r = 0;
    for (long n = 1; n <= count; ++n) {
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
            name = vb::left(f.cli.get(q.cliente).ragsoc1, 40);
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
    const long n = static_cast<long>(vb::val(elenco.textMatrix(r, colonnaRegistrazione)));
    if (n <= 0)
        return;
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
        // The acceptance of a quote is not in this version.
        nonDisponibile(app());
        return;
    }
    program_.numscelto = n;
    program_.documentopronto = 0;
    program_.clientepreventivo = q.cliente;
    hide();
    program_.ambprez().show();
}

} // namespace ambpre
