/*
 * Stores sample goods held on deposit, each with the transport document that goes with it. For
 * every row of a small table the code reads the customer, builds the deposit from the article
 * records and hands it to the custody writer, then turns the same rows into a DDT linked by the
 * key the writer returned; a row marked as annulled is cancelled last. The six archives stay open
 * across the whole loop and share one error object. The first failure ends the run with its
 * message, and nothing here undoes the deposits stored before it.
 */
#include "shell/ambdemo/demo_deposits.h"

#include "common/archives/counters_file.h"
#include "common/archives/custody_documents.h"
#include "common/archives/ddt_register.h"
#include "common/docedit/header_filling.h"
#include "common/fulfilment/fulfilment.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "shell/ambdemo/demo_dates.h"
#include "shell/ambdemo/demo_failures.h"

#include <array>
#include <vector>

namespace ambdemo {

namespace {

struct DemoDeposit
{
    int16_t cliente;
    const char* descrizione;
    // An article below 1 marks an unused pair: the second deposit's empty pair has article 0 and
    // is skipped when the rows are built.
    std::array<std::pair<int16_t, double>, 2> righe; // article, quantity
    int giorniFa;
    bool annullato;
};

constexpr std::array<DemoDeposit, 2> deposits{{
    {2, "Merce in conto visione", {{{1, 5}, {3, 2}}}, 10, false},
    {3, "Deposito ritirato prima della consegna", {{{2, 3}, {}}}, 20, true},
}};

} // namespace

std::optional<std::string> addDemoDeposits(const vb::Installation& install, int company,
                                           const vb::Date& today)
{
    auto path = [&](const std::string& name) { return install.companyFile(company, name); };
    vb::Err err;
    amb::archives::CountersFile tot(err);
    vb::Archive<amb::records::RecRigaOrd> dep(err);
    vb::Archive<amb::records::RecMovMag> mag(err);
    vb::Archive<amb::records::RecArticolo> art(err);
    vb::Archive<amb::records::RecCliente> cli(err);
    vb::Archive<amb::records::RecDdt> bol(err);
    for (auto [ok, name] : {std::pair{tot.open(path("ambrelo.tot")), "ambrelo.tot"},
                            std::pair{dep.open(path("ambrelo.dep")), "ambrelo.dep"},
                            std::pair{mag.open(path("ambrelo.mag")), "ambrelo.mag"},
                            std::pair{art.open(path("ambrelo.art")), "ambrelo.art"},
                            std::pair{cli.open(path("ambrelo.cli")), "ambrelo.cli"},
                            std::pair{bol.open(path("ambrelo.bol")), "ambrelo.bol"}})
        if (!ok)
            return cannotWrite(err, path(name));
    amb::archives::ArchiviCustodia a{tot, dep, mag, art, path};
    const long articoli = tot.read(amb::records::CounterSlot::Articoli).count;
    const auto& v = amb::archives::varianteDeposito;
    for (const DemoDeposit& d : deposits) {
        amb::records::RecCliente c;
        if (auto failure = readDemoRecord(cli, d.cliente, c))
            return failure;
        const vb::Date placed = demoDay(today, d.giorniFa);
        amb::archives::DocumentoCustodia nuovo;
        amb::archives::Ordine& o = nuovo.documento;
        // The number the new-deposit header proposes: the last one + 1.
        o.numero = std::to_string(tot.read(v.slot).lastNumber + 1);
        o.data = placed.ymd();
        // Sixty days from the placing date, not from today: a deposit placed 10 days ago falls due
        // 50 days from now.
        o.dataevasione = vb::Date::fromSerial(placed.serial() + 60).ymd();
        o.cliente = d.cliente;
        o.testi = {{{d.descrizione, "", ""},
                    {c.nomesec1, c.nomesec2, c.indirizzosec},
                    {c.capsec, c.cittasec, ""},
                    {c.vettore1, c.vettore2, c.vettore3}}};
        // Rows count from 1. The first deposit puts articles 1 and 3 on rows 1 and 2 and the text
        // on row 3; the second puts article 2 on row 1 and the text on row 2, as its empty pair
        // does not advance r.
        int r = 0;
        for (const auto& [articolo, quantita] : d.righe) {
            if (articolo < 1)
                continue;
            amb::records::RecArticolo item;
            if (auto failure = readDemoRecord(art, articolo, item))
                return failure;
            amb::archives::RigaOrdine& row = o.righe[static_cast<size_t>(++r)];
            row.articolo = articolo;
            row.descrizione = vb::trim(item.descrizione);
            row.um = vb::trim(item.um);
            row.quantita = quantita;
            row.prezzo = item.prezzo1;
        }
        o.righe[static_cast<size_t>(++r)].descrizione = "Da restituire entro la scadenza";
        // The DDT number the header proposes, as the creation names its unloads.
        const std::string numeroDdt =
            std::to_string(tot.read(amb::records::CounterSlot::DocumentiTrasporto).lastNumber + 1);
        // Worked out before the deposit is stored, since its reference has to name the DDT; the
        // same string later goes into the DDT's boxes, so the two agree.
        nuovo.riferimento = "DDT " + numeroDdt;
        const amb::archives::EsitoCustodia stored = amb::archives::nuovodocumentocustodia(
            a, v, nuovo, articoli, vb::dateTimeSerial(placed, vb::TimeOfDay{11, 0, 0}));
        if (!stored)
            return stored.messaggio;
        // Its DDT, as the creation registers it: the header's proposals, the customer's office
        // and carrier, not to be invoiced, linked by the deposit's key.
        amb::fulfilment::DatiTrasporto t;
        t.cliente = d.cliente;
        t.caselle = {numeroDdt, placed.format(), "", "", placed.format(), "11:00"};
        t.causale = t.aspetto = t.porto = t.trasporto = 0;
        const std::array<std::string, 22> campi = amb::docedit::campicliente(c);
        // Positions, among the 22 customer fields, of the ten that the transport data take in
        // order: t.coda[0] gets field 8, t.coda[5] gets field 17.
        static constexpr size_t coda[10] = {8, 9, 10, 11, 12, 17, 18, 19, 20, 21};
        for (size_t i = 0; i < 10; ++i)
            t.coda[i] = campi[coda[i]];
        // One element more than a deposit has rows, so that the same index from 1 serves both
        // lists.
        std::vector<amb::docedit::RigaDoc> righe(amb::archives::righeOrdine + 1);
        for (int k = 1; k <= r; ++k) {
            const amb::archives::RigaOrdine& row = o.righe[static_cast<size_t>(k)];
            amb::docedit::RigaDoc& g = righe[static_cast<size_t>(k)];
            g.descrizione = row.descrizione;
            if (row.articolo < 1)
                continue;
            amb::records::RecArticolo item;
            if (auto failure = readDemoRecord(art, row.articolo, item))
                return failure;
            // Code and VAT code come from the article record, read again because the deposit's row
            // was not given them; unit, quantity and price are copied from the row, so both
            // documents agree.
            g.numart = row.articolo;
            g.codice = vb::trim(item.codice);
            g.um = row.um;
            g.iva = item.codiceiva;
            g.quantita = row.quantita;
            g.prezzo = row.prezzo;
        }
        const amb::archives::DdtPlace ddt = amb::archives::registerDdt(
            tot, bol, path, amb::fulfilment::ddtRecord(t, stored.chiave, true, 0),
            amb::fulfilment::ddtBody(t, righe));
        if (!ddt)
            return ddt.full ? std::string(amb::archives::ddtFullMessage)
                            : cannotWrite(err, ddt.failed);
        // Cancelled after its DDT is registered, so the annulled deposit has gone through the same
        // steps as the open one. The block returned by the creation tells the writer which deposit
        // is meant.
        if (d.annullato) {
            const amb::archives::EsitoCustodia gone =
                amb::archives::eliminadocumentocustodia(a, v, stored.block);
            if (!gone)
                return gone.messaggio;
        }
    }
    return std::nullopt;
}

} // namespace ambdemo
