/*
 * Turns the withholding invoices of a payment period into one certificate per supplier, and gives
 * the labels and values of the template fields. The calculation first settles which suppliers are
 * certified, then sums the company's invoices by supplier record, then those of the previous year,
 * which join the matching supplier's figures or are kept apart. Certificates are put out at the
 * end, once the invoices of both years have been read. The template fields expect the tribute
 * slots as alternating base and withholding.
 */
#include "tax/ambkracc/certificates.h"

#include "common/printing/number_format.h"
#include "platform/vb/strings.h"
#include "tax/ambkracc/withholding_lists.h"
#include "tax/ambkracc/withholding_selection.h"

#include <map>
#include <unordered_map>

namespace ambkracc {

namespace {

const char* const etichette[21] = {
    "Non utilizzato",      "Codice cliente",         "Nominativo riga 1",
    "Nominativo riga 2",   "Indirizzo",              "CAP",
    "Città",               "Destinazione riga 1",    "Destinazione riga 2",
    "Indirizzo destinazione", "CAP destinazione",    "Città destinazione",
    "Telefono 1",          "Telefono 2",             "Telefono 3",
    "Codice fiscale",      "Partita iva",            "E-mail",
    "Numero certificazione", "Importo lordo complessivo", "Numero fatture"};

// The upper name limit of the suppliers certified: capital thorn, the upper case of code 254.
const std::string limiteNomi = "\xC3\x9E";
// A deleted supplier's name begins with code 255.
const std::string marcaEliminato = "\xC3\xBF";

bool certificabile(const Parte& p)
{
    const std::string nome = vb::trim(p.nome);
    if (nome.empty() || nome.rfind(marcaEliminato, 0) == 0 || p.eliminato)
        return false;
    // The comparison runs byte by byte on the upper-case name. A name equal to the limit still
    // passes; one that sorts after it is refused.
    return !(vb::ucase(nome) > limiteNomi);
}

// Adds an invoice paid in the period to the certificate; false when none of its instalments
// with withholding was paid in it (the invoice does not count).
bool aggiungi(Certificato& c, const FatturaRitenuta& f, const std::string& dal,
              const std::string& al)
{
    // The first loop only decides whether the invoice counts, so that a refused invoice leaves the
    // certificate untouched. An instalment without withholding cannot make it count, but once
    // another does, its base is added too: with instalment 1 paid with 200 withheld and instalment
    // 2 paid with a base of 500 and none withheld, the 500 still enters imponibile.
    std::array<bool, 4> versata{};
    bool conta = false;
    for (size_t n = 0; n < 4; ++n) {
        versata[n] = nelPeriodo(chiaveScadenza(f.versamento[n]), dal, al);
        conta = conta || (versata[n] && f.ritenuta[n] != 0);
    }
    if (!conta)
        return false;
    const double s = f.segno;
    // The whole gross is added even if just one of four instalments was paid in the period. An
    // invoice paid over two periods therefore shows its full gross in the certificates of both.
    c.totale += s * f.lordo();
    c.fatture += 1;
    // Slots count from 1 and the arrays from 0: code 3 goes to index 2, while codes 0 and 11 both
    // fall to slot 1, index 0.
    const size_t t = static_cast<size_t>(slotTributo(f.codicetributo) - 1);
    for (size_t n = 0; n < 4; ++n) {
        if (!versata[n])
            continue;
        c.imponibile[t] += s * f.imponibilerit[n];
        c.ritenute[t] += s * f.ritenuta[n];
        c.ritenuta += s * f.ritenuta[n];
    }
    return true;
}

} // namespace

int slotTributo(int codicetributo)
{
    return codicetributo < 1 || codicetributo > slotTributi ? 1 : codicetributo;
}

bool calcolacertificazioni(const amb::printing::Settings& settings, RaccFiles& files,
                           const std::string& dal, const std::string& al,
                           std::vector<Certificato>& out)
{
    Parti parti(files.corrente);
    // The suppliers certified, in index order.
    std::vector<long> presi;
    Corrispondenze corrispondenze;
    if (!partiprese(files.corrente, files.src, parti, certificabile, presi, corrispondenze))
        return false;
    std::unordered_map<long, Certificato> perFornitore;
    // Looking up the supplier creates an entry even if the invoice does not count or the supplier
    // is not certified. The walk over presi below passes over such entries.
    bool letto = fattureconritenuta(settings, files.corrente, [&](const FatturaRitenuta& f) {
        aggiungi(perFornitore[f.parte], f, dal, al);
    });
    if (!letto)
        return false;
    std::map<long, Certificato> aParte;
    if (files.aziendaprec) {
        Parti precedenti(files.precedente);
        letto = fattureconritenuta(settings, files.precedente, [&](const FatturaRitenuta& f) {
            const Parte& p = precedenti(f.parte);
            const long m = corrispondenze.di(p);
            // A matched invoice is added to the entry of the company's own supplier, so both years
            // end in a single certificate.
            if (m > 0) {
                aggiungi(perFornitore[m], f, dal, al);
            } else if (certificabile(p)) {
                // The entry exists from here on even when no invoice counts; the last loop drops
                // those whose count stayed 0.
                Certificato& c = aParte[f.parte];
                if (aggiungi(c, f, dal, al)) {
                    c.nome = p.nome;
                    c.citta = p.citta;
                }
            }
        });
        // The supplier reads happen inside the callback, which has no way to report a failure, so
        // the archive's error is looked at once the pass is over.
        if (!letto || files.precedente.forn.file().err())
            return false;
    }
    // Certificates are appended to out without clearing it. The failure returns all come earlier,
    // so they leave out as the caller passed it.
    for (long n : presi) {
        auto it = perFornitore.find(n);
        if (it == perFornitore.end() || it->second.fatture == 0)
            continue;
        Certificato c = it->second;
        const Parte& p = parti(n);
        c.fornitore = n;
        c.nome = p.nome;
        c.citta = p.citta;
        out.push_back(std::move(c));
        // A supplier listed twice in the index is certified once.
        perFornitore.erase(it);
    }
    for (auto& [n, c] : aParte) {
        if (c.fatture == 0)
            continue;
        c.fornitore = n;
        // The record number in fornitore belongs to the previous year's archive here, and anno 1
        // is what tells it from the same number in the company's own.
        c.anno = 1;
        out.push_back(std::move(c));
    }
    return true;
}

std::string etichettacertificato(int code)
{
    if (code >= 1 && code <= 21)
        return etichette[code - 1];
    if (code >= 22 && code <= ultimoCampoCertificato) {
        // Each slot takes two codes, base first. Code 25 gives (25 - 22) / 2 + 1 = slot 2, and the
        // odd remainder makes it the withholding; code 41 is the withholding of slot 10.
        const int slot = (code - 22) / 2 + 1;
        return "Tributo " + std::to_string(slot) +
               ((code - 22) % 2 == 0 ? " - Importo imponibile" : " - Importo ritenuta applicato");
    }
    return code > ultimoCampoCertificato && code <= campiProspetto ? "Riservato" : "";
}

std::string vocecertificato(int code)
{
    return vb::zeroPad(code, 3) + " " + etichettacertificato(code);
}

std::string valorecertificato(const amb::printing::Settings& settings, int code,
                              const DatiCertificato& d)
{
    const amb::records::RecFornitore& f = d.fornitore;
    auto importo = [&](double v) { return amb::printing::formimporto(settings, v); };
    std::string v;
    switch (code) {
    case 2: v = std::to_string(d.codice); break;
    case 3: v = f.nome; break;
    case 4: v = f.intestazione; break;
    case 5: v = f.indirizzo; break;
    case 6: v = f.cap; break;
    case 7: v = f.citta; break;
    case 8: v = f.nomeamm; break;
    case 9: v = f.intestazioneamm; break;
    case 10: v = f.indirizzoamm; break;
    case 11: v = f.capamm; break;
    case 12: v = f.cittaamm; break;
    case 13: v = f.telefono1; break;
    case 14: v = f.telefono2; break;
    case 15: v = f.telefono3; break;
    case 16: v = f.codicefiscale; break;
    case 17: v = f.partitaiva; break;
    case 18: v = f.email; break;
    case 19: v = d.numero; break;
    case 20: {
        double lordo = 0;
        // Even cells hold the bases, so this adds the ten bases and leaves out the withholding in
        // the odd cells.
        for (size_t t = 0; t < slotTributi; ++t)
            lordo += d.tributi[2 * t];
        v = importo(lordo);
        break;
    }
    // A count of "0" prints as blank, like the amounts.
    case 21: v = vb::trim(d.fatture) == "0" ? std::string() : d.fatture; break;
    default:
        // Code 22 reads cell 0 and code 41 cell 19. Code 1 and codes past 41 get no value and come
        // back empty.
        if (code >= 22 && code <= ultimoCampoCertificato)
            v = importo(d.tributi[static_cast<size_t>(code - 22)]);
        break;
    }
    return vb::trim(v);
}

} // namespace ambkracc
