#include "tax/ambkracc/withholding_cards.h"

#include "common/printing/number_format.h"
#include "platform/vb/strings.h"
#include "tax/ambkracc/withholding_lists.h"
#include "tax/ambkracc/withholding_selection.h"

#include <map>
#include <unordered_map>

namespace ambkracc {

namespace {

// Whether an instalment falls due in the period.
bool inScadenza(const FatturaRitenuta& f, size_t n, const std::string& dal, const std::string& al)
{
    return nelPeriodo(chiaveScadenza(f.scadenza[n]), dal, al);
}

// Whether an instalment with withholding falls due in the period (the `scd` selection).
bool dovutaNelPeriodo(const FatturaRitenuta& f, const std::string& dal, const std::string& al)
{
    for (size_t n = 0; n < 4; ++n)
        if (f.ritenuta[n] != 0 && inScadenza(f, n, dal, al))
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

// A card: the party's invoices, its total row and an empty row; nothing when none is listed.
struct Scheda
{
    std::vector<FatturaRitenuta> fatture;
};

void scriviScheda(const amb::printing::Settings& s, const std::string& nome, const Scheda& scheda,
                  const FiltroSchede& filtro, std::vector<RigaGriglia>& rows, double& totale,
                  double& ritenute)
{
    if (scheda.fatture.empty())
        return;
    double sommaFatture = 0, sommaRitenute = 0;
    bool primaDellaParte = true;
    for (const FatturaRitenuta& f : scheda.fatture) {
        sommaFatture += f.segno * f.lordo();
        bool primaDellaFattura = true;
        for (size_t n = 0; n < 4; ++n) {
            if (!inScadenza(f, n, filtro.dal, filtro.al) && (filtro.scd || f.ritenuta[n] == 0))
                continue;
            RigaGriglia riga;
            if (primaDellaFattura) {
                riga[0] = primaDellaParte ? nome : std::string();
                riga[1] = f.numero;
                riga[2] = dataDaAnnoMeseGiorno(f.data);
                riga[3] = amb::printing::formimporto(s, f.lordo());
                primaDellaFattura = false;
                primaDellaParte = false;
            }
            riga[4] = amb::printing::formimporto(s, f.segno * f.ritenuta[n]);
            dateRata(f, n, riga);
            sommaRitenute += f.segno * f.ritenuta[n];
            rows.push_back(std::move(riga));
        }
    }
    RigaGriglia tot;
    tot[1] = "Totale";
    tot[3] = amb::printing::formimporto(s, sommaFatture);
    tot[4] = amb::printing::formimporto(s, sommaRitenute);
    rows.push_back(std::move(tot));
    rows.emplace_back();
    totale += sommaFatture;
    ritenute += sommaRitenute;
}

} // namespace

bool elaboradettaglioritenute(const amb::printing::Settings& settings, RaccFiles& files,
                              const FiltroSchede& filtro, std::vector<RigaGriglia>& rows)
{
    auto nelRange = [&](const Parte& p) {
        return !p.eliminato && filtro.nomi.inRange(p.nome) && !vb::trim(p.nome).empty();
    };
    Parti parti(files.corrente);
    std::vector<long> presi;
    Corrispondenze corrispondenze;
    if (!partiprese(files.corrente, files.src, parti, nelRange, presi, corrispondenze))
        return false;
    auto scelta = [&](const FatturaRitenuta& f) {
        return !filtro.scd || dovutaNelPeriodo(f, filtro.dal, filtro.al);
    };
    std::unordered_map<long, Scheda> correnti, precedenti;
    if (!fattureconritenuta(settings, files.corrente, [&](const FatturaRitenuta& f) {
            if (scelta(f))
                correnti[f.parte].fatture.push_back(f);
        }))
        return false;
    std::map<long, Scheda> aParte;
    std::unordered_map<long, Parte> partiAParte;
    if (files.aziendaprec) {
        Parti altre(files.precedente);
        if (!fattureconritenuta(settings, files.precedente, [&](const FatturaRitenuta& f) {
                if (!scelta(f))
                    return;
                const Parte& p = altre(f.parte);
                if (const long m = corrispondenze.di(p); m > 0) {
                    precedenti[m].fatture.push_back(f);
                } else if (nelRange(p)) {
                    aParte[f.parte].fatture.push_back(f);
                    partiAParte.emplace(f.parte, p);
                }
            }))
            return false;
        if (files.precedente.cli.file().err() || files.precedente.forn.file().err())
            return false;
    }
    double totale = 0, ritenute = 0;
    for (long n : presi) {
        Scheda scheda;
        if (auto it = correnti.find(n); it != correnti.end())
            scheda = std::move(it->second);
        if (auto it = precedenti.find(n); it != precedenti.end())
            scheda.fatture.insert(scheda.fatture.end(), it->second.fatture.begin(),
                                  it->second.fatture.end());
        scriviScheda(settings, parti(n).nome, scheda, filtro, rows, totale, ritenute);
        // A party listed twice in the index gets one card.
        correnti.erase(n);
        precedenti.erase(n);
    }
    for (const auto& [n, scheda] : aParte)
        scriviScheda(settings, partiAParte[n].nome, scheda, filtro, rows, totale, ritenute);
    RigaGriglia tot;
    tot[0] = "Totale complessivo";
    tot[3] = amb::printing::formimporto(settings, totale);
    tot[4] = amb::printing::formimporto(settings, ritenute);
    rows.push_back(std::move(tot));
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
