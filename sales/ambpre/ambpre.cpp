#include "sales/ambpre/ambpre.h"

#include "common/archives/block_compaction.h"
#include "common/archives/quote_archive.h"
#include "common/docedit/grid_sort.h"
#include "common/docedit/header_filling.h"
#include "common/docedit/register_compaction.h"
#include "common/docedit/window_behaviour.h"
#include "common/docreports/docreports.h"
#include "common/printing/settings_load.h"
#include "common/records/customer_names.h"
#include "common/report/unread_settings.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/record_read.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"
#include "sales/ambpre/ambprea.h"
#include "sales/ambpre/ambprec.h"
#include "sales/ambpre/ambprex.h"
#include "sales/ambpre/ambprez.h"
#include "sales/ambpre/program.h"

#include <algorithm>
#include <vector>

namespace ambpre {

using amb::records::CounterSlot;
using forms::MsgIcon;
using forms::MsgStyle;

namespace {

constexpr forms::Color giallochiaro = 0x00C0FFFF;
constexpr forms::Color verdechiaro = 0x00C0FFC0;
constexpr forms::Color rossochiaro = 0x00C0C0FF;

} // namespace

Ambpre::Ambpre(Program& program)
    : RegisterWindow(
          program.app(),
          {program.settings(), program.aggiornaelenco, [&program] { program.endProgram(); }},
          {"ambpre",
           {0, 0, 15180, 8580},
           "Gestione preventivi",
           15180,
           {120, 120, 14850, 6780},
           {120, 6900, 1000, 255},
           // Buttons 0, 1, 3 and 4 sort by their column; "Data" by the stored date
           // out of sight.
           {0, 1, 8, 3, 4, -1, -1, -1},
           {120, 7200, 4800, 720},
           {5040, 7200, 4560, 480},
           {9720, 7200, 4380, 480},
           {14160, 7200, 810, 255},
           "Per compattare l'archivio cancellando definitivamente i preventivi "
           "eliminati",
           std::nullopt,
           {13770, 12510, 120, 1380, 2640, 3900, 5160, 6420},
           {"Fine lavoro", "Aggiorna lista", "Nuovo preventivo", "Stampa elenco", "Stampa scadenze",
            "Stampa valori", "Stampa per cliente", "Stampa per articolo"},
           &amb::records::RecGenerale::vistapreventivi}),
      program_(program)
{
}

void Ambpre::Form_Load()
{
    if (!program_.checkLaunch())
        return;
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    program_.settings() = amb::printing::Settings(program_.install(), program_.codiceazienda);
    amb::printing::caricaconfig(app(), program_.settings());
    if (!amb::report::impostazioniLette(app(), program_.settings())) {
        app().quit(0); // nothing printed or worked out on the defaults
        return;
    }
    if (!program_.openArchives())
        return;
    srt.setRect({360, 8040, srt.width(), srt.height()});
    srt.setVisible(false);
    impostavista();
    impostaelenco();
    elencapreventivi();
}

void Ambpre::impostaelenco()
{
    static const char* const headers[8] = {
        "Registr.", "Preventivo", "Data",   "Cliente", "Descrizione preventivo",
        "Validità", "Modifica",   "Accetta"};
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
    amb::docedit::dispostipulsanti(elenco, srx, 8);
}

void Ambpre::srtt_Click()
{
    QuoteFiles& f = program_.files();
    const long count = f.tot.read(CounterSlot::Preventivi).count;
    // The places freed up to the old count hold an empty quote marked deleted, which no stamp
    // names.
    amb::records::RecRigaPrev eliminato;
    eliminato.eliminato = 1;
    if (amb::docedit::compattaregistro(
            app(), program_.forWork(), *this, bottone, srt, count,
            "Eliminare anche i preventivi evasi?",
            [&](bool ancheEvasi, const std::function<void(long)>& progress) {
                return amb::archives::compattablocchi<amb::records::RecRigaPrev>(
                    f.tot, CounterSlot::Preventivi, f.prv, amb::archives::righePreventivo,
                    [&](long, vb::RecordBytes<amb::records::RecRigaPrev> first) {
                        using amb::records::RecRigaPrev;
                        return first.get<&RecRigaPrev::eliminato>() != 1 &&
                               !(ancheEvasi && first.get<&RecRigaPrev::evaso>() == 1);
                    },
                    eliminato, progress);
            }))
        elencapreventivi();
}

void Ambpre::elencapreventivi()
{
    QuoteFiles& f = program_.files();
    accettatoSenzaDdt_ = 0;
    inizioElenco();
    const long count = f.tot.read(CounterSlot::Preventivi).count;
    const long customers = f.tot.read(CounterSlot::Clienti).count;
    long first = primaMostrata(count);
    // A list longer than the grid leaves out the oldest quotes, and says how many.
    const long escluse = std::max(0L, count - first + 1 - (righeMassime - 1));
    first += escluse;
    int r = 0;
    amb::records::CustomerNames names(f.cli);
    // Each customer's name as the list shows it, cut once, not on every quote of theirs.
    vb::Kept<long, std::string> shownNames(
        [&names](const long& c) { return vb::left(names.name(c), 40); });
    bool letto = true;
    // Of each quote's first record only the members the list shows, its bytes in one buffer.
    using amb::records::RecRigaPrev;
    RecRigaPrev q;
    std::string bytes;
    for (long n = first; n <= count && r < righeMassime - 1; ++n) {
        // A quote that cannot be read ends the list there and is said, never listed empty.
        if (f.prv.readMembers<&RecRigaPrev::eliminato, &RecRigaPrev::numero,
                              &RecRigaPrev::datapreventivo, &RecRigaPrev::cliente,
                              &RecRigaPrev::testo1, &RecRigaPrev::evaso,
                              &RecRigaPrev::datascadenza>(amb::archives::primorecordpreventivo(n), q,
                                                          bytes) == vb::ReadStatus::Failed) {
            letto = false;
            break;
        }
        ++r;
        elenco.setTextMatrix(r, 0, std::to_string(n));
        if (q.eliminato == 1) {
            elenco.setTextMatrix(r, 3, "Preventivo eliminato");
            continue;
        }
        elenco.setTextMatrix(r, 1, q.numero);
        elenco.setTextMatrix(r, 2, vb::shownFromYmd(q.datapreventivo));
        if (q.cliente >= 1 && q.cliente <= customers)
            elenco.setTextMatrix(r, 3, shownNames(q.cliente));
        else
            elenco.setTextMatrix(r, 3, std::string());
        elenco.setTextMatrix(r, 4, q.testo1);
        elenco.setRow(r);
        elenco.setCol(colonnaAccetta);
        if (q.evaso == 1) {
            elenco.setTextMatrix(r, 5, "EVASO");
            elenco.setCellBackColor(rossochiaro);
        } else {
            elenco.setTextMatrix(r, 5, vb::shownFromYmd(q.datascadenza));
            elenco.setCellBackColor(verdechiaro);
            elenco.setTextMatrix(r, colonnaAccetta, "clic qui");
        }
        elenco.setCol(colonnaModifica);
        elenco.setCellBackColor(giallochiaro);
        elenco.setTextMatrix(r, colonnaModifica, "clic qui");
        elenco.setTextMatrix(r, 8, q.datapreventivo);
    }
    fineElenco(r);
    if (!letto) {
        forms::showArchiveError(app(), f.prv);
        return;
    }
    if (names.failed())
        forms::showArchiveError(app(), f.cli);
    if (escluse > 0)
        amb::docedit::avvisaRigheEscluse(app(), escluse, righeMassime - 1, true);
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
        // Buttons 3 to 7: the reports, which show the list again when they close.
        if (index >= 3 && index < bottoniPreventivi) {
            hide();
            program_.report(index).show();
        }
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
    amb::records::RecRigaPrev q;
    if (!forms::readRecord(app(), f.prv, amb::archives::primorecordpreventivo(n), q))
        return;
    if (q.eliminato == 1) {
        if (app().msgBox("Preventivo eliminato: lo desideri recuperare?",
                         MsgStyle::YesNo | MsgIcon::Question,
                         "Attenzione") == forms::MsgResult::Yes) {
            if (auto e = amb::archives::marcaeliminato(f.prv, n, 0)) {
                app().msgBox(*e, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
                program_.err().dismiss("said by the message, naming the file");
            }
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
    // list was read, and then nothing is issued here. A quote this window accepted without its
    // DDT is marked already (the click read it again, not deleted) and goes on to the DDT.
    const bool giaAccettato = n == accettatoSenzaDdt_ && primo.evaso == 1;
    accettatoSenzaDdt_ = 0;
    if (!giaAccettato) {
        if (auto e = amb::archives::accettapreventivo(f.prv, n)) {
            app().msgBox(*e, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
            program_.err().dismiss("said by the message, naming the file");
            elencapreventivi();
            return;
        }
    }
    // From here on the quote is accepted, whatever the answer. Declined, the list is left as it
    // is, so that the person may click the cell again and have the DDT after all.
    if (app().msgBox("Desideri emettere il documento di trasporto",
                     MsgStyle::YesNo | MsgIcon::Question, titolo) != forms::MsgResult::Yes) {
        accettatoSenzaDdt_ = n;
        return;
    }
    // The DDT is begun: the list shows the quote accepted when the person comes back to it.
    elencapreventivi();
    program_.clientepreventivo = primo.cliente == 0 ? 1 : primo.cliente;
    // A customer or a quote that cannot be read is said and no DDT is begun from it.
    amb::records::RecCliente cliente;
    if (!forms::readRecord(app(), f.cli, program_.clientepreventivo, cliente))
        return;
    amb::archives::Preventivo p;
    if (!amb::archives::leggipreventivo(f.prv, n, p)) {
        forms::showArchiveError(app(), f.prv);
        return;
    }
    // The rows' weights, read before any window is filled: an article that cannot be read is
    // said naming its file and no DDT is begun.
    std::vector<double> pesi(static_cast<size_t>(amb::archives::righePreventivo) + 1, 0);
    for (int k = 1; k <= amb::archives::righePreventivo; ++k) {
        const long articolo = p.righe[static_cast<size_t>(k)].articolo;
        amb::records::RecArticolo a;
        if (articolo > 0 && !forms::readRecord(app(), f.art, articolo, a))
            return;
        pesi[static_cast<size_t>(k)] = a.peso;
    }
    Ambprea& righe = program_.ambprea();
    Ambprec& trasporto = program_.ambprec();
    righe.load();
    trasporto.load();
    righe.svuotaelenco();
    amb::docedit::mostracliente(trasporto.Text2, cliente);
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
            righe.elenco.setTextMatrix(r, 8, numero(pesi[static_cast<size_t>(k)]));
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
