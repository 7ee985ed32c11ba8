#include "sales/ambemx/invoice_save.h"

#include "common/archives/ddt_register.h"
#include "common/archives/document_numbers.h"
#include "common/archives/rows_file.h"
#include "common/archives/write_guard.h"
#include "common/docedit/invoice_rows.h"
#include "common/docedit/window_behaviour.h"
#include "common/fatturapa/fatturapa.h"
#include "common/fatturapa/sending_progressive.h"
#include "common/invoices/agent_lookup.h"
#include "common/invoices/invoice_store.h"
#include "common/invoices/pdf_path.h"
#include "common/payments/entry.h"
#include "common/printing/number_format.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <cmath>

namespace ambemx {

using amb::records::CounterSlot;

namespace {

std::string blank(int width)
{
    return std::string(static_cast<size_t>(width), ' ');
}

} // namespace

void TabelleEmx::leggiNumerazionePA()
{
    vb::Err err;
    numerazionePA =
        amb::fatturapa::numerazioneSeparata(err, install->companyFile(azienda, "ambrelo.fpa"));
    err.dismiss("each invoice of the run says it, naming the file");
}

std::string scadenzaArchivio(const std::string& shown)
{
    if (shown.size() != 10)
        return blank(8);
    return shown.substr(0, 2) + shown.substr(3, 2) + shown.substr(6, 4);
}

namespace {

// The rows file (5,015 lines) of the invoice whose header is `testata`.
amb::archives::InvoiceRows righeemx(const FatturaEmx& f, const amb::records::RecFattura& testata)
{
    amb::archives::InvoiceRows rows;
    rows.numcliente = static_cast<double>(f.numcliente);
    rows.tipodoc = testata.notacredito;
    rows.spedizione[0] = f.elencoddt;
    rows.causale = 0;
    rows.aspetto = 0;
    rows.sped = "0";
    rows.scorporo = "0";
    rows.numero = vb::left(vb::padRight(testata.numero, 10), 10);
    const vb::Date data = vb::Date::parseYmd(testata.dataemissione);
    rows.dataemissione = data.format();
    rows.dataregistrazione = data.format();
    amb::docedit::celleRighe(f.righe, rows);
    return rows;
}

} // namespace

FatturaSalvata salvafatturaemx(EmxFiles& files, const std::string& folder, const TabelleEmx& t,
                               const amb::printing::Settings& settings, const FatturaEmx& f,
                               const amb::records::RecCliente& c, const vb::Date& oggi,
                               const vb::TimeOfDay& ora, amb::archives::WriteGuard& guard,
                               const std::function<amb::archives::Marcatura(double)>& segna,
                               amb::records::RecMovimento* movimento)
{
    const amb::docedit::TotaliRighe& tot = f.totali;
    amb::records::RecFattura h;
    amb::records::RecFattura2 s;
    amb::records::azzeraest(s);

    h.numcli = static_cast<int16_t>(f.numcliente);
    h.voce = 1;
    h.dataregistrazione = oggi.ymd();
    h.dataemissione = oggi.ymd();
    h.spesometro = c.spesometro == "0" ? "0" : "1";
    h.leasing = "0";
    h.ivanonesposta = "0";
    h.autofattura = "0";
    h.riepilogativo = "0";
    h.riservato400 = blank(2);
    h.ivadifferita = t.ivaDifferita && c.nondifferibile != "1" ? "1" : "0";
    s.termineiva = h.ivadifferita == "1"
                       ? h.dataemissione.substr(4, 2) + std::to_string(oggi.year() + 1)
                       : blank(6);
    h.registroiva = 0;

    // Due dates and instalments from the customer's payment term.
    const amb::archives::PaymentRule rule = amb::invoices::regolapagamento(*t.tabelle, c.pagamento);
    const auto scad = amb::invoices::scadenze(oggi, rule, t.spostamenti);
    const auto importi = amb::invoices::rate(settings, f.totale, rule);
    for (size_t i = 0; i < 6; ++i) {
        const std::string data = scad[i] ? scadenzaArchivio(*scad[i]) : blank(8);
        const double importo = importi[i].value_or(0);
        if (i < 4) {
            h.scadenza[i] = data;
            h.datapagamento[i] = blank(8);
            h.rata[i] = importo;
        } else {
            s.scadenza[i - 4] = data;
            s.datapagamento[i - 4] = blank(8);
            s.rata[i - 4] = importo;
        }
    }
    for (size_t k = 0; k < 8; ++k) {
        h.imponibile[k] = tot.riepilogoiva[k + 1].imponibile;
        h.imposta[k] = tot.riepilogoiva[k + 1].imposta;
        h.esente[k] = tot.riepilogoiva[k + 1].esente;
    }
    for (size_t k = 0; k < 4; ++k) {
        s.imponibile[k] = tot.riepilogoiva[k + 9].imponibile;
        s.imposta[k] = tot.riepilogoiva[k + 9].imposta;
        s.esente[k] = tot.riepilogoiva[k + 9].esente;
    }
    // A customer that is a public administration gets the kind the issuing window gives its
    // invoices (a FatturaPA invoice), so that its electronic invoice is made from its editor.
    const bool pa = c.pa == "1";
    h.notacredito = static_cast<int16_t>(pa ? amb::records::TipoFattura::FatturaPA
                                            : amb::records::TipoFattura::Fattura);
    h.flagparcella = 0;
    h.riservato398 = 0;
    h.saldata = 0;

    // The agent's standard commission rate, read as the agents program reads it ("5,5" is 5.5).
    h.aliqprovv = blank(4);
    h.provvigione = 0;
    if (t.agenti) {
        const auto agente = amb::invoices::trovaagente(files.tot, files.age, c.agente);
        // An agent that cannot be read gives no commission: the invoice is not stored without
        // it, nor with one worked out from an empty record.
        if (agente.illeggibile) {
            files.age.file().err().dismiss("said by the message, naming the file");
            return {false,
                    "Impossibile leggere il file " + files.age.path() +
                        " (agenti): la fattura non è stata memorizzata",
                    {},
                    0,
                    {},
                    {},
                    {}};
        }
        if (agente.numero > 0) {
            double base = 0;
            for (size_t k = 1; k <= 16; ++k)
                base += tot.riepilogoiva[k].imponibile + tot.riepilogoiva[k].esente;
            h.aliqprovv = vb::left(agente.agente.commissionPercent, 4);
            h.provvigione = amb::printing::calcperc(
                settings, base, amb::archives::valvirgola(agente.agente.commissionPercent));
        }
    }
    h.riba = c.riba;
    h.pagamento = vb::str(static_cast<double>(c.pagamento));
    h.voce2 = 1;
    h.voce3 = 1;
    h.importovoce2 = 0;
    h.importovoce3 = 0;
    h.link = -1; // the save gives the next free link
    h.marcatempo = 0;
    h.eliminata = 0;

    // A company that numbers its FatturaPA invoices apart keeps them in a register of their own,
    // whose last number is in slot 5: the invoices of other kinds are numbered without them.
    // Its settings' file is looked for only when an invoice needs it: the company folder is
    // listed to find a name not there as given, and most companies have none.
    const auto impostazioniPA = [&] { return t.install->companyFile(t.azienda, "ambrelo.fpa"); };
    const std::optional<bool>& separataPA = t.numerazionePA;
    if (!separataPA) {
        return {
            false,
            "Impossibile leggere il file " + impostazioniPA() + ": la fattura non è stata memorizzata",
            {},
            0,
            {},
            {},
            {}};
    }
    const bool registroPA = pa && *separataPA;

    amb::invoices::InvoiceFiles inv{files.tot, files.fte, files.f2e, files.mag,
                                    files.art, files.gio, folder};
    // A FatturaPA invoice takes the next sending progressive for good first, through the routine
    // every program making an electronic invoice calls, so that the file its window makes later
    // carries one no other file does; an invoice then not stored leaves a gap, no file. Its
    // per-invoice data go in with the invoice.
    int progressivo = 0;
    if (pa) {
        const amb::fatturapa::ProgressivoInvio preso =
            amb::fatturapa::prendiprogressivo(files.tot, impostazioniPA(), {});
        if (preso.esito != amb::fatturapa::EsitoProgressivo::Preso)
            return {false, preso.rifiuto("la fattura non è stata memorizzata"), {}, 0, {}, {}, {}};
        progressivo = preso.progressivo;
    }
    // The number proposed is the next of its register (slot 7, or slot 5 for a FatturaPA
    // invoice numbered apart); the save takes it for good under the lock and proposes the next
    // free one when another invoice of the year already has it.
    long numero =
        amb::archives::documentNumber(std::to_string(
            files.tot.read(registroPA ? CounterSlot::FatturaPA : CounterSlot::FattureEmesse)
                .lastNumber)) +
        1;
    for (int tentativi = 0; tentativi < 3; ++tentativi) {
        h.numero = std::to_string(numero);
        // The path of the PDF the run makes, stored with the invoice once the PDF is made
        // (creapdfemx), so that the list of issued invoices and their editor find it and offer
        // no PDF of an invoice whose PDF was never made.
        const std::string percorsopdf =
            amb::invoices::percorsoPdfArchiviato(t.cartellaPdf + "\\ftr" + h.numero + ".pdf");
        amb::invoices::Numerazione numerazione;
        numerazione.numero = h.numero;
        numerazione.protocolloDalRecord = true;
        numerazione.registroPA = *separataPA;
        numerazione.separataPA = registroPA;
        numerazione.prendeProgressivoPA = pa;
        numerazione.progressivoPA = static_cast<int16_t>(progressivo);
        numerazione.datiPA = [&](int assegnato, std::string& failed) {
            const std::string path = amb::fatturapa::percorsofpa(*t.install, t.azienda, assegnato);
            const amb::records::RecFatturaPA dati =
                amb::fatturapa::datiproposti(c, h, assegnato, oggi.format());
            vb::Err err;
            if (guard.writeFile(path, amb::fatturapa::fpaFileLimit,
                                [&] { return amb::fatturapa::scrivifpa(err, path, dati); }))
                return true;
            err.dismiss("the save's message names the file that failed");
            failed = path;
            return false;
        };
        amb::records::RecFattura header = h;
        amb::records::RecFattura2 second = s;
        // The rows file, then the marks of its DDT, go in before the count: a crash after a
        // mark leaves the lost save's header and rows file for the next save to find, with the
        // marks its stamp names.
        amb::archives::Marcatura marcatura;
        EsitoRegistrazione registrazione;
        double postata = 0; // the stamp of the invoice whose entry was posted
        const amb::invoices::SaveResult saved = amb::invoices::salvaNuova(
            inv, header, second, numerazione, oggi, ora,
            [&](long n, const amb::records::RecFattura& stored, std::string& failed) {
                const std::string path = folder + "/" +
                                         amb::archives::rowsFileName(
                                             amb::archives::RowsKind::Invoice, stored.link);
                if (!amb::invoices::scriviRighe(
                        guard, path,
                        [&](vb::Err& err) {
                            return amb::archives::writeInvoiceRows(err, path, righeemx(f, stored),
                                                                   vb::WorkName::Own);
                        },
                        failed))
                    return false;
                marcatura = segna(stored.marcatempo);
                if (!marcatura)
                    return false;
                if (!movimento)
                    return true;
                // The entry, the last of what the count needs.
                registrazione =
                    registramovemx(files, t, c, {true, {}, {}, n, stored, second, {}}, *movimento);
                if (registrazione.ok)
                    postata = stored.marcatempo;
                if (!registrazione.scritturaFallita)
                    return true;
                failed = registrazione.file;
                return false;
            });
        std::string nonAnnullata;
        if (!saved && postata != 0) {
            // Counted it was not: its entry goes too.
            const amb::payments::AppendResult undone = amb::payments::annullamovimento(
                files.tot, files.con, files.gio, registrazione.numero, postata);
            if (!undone)
                nonAnnullata = undone.file.empty() ? files.gio.path() : undone.file;
        }
        if (saved.status == amb::invoices::SaveStatus::NumberInUse &&
            saved.numeroUsato.proposed > 0) {
            numero = saved.numeroUsato.proposed;
            continue;
        }
        if (!marcatura)
            return {false, marcatura.messaggio, marcatura, 0, {}, {}, {}};
        if (!saved) {
            std::string said =
                registrazione.letturaFallita ? registrazione.messaggio : saved.message();
            if (!nonAnnullata.empty())
                said += amb::archives::restoreFailedNote(nonAnnullata);
            return {false, said, {}, 0, {}, {}, {}};
        }
        return {true, {}, {}, saved.numreg, header, second, registrazione, percorsopdf};
    }
    return {false,
            "Non è stato possibile dare un numero alla fattura: la fattura non è stata "
            "memorizzata",
            {},
            0,
            {},
            {},
            {}};
}

EsitoRegistrazione registramovemx(EmxFiles& files, const TabelleEmx& t,
                                  const amb::records::RecCliente& c, const FatturaSalvata& saved,
                                  amb::records::RecMovimento& movimento)
{
    const std::string data = vb::Date::parseYmd(saved.testata.dataemissione).format();
    const amb::payments::ProposedEntry proposta = amb::invoices::proponiFattura(
        t.posting, {saved.testata,
                    saved.testata2,
                    {c.contocliente, c.contoricavi, c.contoiva, c.contoesenti},
                    false,
                    0,
                    amb::docedit::filtratesto(vb::trim(saved.testata.numero)),
                    data,
                    data,
                    std::to_string(saved.numreg),
                    c.ragsoc1});
    EsitoRegistrazione out;
    std::array<amb::payments::PostingRow, amb::payments::entryRows> rows{};
    for (size_t r = 0; r < rows.size(); ++r) {
        const amb::payments::EntryRow& e = proposta.rows[r];
        if (e.dare.empty() && e.avere.empty())
            continue;
        const std::string codice = e.cn1 + e.cn2 + e.cn3;
        rows[r].codice = codice;
        rows[r].dare = amb::payments::amountOf(e.dare);
        rows[r].avere = amb::payments::amountOf(e.avere);
        bool illeggibile = false;
        rows[r].account = amb::payments::trovaconto(files.tot, files.con, codice, illeggibile);
        if (illeggibile) {
            // A chart that cannot be read lacks no account: nothing is posted and, as when the
            // entry cannot be written, the invoice is not stored, so that the next run posts it.
            // The file the error names: the chart's or the counters file's (one Err here).
            vb::Err& err = files.con.file().err() ? files.con.file().err() : files.tot.err();
            const std::string file = err.file().empty() ? files.con.path() : err.file();
            err.dismiss("said by the message, naming the file");
            out.contiMancanti.clear();
            out.messaggio = "Impossibile leggere il file " + file + ": la fattura n. " +
                            vb::trim(saved.testata.numero) + " non è stata memorizzata";
            out.scritturaFallita = true;
            out.letturaFallita = true;
            out.file = file;
            return out;
        }
        if (rows[r].account <= 0)
            out.contiMancanti.push_back(vb::trim(codice).empty() ? "(vuoto)" : codice);
    }
    if (!out.contiMancanti.empty())
        return out;
    const amb::payments::AppendResult posted = amb::payments::registramovimento(
        files.tot, files.con, files.gio, movimento, {data, proposta.descrizione, ""}, rows,
        amb::payments::issuedInvoiceEntry(saved.testata.marcatempo, 0));
    if (!posted) {
        // Said with the invoice that is not stored, naming the file.
        files.gio.file().err().dismiss("said by the message, naming the file");
        out.messaggio = posted.message();
        out.scritturaFallita = true;
        out.file = posted.file.empty() ? files.gio.path() : posted.file;
        return out;
    }
    out.ok = true;
    out.numero = posted.numero;
    return out;
}

amb::archives::Marcatura
segnaddtfattura(EmxFiles& files, const Elenco& elenco, const FatturaEmx& f,
                amb::archives::WriteGuard& guard, const amb::printing::Settings& settings,
                const std::function<std::string(const std::string&)>& pathOf, double fattura)
{
    for (long n : f.ddt) {
        const auto listed = elenco.ddt.find(n);
        const amb::records::RecDdt* elencato =
            listed != elenco.ddt.end() ? &listed->second.ddt : nullptr;
        amb::archives::Marcatura m = amb::archives::segnaddtfatturato(
            files.bol, n, &guard, fattura, elencato, [&](const amb::records::RecDdt& ora) {
                return righeCambiate(elenco, n, ora, settings, pathOf);
            });
        if (m.esito == amb::archives::EsitoMarca::Assente)
            m.messaggio = "Il documento di trasporto n. " +
                          std::to_string(elencato ? elencato->numero : 0) + " non è più nel file " +
                          files.bol.path() + " (è stato tolto da un altro programma)";
        if (!m)
            return m;
    }
    return {};
}

std::string rimettiddt(vb::Archive<amb::records::RecDdt>& bol, const std::vector<long>& ddt)
{
    for (long n : ddt) {
        const amb::archives::Marcatura m = amb::archives::marcasottolock(
            bol, n, nullptr,
            [](const amb::records::RecDdt& d) {
                return d.fatturato != 0 ? std::string() : std::string("non segnato");
            },
            [](amb::records::RecDdt& d) {
                d.fatturato = 0;
                d.marcafattura.clear();
            });
        if (m.esito == amb::archives::EsitoMarca::Fallito) {
            bol.file().err().dismiss("said by the message, naming the file");
            return m.messaggio + " (documento di trasporto " + std::to_string(n) +
                   "): i documenti di trasporto seguenti restano segnati come fatturati";
        }
    }
    return {};
}

} // namespace ambemx
