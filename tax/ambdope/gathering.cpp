#include "tax/ambdope/gathering.h"

#include "common/printing/number_format.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "tax/ambdope/code_checks.h"
#include "tax/ambdope/document_scan.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ambdope {

using amb::records::RecFattura;

namespace {

// What one document brings to the list.
struct Documento
{
    const RecFattura& h; // the pass's record of the document, not copied
    double importo = 0;  // taxable + exempt not excluded (+ VAT for a receipt)
    double iva = 0;
};

// A one-character mark, as stored, is 1 only as the digit 1 and above 0 only as 1 .. 9.
bool segno(const std::string& mark)
{
    return mark.size() == 1 ? mark[0] == '1' : vb::val(mark) == 1;
}
bool positivo(const std::string& mark)
{
    return mark.size() == 1 ? mark[0] >= '1' && mark[0] <= '9' : vb::val(mark) > 0;
}

// The year of a stored "yyyymmdd" date as Val(Left(date, 4)) reads it; four digits at once.
double annoDi(std::string_view yyyymmdd)
{
    const auto cifra = [&](std::size_t k) { return yyyymmdd[k] >= '0' && yyyymmdd[k] <= '9'; };
    if (yyyymmdd.size() >= 4 && cifra(0) && cifra(1) && cifra(2) && cifra(3))
        return (yyyymmdd[0] - '0') * 1000 + (yyyymmdd[1] - '0') * 100 +
               (yyyymmdd[2] - '0') * 10 + (yyyymmdd[3] - '0');
    return vb::val(vb::left(std::string(yyyymmdd), 4));
}

std::string data(const std::string& yyyymmdd)
{
    return vb::mid(yyyymmdd, 7, 2) + "/" + vb::mid(yyyymmdd, 5, 2) + "/" + vb::left(yyyymmdd, 4);
}

// A code as the rows are matched by: without its outer blanks and in capitals. A plain ASCII
// code without small letters, as codes nearly always are, is already its key and is taken in
// place; any other goes through the case routine into `riserva`.
std::string_view chiave(const std::string& codice, std::string& riserva)
{
    const std::string_view t = vb::trimView(codice);
    for (const char ch : t)
        if (static_cast<unsigned char>(ch) >= 0x80 || (ch >= 'a' && ch <= 'z')) {
            riserva = vb::ucase(t);
            return riserva;
        }
    return t;
}

// The rows' codes, looked up by a view of the key without making a string of it.
struct HashCodice
{
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using PerCodice = std::unordered_map<std::string, int, HashCodice, std::equal_to<>>;

// The running sums of an aggregated row, written into its cells at the end.
struct Somme
{
    int attive = 0;  // column 4
    int passive = 0; // column 7
    std::array<double, colonneAggregata> importo{};
};

class Raccoglitore
{
public:
    Raccoglitore(const Raccolta& in, Elenco& out) : in_(in), e_(out) {}

    bool run();

private:
    RigaOperazione* nuovaRiga();
    void intestazione(const char* titolo);
    void controllacodici(RigaOperazione& r, const Controparte& c, bool piva);
    // Reads the documents of one archive of `set` and gives each one taken to `each`; false
    // when a file could not be read. `membri`: what `each` reads of a document's header.
    template <Membri membri = Membri::Tutti, class F>
    bool documenti(CompanyArchives& set, Archivio a, F&& each);
    bool analitica(CompanyArchives& set, Archivio a, int tipodoc, bool prec);
    // The row of the counterpart in the frame being built, made when there is none (`nuova`);
    // -1 when the list is full.
    int rigaDi(const Controparte& c, const char* quadro, bool& nuova);
    bool fa(CompanyArchives& set, Archivio a);
    bool sa();
    void scrivisomme();
    Somme& sommeDi(int riga)
    {
        const auto k = static_cast<std::size_t>(riga);
        if (k >= somme_.size())
            somme_.resize(k + 1);
        return somme_[k];
    }

    const Raccolta& in_;
    Elenco& e_;
    int progressivo_ = 0;
    bool intestazionescritta_ = false;
    // Aggregated: the sums by row (a row without documents has none) and the first row of
    // each code, FA and SA apart.
    std::vector<Somme> somme_;
    PerCodice perCf_;
    PerCodice perPiva_;
};

RigaOperazione* Raccoglitore::nuovaRiga()
{
    if (e_.righeusate() >= e_.limite()) {
        e_.tagliato = true;
        return nullptr;
    }
    e_.righe.emplace_back();
    return &e_.righe.back();
}

void Raccoglitore::intestazione(const char* titolo)
{
    intestazionescritta_ = true;
    if (RigaOperazione* r = nuovaRiga()) {
        r->cella[1] = titolo;
        r->intestazione = true;
    }
}

void Raccoglitore::controllacodici(RigaOperazione& r, const Controparte& c, bool piva)
{
    const bool vuoti = vb::trim(c.codicefiscale()).empty() && vb::trim(c.partitaiva()).empty();
    const int cf = controllacf(TipoCodice::CodiceFiscale, c.codicefiscale());
    r.cfRosso = cf == 0 || cf == -1 || vuoti;
    if (!piva)
        return;
    const int pi = controllacf(TipoCodice::PartitaIva, c.partitaiva());
    r.pivaRosso = pi == 0 || pi == -1 || vuoti || vb::val(vb::left(c.partitaiva(), 1)) > 7;
}

template <Membri membri, class F>
bool Raccoglitore::documenti(CompanyArchives& set, Archivio a, F&& each)
{
    const Lato lato = a == Archivio::Ricevute ? Lato::Acquisti : Lato::Vendite;
    return ambdope::documenti<membri>(
        set, a,
        [&](const vb::RecordBytes<RecFattura>& t) {
            if (e_.tagliato)
                return Scelta::Ferma;
            if (t.empty() || t.stored<&RecFattura::spesometro>() != "1" ||
                t.get<&RecFattura::eliminata>() != 0 ||
                annoDi(t.stored<&RecFattura::dataregistrazione>()) != in_.anno)
                return Scelta::Salta;
            return Scelta::Prendi;
        },
        [&](const DocumentoLetto& letto) {
            Documento d{letto.h, 0, 0};
            double imponibile = 0;
            double esente = 0;
            for (int k = 1; k <= 12; ++k) {
                const std::size_t i = static_cast<std::size_t>(k - 1);
                imponibile += letto.imponibile[i];
                d.iva += letto.imposta[i];
                if (!in_.esclusi.esclude(k, lato))
                    esente += letto.esente[i];
            }
            d.importo = imponibile + esente;
            if (a == Archivio::RicevuteFiscali)
                d.importo += d.iva;
            each(d, letto.c);
            return !e_.tagliato;
        });
}

std::string codicequadro(const char* quadro, const RecFattura& h, bool ricevuta)
{
    std::string q = std::string(quadro) + "    .";
    if (ricevuta) {
        if (segno(h.leasing))
            q[2] = '1';
    } else {
        const std::string l = letteraNoleggio(h.leasing);
        if (!l.empty())
            q[2] = l[0];
    }
    if (segno(h.ivanonesposta))
        q[3] = '1';
    if (segno(h.autofattura))
        q[4] = '1';
    if (segno(h.riepilogativo))
        q[5] = '1';
    return q;
}

bool Raccoglitore::analitica(CompanyArchives& set, Archivio a, int tipodoc, bool prec)
{
    static const char* const titoli[2][2][2] = {
        {{"FATTURE EMESSE (quadro FE)", "NOTE CREDITO EMESSE (quadro NE)"},
         {"FATTURE EMESSE ANNO PREC (quadro FE)", "NOTE CREDITO EMESSE ANNO PREC (quadro NE)"}},
        {{"FATTURE RICEVUTE  (quadro FR)", "NOTE CREDITO RICEVUTE (quadro NR)"},
         {"FATTURE RICEVUTE ANNO PREC (quadro FR)",
          "NOTE CREDITO RICEVUTE ANNO PREC (quadro NR)"}}};
    static const char* const quadri[2][2] = {{"FE", "NE"}, {"FR", "NR"}};
    const bool ricevute = a == Archivio::Ricevute;
    const bool ricevuta_fiscale = a == Archivio::RicevuteFiscali;
    intestazionescritta_ = false;
    const bool letto = documenti(set, a, [&](const Documento& d, const Controparte& c) {
        // Only kind 1 is a credit note: a FatturaPA invoice (kind 7) goes with the invoices.
        if (!ricevuta_fiscale && (amb::records::notaCredito(d.h) ? 1 : 0) != tipodoc)
            return;
        if (!intestazionescritta_)
            intestazione(ricevuta_fiscale ? "RICEVUTE FISCALI (quadro DF)"
                                          : titoli[ricevute][prec][tipodoc]);
        RigaOperazione* r = nuovaRiga();
        if (!r)
            return;
        ++progressivo_;
        r->cella[0] = std::to_string(progressivo_);
        r->cella[1] = c.nome();
        r->cella[2] = c.codicefiscale();
        r->cella[3] = c.partitaiva();
        controllacodici(*r, c, true);
        r->cella[4] = d.h.numero;
        r->cella[5] = data(d.h.dataemissione);
        r->cella[6] = data(d.h.dataregistrazione);
        r->cella[7] = amb::printing::formimporto(in_.settings, d.importo);
        if (ricevuta_fiscale) {
            std::string q = "DF    .";
            const std::string l = letteraNoleggio(d.h.leasing);
            if (!l.empty())
                q[2] = l[0];
            r->cella[9] = q;
        } else {
            r->cella[8] = amb::printing::formimporto(in_.settings, d.iva);
            r->cella[9] = codicequadro(quadri[ricevute][tipodoc], d.h, ricevute);
        }
        r->cella[10] = "1";
    });
    if (intestazionescritta_)
        nuovaRiga();
    return letto;
}

int Raccoglitore::rigaDi(const Controparte& c, const char* quadro, bool& nuova)
{
    // SA rows hold no VAT number: their customers are matched by tax code alone.
    const bool sa = std::string_view(quadro) == "SA";
    std::string riservaCf, riservaPiva;
    const std::string_view cf = chiave(c.codicefiscale(), riservaCf);
    const std::string_view piva = sa ? std::string_view() : chiave(c.partitaiva(), riservaPiva);
    int riga = 0;
    if (auto it = perCf_.find(cf); !cf.empty() && it != perCf_.end())
        riga = it->second;
    if (auto it = perPiva_.find(piva); !piva.empty() && it != perPiva_.end())
        riga = riga == 0 ? it->second : std::min(riga, it->second);
    nuova = riga == 0;
    if (!nuova)
        return riga;
    RigaOperazione* r = nuovaRiga();
    if (!r)
        return -1;
    riga = e_.righeusate() - 1;
    ++progressivo_;
    r->cella[0] = std::to_string(progressivo_);
    r->cella[1] = c.nome();
    r->cella[2] = c.codicefiscale();
    if (!sa)
        r->cella[3] = c.partitaiva();
    controllacodici(*r, c, !sa);
    r->cella[19] = quadro;
    if (!cf.empty())
        perCf_.emplace(std::string(cf), riga);
    if (!piva.empty())
        perPiva_.emplace(std::string(piva), riga);
    return riga;
}

bool Raccoglitore::fa(CompanyArchives& set, Archivio a)
{
    const bool ricevute = a == Archivio::Ricevute;
    // A row's sums and marks read of a header its kind and marks, not its number or dates.
    return documenti<Membri::Somme>(set, a, [&](const Documento& d, const Controparte& c) {
        if (!intestazionescritta_)
            intestazione("OPERAZIONI CON FATTURA (quadro FA)");
        bool nuova = false;
        const int riga = rigaDi(c, "FA", nuova);
        if (riga < 0)
            return;
        RigaOperazione& r = e_.righe[static_cast<std::size_t>(riga)];
        Somme& s = sommeDi(riga);
        const bool nota = amb::records::notaCredito(d.h);
        // An issued invoice and a received credit note are active operations, the other two
        // passive ones.
        if (nota == ricevute) {
            ++s.attive;
            s.importo[ricevute ? 10 : 5] += d.importo;
            s.importo[ricevute ? 11 : 6] += d.iva;
        } else {
            ++s.passive;
            s.importo[ricevute ? 8 : 12] += d.importo;
            s.importo[ricevute ? 9 : 13] += d.iva;
        }
        if (segno(d.h.ivanonesposta))
            s.importo[ricevute ? 15 : 14] += d.importo;
        // In a received invoice the mark at the rental code's place is the reverse charge: it
        // leaves the rental letter alone.
        if (!ricevute && (nuova || positivo(d.h.leasing)))
            r.cella[16] = letteraNoleggio(d.h.leasing);
        if (segno(d.h.riepilogativo))
            r.cella[17] = "1";
    });
}

bool Raccoglitore::sa()
{
    perCf_.clear();
    perPiva_.clear();
    const auto each = [&](const Documento& d, const Controparte& c) {
        if (!intestazionescritta_)
            intestazione("OPERAZIONI SENZA FATTURA (quadro SA)");
        bool nuova = false;
        const int riga = rigaDi(c, "SA", nuova);
        if (riga < 0)
            return;
        RigaOperazione& r = e_.righe[static_cast<std::size_t>(riga)];
        Somme& s = sommeDi(riga);
        ++s.attive;
        s.importo[5] += d.importo;
        if (nuova || positivo(d.h.leasing))
            r.cella[16] = letteraNoleggio(d.h.leasing);
    };
    return documenti<Membri::Somme>(in_.corrente, Archivio::RicevuteFiscali, each);
}

void Raccoglitore::scrivisomme()
{
    for (std::size_t riga = 0; riga < somme_.size(); ++riga) {
        const Somme& s = somme_[riga];
        // Every document counts in its row: a row with no count has none.
        if (s.attive == 0 && s.passive == 0)
            continue;
        RigaOperazione& r = e_.righe[riga];
        r.cella[4] = s.attive > 0 ? std::to_string(s.attive) : std::string();
        r.cella[7] = s.passive > 0 ? std::to_string(s.passive) : std::string();
        for (int c : {5, 6, 8, 9, 10, 11, 12, 13, 14, 15})
            r.cella[static_cast<std::size_t>(c)] =
                amb::printing::formimporto(in_.settings, s.importo[static_cast<std::size_t>(c)]);
    }
}

bool Raccoglitore::run()
{
    CompanyArchives* prec = in_.precedente;
    if (!in_.aggregata) {
        for (Archivio a : {Archivio::Emesse, Archivio::Ricevute})
            for (int tipodoc : {0, 1}) {
                progressivo_ = 0;
                if (!analitica(in_.corrente, a, tipodoc, false))
                    return false;
                if (prec && !analitica(*prec, a, tipodoc, true))
                    return false;
            }
        progressivo_ = 0;
        return analitica(in_.corrente, Archivio::RicevuteFiscali, 0, false);
    }
    intestazionescritta_ = false;
    progressivo_ = 0;
    for (Archivio a : {Archivio::Emesse, Archivio::Ricevute}) {
        if (!fa(in_.corrente, a))
            return false;
        if (prec && !fa(*prec, a))
            return false;
    }
    if (intestazionescritta_)
        nuovaRiga();
    intestazionescritta_ = false;
    progressivo_ = 0;
    if (!sa())
        return false;
    scrivisomme();
    return true;
}

} // namespace

std::string letteraNoleggio(const std::string& tiponoleggio)
{
    const double v = vb::val(tiponoleggio);
    if (v >= 1 && v <= 5 && v == static_cast<int>(v))
        return std::string(1, static_cast<char>('A' + static_cast<int>(v) - 1));
    return {};
}

bool elaboraspesometro(const Raccolta& in, Elenco& out)
{
    // The new list starts as an empty one but in the rows' room of the list it replaces, which
    // a list of the same company and year about fills again: no growing row by row.
    std::vector<RigaOperazione> righe = std::move(out.righe);
    righe.clear();
    out = elencoVuoto(in.aggregata);
    righe.push_back(std::move(out.righe.front()));
    out.righe = std::move(righe);
    Raccoglitore r(in, out);
    if (r.run())
        return true;
    out = elencoVuoto(in.aggregata);
    return false;
}

Elenco elencoVuoto(bool aggregata)
{
    Elenco e;
    e.aggregata = aggregata;
    e.righe.emplace_back();
    if (aggregata)
        for (std::size_t c = 0; c < colonneVisteAggregata.size(); ++c)
            e.righe[0].cella[c] = colonneVisteAggregata[c].titolo;
    else
        for (std::size_t c = 0; c < colonneVisteAnalitica.size(); ++c)
            e.righe[0].cella[c] = colonneVisteAnalitica[c].titolo;
    return e;
}

} // namespace ambdope
