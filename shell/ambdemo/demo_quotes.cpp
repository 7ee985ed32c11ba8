#include "shell/ambdemo/demo_quotes.h"

#include "common/archives/counters_file.h"
#include "common/archives/quote_archive.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"

namespace ambdemo {

std::optional<std::string> addDemoQuotes(const vb::Installation& install, int company,
                                         const vb::Date& today)
{
    auto path = [&](const char* name) { return install.companyFile(company, name); };
    vb::Err err;
    amb::archives::CountersFile tot(err);
    vb::Archive<amb::records::RecRigaPrev> prv(err);
    vb::Archive<amb::records::RecArticolo> art(err);
    vb::Archive<amb::records::RecCliente> cli(err);
    for (auto [ok, name] : {std::pair{tot.open(path("ambrelo.tot")), "ambrelo.tot"},
                            std::pair{prv.open(path("ambrelo.prv")), "ambrelo.prv"},
                            std::pair{art.open(path("ambrelo.art")), "ambrelo.art"},
                            std::pair{cli.open(path("ambrelo.cli")), "ambrelo.cli"}})
        if (!ok)
            return "Non è stato possibile scrivere il file " + path(name);

    const amb::records::RecCliente c = cli.get(1);
    amb::archives::Preventivo p;
    p.numero = std::to_string(tot.read(amb::records::CounterSlot::Preventivi).count + 1);
    p.datapreventivo = today.ymd();
    p.datascadenza = vb::Date::fromSerial(today.serial() + 30).ymd();
    p.cliente = 1;
    p.testi = {{{"Offerta per la fornitura di materiale", "Vs. richiesta telefonica", ""},
                {c.nomesec1, c.nomesec2, c.indirizzosec},
                {c.capsec, c.cittasec, ""},
                {c.vettore1, c.vettore2, c.vettore3}}};
    p.pagamento = c.pagamento;
    // The first two articles of the archive, then a line of text.
    int r = 0;
    for (long n = 1; n <= 2; ++n) {
        const amb::records::RecArticolo a = art.get(n);
        if (vb::trim(a.codice).empty())
            continue;
        amb::archives::RigaPreventivo& row = p.righe[static_cast<size_t>(++r)];
        row.articolo = static_cast<int16_t>(n);
        row.descrizione = vb::trim(a.descrizione);
        row.um = a.um;
        row.quantita = n == 1 ? 10 : 2;
        row.prezzo = a.prezzo1;
        row.sconto1 = n == 1 ? 10 : 0;
        row.codiceiva = a.codiceiva;
    }
    p.righe[static_cast<size_t>(++r)].descrizione = "Consegna entro 15 giorni dall'ordine";
    const auto stored = amb::archives::nuovopreventivo(
        tot, prv, p, vb::dateTimeSerial(today, vb::TimeOfDay{9, 0, 0}));
    if (stored.block == 0)
        return stored.messaggio;
    return std::nullopt;
}

} // namespace ambdemo
