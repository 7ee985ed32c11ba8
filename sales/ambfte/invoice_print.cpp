#include "sales/ambfte/invoice_print.h"

#include "common/archives/rows_file.h"
#include "common/printing/number_format.h"
#include "common/report/document_page.h"
#include "sales/ambfte/document_print.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <cmath>

namespace ambfte {

namespace {

using amb::printing::arrotimporto;
using amb::printing::calcperc;
using amb::printing::formimporto;
using amb::report::Align;

// Layout records of the invoice.
constexpr int inizioRighe = 85;
constexpr int fineRighe = 86;
constexpr int primaColonna = 87; // column 1; column c is record 86 + c
constexpr int primoUltimaPagina = 52;
constexpr int ultimoUltimaPagina = 82;
constexpr int ultimoCampo = 84;

int intero(std::string_view s)
{
    return static_cast<int>(std::lround(vb::val(s)));
}

// A quantity as "formnum" reads it: the decimal point it expects, every decimal kept.
std::string testoQuantita(const amb::printing::Settings& settings, double q)
{
    return q == 0 ? std::string() : amb::printing::formnum(settings, vb::str(q));
}

std::string sconti(int s1, int s2)
{
    if (s1 != 0 && s2 != 0)
        return std::to_string(s1) + "+" + std::to_string(s2);
    if (s1 != 0)
        return std::to_string(s1);
    if (s2 != 0)
        return std::to_string(s2);
    return {};
}

// A decimal text of a percentage: "20", "4,5".
std::string percentuale(const amb::printing::Settings& settings, double p)
{
    return amb::printing::formnum(settings, vb::str(p));
}

struct Totali
{
    std::array<int, 3> lineaiva{};
    std::array<int, 3> lineaesente{};
    std::array<std::array<double, 3>, 13> riepiva{}; // place 0 stays 0
    double totimponibile = 0;
    double totimposta = 0;
    double totesente = 0;
};

void assegna(std::array<int, 3>& linee, int k)
{
    for (int& l : linee)
        if (l == 0) {
            l = k;
            return;
        }
    linee[2] = k;
}

} // namespace

void caricaaliquote(DatiStampa& dati, const amb::archives::CodeTables& tables)
{
    for (int k = 1; k <= lineeIva; ++k) {
        const amb::archives::VatCodeIssued code = tables.vatCodeIssued(k);
        const size_t i = static_cast<size_t>(k);
        dati.aliquota[i] = code.iva;
        dati.ritenuta[i] = code.ra;
        dati.esenzione[i] = tables.exemptionIssued(k).articolo;
    }
}

std::string aliquotaRiga(const DatiStampa& dati, int code)
{
    return code >= 1 && code <= lineeIva ? dati.aliquota[static_cast<size_t>(code)]
                                         : std::string();
}

EsitoStampa stampafat(forms::Printer& printer, vb::Err& err, const std::string& path,
                      const amb::printing::Settings& settings, const Documento& doc,
                      const DatiStampa& dati, const amb::layouts::Layout& layout,
                      amb::layouts::Grid& grid)
{
    EsitoStampa esito;
    Totali t;
    for (int k = 1; k <= lineeIva; ++k) {
        auto& r = t.riepiva[static_cast<size_t>(k)];
        r = {doc.importoIva(k, ImportoIva::Imponibile), doc.importoIva(k, ImportoIva::Imposta),
             doc.importoIva(k, ImportoIva::Esente)};
        if (r[0] != 0) {
            t.totimponibile += r[0];
            t.totimposta += r[1];
            assegna(t.lineaiva, k);
        }
        if (r[2] != 0) {
            t.totesente += r[2];
            assegna(t.lineaesente, k);
        }
        const double perc = vb::val(dati.ritenuta[static_cast<size_t>(k)]);
        // The percentage shown is that of a code the invoice uses.
        if (perc > 0 && r[0] != 0) {
            esito.aliquota2 = perc;
            esito.ritenutapar += calcperc(settings, r[0], perc);
        }
    }

    const bool notaCredito = doc.tipodoc == 1;
    const auto& cli = doc.testata.cliente;
    const auto& tra = doc.testata.trasporto;

    auto iban = [&] {
        const auto& c = doc.cliente;
        return vb::padRight(c.ibanpaese, 4) + "." + vb::padRight(c.cin, 1) + "." +
               vb::padRight(c.abi, 5) + "." + vb::padRight(c.cab, 5) + "." +
               vb::padRight(c.contocorrente, 12);
    };
    auto spedizione = [&]() -> std::string {
        switch (doc.testata.sped) {
        case Spedizione::Mittente: return "Mittente";
        case Spedizione::Destinatario: return "Destinatario";
        case Spedizione::Vettore: return "Vettore";
        default: return {};
        }
    };
    auto riep = [&](int code, int col) {
        return t.riepiva[static_cast<size_t>(code)][static_cast<size_t>(col)];
    };
    const double totale = t.totimponibile + t.totimposta + t.totesente;

    PagineDocumento d;
    d.inizioRighe = inizioRighe;
    d.fineRighe = fineRighe;
    d.ultimoCampo = ultimoCampo;
    d.primoUltimaPagina = primoUltimaPagina;
    d.ultimoUltimaPagina = ultimoUltimaPagina;
    d.righe = righeFattura;
    d.ultimaRiga = ultimaRigaDescritta(doc.righe, colonnaDescrizione);
    d.notaCredito = notaCredito;
    // The text and alignment of entry e.
    d.campo = [&](int e, int pagina) -> CampoStampa {
        if (auto comune = campoIntestazione(e, pagina, doc, dati))
            return *comune;
        const Align L = Align::Left, R = Align::Right;
        if (e >= 43 && e <= 45)
            return {testoStampa(cli[static_cast<size_t>(e - 26)]), L};
        if (e >= 52 && e <= 59) {
            const size_t i = static_cast<size_t>((e - 52) / 2);
            if ((e - 52) % 2 == 0)
                return {formimporto(settings, vb::val(dati.sca[i])), R};
            return {testoStampa(dati.dsca[i]), L};
        }
        if (e >= 60 && e <= 68) {
            const int line = t.lineaiva[static_cast<size_t>((e - 60) / 3)];
            switch ((e - 60) % 3) {
            case 0: return {formimporto(settings, riep(line, 0)), R};
            case 1: return {aliquotaRiga(dati, line), L};
            default: return {formimporto(settings, riep(line, 1)), R};
            }
        }
        if (e >= 72 && e <= 77) {
            const int line = t.lineaesente[static_cast<size_t>((e - 72) / 2)];
            if ((e - 72) % 2 == 0)
                return {formimporto(settings, riep(line, 2)), R};
            return {testoStampa(dati.esenzione[static_cast<size_t>(line)]), L};
        }
        switch (e) {
        case 36: return {testoStampa(dati.causale), L};
        case 37: return {testoStampa(tra[2]), L};
        case 38: return {testoStampa(tra[3]), L};
        case 39: return {testoStampa(dati.aspetto), L};
        case 40: return {testoStampa(iban()), L};
        case 41: return {testoStampa(doc.cliente.email), L};
        case 42: return {spedizione(), L};
        case 46: return {testoStampa(tra[4]), L};
        case 47: return {testoStampa(tra[5]), L};
        case 48: return {testoStampa(tra[0]), L};
        case 49: return {testoStampa(tra[1]), L};
        case 50: return {testoStampa(dati.pagamento), L};
        case 51: return {testoStampa(doc.cliente.banca), L};
        case 69:
            return {esito.ritenutapar == 0 ? "" : percentuale(settings, esito.aliquota2), L};
        case 70: return {formimporto(settings, esito.ritenutapar), R};
        case 71: return {formimporto(settings, totale - esito.ritenutapar), R};
        case 78: return {formimporto(settings, t.totimponibile), R};
        case 79: return {formimporto(settings, t.totimposta), R};
        case 80: return {formimporto(settings, totale), R};
        case 81: return {doc.progressivopa >= 1 ? "COPIA DOCUMENTO AD USO INTERNO" : "", L};
        case 82: return {notaCredito ? "NOTA CREDITO" : "FATTURA", L};
        case 83: return {testoStampa(cli[20]), L};
        case 84: return {testoStampa(cli[21]), L};
        default: return {"", L};
        }
    };
    d.riga = [&](amb::report::DocumentPage& page, int n, int y) {
        const auto cell = [&](int c) { return doc.righe.cell(n - 1, c); };
        const double quantita = amb::archives::valvirgola(cell(colonnaQuantita));
        const double prezzo = amb::archives::valvirgola(cell(colonnaPrezzo));
        const int s1 = intero(cell(colonnaSconto1));
        const int s2 = intero(cell(colonnaSconto2));
        const int iva = intero(cell(colonnaIva));
        const long articolo = intero(cell(colonnaNumart));
        const double importo = arrotimporto(settings, quantita != 0 ? prezzo * quantita : prezzo);
        double scontato = importo - calcperc(settings, importo, s1);
        scontato = arrotimporto(settings, scontato - calcperc(settings, scontato, s2));
        const std::string codice =
            articolo < 1 || !dati.codiceArticolo ? std::string() : dati.codiceArticolo(articolo);
        const std::string testi[9] = {
            testoStampa(codice),
            testoStampa(cell(colonnaDescrizione)),
            testoQuantita(settings, quantita),
            testoStampa(cell(colonnaUm)),
            amb::printing::formprezzo(settings, prezzo),
            formimporto(settings, importo),
            formimporto(settings, scontato),
            sconti(s1, s2),
            importo != 0 ? aliquotaRiga(dati, iva) : std::string(),
        };
        const Align allineamenti[9] = {Align::Left,  Align::Left,  Align::Right,
                                       Align::Left,  Align::Right, Align::Right,
                                       Align::Right, Align::Left,  Align::Left};
        for (int c = 0; c < 9; ++c)
            page.placeColumn(layout.record(primaColonna + c), y, testi[c], allineamenti[c]);
    };
    const EsitoPagine pagine = stampapagine(printer, err, path, layout, grid, d);
    esito.pagine = pagine.pagine;
    esito.stampaok = pagine.scritto;
    return esito;
}

} // namespace ambfte
