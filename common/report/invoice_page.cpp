#include "common/report/invoice_page.h"

#include "common/docedit/window_behaviour.h"
#include "common/printing/number_format.h"
#include "common/report/document_page.h"
#include "common/report/print_file.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <utility>

namespace amb::report {

namespace {

using printing::arrotimporto;
using printing::calcperc;
using printing::formimporto;

// Layout records of the invoice.
constexpr int inizioRighe = 85;
constexpr int fineRighe = 86;
constexpr int primaColonna = 87; // column 1; column c is record 86 + c
constexpr int primoUltimaPagina = 52;
constexpr int ultimoUltimaPagina = 82;
constexpr int ultimoCampo = 84;

std::string filtra(std::string_view s)
{
    return vb::trim(docedit::filtratesto(s));
}

// A quantity as "formnum" reads it: the decimal point it expects, every decimal kept.
std::string testoQuantita(const printing::Settings& settings, double q)
{
    return q == 0 ? std::string() : printing::formnum(settings, vb::str(q));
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

// The three VAT lines and the three exempt lines of the summary and the totals: a code takes
// the first free line, and past three the later code replaces the one on the third line.
struct Totali
{
    std::array<int, 3> lineaiva{};
    std::array<int, 3> lineaesente{};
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

Totali totali(const DatiFattura& dati)
{
    Totali t;
    for (int k = 1; k <= 12; ++k) {
        const auto& r = dati.riepiva[static_cast<size_t>(k)];
        if (r[0] != 0) {
            t.totimponibile += r[0];
            t.totimposta += r[1];
            assegna(t.lineaiva, k);
        }
        if (r[2] != 0) {
            t.totesente += r[2];
            assegna(t.lineaesente, k);
        }
    }
    return t;
}

} // namespace

std::string ibanStampa(const records::RecCliente& c)
{
    return vb::padRight(c.ibanpaese, 4) + "." + vb::padRight(c.cin, 1) + "." +
           vb::padRight(c.abi, 5) + "." + vb::padRight(c.cab, 5) + "." +
           vb::padRight(c.contocorrente, 12);
}

std::string testoSpedizione(int scelta)
{
    static const char* const captions[3] = {"Mittente", "Destinatario", "Vettore"};
    return scelta >= 0 && scelta < 3 ? captions[scelta] : "";
}

EsitoFattura stampafattura(forms::Printer& printer, vb::Err& err, const std::string& path,
                           const printing::Settings& settings, const DatiFattura& dati,
                           const layouts::Layout& layout, layouts::Grid& grid)
{
    const Totali t = totali(dati);
    const int righe = std::min(static_cast<int>(dati.righe.size()), righeFatturaStampa);
    const RigaStampa vuota;
    auto riga = [&](int n) -> const RigaStampa& {
        return n <= righe ? dati.righe[static_cast<size_t>(n - 1)] : vuota;
    };

    const int perPagina = rowsPerPage(layout, inizioRighe, fineRighe);
    int ultima = 0;
    for (int n = righe; n >= 1; --n)
        if (!filtra(riga(n).descrizione).empty()) {
            ultima = n;
            break;
        }
    int pagine = (ultima + perPagina - 1) / perPagina;
    if (dati.paginaSenzaRighe)
        pagine = std::max(1, pagine);

    PrintFile file(err);
    file.open(path, 1);
    DocumentPage page(printer, file);

    auto numero = [&] {
        std::string n = filtra(dati.numero);
        if (dati.numeroConAnno)
            n += "/" + vb::mid(dati.dataEmissione, 7, 4);
        return n;
    };
    auto riep = [&](int code, int col) {
        return dati.riepiva[static_cast<size_t>(code)][static_cast<size_t>(col)];
    };
    auto aliquotaDi = [&](int code) {
        return code == 0 ? std::string() : dati.aliquota[static_cast<size_t>(code)];
    };
    const double totale = t.totimponibile + t.totimposta + t.totesente;
    const auto& cli = dati.cliente;
    const auto& tra = dati.trasporto;

    // The text and alignment of field e.
    auto campo = [&](int e, int pagina) -> std::pair<std::string, Align> {
        const Align L = Align::Left, R = Align::Right;
        if (e >= 1 && e <= 16)
            return {dati.intestazione[static_cast<size_t>(e)], L};
        if (e >= 18 && e <= 22)
            return {filtra(cli[static_cast<size_t>(e - 18)]), L};
        if (e >= 25 && e <= 32)
            return {filtra(cli[static_cast<size_t>(e - 17)]), L};
        if (e >= 43 && e <= 45)
            return {filtra(cli[static_cast<size_t>(e - 26)]), L};
        if (e >= 52 && e <= 59) {
            const size_t i = static_cast<size_t>((e - 52) / 2);
            if ((e - 52) % 2 == 0)
                return {formimporto(settings, vb::val(dati.sca[i])), R};
            return {filtra(dati.dsca[i]), L};
        }
        if (e >= 60 && e <= 68) {
            const int line = t.lineaiva[static_cast<size_t>((e - 60) / 3)];
            switch ((e - 60) % 3) {
            case 0: return {formimporto(settings, riep(line, 0)), R};
            case 1: return {aliquotaDi(line), L};
            default: return {formimporto(settings, riep(line, 1)), R};
            }
        }
        if (e >= 72 && e <= 77) {
            const int line = t.lineaesente[static_cast<size_t>((e - 72) / 2)];
            if ((e - 72) % 2 == 0)
                return {formimporto(settings, riep(line, 2)), R};
            return {filtra(line == 0 ? std::string() : dati.esenzione[static_cast<size_t>(line)]),
                    L};
        }
        switch (e) {
        case 17:
            return {dati.esig ? "'Iva per cassa': documento emesso ai sensi dell'art.32 bis del "
                                "D.L. 22/6/2012 n.83 convertito dalla L. 7/8/2012 n.134"
                              : "",
                    L};
        case 23: return {filtra(vb::trim(cli[6]) + cli[7]), L};
        case 24: return {filtra(cli[5]), L};
        case 33: return {numero(), L};
        case 34: return {filtra(dati.dataEmissione), L};
        case 35: return {std::to_string(pagina), L};
        case 36: return {filtra(dati.causale), L};
        case 37: return {filtra(tra[2]), L};
        case 38: return {filtra(tra[3]), L};
        case 39: return {filtra(dati.aspetto), L};
        case 40: return {filtra(dati.iban), L};
        case 41: return {filtra(dati.email), L};
        case 42: return {dati.spedizione, L};
        case 46: return {filtra(tra[4]), L};
        case 47: return {filtra(tra[5]), L};
        case 48: return {filtra(tra[0]), L};
        case 49: return {filtra(tra[1]), L};
        case 50: return {filtra(dati.pagamento), L};
        case 51: return {filtra(dati.banca), L};
        case 69: return {dati.ritenuta == 0 ? "" : dati.aliquotaRitenuta, L};
        case 70: return {formimporto(settings, dati.ritenuta), R};
        case 71: return {formimporto(settings, totale - dati.ritenuta), R};
        case 78: return {formimporto(settings, t.totimponibile), R};
        case 79: return {formimporto(settings, t.totimposta), R};
        case 80: return {formimporto(settings, totale), R};
        case 81: return {dati.copiaInterna ? "COPIA DOCUMENTO AD USO INTERNO" : "", L};
        case 82: return {dati.notaCredito ? "NOTA CREDITO" : "FATTURA", L};
        case 83: return {filtra(cli[20]), L};
        case 84: return {filtra(cli[21]), L};
        default: return {"", L};
        }
    };

    static constexpr Align allineamenti[9] = {Align::Left,  Align::Left,  Align::Right,
                                              Align::Left,  Align::Right, Align::Right,
                                              Align::Right, Align::Left,  Align::Left};
    for (int p = 1; p <= pagine; ++p) {
        page.startPage(layout, grid, dati.notaCredito);
        for (int e = 1; e <= ultimoCampo; ++e) {
            if (e >= primoUltimaPagina && e <= ultimoUltimaPagina && p != pagine)
                continue;
            const auto [testo, allineamento] = campo(e, p);
            page.place(layout.record(e), testo, allineamento);
        }
        for (int r = 1; r <= perPagina; ++r) {
            const int n = r + perPagina * (p - 1);
            if (n > righeFatturaStampa)
                continue;
            const RigaStampa& rg = riga(n);
            const double importo =
                arrotimporto(settings, rg.quantita != 0 ? rg.prezzo * rg.quantita : rg.prezzo);
            double scontato = importo - calcperc(settings, importo, rg.sconto1);
            scontato = arrotimporto(settings, scontato - calcperc(settings, scontato, rg.sconto2));
            const std::string codice = rg.numart < 1 || !dati.codiceArticolo
                                           ? std::string()
                                           : dati.codiceArticolo(rg.numart);
            const std::string testi[9] = {
                filtra(codice),
                filtra(rg.descrizione),
                testoQuantita(settings, rg.quantita),
                filtra(rg.um),
                printing::formprezzo(settings, rg.prezzo),
                formimporto(settings, importo),
                formimporto(settings, scontato),
                sconti(rg.sconto1, rg.sconto2),
                rg.iva >= 1 && rg.iva <= 12 && importo != 0
                    ? dati.aliquota[static_cast<size_t>(rg.iva)]
                    : std::string(),
            };
            const int y = rowY(layout, inizioRighe, r);
            for (int c = 0; c < 9; ++c)
                page.placeColumn(layout.record(primaColonna + c), y, testi[c], allineamenti[c]);
        }
        page.endPage();
    }
    EsitoFattura esito;
    esito.pagine = pagine;
    esito.stampaok = file.close();
    printer.setScaleMode(forms::ScaleMode::Twips);
    printer.endDoc();
    return esito;
}

} // namespace amb::report
