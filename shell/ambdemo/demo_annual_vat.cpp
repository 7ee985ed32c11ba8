/*
 * Writes the demo's material for the annual VAT communication in two steps that touch different
 * companies: the saved entries go to `company`, then one invoice with deferred VAT goes to
 * `previous`. The first failure ends the work with a message naming the file, and nothing is
 * undone, so entries already written stay. An empty result means that both steps succeeded.
 */
#include "shell/ambdemo/demo_annual_vat.h"

#include "common/archives/annual_vat_entries.h"
#include "common/archives/counters_file.h"
#include "common/records/invoice.h"
#include "platform/vb/archive.h"
#include "shell/ambdemo/demo_data.h"
#include "shell/ambdemo/demo_failures.h"

namespace ambdemo {

// `previous` must already hold its invoices 41 and 42: the new record's number comes from that
// company's counter, while the header fixes it at 3.
std::optional<std::string> addDemoAnnualVat(const vb::Installation& install, int company,
                                            int previous, const vb::Date& today)
{
    const DemoCompany& c = demoCompany();
    amb::archives::DatiComunicazioneIva d;
    d.Text2[0] = c.codiceFiscale;   // the company sends its own communication
    d.Text2[10] = c.denominazione;
    d.Text3[0] = c.denominazione;
    d.Text3[3] = c.partitaIva;
    d.Text3[4] = c.codiceFiscale;
    d.Text3[5] = "467400";
    d.Text3[6] = demoAgents()[0].codiceFiscale; // the legal representative
    d.Text3[8] = "1";
    d.spostamentox = "0";
    d.spostamentoy = "0";
    vb::Err err;
    const std::string tlm = install.companyFile(company, amb::archives::fileDatiComunicazioneIva);
    if (!amb::archives::scrivedatisalvati(err, tlm, d))
        return cannotWrite(err, tlm);

    // With `today` in 2026 the invoice is issued and registered on 10/12/2025 and falls due on
    // 15/01/2026, so issue and collection lie in different VAT years.
    const vb::Date emessa = vb::Date::fromDmy(10, 12, today.year() - 1);
    amb::records::RecFattura f;
    f.numcli = 1;
    f.numero = "43";
    f.dataemissione = emessa.ymd();
    f.dataregistrazione = emessa.ymd();
    f.imponibile[0] = differitaPrecedenteImponibile;
    f.imposta[0] = differitaPrecedenteIva;
    f.ivadifferita = "1";
    // A single instalment covers the whole invoice: 500 + 110 = 610.
    f.rata[0] = differitaPrecedenteImponibile + differitaPrecedenteIva;
    f.scadenza[0] = vb::Date::fromDmy(15, 1, today.year()).stored();
    // Collected in January with the other collections of the year's company, which enter its
    // VAT in the deferred-VAT table.
    amb::records::RecFattura2 f2;
    amb::records::azzeraest(f2);

    amb::archives::CountersFile tot(err);
    vb::Archive<amb::records::RecFattura> fte(err);
    vb::Archive<amb::records::RecFattura2> f2e(err);
    // These paths lead to `previous`, unlike the entries above, which belong to `company`.
    auto path = [&](const char* name) { return install.companyFile(previous, name); };
    if (!tot.open(path("ambrelo.tot")))
        return cannotWrite(err, path("ambrelo.tot"));
    if (!fte.open(path("ambrelo.fte")))
        return cannotWrite(err, path("ambrelo.fte"));
    if (!f2e.open(path("ambrelo.f2e")))
        return cannotWrite(err, path("ambrelo.f2e"));
    // Both records written under the counter's lock, the second at the first's number.
    const auto added =
        amb::archives::insertRecord(tot, amb::records::CounterSlot::FattureEmesse,
                                    [&](long n, float) { return fte.put(n, f) && f2e.put(n, f2); });
    if (!added)
        return cannotWrite(err, path("ambrelo.fte"));
    return std::nullopt;
}

} // namespace ambdemo
