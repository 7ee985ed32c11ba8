#include "common/docreports/collectors.h"

#include "common/docedit/row_totals.h"
#include "common/printing/number_format.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <span>
#include <unordered_map>
#include <utility>

namespace amb::docreports {

namespace {

constexpr const char* mascheraQuantita = "########0.#0";

std::string quantitaMostrata(const printing::Settings& s, double q)
{
    return q == 0 ? std::string() : printing::formita(s, q, mascheraQuantita);
}

// A record that is a line of the document: a description, a quantity or a price.
bool haRiga(const RigaBlocco& l)
{
    return !vb::trimView(l.descrizione).empty() || l.quantita != 0 || l.prezzo != 0;
}

bool passaFiltro(int filtro, const Blocco& b)
{
    switch (filtro) {
    case 0:
        return true;
    case 1:
        return b.chiuso != 1;
    case 2:
        return b.chiuso == 1;
    default:
        return false;
    }
}

// The blocks of the range that are stored and, unless `ancheEliminati`, not deleted, each read
// once into one block, what `cosa` asks of it; `f` may take the block's lines away.
template <typename F>
void perBlocco(const LettoreBlocchi& leggi, const Intervallo& r, const Lettura& cosa, F&& f,
               bool ancheEliminati = false)
{
    Blocco b;
    for (long n = std::max(1L, r.primo()); n <= r.ultimo(); ++n) {
        leggi(n, cosa, b);
        if (b.letto && (ancheEliminati || b.eliminato != 1))
            f(n, b);
    }
}

Riga vuota(size_t colonne)
{
    return Riga(colonne);
}

// Whether a line's "Articolo" cell comes from its article (else from the line's own texts), the
// article count given apart (0: any record number is looked up).
bool dallArticolo(const RigaBlocco& l, const Fonti& f, long articoli)
{
    return l.articolo >= 1 && (articoli <= 0 || l.articolo <= articoli) &&
           (f.articolo || f.codiceDescrizione);
}

// testoArticolo with the article count given apart, so that a caller need not make a Fonti of
// its own for it.
std::string testoArticoloFino(const RigaBlocco& l, const Fonti& f, long articoli)
{
    if (!dallArticolo(l, f, articoli))
        return vb::padRight(l.descrizione, 40) + vb::padRight(l.descrizione2, 10);
    if (f.codiceDescrizione)
        return f.codiceDescrizione(l.articolo);
    const records::RecArticolo& a = f.articolo(l.articolo);
    return std::string(vb::trimView(a.codice)) + " " + vb::padRight(a.descrizione, 40);
}

// The line-by-line columns of the schedule and the list from `first`: the article (its record
// number not checked against the count), the quantity and the unit price, or for an order the
// ordered and the fulfilled quantity.
void colonneRiga(Riga& g, size_t first, const RigaBlocco& l, const Fonti& f,
                 const printing::Settings& s, Famiglia famiglia = Famiglia::Preventivi)
{
    g[first] = testoArticoloFino(l, f, 0);
    g[first + 1] = quantitaMostrata(s, l.quantita);
    g[first + 2] = famiglia == Famiglia::Ordini ? quantitaMostrata(s, l.evaso)
                                                : printing::formprezzo(s, l.prezzo);
}

// The "Articolo" cells of one fill, each article's made once: within a fill the sources give an
// article the same record on every line that names it (each article is read once), so its
// cell is the same on each of them. A line's own texts are made for the line.
class CelleArticoli
{
public:
    explicit CelleArticoli(const Fonti& f) : f_(f) {}
    std::string di(const RigaBlocco& l)
    {
        if (!dallArticolo(l, f_, f_.articoli))
            return testoArticoloFino(l, f_, f_.articoli);
        const auto [it, nuova] = celle_.try_emplace(l.articolo);
        if (nuova)
            it->second = testoArticoloFino(l, f_, f_.articoli);
        return it->second;
    }

private:
    const Fonti& f_;
    std::unordered_map<long, std::string> celle_;
};

// A line of a card, the quote it comes from and that quote's description (its place in
// LineeSchede::descrizioni).
struct LineaScheda
{
    long numero;
    RigaBlocco riga;
    int posizione;
    size_t descrizione;
};

// The cards' one pass over the blocks of the range: the lines that `chiave` files (a key
// below 1 files nothing) in quote and position order, and each quote's description. The keys
// are record numbers of 16 bits: the lines of each key are found through a table over them.
class LineeSchede
{
public:
    template <typename K>
    LineeSchede(const LettoreBlocchi& leggi, const Intervallo& r, const Lettura& cosa, K&& chiave,
                bool ancheEliminati)
    {
        std::vector<long> chiavi;
        long massima = 0;
        perBlocco(
            leggi, r, cosa,
            [&](long n, Blocco& b) {
                const size_t d = descrizioni.size();
                descrizioni.push_back(b.descrizione);
                for (int k = 1; k <= righeBlocco; ++k) {
                    RigaBlocco& l = b.righe[static_cast<size_t>(k)];
                    const long key = chiave(b, l);
                    if (key < 1)
                        continue;
                    linee_.push_back({n, std::move(l), k, d});
                    chiavi.push_back(key);
                    massima = std::max(massima, key);
                }
            },
            ancheEliminati);
        // The lines' places grouped by key, each key's in the order read.
        inizio_.assign(static_cast<size_t>(massima) + 2, 0);
        for (long key : chiavi)
            ++inizio_[static_cast<size_t>(key) + 1];
        for (size_t k = 1; k < inizio_.size(); ++k)
            inizio_[k] += inizio_[k - 1];
        posti_.resize(chiavi.size());
        std::vector<size_t> prossimo(inizio_.begin(), inizio_.end() - 1);
        for (size_t i = 0; i < chiavi.size(); ++i)
            posti_[prossimo[static_cast<size_t>(chiavi[i])]++] = i;
    }

    // The places of the lines of `key` (none for a key no line has), in quote and position
    // order.
    std::span<const size_t> di(long key) const
    {
        if (key < 1 || static_cast<size_t>(key) + 1 >= inizio_.size())
            return {};
        return std::span(posti_).subspan(inizio_[static_cast<size_t>(key)],
                                         inizio_[static_cast<size_t>(key) + 1] -
                                             inizio_[static_cast<size_t>(key)]);
    }
    const LineaScheda& linea(size_t posto) const { return linee_[posto]; }
    // The same at its last use, its texts to be taken over.
    LineaScheda& lineaDaPrendere(size_t posto) { return linee_[posto]; }

    std::vector<std::string> descrizioni;

private:
    std::vector<LineaScheda> linee_; // in the order read
    std::vector<size_t> inizio_;      // key k's first place in posti_ at k, its end at k + 1
    std::vector<size_t> posti_;       // places in linee_, by key
};

// A unit price less two cascading discounts, each taken to the price decimals.
double prezzoNetto(const printing::Settings& s, double p, int sconto1, int sconto2)
{
    p -= printing::arrotprezzo(s, p * sconto1 / 100);
    p -= printing::arrotprezzo(s, p * sconto2 / 100);
    return p;
}

// What a card adds up: the amount of quotes, the ordered and fulfilled quantities of orders.
struct TotaliScheda
{
    double importo = 0;
    double ordinato = 0;
    double evaso = 0;
};

// The end of a card: "Totale" with its amount or quantities, then an empty row.
void chiudiScheda(std::vector<Riga>& out, size_t colonne, const printing::Settings& s,
                  const TotaliScheda& t, Famiglia famiglia)
{
    Riga g(colonne);
    g[3] = "Totale";
    if (famiglia == Famiglia::Ordini) {
        g[5] = quantitaMostrata(s, t.ordinato);
        g[6] = quantitaMostrata(s, t.evaso);
    } else {
        g[6] = printing::formimporto(s, t.importo);
    }
    out.push_back(std::move(g));
    out.emplace_back(colonne);
}

// Columns 5 and 6 of a card's line row and its share of the totals: quantity and net price of
// a quote line, ordered and fulfilled quantity of an order line.
void quantitaScheda(Riga& g, TotaliScheda& t, const RigaBlocco& l, const printing::Settings& s,
                    Famiglia famiglia, double prezzo)
{
    g[5] = quantitaMostrata(s, l.quantita);
    if (famiglia == Famiglia::Ordini) {
        g[6] = quantitaMostrata(s, l.evaso);
        t.ordinato += l.quantita;
        t.evaso += l.evaso;
        return;
    }
    g[6] = printing::formprezzo(s, prezzoNetto(s, prezzo, l.sconto1, l.sconto2));
    t.importo += importoRiga(s, quantitaValore(l.quantita), l.prezzo, l.sconto1, l.sconto2);
}

// A line of an order still to fulfil.
bool daEvadere(const RigaBlocco& l)
{
    return l.quantita > l.evaso;
}

// A line of an order: a text or an ordered quantity.
bool haRigaOrdine(const RigaBlocco& l)
{
    return !vb::trim(l.descrizione).empty() || l.quantita != 0;
}

// The header columns 3 and 4 of a schedule row, and the record and block numbers.
auto testataScadenza(const Fonti& f)
{
    return [&f](Riga& g, long n, const RigaBlocco& l) {
        g[9] = std::to_string(n);
        g[3] = dataMostrata(l.scadenza);
        g[4] = f.nomeControparte(l.controparte);
    };
}
void numeroRecord(Riga& g, long n, int k)
{
    g[8] = std::to_string((n - 1) * righeBlocco + k);
}
// Column 3 of a list's header: the counterparty.
auto testataElenco(const Fonti& f)
{
    return [&f](Riga& g, long, const RigaBlocco& l) { g[3] = f.nomeControparte(l.controparte); };
}
void nessuna(Riga&, long, int) {}

// The members the line columns of the schedules and the lists read.
constexpr unsigned membriColonneRiga =
    Membri::articolo | Membri::descrizione | Membri::quantita | Membri::prezzo | Membri::evaso;

// The rows of the schedules and the lists: per block of the range that `blocco` keeps, each
// of its first `esamina` records that `riga` keeps, `testata` filling the header columns of
// the block's first row shown and `ogni` any column of every row; in detail the line columns
// from `colonnaRiga`. `cosa` names what the tests and the header read, records and members.
template <typename B, typename L, typename T, typename O>
std::vector<Riga> righeDocumenti(const LettoreBlocchi& leggi, const Intervallo& r, bool analitico,
                                 size_t colonne, size_t colonnaRiga, Famiglia famiglia,
                                 const Fonti& f, const printing::Settings& s, Lettura cosa,
                                 B&& blocco, L&& riga, T&& testata, O&& ogni,
                                 bool ancheEliminati = false)
{
    std::vector<Riga> out;
    const int esamina = analitico ? righeBlocco : 1;
    cosa.membri |= Membri::numero | Membri::data | (analitico ? membriColonneRiga : 0);
    perBlocco(
        leggi, r, cosa,
        [&](long n, const Blocco& b) {
            if (!blocco(b))
                return;
            bool mostrato = false;
            for (int k = 1; k <= esamina; ++k) {
                const RigaBlocco& l = b.righe[static_cast<size_t>(k)];
                if (!riga(l))
                    continue;
                Riga g = vuota(colonne);
                ogni(g, n, k);
                if (!mostrato) {
                    g[0] = l.numero;
                    g[1] = dataMostrata(l.data);
                    g[2] = b.descrizione;
                    testata(g, n, l);
                    mostrato = true;
                }
                if (analitico)
                    colonneRiga(g, colonnaRiga, l, f, s, famiglia);
                out.push_back(std::move(g));
            }
        },
        ancheEliminati);
    return out;
}

// A row of `colonne` empty cells, in the memory of the last row of `scorta` when there is one.
Riga vuota(size_t colonne, std::vector<Riga>* scorta)
{
    if (!scorta || scorta->empty())
        return vuota(colonne);
    Riga g = std::move(scorta->back());
    scorta->pop_back();
    g.resize(colonne);
    for (std::string& c : g)
        c.clear();
    return g;
}

// The valuations: one row per block of the range worth other than 0 by `valore`, then the
// total row; the rows made in the memory of `scorta`'s first (see valorizzapreventivi).
template <typename V>
std::vector<Riga> valutazione(const LettoreBlocchi& leggi, const Intervallo& r, unsigned membri,
                              const Fonti& f, const printing::Settings& s,
                              std::vector<Riga>* scorta, V&& valore)
{
    std::vector<Riga> out;
    if (scorta)
        out.reserve(scorta->size());
    double complessivo = 0;
    // Only the records with a price are worth anything; the row's number, date and
    // counterparty are the first record's.
    const Lettura cosa{membri | Membri::prezzo | Membri::quantita | Membri::sconti,
                       Righe::ConPrezzo, Membri::numero | Membri::data | Membri::controparte};
    perBlocco(leggi, r, cosa, [&](long n, const Blocco& b) {
        const double v = valore(b);
        if (v == 0)
            return;
        const RigaBlocco& h = b.righe[1];
        Riga g = vuota(9, scorta);
        g[0] = h.numero;
        g[1] = dataMostrata(h.data);
        g[2] = b.descrizione;
        g[3] = f.nomeControparte(h.controparte);
        g[4] = printing::formimporto(s, v);
        g[8] = std::to_string(n);
        out.push_back(std::move(g));
        complessivo += v;
    });
    Riga t = vuota(9, scorta);
    t[2] = "Importo complessivo";
    t[4] = printing::formimporto(s, complessivo);
    out.push_back(std::move(t));
    return out;
}

} // namespace

long Intervallo::primo() const
{
    return static_cast<long>(vb::val(inizio));
}

long Intervallo::ultimo() const
{
    return static_cast<long>(vb::val(fine));
}

std::string testoArticolo(const RigaBlocco& l, const Fonti& f)
{
    return testoArticoloFino(l, f, f.articoli);
}

std::string dataMostrata(const std::string& ymd)
{
    // Eight plain characters first, as a stored date has them: each character a byte, the
    // text made in one string.
    if (ymd.size() >= 8 && std::all_of(ymd.begin(), ymd.begin() + 8, [](char c) {
            return static_cast<unsigned char>(c) < 0x80;
        })) {
        std::string out;
        out.reserve(10);
        out.append(ymd, 6, 2).append(1, '/').append(ymd, 4, 2).append(1, '/').append(ymd, 0, 4);
        return out;
    }
    return vb::mid(ymd, 7, 2) + "/" + vb::mid(ymd, 5, 2) + "/" + vb::mid(ymd, 1, 4);
}

double quantitaValore(double quantita)
{
    return quantita == 0 || quantita == docedit::quantitaSenzaPezzi ? 1 : quantita;
}

double importoRiga(const printing::Settings& s, double quantita, double prezzo, int sconto1,
                   int sconto2)
{
    double v = printing::arrotimporto(s, quantita * prezzo);
    v -= printing::arrotimporto(s, v * sconto1 / 100);
    v -= printing::arrotimporto(s, v * sconto2 / 100);
    return v;
}

std::vector<Riga> caricascadpreventivi(const LettoreBlocchi& leggi, const Intervallo& r,
                                       const std::string& scadenza, bool analitico, const Fonti& f,
                                       const printing::Settings& s)
{
    return righeDocumenti(
        leggi, r, analitico, 10, 5, Famiglia::Preventivi, f, s,
        {Membri::controparte | Membri::descrizione | Membri::scadenza, Righe::DiRiga},
        [](const Blocco& b) { return b.chiuso != 1; },
        [&](const RigaBlocco& l) {
            return !vb::trim(l.descrizione).empty() && l.scadenza <= scadenza;
        },
        testataScadenza(f), numeroRecord);
}

std::vector<Riga> valorizzapreventivi(const LettoreBlocchi& leggi, const Intervallo& r, int filtro,
                                      const AliquoteIva& aliquote, const Fonti& f,
                                      const printing::Settings& s, std::vector<Riga>* scorta)
{
    return valutazione(leggi, r, Membri::codiceiva, f, s, scorta, [&](const Blocco& b) {
        if (!passaFiltro(filtro, b))
            return 0.0;
        double totale = 0;
        for (int k = 1; k <= righeBlocco; ++k) {
            const RigaBlocco& l = b.righe[static_cast<size_t>(k)];
            // A record without a price is worth nothing, at any quantity and discount.
            if (l.prezzo == 0)
                continue;
            double v = importoRiga(s, quantitaValore(l.quantita), l.prezzo, l.sconto1, l.sconto2);
            // VAT-inclusive prices come to net at the rate of codes 1 to 12; the exemption
            // codes 13 to 24 carry no VAT.
            if (b.scorporo == 1 && l.codiceiva >= 1 && l.codiceiva <= 12) {
                const double rate = vb::val(aliquote[static_cast<size_t>(l.codiceiva)]);
                v = printing::arrotimporto(s, v / ((rate + 100) / 100));
            }
            totale += v;
        }
        return totale;
    });
}

std::vector<Riga> caricaelenco(const LettoreBlocchi& leggi, const Intervallo& r, int filtro,
                               bool analitico, const Fonti& f, const printing::Settings& s)
{
    return righeDocumenti(
        leggi, r, analitico, 7, 4, Famiglia::Preventivi, f, s,
        {Membri::controparte | Membri::descrizione, Righe::DiRiga},
        [filtro](const Blocco& b) { return passaFiltro(filtro, b); },
        [](const RigaBlocco& l) { return !vb::trim(l.descrizione).empty(); }, testataElenco(f),
        nessuna);
}

std::vector<Riga> caricaschedecli(const LettoreBlocchi& leggi, const Intervallo& r,
                                  const std::vector<Controparte>& ordine,
                                  const report::NameRange& nomi, const Fonti& f,
                                  const printing::Settings& s,
                                  const std::function<void(long i)>& avanzamento, Famiglia famiglia,
                                  bool custodia)
{
    const bool ordini = famiglia == Famiglia::Ordini || custodia;
    if (custodia)
        famiglia = Famiglia::Ordini;
    const size_t colonne = custodia ? 9 : 7;
    // Goods held for others take an article only within the count, none when there is none.
    const Fonti senzaArticoli{f.nomeControparte, {}, 0};
    const Fonti& articoli = custodia && f.articoli < 1 ? senzaArticoli : f;
    // One pass over the blocks: every line by the counterparty it names (an order's lines by
    // the customer of its first record).
    const unsigned membri = Membri::numero | Membri::data | Membri::controparte | Membri::articolo |
                            Membri::descrizione | Membri::quantita | Membri::prezzo |
                            Membri::evaso | Membri::sconti | (custodia ? Membri::testo : 0);
    LineeSchede scan(
        leggi, r, {membri, Righe::DiRiga},
        [ordini](const Blocco& b, const RigaBlocco& l) {
            return haRiga(l) ? long{ordini ? b.righe[1].controparte : l.controparte} : 0L;
        },
        custodia);
    // The counterparties that get a card and, for custody, how many cards each gets (the index
    // may name one more than once, and each time its card is listed again): a counterparty's
    // last card takes its rows' first texts over, the cards before it copy them.
    std::vector<char> listata(ordine.size());
    std::vector<int> carte;
    for (size_t k = 0; k < ordine.size(); ++k) {
        const Controparte& c = ordine[k];
        listata[k] = !c.eliminata && nomi.inRange(c.nome);
        if (!custodia || !listata[k] || c.numero < 1)
            continue;
        if (static_cast<size_t>(c.numero) >= carte.size())
            carte.resize(static_cast<size_t>(c.numero) + 1);
        ++carte[static_cast<size_t>(c.numero)];
    }
    CelleArticoli celleArticoli(articoli);
    std::vector<Riga> out;
    long i = 0;
    for (size_t k = 0; k < ordine.size(); ++k) {
        const Controparte& c = ordine[k];
        if (avanzamento)
            avanzamento(++i);
        if (!listata[k])
            continue;
        const std::span<const size_t> linee = scan.di(c.numero);
        if (linee.empty())
            continue;
        const bool ultima = custodia && --carte[static_cast<size_t>(c.numero)] == 0;
        TotaliScheda totali;
        long quota = 0;
        bool prima = true;
        for (const size_t posto : linee) {
            const LineaScheda& ls = scan.linea(posto);
            const RigaBlocco& l = ls.riga;
            Riga g = vuota(colonne);
            if (prima) {
                g[0] = vb::trim(c.nome);
                if (custodia)
                    g[8] = std::to_string(c.numero);
            }
            prima = false;
            if (custodia) {
                // Every row shows its own record's number, date and first text.
                g[1] = l.numero;
                g[2] = dataMostrata(l.data);
                g[3] = ultima ? std::move(scan.lineaDaPrendere(posto).riga.testo) : l.testo;
            } else if (ordini ? ls.posizione == 1 : ls.numero != quota) {
                g[1] = l.numero;
                g[2] = dataMostrata(l.data);
                g[3] = scan.descrizioni[ls.descrizione];
                quota = ls.numero;
            }
            g[4] = celleArticoli.di(l);
            quantitaScheda(g, totali, l, s, famiglia, l.prezzo);
            out.push_back(std::move(g));
        }
        chiudiScheda(out, colonne, s, totali, famiglia);
    }
    return out;
}

FiltroArticoli FiltroArticoli::of(const std::string& da, const std::string& a,
                                  const std::string& fornitore, const std::string& descrizione,
                                  int categoria)
{
    FiltroArticoli f;
    const std::string from = vb::ucase(vb::trim(da)), to = vb::ucase(vb::trim(a));
    f.codiceDa = from.empty() ? std::string(1, '\0') : from;
    f.codiceA = to.empty() ? std::string(1, '\xFF') : to;
    f.fornitore = vb::ucase(vb::trim(fornitore));
    f.descrizione = vb::ucase(vb::trim(descrizione));
    f.categoria = categoria;
    return f;
}

bool FiltroArticoli::accetta(const records::RecArticolo& a) const
{
    auto inizia = [](const std::string& text, const std::string& start) {
        return text.compare(0, start.size(), start) == 0;
    };
    if (!fornitore.empty()) {
        bool trovato = false;
        for (const std::string* c : {&a.codfornitore1, &a.codfornitore2, &a.codfornitore3})
            trovato = trovato || inizia(vb::ucase(vb::padRight(*c, 4)), fornitore);
        if (!trovato)
            return false;
    }
    const std::string codice = vb::ucase(vb::trim(a.codice));
    if (codice < codiceDa || codice > codiceA)
        return false;
    if (categoria >= 1 && static_cast<int>(vb::val(a.categoria)) + 1 != categoria)
        return false;
    if (!descrizione.empty() && !inizia(vb::ucase(vb::padRight(a.descrizione, 40)), descrizione))
        return false;
    return a.eliminato == 0;
}

Intervallo intervalloSchede(const Intervallo& r, long count)
{
    long a = r.primo(), b = r.ultimo();
    if (a < 1)
        a = 1;
    if (b > count)
        b = count;
    if (b < a)
        a = b;
    return {std::to_string(a), std::to_string(b)};
}

std::vector<Riga> caricaschedeart(const LettoreBlocchi& leggi, const Intervallo& r,
                                  const std::vector<long>& ordine, const FiltroArticoli& filtro,
                                  const Fonti& f, const printing::Settings& s,
                                  const std::function<void(long i)>& avanzamento, Famiglia famiglia,
                                  bool ancheEliminati)
{
    const Lettura cosa{Membri::numero | Membri::data | Membri::controparte | Membri::articolo |
                           Membri::quantita | Membri::prezzo | Membri::evaso | Membri::sconti,
                       Righe::ConArticolo};
    const LineeSchede scan(
        leggi, r, cosa, [](const Blocco&, const RigaBlocco& l) -> long { return l.articolo; },
        ancheEliminati);
    std::vector<Riga> out;
    long i = 0;
    for (long numero : ordine) {
        if (avanzamento)
            avanzamento(++i);
        if (numero < 1)
            continue;
        // Only an article some line names has a card: the others are not read.
        const std::span<const size_t> linee = scan.di(numero);
        if (linee.empty())
            continue;
        // Used up before the next article is asked for: its record need last no longer.
        const records::RecArticolo& a = f.articolo(numero);
        if (!filtro.accetta(a))
            continue;
        TotaliScheda totali;
        bool prima = true;
        for (const size_t posto : linee) {
            const LineaScheda& ls = scan.linea(posto);
            const RigaBlocco& l = ls.riga;
            Riga g = vuota(9);
            if (prima) {
                g[8] = std::to_string(numero);
                g[0] = vb::trim(a.codice) + " " + vb::trim(a.descrizione);
                prima = false;
            }
            g[4] = f.nomeControparte(l.controparte);
            g[1] = l.numero;
            g[2] = dataMostrata(l.data);
            g[3] = scan.descrizioni[ls.descrizione];
            quantitaScheda(g, totali, l, s, famiglia, printing::arrotprezzo(s, l.prezzo));
            out.push_back(std::move(g));
        }
        chiudiScheda(out, 9, s, totali, famiglia);
    }
    return out;
}

std::vector<Riga> caricascadenze(const LettoreBlocchi& leggi, const Intervallo& r,
                                 const std::string& dal, const std::string& al, bool analitico,
                                 const Fonti& f, const printing::Settings& s, bool ancheEliminati)
{
    return righeDocumenti(
        leggi, r, analitico, 10, 5, Famiglia::Ordini, f, s,
        // Whether an order is still to fulfil is asked of every record: one left out (blank,
        // nothing ordered nor fulfilled) is neither to fulfil nor a line, as an empty one.
        {Membri::controparte | Membri::descrizione | Membri::scadenza | Membri::quantita |
             Membri::evaso,
         Righe::DiOrdine},
        [](const Blocco& b) { return std::any_of(b.righe.begin() + 1, b.righe.end(), daEvadere); },
        [&](const RigaBlocco& l) {
            return haRigaOrdine(l) && l.scadenza >= dal && l.scadenza <= al;
        },
        testataScadenza(f), numeroRecord, ancheEliminati);
}

std::vector<Riga> valorizzaordini(const LettoreBlocchi& leggi, const Intervallo& r, int filtro,
                                  const Fonti& f, const printing::Settings& s,
                                  std::vector<Riga>* scorta)
{
    return valutazione(leggi, r, Membri::evaso, f, s, scorta, [&](const Blocco& b) {
        double ordinato = 0, evaso = 0;
        for (int k = 1; k <= righeBlocco; ++k) {
            const RigaBlocco& l = b.righe[static_cast<size_t>(k)];
            // A record without a price is worth nothing, ordered or fulfilled.
            if (l.prezzo == 0)
                continue;
            ordinato +=
                importoRiga(s, quantitaValore(l.quantita), l.prezzo, l.sconto1, l.sconto2);
            evaso += importoRiga(s, l.evaso, l.prezzo, l.sconto1, l.sconto2);
        }
        switch (filtro) {
        case 0:
            return ordinato;
        case 1:
            return std::max(0.0, ordinato - evaso);
        case 2:
            return evaso;
        default:
            return 0.0;
        }
    });
}

std::vector<Riga> caricaelencoordini(const LettoreBlocchi& leggi, const Intervallo& r,
                                     int filtro, bool analitico, const Fonti& f,
                                     const printing::Settings& s)
{
    return righeDocumenti(
        leggi, r, analitico, 7, 4, Famiglia::Ordini, f, s,
        {Membri::controparte | Membri::descrizione | Membri::quantita | Membri::evaso,
         Righe::DiRiga},
        [](const Blocco&) { return true; },
        [filtro](const RigaBlocco& l) {
            return haRigaOrdine(l) && (filtro != 1 || daEvadere(l)) &&
                   (filtro != 2 || !daEvadere(l));
        },
        testataElenco(f), nessuna);
}

} // namespace amb::docreports
