#include "sales/ambemx/ambemx.h"

#include "common/archives/companies.h"
#include "common/archives/installed_programs.h"
#include "common/archives/write_guard.h"
#include "common/docedit/window_behaviour.h"
#include "common/invoices/invoice_store.h"
#include "common/invoices/pdf_path.h"
#include "common/layouts/document_kinds.h"
#include "common/layouts/document_layout.h"
#include "common/mail/send.h"
#include "common/mail/settings.h"
#include "common/report/article_codes.h"
#include "common/report/document_output.h"
#include "common/report/document_pdf.h"
#include "common/report/print_file.h"
#include "common/report/print_file_lock.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/file_written.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "sales/ambemx/program.h"
#include "sales/ambemx/run_notes.h"

#include <algorithm>
#include <cmath>

namespace ambemx {

using forms::MsgIcon;
using forms::MsgResult;
using forms::MsgStyle;

namespace {

constexpr int tipoLayoutFattura = 1;
constexpr int righeMinime = 28;
constexpr const char* titoloRun = "Fatturazione automatica";

bool spuntata(const forms::CheckBox& c)
{
    return c.value() == forms::CheckBox::Checked;
}

// The question asked after No to the closing one when the run stored invoices: what stays
// and what a new run would do. Yes keeps the DDT marked.
std::string domandaRifatturare(const std::vector<std::string>& fatture)
{
    std::string numeri;
    for (size_t i = 0; i < fatture.size(); ++i)
        numeri += (i == 0 ? "" : i + 1 == fatture.size() ? " e " : ", ") + fatture[i];
    const bool una = fatture.size() == 1;
    return std::string(una ? "La fattura n. " : "Le fatture n. ") + numeri +
           (una ? " è stata memorizzata e resta" : " sono state memorizzate e restano") +
           " in archivio qualunque sia la risposta. Se i DDT non restano segnati come fatturati, "
           "una nuova fatturazione automatica li fatturerà una seconda volta, con nuove "
           "fatture.\n\nLasciare i DDT segnati come fatturati?";
}

} // namespace

Ambemx::Ambemx(Program& program)
    : forms::Form(program.app(), "ambemx", {0, 0, 14910, 8520}, "Fatturazione automatica dei DDT"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    xx_versione.setCaption("Dez. U.15.1");
    definitivo.setCaption("Stampa definitiva");
    postael.setCaption("Invia documenti per posta elettronica");
    ritardo.setCaption("Attiva ritardo 2 sec invio e.mail");
    Label2.setCaption("Numero copie/fattura");
    Label3.setCaption("Dalla data");
    Label4.setCaption("Alla data");
    Label5.setCaption("Dal cliente");
    Label6.setCaption("Al cliente");
    numcop.setMaxLength(10);
    numcop.setText("2");
    bottone[1].setVisible(false);
    static const char* const captions[5] = {"Fine lavoro", "", "Avvia", "Stampante", "Ricarica"};
    for (int i = 0; i < 5; ++i)
        bottone[i].setCaption(captions[i]);
    Picture1.setVisible(false);
    forms::pressedLook(bottone, 8010, 8030);

    Load = [this] { Form_Load(); };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.endProgram(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    definitivo.Click = [this] {
        if (!spuntata(definitivo))
            postael.setValue(forms::CheckBox::Unchecked);
    };
    postael.Click = [this] {
        if (spuntata(postael) && !spuntata(definitivo))
            postael.setValue(forms::CheckBox::Unchecked);
    };
    t_inizio.KeyPress = [this](int& key) {
        if (key == 13) {
            key = 0;
            t_fine.setFocus();
        }
    };
}

void Ambemx::Form_Load()
{
    if (!program_.checkLaunch())
        return;
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    if (!program_.loadSettings())
        return;
    if (!leggetabelleemx())
        return;
    layout_ = amb::layouts::caricalayout(
        program_.companyFile(amb::layouts::layoutFileName(tipoLayoutFattura)), tipoLayoutFattura);
    griglia_ =
        amb::layouts::leggelayout(program_.install(), program_.codazienda, tipoLayoutFattura);
    if (!program_.openArchives())
        return;
    const int anno = vb::today(program_.install()).year();
    text1[0].setValue(forms::Date{anno, 1, 1});
    text1[1].setValue(forms::Date{anno, 12, 31});

    static const char* const titoli[11] = {"Cliente",     "DDT",      "Data",  "Articolo",
                                           "Descrizione", "UM",       "S1",    "S2",
                                           "CI",          "Quantità", "Prezzo"};
    // "UM" is a little wider than the other short columns, so that its heading shows whole.
    static constexpr int larghezze[10] = {3355, 800, 1000, 1700, 3580, 420, 350, 350, 350, 1100};
    elenco.setCols(colonneElenco);
    elenco.setRows(righeMinime);
    elenco.setFixedCols(0);
    int usata = 0;
    for (int c = 0; c < 11; ++c)
        elenco.setTextMatrix(0, c, titoli[c]);
    for (int c = 0; c < 10; ++c) {
        elenco.setColWidth(c, larghezze[c]);
        elenco.setColAlignment(c, forms::Alignment::Left);
        usata += larghezze[c];
    }
    elenco.setColWidth(colonnaPrezzo, std::max(0, elenco.width() - 340 - usata));
    elenco.setColAlignment(colonnaQuantita, forms::Alignment::Right);
    elenco.setColAlignment(colonnaPrezzo, forms::Alignment::Right);
    // The keys the run and the marking read are not for the eye.
    for (int c = colonnaPrezzo + 1; c < colonneElenco; ++c)
        elenco.setColHidden(c, true);
    // "Stampa definitiva" starts unticked, so the e-mail option does too.
    postael.setValue(forms::CheckBox::Unchecked);
    raccogliddt();
}

bool Ambemx::leggetabelleemx()
{
    program_.caricatabelle();
    amb::archives::CodeTables& t = program_.tabelle();
    tabelle_.tabelle = &t;
    for (int k = 1; k <= 16; ++k)
        tabelle_.aliquote.aliquote[static_cast<size_t>(k)] = t.vatCodeIssued(k).iva;
    tabelle_.spostamenti = amb::invoices::spostamenti(t);
    tabelle_.posting = amb::invoices::InvoicePostingTables::load(t, program_.settings().generale);
    tabelle_.ivaDifferita = t.ivaDifferita();

    // What is installed decides the postings: a list that cannot be read is said and ends the
    // program, so that no run bills without the journal entries it owes.
    const std::string prg = program_.install().programFile("ambrelo.prg");
    vb::Err err;
    const auto installati = amb::archives::InstalledPrograms::read(err, prg);
    if (err) {
        forms::showFileError(app(), err, prg);
        app().quit(0);
        return false;
    }
    program_.contabilita = installati.has("=PIA");
    program_.agenti = installati.has("=AGE");
    tabelle_.agenti = program_.agenti;

    program_.impostazionipdf =
        amb::archives::PdfSettings::read(program_.install(), program_.codazienda);
    const int fatture = static_cast<int>(amb::archives::PdfKind::FattureEmesse);
    auto& config = program_.settings().config;
    const std::string cartella = program_.impostazionipdf.element(fatture, 2);
    config[7] = vb::trim(cartella).empty() ? "C:" : cartella;
    config[8] = program_.impostazionipdf.element(fatture, 0);
    config[9] = program_.impostazionipdf.element(fatture, 1);
    tabelle_.cartellaPdf = vb::trim(config[7]);
    tabelle_.install = &program_.install();
    tabelle_.azienda = program_.codazienda;

    amb::archives::CompanyHeader header;
    header.read(program_.companyFile("ambrelo.int"));
    for (size_t n = 1; n <= 16 && n <= header.lines.size(); ++n)
        stampa_.intestazione[n] = header.lines[n - 1];
    stampa_.tabelle = &t;
    stampa_.aliquote = tabelle_.aliquote;
    stampa_.numeroConAnno = vb::val(program_.settings().generale.annonumero) == 1;
    stampa_.art = &program_.files().art;
    return true;
}

void Ambemx::bottone_Click(int index)
{
    // No button acts while a run is in progress.
    if (inCorso_)
        return;
    switch (index) {
    case bottoneFine:
        program_.endProgram();
        break;
    case bottoneAvvia:
        fatturaddt();
        break;
    case bottoneStampante:
        CMDialog1.showPrinter();
        break;
    case bottoneRicarica:
        raccogliddt();
        break;
    default:
        break;
    }
}

void Ambemx::raccogliddt()
{
    program_.app().setMousePointer(forms::MousePointer::Hourglass);
    // What a run or an issue lost by a crash marked invoiced is put back first, so that it is
    // listed again to be invoiced.
    EmxFiles& files = program_.files();
    amb::invoices::InvoiceFiles invoices{
        files.tot, files.fte, files.f2e, files.mag, files.art, files.gio, program_.companyFile("")};
    std::string failed;
    if (!amb::invoices::rimettiSalvataggioPerso(invoices, failed)) {
        program_.app().setMousePointer(forms::MousePointer::Default);
        program_.app().msgBox("Impossibile aggiornare il file " + failed +
                                  ": i documenti segnati come fatturati da una fattura non "
                                  "memorizzata restano segnati",
                              MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        program_.app().setMousePointer(forms::MousePointer::Hourglass);
    }
    Selezione sel{t_inizio.text(), t_fine.text(), text1[0].value().toVb().ymd(),
                  text1[1].value().toVb().ymd()};
    elenco_ = ambemx::raccogliddt(
        program_.files(), program_.settings(),
        [this](const std::string& name) { return program_.companyFile(name); }, sel);
    mostraelenco();
    program_.app().setMousePointer(forms::MousePointer::Default);
    if (!elenco_.illeggibile.empty()) {
        // The archives share one Err.
        vb::Err& err = program_.files().bol.file().err();
        forms::showFileError(program_.app(), err, elenco_.illeggibile);
        err.clear();
    }
}

void Ambemx::mostraelenco()
{
    elenco.setVisible(false);
    elenco.setRows(1);
    // The grid takes every row collected.
    const int righe = std::max(righeMinime, elenco_.righeelenco());
    elenco.setRows(righe);
    for (size_t r = 0; r < elenco_.righe.size(); ++r)
        for (int c = 0; c < colonneElenco; ++c)
            elenco.setTextMatrix(static_cast<int>(r) + 1, c,
                                 elenco_.righe[r][static_cast<size_t>(c)]);
    if (program_.settings().generale.duecolori == "1")
        amb::docedit::coloragriglia(elenco, program_.settings().generale);
    elenco.setVisible(true);
}

bool Ambemx::stampafatturaemx(const FatturaEmx& f, const amb::records::RecCliente& cliente,
                              const FatturaSalvata* saved, RunNotes& avvisi)
{
    const double copie = std::trunc(vb::val(numcop.text()));
    if (copie < 1)
        return false;
    amb::report::DatiFattura dati =
        datistampaemx(stampa_, f, cliente, saved, vb::today(program_.install()));
    // The article codes are read before anything is printed: one that cannot be read is said,
    // never printed blank.
    if (stampa_.art && !amb::report::codiciarticoli(program_.app(), *stampa_.art, dati))
        return false;
    const std::string rto = amb::report::printFilePath(program_.install());
    bool scritto = false;
    // What the printer refused is kept, not said for each copy: the first cause names the
    // invoice at the run's end, and the copies and the PDF go on.
    forms::Printer& printer = program_.app().printer();
    std::string rifiuto;
    for (int c = 0; c < static_cast<int>(std::min(copie, 99.0)); ++c) {
        vb::Err err;
        std::string causa;
        printer.keepRefusals(&causa);
        const amb::report::EsitoFattura e = amb::report::stampafattura(
            printer, err, rto, program_.settings(), dati, layout_, griglia_);
        printer.keepRefusals(nullptr);
        if (rifiuto.empty())
            rifiuto = causa;
        // The print file counts only once it is written whole and closed. One that cannot be
        // written is said at the run's end, naming the invoice with the others it stopped.
        scritto = e.stampaok;
        if (!e.stampaok) {
            rifiuto = forms::fileErrorText(err, rto) + " Il PDF non è stato generato";
            err.dismiss("said at the run's end, naming the invoice");
            break;
        }
    }
    if (!rifiuto.empty()) {
        const std::string nome = vb::trim(cliente.ragsoc1);
        if (saved)
            avvisi.add(RunNotes::Kind::Altro, nonStampata(rifiuto, true),
                       {vb::trim(saved->testata.numero),
                        vb::trim(saved->testata.numero) + " (" + nome + ")"});
        else
            avvisi.add(RunNotes::Kind::Altro, nonStampata(rifiuto, false), {nome, nome});
    }
    return scritto;
}

std::string Ambemx::causaSenzaPosta()
{
    amb::mail::MailSettings s;
    vb::Err err;
    (void)amb::mail::leggiposta(program_.install(), s, err);
    if (err) {
        const std::string cause = forms::fileErrorText(err, amb::mail::settingsPath(program_.install()));
        err.dismiss("said for each invoice of the run that is not mailed");
        return cause;
    }
    return amb::mail::settingsCause(amb::mail::routeFor(s.sendMode), s);
}

void Ambemx::creapdfemx(const amb::records::RecCliente& cliente, const FatturaSalvata* saved,
                        const std::string& senzaPosta, RunNotes& posta,
                        std::vector<std::string>& creati)
{
    forms::Application& app = program_.app();
    amb::report::RichiestaPdf r;
    r.codazienda = program_.codazienda;
    // A trial run has no number: its PDF is ftr0.pdf, never the file of a saved invoice.
    r.numero = saved ? vb::trim(saved->testata.numero) : "0";
    r.postael = saved && spuntata(postael);
    // Mail that cannot go for any invoice is not left to the PDF program, which would say it in
    // a box of its own for each: the invoice is named with the others at the run's end.
    if (r.postael && !senzaPosta.empty() && !vb::trim(cliente.email).empty()) {
        r.postael = false;
        posta.add(RunNotes::Kind::Altro, nonInviata(senzaPosta),
                  {r.numero, r.numero + " (" + vb::trim(cliente.ragsoc1) + ")"});
    }
    r.email = vb::trim(cliente.email);
    r.cartella = program_.settings().config[7];
    r.sfondo = vb::trim(program_.impostazionipdf.element(
        static_cast<int>(amb::archives::PdfKind::FattureEmesse), 3));
    const amb::report::ConsegnaPdf c = amb::report::preparapdf(r, {});
    if (!c.messaggio.empty()) {
        app.msgBox(c.messaggio, MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
        return;
    }
    // The mail that cannot go and where the PDF went are said when the run ends, for all its
    // invoices at once.
    if (!c.avviso.empty())
        posta.add(RunNotes::Kind::Altro, senzaIndirizzo(c.avviso),
                  {r.numero, r.numero + " (" + vb::trim(cliente.ragsoc1) + ")"});
    // The PDF program reads the one print file: the next invoice prints only once it ended.
    const amb::report::PdfFatto fatto =
        amb::report::eseguipdfmuto(program_.install(), program_.runProgram, c);
    app.setMousePointer(forms::MousePointer::Default);
    // A PDF program that cannot be started is said once at the run's end, naming the invoices.
    if (!fatto.avviato)
        posta.add(RunNotes::Kind::Altro, senzaProgrammaPdf(),
                  {r.numero, r.numero + " (" + vb::trim(cliente.ragsoc1) + ")"});
    // A mail the server did not take (the PDF program said nothing of it): named with the
    // others at the run's end, its cause once. A cause not reported was said by its box.
    if (fatto.postaNonInviata && !fatto.causaPosta.empty())
        posta.add(
            RunNotes::Kind::Altro,
            nonInviata(vb::ucase(vb::left(fatto.causaPosta, 1)) + vb::mid(fatto.causaPosta, 2)),
            {r.numero, r.numero + " (" + vb::trim(cliente.ragsoc1) + ")"});
    // The invoice's PDF made: its path stored with it, for the list and the editor to offer.
    if (saved && !fatto.scritto.empty() &&
        !amb::invoices::registraPercorsoPdf(program_.files().f2e, saved->numreg,
                                            saved->percorsopdf)) {
        posta.line(
            forms::fileErrorText(program_.files().f2e.file().err(), program_.files().f2e.path()));
        program_.files().f2e.file().err().dismiss("said at the run's end, naming the file");
    }
    // A trial run writes each invoice over the one PDF of no number: said once, as are the
    // PDFs of one folder.
    if (!fatto.scritto.empty())
        creati.push_back(fatto.scritto);
}

void Ambemx::fatturaddt()
{
    forms::Application& app = program_.app();
    if (app.msgBox("Confermi la fatturazione automatica dei DDT selezionati?",
                   MsgStyle::YesNo | MsgIcon::Question, titoloRun) != MsgResult::Yes)
        return;
    inCorso_ = true;
    app.setMousePointer(forms::MousePointer::Hourglass);
    const bool definitiva = spuntata(definitivo);
    if (definitiva)
        tabelle_.leggiNumerazionePA();
    const std::optional<std::vector<FatturaEmx>> composte =
        componifatture(elenco_, program_.files().cli, tabelle_.aliquote, program_.settings());
    if (!composte) {
        // A customer that cannot be read: said, and no invoice is made or stored.
        app.setMousePointer(forms::MousePointer::Default);
        forms::showArchiveError(app, program_.files().cli);
        inCorso_ = false;
        return;
    }
    const std::vector<FatturaEmx>& fatture = *composte;
    // The DDT this run marked invoiced: each as its invoice was stored, so that another desk
    // finds it invoiced from then on; the closing question's No takes off these marks only.
    std::vector<long> segnati;
    // The numbers of the invoices stored, named if the marks are to be taken off.
    std::vector<std::string> memorizzate;
    RunNotes avvisi;
    std::string errore;
    // Where the run's PDFs were written, said at its end.
    std::vector<std::string> creati;
    // After the marking of a customer's DDT, which refused or failed: what was written for the
    // customer put back through `guard`; a failure stops the run (`errore`), a refusal is said at
    // the end (`avvisi`, the customer's `esito` and what `restano`) and the run goes on.
    enum class Dopo { Avanti, Salta, Ferma };
    const auto dopoMarcatura = [&](const amb::archives::Marcatura& m,
                                   amb::archives::WriteGuard& guard, const std::string& esito,
                                   const std::string& restano) {
        if (m)
            return Dopo::Avanti;
        if (m.esito == amb::archives::EsitoMarca::Fallito) {
            program_.files().bol.file().err().dismiss("said by the message, naming the file");
            errore = guard.undo(m.messaggio + esito);
            return Dopo::Ferma;
        }
        const std::string notRestored = guard.rollback();
        if (!notRestored.empty()) {
            errore = m.messaggio + esito + amb::archives::restoreFailedNote(notRestored);
            return Dopo::Ferma;
        }
        avvisi.line(m.messaggio + esito + restano + ".");
        return Dopo::Salta;
    };
    const std::string cartella = program_.companyFile("");
    const std::string senzaPosta = definitiva && spuntata(postael) ? causaSenzaPosta() : "";
    const auto pathOf = [this](const std::string& name) { return program_.companyFile(name); };
    for (const FatturaEmx& f : fatture) {
        if (f.righeInEccesso) {
            avvisi.line("Il cliente " + vb::trim(f.cliente().ragsoc1) +
                        " ha più di 500 righe da fatturare: la sua fattura non è stata fatta e i "
                        "suoi documenti di trasporto restano da fatturare.");
            continue;
        }
        // The customer decoded once, for the storing, the posting and the printout.
        const amb::records::RecCliente cliente = f.cliente();
        if (!(f.totale > 0)) {
            // A group of no amount gets no invoice, print or PDF; its DDT are marked all the
            // same, as the whole list is, under their locks.
            if (!definitiva)
                continue;
            amb::archives::WriteGuard marks;
            const Dopo dopo = dopoMarcatura(segnaddtfattura(program_.files(), elenco_, f, marks,
                                                            program_.settings(), pathOf, 0),
                                            marks,
                                            ": i documenti di trasporto del cliente " +
                                                vb::trim(cliente.ragsoc1) + " restano da fatturare",
                                            "");
            if (dopo == Dopo::Ferma)
                break;
            if (dopo == Dopo::Salta)
                continue;
            marks.commit();
            segnati.insert(segnati.end(), f.ddt.begin(), f.ddt.end());
            // A price left out would never be billed: each DDT marked without an invoice is
            // named at the end, first, for the person to look at.
            for (const long n : f.ddt) {
                const auto listed = elenco_.ddt.find(n);
                if (listed == elenco_.ddt.end())
                    continue;
                const amb::records::RecDdt& d = listed->second.ddt;
                const vb::Date data = vb::Date::parseYmd(d.data);
                const std::string voce =
                    "n. " + std::to_string(d.numero) +
                    (data.isValid() ? " del " + data.format() : std::string()) + " (" +
                    vb::trim(cliente.ragsoc1) + ")";
                avvisi.add(RunNotes::Kind::Denaro, senzaFattura(), {voce, voce});
            }
            continue;
        }
        FatturaSalvata saved;
        if (definitiva) {
            // The invoice is stored with its rows file, then its DDT are read again and marked
            // under their locks, before it counts: one another desk invoiced, deleted or
            // changed since the list was made leaves the customer's invoice out of the run,
            // what was written for it put back.
            amb::archives::WriteGuard guard;
            const vb::Date oggi = vb::today(program_.install());
            // With the ledger, its entry is posted within the save, before its count.
            saved = salvafatturaemx(
                program_.files(), cartella, tabelle_, program_.settings(), f, cliente, oggi,
                vb::TimeOfDay::systemNow(), guard,
                [&](double stamp) {
                    return segnaddtfattura(program_.files(), elenco_, f, guard,
                                           program_.settings(), pathOf, stamp);
                },
                program_.contabilita ? &movimento_ : nullptr);
            const Dopo dopo = dopoMarcatura(
                saved.marcatura, guard,
                ": la fattura del cliente " + vb::trim(cliente.ragsoc1) + " non è stata fatta",
                " e i suoi altri documenti di trasporto restano da fatturare");
            if (dopo == Dopo::Ferma)
                break;
            if (dopo == Dopo::Salta)
                continue;
            if (!saved) {
                errore = guard.undo(saved.messaggio);
                break;
            }
            // The invoice is stored with its rows file: its DDT stay marked whatever follows.
            guard.commit();
            segnati.insert(segnati.end(), f.ddt.begin(), f.ddt.end());
            memorizzate.push_back(vb::trim(saved.testata.numero));
            if (program_.contabilita) {
                const EsitoRegistrazione& posted = saved.registrazione;
                if (!posted.contiMancanti.empty()) {
                    std::string conti;
                    for (const std::string& c : posted.contiMancanti)
                        conti += (conti.empty() ? "" : ", ") + c;
                    avvisi.line("Fattura n. " + vb::trim(saved.testata.numero) +
                                ": il piano dei conti non ha i conti " + conti +
                                "; la fattura non è stata registrata in contabilità.");
                } else if (!posted.ok) {
                    errore = posted.messaggio;
                    break;
                }
            }
        }
        // The print file is this invoice's from its print to the end of its PDF.
        const amb::report::PrintFileLock stampa(program_.install());
        if (!amb::report::prendiFileStampa(app, stampa))
            continue;
        const bool stampatopdf =
            stampafatturaemx(f, cliente, definitiva ? &saved : nullptr, avvisi);
        if (stampatopdf)
            creapdfemx(cliente, definitiva ? &saved : nullptr, senzaPosta, avvisi, creati);
    }
    app.setMousePointer(forms::MousePointer::Default);
    if (!errore.empty())
        app.msgBox(errore + "\nLa fatturazione automatica è stata interrotta.",
                   MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
    if (!avvisi.empty())
        app.msgBox(avvisi.text(), MsgStyle::OkOnly | MsgIcon::Exclamation, titoloRun);
    if (!creati.empty())
        app.msgBox(forms::fileCreati(creati), MsgStyle::OkOnly | MsgIcon::Information, titoloRun);
    if (definitiva) {
        // The DDT of the invoices stored are marked already; No takes off the marks of this
        // run, leaving any another desk set. The invoices stay whatever the answer, so a No
        // after which a new run would bill them again is asked once more first, naming them.
        if (app.msgBox("La procedura di fatturazione automatica è terminata. Se tutto è andato a "
                       "buon fine, clic su 'SI' per segnare i DDT come fatturati, altrimenti clic "
                       "su 'NO' per poterli rifatturare in futuro.",
                       MsgStyle::YesNo | MsgIcon::Question, titoloRun) != MsgResult::Yes &&
            (memorizzate.empty() ||
             app.msgBox(domandaRifatturare(memorizzate),
                        MsgStyle::YesNo | MsgIcon::Exclamation | forms::MsgDefault::Button1,
                        titoloRun) == MsgResult::No)) {
            const std::string failed = rimettiddt(program_.files().bol, segnati);
            if (!failed.empty())
                app.msgBox(failed, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        }
        raccogliddt();
    }
    inCorso_ = false;
}

} // namespace ambemx
