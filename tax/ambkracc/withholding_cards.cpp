#include "tax/ambkracc/withholding_cards.h"

#include "common/printing/number_format.h"
#include "platform/vb/strings.h"
#include "tax/ambkracc/withholding_lists.h"
#include "tax/ambkracc/withholding_selection.h"

#include <array>
#include <initializer_list>
#include <map>
#include <string_view>
#include <unordered_map>

namespace ambkracc {

namespace {

// Whether an instalment falls due in the period. A stored date of plain ASCII (every stored
// one) gives its yyyymmdd key by bytes, in place; another the key by characters.
bool inScadenza(const FatturaRitenuta& f, size_t n, const std::string& dal, const std::string& al)
{
    const std::string& d = f.scadenza[n];
    char chiave[8];
    if (chiaveScadenzaAscii(d, chiave))
        return nelPeriodo(std::string_view(chiave, 8), dal, al);
    return nelPeriodo(chiaveScadenza(d), dal, al);
}

// Whether an instalment with withholding falls due in the period (the `scd` selection).
bool dovutaNelPeriodo(const FatturaRitenuta& f, const std::string& dal, const std::string& al)
{
    for (size_t n = 0; n < 4; ++n)
        if (f.ritenuta[n] != 0 && inScadenza(f, n, dal, al))
            return true;
    return false;
}

// Of each instalment whether it falls due in the period.
std::array<bool, 4> scadenzeNelPeriodo(const FatturaRitenuta& f, const FiltroSchede& filtro)
{
    std::array<bool, 4> dovute{};
    for (size_t n = 0; n < 4; ++n)
        dovute[n] = inScadenza(f, n, filtro.dal, filtro.al);
    return dovute;
}

// Whether the cards take the invoice: with the `scd` selection only when an instalment with
// withholding falls due in the period.
bool scelta(const FatturaRitenuta& f, const std::array<bool, 4>& dovute, const FiltroSchede& filtro)
{
    if (!filtro.scd)
        return true;
    for (size_t n = 0; n < 4; ++n)
        if (f.ritenuta[n] != 0 && dovute[n])
            return true;
    return false;
}

// The due and payment cells of an instalment.
void dateRata(const FatturaRitenuta& f, size_t n, RigaGriglia& riga)
{
    if (valoreData(f.scadenza[n]) != 0)
        riga[5] = dataDaGiornoMeseAnno(f.scadenza[n]);
    if (valoreData(f.versamento[n]) > 0)
        riga[6] = dataDaGiornoMeseAnno(f.versamento[n]);
}

// An invoice kept for a card, with the instalments its rows show (each instalment's due date
// tested against the period once).
struct Tenuta
{
    FatturaRitenuta f;
    std::array<bool, 4> mostrata{};
    size_t righe = 0;    // the rows it shows
    size_t seguente = 0; // the party's next kept invoice, 0 after its last (places from 1)
};

// A chain of kept invoices: its first and last place, 0 for none.
using Catena = std::pair<size_t, size_t>;

// The invoices kept for the cards, in reading order, each party's chained in that order: one
// store for every card instead of a list per party, in blocks that never move once filled.
class Tenute
{
public:
    Tenute() { nuova(); } // place 0 ends a chain
    // Keeps `f`, whose instalments falling due in the period are `dovute`, as the last invoice
    // of the chain `catena`.
    void aggiungi(const FatturaRitenuta& f, const std::array<bool, 4>& dovute,
                  const FiltroSchede& filtro, Catena& catena)
    {
        const size_t at = usate_;
        Tenuta& t = nuova();
        t.f = f;
        for (size_t n = 0; n < 4; ++n) {
            t.mostrata[n] = dovute[n] || (!filtro.scd && f.ritenuta[n] != 0);
            t.righe += t.mostrata[n] ? 1 : 0;
        }
        righe_ += t.righe;
        if (catena.first == 0)
            catena.first = at;
        else
            (*this)[catena.second].seguente = at;
        catena.second = at;
    }
    const Tenuta& operator[](size_t at) const { return blocchi_[at / blocco][at % blocco]; }
    Tenuta& operator[](size_t at) { return blocchi_[at / blocco][at % blocco]; }
    // The rows of every invoice kept.
    size_t righe() const { return righe_; }

private:
    static constexpr size_t blocco = 256;
    Tenuta& nuova()
    {
        if (usate_ % blocco == 0)
            blocchi_.emplace_back().reserve(blocco);
        ++usate_;
        return blocchi_.back().emplace_back();
    }

    std::vector<std::vector<Tenuta>> blocchi_;
    size_t usate_ = 0;
    size_t righe_ = 0;
};

// A card from its chains (the company's own, then the previous year's): the invoices' rows, its
// total row and an empty row; nothing when it has no invoice.
void scriviScheda(const amb::printing::Settings& s, const std::string& nome, const Tenute& tenute,
                  std::initializer_list<Catena> catene, std::vector<RigaGriglia>& rows,
                  double& totale, double& ritenute)
{
    bool vuota = true;
    for (const Catena& c : catene)
        vuota = vuota && c.first == 0;
    if (vuota)
        return;
    double sommaFatture = 0, sommaRitenute = 0;
    bool primaDellaParte = true;
    for (const Catena& c : catene)
        for (size_t at = c.first; at != 0; at = tenute[at].seguente) {
            const Tenuta& t = tenute[at];
            const FatturaRitenuta& f = t.f;
            sommaFatture += f.segno * f.lordo();
            bool primaDellaFattura = true;
            for (size_t n = 0; n < 4; ++n) {
                if (!t.mostrata[n])
                    continue;
                RigaGriglia& riga = rows.emplace_back();
                if (primaDellaFattura) {
                    if (primaDellaParte)
                        riga[0] = nome;
                    riga[1] = f.numero;
                    riga[2] = dataDaAnnoMeseGiorno(f.data);
                    riga[3] = amb::printing::formimporto(s, f.lordo());
                    primaDellaFattura = false;
                    primaDellaParte = false;
                }
                riga[4] = amb::printing::formimporto(s, f.segno * f.ritenuta[n]);
                dateRata(f, n, riga);
                sommaRitenute += f.segno * f.ritenuta[n];
            }
        }
    RigaGriglia& tot = rows.emplace_back();
    tot[1] = "Totale";
    tot[3] = amb::printing::formimporto(s, sommaFatture);
    tot[4] = amb::printing::formimporto(s, sommaRitenute);
    rows.emplace_back();
    totale += sommaFatture;
    ritenute += sommaRitenute;
}

} // namespace

bool elaboradettaglioritenute(const amb::printing::Settings& settings, RaccFiles& files,
                              const FiltroSchede& filtro, std::vector<RigaGriglia>& rows)
{
    auto nelRange = [&](const Parte& p) {
        return !p.eliminato && filtro.nomi.inRange(p.nome) && !vb::trimView(p.nome).empty();
    };
    Parti parti(files.corrente);
    std::vector<long> presi;
    Corrispondenze corrispondenze;
    if (!partiprese(files.corrente, files.src, parti, nelRange, presi, corrispondenze))
        return false;
    Tenute tenute;
    std::unordered_map<long, Catena> correnti, precedenti;
    if (!fattureconritenuta(settings, files.corrente, [&](const FatturaRitenuta& f) {
            const std::array<bool, 4> dovute = scadenzeNelPeriodo(f, filtro);
            if (scelta(f, dovute, filtro))
                tenute.aggiungi(f, dovute, filtro, correnti[f.parte]);
        }))
        return false;
    std::map<long, Catena> aParte;
    std::unordered_map<long, Parte> partiAParte;
    if (files.aziendaprec) {
        Parti altre(files.precedente);
        if (!fattureconritenuta(settings, files.precedente, [&](const FatturaRitenuta& f) {
                const std::array<bool, 4> dovute = scadenzeNelPeriodo(f, filtro);
                if (!scelta(f, dovute, filtro))
                    return;
                const Parte& p = altre(f.parte);
                if (const long m = corrispondenze.di(p); m > 0) {
                    tenute.aggiungi(f, dovute, filtro, precedenti[m]);
                } else if (nelRange(p)) {
                    tenute.aggiungi(f, dovute, filtro, aParte[f.parte]);
                    partiAParte.emplace(f.parte, p);
                }
            }))
            return false;
        if (files.precedente.cli.file().err() || files.precedente.forn.file().err())
            return false;
    }
    // Room for every row at most: each kept invoice's rows, two more a card, the grand total.
    rows.reserve(rows.size() + tenute.righe() + 2 * (presi.size() + aParte.size()) + 1);
    double totale = 0, ritenute = 0;
    for (long n : presi) {
        Catena proprie, altre;
        if (auto it = correnti.find(n); it != correnti.end())
            proprie = it->second;
        if (auto it = precedenti.find(n); it != precedenti.end())
            altre = it->second;
        scriviScheda(settings, parti(n).nome, tenute, {proprie, altre}, rows, totale, ritenute);
        // A party listed twice in the index gets one card.
        correnti.erase(n);
        precedenti.erase(n);
    }
    for (const auto& [n, catena] : aParte)
        scriviScheda(settings, partiAParte[n].nome, tenute, {catena}, rows, totale, ritenute);
    RigaGriglia& tot = rows.emplace_back();
    tot[0] = "Totale complessivo";
    tot[3] = amb::printing::formimporto(settings, totale);
    tot[4] = amb::printing::formimporto(settings, ritenute);
    return true;
}

bool elaboraritenute(const amb::printing::Settings& settings, RaccFiles& files,
                     const FiltroElenco& filtro, std::vector<RigaGriglia>& rows)
{
    double totale = 0, ritenute = 0;
    auto passata = [&](InvoiceSet& set) {
        Parti parti(set);
        const bool letto = fattureconritenuta(settings, set, [&](const FatturaRitenuta& f) {
            if (filtro.scd && !dovutaNelPeriodo(f, filtro.dal, filtro.al))
                return;
            totale += f.segno * f.lordo();
            bool prima = true;
            for (size_t n = 0; n < 4; ++n) {
                if (!inScadenza(f, n, filtro.dal, filtro.al) &&
                    (filtro.scd || f.ritenuta[n] == 0))
                    continue;
                if (filtro.rac && valoreData(f.versamento[n]) != 0)
                    continue;
                RigaGriglia riga;
                if (prima) {
                    riga[0] = f.numero;
                    riga[1] = dataDaAnnoMeseGiorno(f.data);
                    riga[2] = f.eliminata ? std::string("Fattura eliminata") : parti(f.parte).nome;
                    riga[3] = amb::printing::formimporto(settings, f.lordo());
                    prima = false;
                }
                riga[4] = amb::printing::formimporto(settings, f.segno * f.ritenuta[n]);
                dateRata(f, n, riga);
                ritenute += f.segno * f.ritenuta[n];
                rows.push_back(std::move(riga));
            }
        });
        return letto && !set.cli.file().err() && !set.forn.file().err();
    };
    if (!passata(files.corrente))
        return false;
    if (files.aziendaprec && !passata(files.precedente))
        return false;
    RigaGriglia tot;
    tot[2] = "Totale";
    tot[3] = amb::printing::formimporto(settings, totale);
    tot[4] = amb::printing::formimporto(settings, ritenute);
    rows.push_back(std::move(tot));
    return true;
}

} // namespace ambkracc
