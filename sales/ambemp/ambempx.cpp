#include "sales/ambemp/ambempx.h"

#include "common/ambinc/ambxord.h"
#include "common/archives/installed_programs.h"
#include "common/archives/proforma_lock.h"
#include "common/docedit/window_behaviour.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/record_read.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "sales/ambemp/ambemp.h"
#include "sales/ambemp/ambempt.h"
#include "sales/ambemp/fee_print.h"
#include "sales/ambemp/fee_save.h"
#include "sales/ambemp/proforma_pick.h"
#include "sales/ambemp/proforma_store.h"
#include "sales/ambemp/program.h"

#include <string>
#include <vector>

namespace ambemp {

using amb::docedit::RigaParcella;
using amb::records::RecScheda;
using forms::MsgIcon;
using forms::MsgStyle;

Ambempx::Ambempx(Program& program)
    : FeeRowsForm({program.app(), program.install(), program.settings()}, "ambempx",
                  "Dettaglio documento"),
      program_(program)
{
    static const char* const commands[6] = {"Annulla",       "Conferma",           "Inserisci riga",
                                            "Cancella riga", "Scheda prestazioni", "Proforma"};
    for (int i = 0; i < 6; ++i)
        comando[i].setCaption(commands[i]);
    Label1.setCaption("Importa:");
    forms::pressedLook(comando, 8010, 8020);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.ambemp().show(); };
    comando.Click = [this](int i) { comando_Click(i); };
    List1.Click = [this] { copiaservizio(false); };
    artic.DblClick = [this](int i) { artic[i].setText(vb::today(program_.install()).format()); };
}

void Ambempx::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    aliquote_ = amb::docedit::aliquoteParcella(program_.tabelle());
    applicaIva_ = program_.tabelle().applicaIva();
    caricatpr(program_.companyFile("ambrelo.tpr"));
    program_.impostazionipdf =
        amb::archives::PdfSettings::read(program_.install(), program_.company);
    program_.contabilita =
        amb::archives::InstalledPrograms::read(program_.install().programFile("ambrelo.prg"))
            .has("=PIA");
}

bool Ambempx::stampacopie(bool proforma, amb::report::TurnoStampa& turno)
{
    stampata = 0;
    do {
        if (stampaparcella(program_, proforma, turno))
            stampata = 1;
    } while (app().msgBox("Stampa altra copia", MsgStyle::YesNo | MsgIcon::Question,
                          proforma ? "Stampa parcella proforma" : "Stampa parcella") ==
             forms::MsgResult::Yes);
    return stampata == 1;
}

void Ambempx::stampasolo(bool proforma)
{
    {
        // The print file is this document's from its copies to the end of its PDF.
        amb::report::TurnoStampa turno(app(), program_.install());
        if (stampacopie(proforma, turno))
            creapdfparcella(program_, proforma ? pdfProforma : pdfParcella);
    }
    if (proforma && program_.condivisi.passo == passoProforma &&
        app().msgBox("Memorizzare la parcella proforma?", MsgStyle::YesNo | MsgIcon::Question,
                     "Parcella proforma") == forms::MsgResult::Yes)
        salvaproforma();
    hide();
    if (proforma && program_.condivisi.passo == passoProforma) {
        program_.condivisi.attivato = 0;
        program_.ambemp().show();
    } else {
        // Printed only: the header comes back as it was.
        program_.ambempt().show();
    }
}

void Ambempx::emetti()
{
    program_.dataregistrazione =
        vb::dateTimeSerial(vb::today(program_.install()), vb::TimeOfDay::systemNow());
    const EsitoSalvataggio salvata = salvaparcella(program_);
    if (!salvata.ok) {
        // Nothing is stored: the header comes back as it was, to be corrected.
        app().msgBox(salvata.messaggio, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        hide();
        program_.ambempt().show();
        return;
    }
    if (program_.ambempt().cansch.value() == forms::CheckBox::Checked) {
        const EsitoSalvataggio scritto = azzerascheda(program_);
        if (!scritto.ok) {
            // The document is stored: the flow stops here, nothing more is done with it.
            app().msgBox(scritto.messaggio, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
            program_.condivisi.attivato = 0;
            hide();
            program_.ambemp().show();
            return;
        }
    }
    {
        amb::report::TurnoStampa turno(app(), program_.install());
        if (stampacopie(false, turno))
            creapdfparcella(program_, pdfParcella);
    }
    hide();
    program_.condivisi.attivato = 0;
    if (program_.contabilita) {
        generamovparcella(program_);
        program_.ambxord().show();
    } else {
        program_.ambemp().show();
    }
}

void Ambempx::mostraimportazioni(bool visibili)
{
    comando[comandoScheda].setVisible(visibili);
    comando[comandoProforma].setVisible(visibili);
    Label1.setVisible(visibili);
}

void Ambempx::Form_Activate()
{
    Condivisi& c = program_.condivisi;
    if (c.attivato != 0)
        return;
    c.attivato = 1;
    app().doEvents();
    switch (c.passo) {
    case passoNuovo: {
        pulisciparcella();
        static const char* const titoli[3] = {"Emissione parcella", "Emissione nota credito",
                                              "Emissione parcella proforma"};
        setCaption(titoli[c.tipodoc >= 0 && c.tipodoc <= 2 ? c.tipodoc : 0]);
        // A customer that cannot be read is said naming its file: no fee is made out for an
        // empty one, the customer choice comes back as it was (not set up again over the file).
        if (!forms::readRecord(app(), program_.files().cli, c.numcliente, program_.cliente)) {
            c.attivato = 1;
            hide();
            program_.ambemp().show();
            return;
        }
        program_.ambempt().nuovodocumento(program_.cliente);
        postael.setValue(program_.cliente.postael == "1" ? forms::CheckBox::Checked
                                                         : forms::CheckBox::Unchecked);
        artic[0].setFocus();
        break;
    }
    case passoRighe:
        artic[0].setFocus();
        break;
    case passoEmetti:
        emetti();
        break;
    case passoStampa:
        stampasolo(false);
        break;
    case passoProforma:
    case passoStampaProforma:
        stampasolo(true);
        break;
    case passoAnnulla:
        c.attivato = 0;
        hide();
        program_.ambemp().show();
        break;
    default:
        break;
    }
}

void Ambempx::comando_Click(int index)
{
    switch (index) {
    case comandoAnnulla:
        program_.condivisi.attivato = 0;
        hide();
        program_.ambemp().show();
        break;
    case comandoConferma:
        conferma();
        break;
    case comandoInserisci:
        inseriscirriga();
        break;
    case comandoCancella:
        cancellariga();
        break;
    case comandoScheda:
        app().doEvents();
        importascheda();
        break;
    case comandoProforma:
        app().doEvents();
        leggeproforma();
        break;
    default:
        break;
    }
}

void Ambempx::conferma()
{
    const Ambemp& scelta = program_.ambemp();
    const amb::docedit::CodiciParcella codici{scelta.ivaono.listIndex() + 1,
                                              scelta.ivaspe.listIndex() + 1,
                                              scelta.ivaant.listIndex() + 1};
    program_.totali = amb::docedit::scomponiparcella(righe(), codici, aliquote_, applicaIva_,
                                                     program_.settings());
    program_.condivisi.attivato = 0;
    hide();
    if (program_.totali.totale() == 0) {
        program_.ambemp().show();
        return;
    }
    program_.ambempt().riepilogo(program_.totali.totale(), program_.totali.netto());
    program_.ambempt().show();
}

void Ambempx::salvaproforma()
{
    SceltaProforma& d = program_.ambemps();
    d.showModal();
    if (d.scelta.empty())
        return;
    const bool base = d.scelta == "base";
    const long cliente = program_.condivisi.numcliente;
    // Stored under the customer's lock, over no proforma another desk stored since the list
    // was filled.
    auto& cli = program_.files().cli;
    const vb::FileLock lock = amb::archives::lockProformas(cli, cliente);
    if (!lock.locked()) {
        forms::showArchiveError(app(), cli);
        return;
    }
    std::optional<VoceProforma> voce;
    if (!base) {
        int numero = static_cast<int>(vb::val(d.scelta));
        if (d.aggiornata) {
            if (!comeElencata(program_.companyFile(nomeProforma(cliente, numero)),
                              *d.aggiornata)) {
                app().msgBox("La parcella proforma selezionata è stata modificata o eliminata da "
                             "un altro programma dopo la compilazione dell'elenco: la parcella "
                             "proforma non è stata memorizzata.",
                             MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
                return;
            }
        } else {
            // A new one: the lowest number free now.
            const std::optional<int> libero =
                numeroLibero(elencoProforme(program_.install(), program_.company, cliente));
            if (!libero) {
                app().msgBox(proformeEsaurite, MsgStyle::OkOnly | MsgIcon::Exclamation,
                             "Attenzione");
                return;
            }
            numero = *libero;
        }
        voce = VoceProforma{numero, d.descrizione, vb::today(program_.install()).format(), {}};
    }
    const std::string path = program_.companyFile(
        nomeProforma(cliente, base ? std::nullopt : std::optional<int>(voce->numero)));
    vb::Err err;
    if (!scriviProforma(err, path, righe(), voce)) {
        err.dismiss("said by the message, naming the file");
        app().msgBox("Impossibile scrivere il file " + path +
                         ": la parcella proforma non è stata memorizzata",
                     MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
    }
}

void Ambempx::leggeproforma()
{
    SceltaProforma& d = program_.ambempb();
    d.showModal();
    if (d.scelta.empty())
        return;
    const bool base = d.scelta == "base";
    const std::string path = program_.companyFile(nomeProforma(
        program_.condivisi.numcliente,
        base ? std::nullopt : std::optional<int>(static_cast<int>(vb::val(d.scelta)))));
    vb::Err err;
    if (!leggiProforma(err, path, !base, std::span(righe_).subspan(1, righeNota))) {
        err.dismiss("said by the message: the proforma could not be read");
        app().msgBox("La parcella proforma selezionata non esiste oppure il file è corrotto",
                     MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
    }
    VScroll1_Change();
}

void Ambempx::importascheda()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    int ultima = 0;
    for (int r = righeNota; r >= 1; --r)
        if (!vb::trim(amb::docedit::filtratesto(riga(r).descrizione)).empty()) {
            ultima = r;
            break;
        }
    const long cliente = program_.condivisi.numcliente;
    // The sheet is read whole first: an entry that cannot be read is said naming the file and
    // nothing of the sheet comes in (nor is it cleared after the issue).
    auto& sch = program_.files().sch;
    std::vector<RecScheda> lette(RecScheda::vociPerCliente);
    for (int i = 1; i <= RecScheda::vociPerCliente; ++i) {
        if (sch.read(RecScheda::record(cliente, i), lette[static_cast<size_t>(i - 1)]) ==
            vb::ReadStatus::Failed) {
            app().setMousePointer(forms::MousePointer::Default);
            forms::showArchiveError(app(), sch);
            return;
        }
    }
    int escluse = 0;
    program_.schedaCliente = cliente;
    for (int i = 1; i <= RecScheda::vociPerCliente; ++i) {
        const RecScheda& v = lette[static_cast<size_t>(i - 1)];
        program_.schedaLetta[static_cast<size_t>(i - 1)] = v;
        if (v.marcatore != RecScheda::voce)
            continue;
        const int t = ultima + i;
        if (t > righeNota) {
            ++escluse;
            continue;
        }
        RigaParcella& r = riga(t);
        r.data = amb::docedit::campoParcella(v.data, 10);
        r.descrizione = amb::docedit::campoParcella(v.descrizione, 50);
        r.spese = v.spese;
        r.anticipazioni = v.anticipazioni;
        r.onorari = v.onorari;
    }
    app().setMousePointer(forms::MousePointer::Default);
    VScroll1_Change();
    if (rigacorrente_ < 0 || rigacorrente_ >= visibili)
        rigacorrente_ = 0;
    artic[rigacorrente_].setFocus();
    if (escluse > 0)
        app().msgBox(std::to_string(escluse) +
                         " voci della scheda prestazioni non sono state importate: il documento "
                         "non ha più righe libere.",
                     MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
    app().doEvents();
}

} // namespace ambemp
