/*
 * Issues a fixed set of receipts against one company's archives. The counters, receipts, articles
 * and movements are opened once, on one shared error object, and the VAT rates and settings are
 * loaded before the loop. Each receipt is then built in memory, its rows priced and totalled, and
 * handed to the save with the same open files. Its number comes from the counter as it stands at
 * that moment, so one receipt must be saved before the next is numbered. The first failure ends
 * the run, and nothing here undoes the receipts saved before it.
 */
#include "shell/ambdemo/demo_receipts.h"

#include "common/archives/code_tables.h"
#include "common/archives/counters_file.h"
#include "common/archives/rows_file.h"
#include "common/docedit/article_taking.h"
#include "common/docedit/row_totals.h"
#include "common/invoices/receipt_save.h"
#include "common/printing/settings.h"
#include "common/records/article.h"
#include "common/records/invoice.h"
#include "common/records/movement.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "shell/ambdemo/demo_dates.h"
#include "shell/ambdemo/demo_failures.h"

#include <vector>

namespace ambdemo {

namespace {

struct DemoReceiptRow
{
    int16_t articolo; // 0: a row with its own description
    double quantita;
    const char* descrizione;
    double prezzo; // VAT-inclusive; 0: the article's price list 1 with its VAT
};

struct DemoReceipt
{
    long cliente;
    int giorni;     // before today
    bool fatturare; // to be invoiced later: not paid now
    std::vector<DemoReceiptRow> righe;
};

} // namespace

std::optional<std::string> addDemoReceipts(const vb::Installation& install, int company,
                                           const vb::Date& today)
{
    auto path = [&](const std::string& name) { return install.companyFile(company, name); };
    vb::Err err;
    amb::archives::CountersFile tot(err);
    vb::Archive<amb::records::RecFattura> ric(err);
    vb::Archive<amb::records::RecArticolo> art(err);
    vb::Archive<amb::records::RecMovMag> mag(err);
    // The list is built before the loop body runs, so the four opens are all attempted and the
    // first failed one in this order is the one named.
    for (auto [ok, name] : {std::pair{tot.open(path("ambrelo.tot")), "ambrelo.tot"},
                            std::pair{ric.open(path("ambrelo.ric")), "ambrelo.ric"},
                            std::pair{art.open(path("ambrelo.art")), "ambrelo.art"},
                            std::pair{mag.open(path("ambrelo.mag")), "ambrelo.mag"}})
        if (!ok)
            return cannotWrite(err, path(name));

    amb::archives::CodeTables tables;
    tables.leggitabelle(path("ambrelo.tab"));
    amb::docedit::AliquoteRighe aliquote;
    for (int i = 1; i <= 8; ++i)
        aliquote.aliquote[static_cast<size_t>(i)] = tables.vatCodeIssued(i).iva;
    amb::printing::Settings settings(install, company);
    settings.caricaconfig();

    const DemoReceipt receipts[] = {
        {1, 0, true, {{4, 1, "", 0}}},
        {1, 5, false, {{2, 10, "", 0}, {0, 0, "Consegna a domicilio", 6.1}}},
        {2, 2, false, {{4, 1, "", 0}}},
    };
    for (const DemoReceipt& r : receipts) {
        amb::invoices::DatiRicevuta d;
        d.numcliente = r.cliente;
        // Numbered after the receipts already issued, as the receipt program proposes.
        d.numero = std::to_string(tot.read(amb::records::CounterSlot::RicevuteFiscali).count + 1);
        const vb::Date date = demoDay(today, r.giorni);
        d.dataemissione = date.format();
        d.dataregistrazione = date.format();
        d.dsca[0] = date.format();
        d.pagamento = 0;
        // A receipt is either paid at once or left for a later invoice, so these two flags are
        // opposites of the same field.
        d.pagato = !r.fatturare;
        d.riepilogativa = r.fatturare;
        d.scorporo = true;
        d.spedizione = {"", "", "1", "", date.format(), "10:00"};
        d.causale = 0;
        d.aspetto = 0;
        d.sped = "0";
        d.aliquote = aliquote;
        d.righe.resize(amb::invoices::righeRicevuta);
        for (size_t i = 0; i < r.righe.size(); ++i) {
            const DemoReceiptRow& x = r.righe[i];
            amb::docedit::RigaDoc& l = d.righe[i];
            amb::docedit::svuotariga(l);
            l.quantita = x.quantita;
            // A row without article takes its price as given. At a rate of 22%, 6.1 VAT included
            // is 5 plus 1.10 of VAT.
            if (x.articolo == 0) {
                l.descrizione = amb::docedit::campotesto(x.descrizione, 60);
                l.prezzo = x.prezzo;
                l.iva = 1;
                continue;
            }
            amb::records::RecArticolo a;
            if (auto failure = readDemoRecord(art, x.articolo, a))
                return failure;
            // The article is taken into row 1 of a scratch list, leaving row 0 unused, while the
            // receipt's own rows count from 0. The quantity is set again after the call, so that
            // the demo's figure stands whatever the call leaves in the row.
            std::vector<amb::docedit::RigaDoc> una(2);
            amb::docedit::prendiarticolo(una, 1, {x.articolo, a, vb::trim(a.codice)}, 0, false,
                                         true, aliquote, settings, {});
            una[1].quantita = x.quantita;
            l = una[1];
        }
        d.totali = amb::docedit::totalirighe(d.righe, aliquote, true, settings);
        // Needs the totals just computed: the whole amount is one instalment, due on the issue
        // date put in dsca[0].
        d.sca[0] = amb::archives::cellNumber(d.totali.totaleComplessivo);
        d.momento = vb::dateTimeSerial(date, vb::TimeOfDay{10, 0, 0});
        amb::invoices::ReceiptFiles files{tot, ric, art, mag, path("")};
        const amb::invoices::EsitoRicevuta e = amb::invoices::salvaricevuta(files, settings, d);
        if (!e)
            return e.message;
    }
    return std::nullopt;
}

} // namespace ambdemo
