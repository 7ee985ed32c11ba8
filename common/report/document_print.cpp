/*
 * Turns a document's data into placed page fields and runs the page loop that sends them to the
 * printer and the print file. stampapagine is driven by a PagineDocumento: its numbers decide how
 * many pages there are and which fields go on which page, and its campo and riga callbacks supply
 * the texts. campoTestata and campoRiepilogo answer one field number at a time and return nullopt
 * for a number that is not theirs, so a caller can try them in turn before its own fields. Rows
 * are numbered from 1 throughout, while the vectors behind them start at 0.
 */
#include "common/report/document_print.h"

#include "common/docedit/window_behaviour.h"
#include "common/printing/number_format.h"
#include "common/report/print_file.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <algorithm>

namespace amb::report {

std::string testoStampa(std::string_view s)
{
    return vb::trim(docedit::filtratesto(s));
}

std::optional<CampoStampa> campoTestata(int e, int page, const TestataStampa& t)
{
    const auto& cli = t.cliente;
    if (e >= 1 && e <= 16)
        return CampoStampa{t.intestazione[static_cast<size_t>(e)], Align::Left};
    if (e >= 18 && e <= 22)
        return CampoStampa{testoStampa(cli[static_cast<size_t>(e - 18)]), Align::Left};
    // The offset is 17 here, not 18 as above, because boxes 5, 6 and 7 are printed out of order by
    // fields 24 and 23. Field 25 thus shows box 8 and field 32 box 15.
    if (e >= 25 && e <= 32)
        return CampoStampa{testoStampa(cli[static_cast<size_t>(e - 17)]), Align::Left};
    switch (e) {
    case 17:
        return CampoStampa{t.esig ? "'Iva per cassa': documento emesso ai sensi dell'art.32 bis "
                                    "del D.L. 22/6/2012 n.83 convertito dalla L. 7/8/2012 n.134"
                                  : "",
                           Align::Left};
    // The country code is trimmed before the join, since the outer trim reaches only the two ends:
    // "IT " and "0123" give "IT0123".
    case 23: return CampoStampa{testoStampa(vb::trim(cli[6]) + cli[7]), Align::Left};
    case 24: return CampoStampa{testoStampa(cli[5]), Align::Left};
    case 33: {
        std::string n = testoStampa(t.numero);
        // mid counts from 1, so with the date 15/03/2024 it takes "2024" and number 12 prints as
        // 12/2024.
        if (t.numeroConAnno)
            n += "/" + vb::mid(t.dataEmissione, 7, 4);
        return CampoStampa{n, Align::Left};
    }
    case 34: return CampoStampa{testoStampa(t.dataEmissione), Align::Left};
    case 35: return CampoStampa{std::to_string(page), Align::Left};
    default: return std::nullopt;
    }
}

std::optional<CampoStampa> campoRiepilogo(int e, const DatiRiepilogo& d,
                                          const printing::Settings& settings,
                                          const CampiRiepilogo& c, std::span<const int> iva,
                                          std::span<const int> esenzioni)
{
    auto importo = [&](double v) { return printing::formimporto(settings, v); };
    auto testo = [](const std::string& s) { return docedit::filtratesto(s); };
    // The first > 0 test makes a place of 0 mean "not printed". Without it a group of three at
    // place 0 would claim fields 1 and 2.
    const auto in = [e](int first, size_t count) {
        return first > 0 && e >= first && e < first + static_cast<int>(count);
    };
    const Align L = Align::Left, R = Align::Right;
    if (in(c.riferimenti, 3))
        return CampoStampa{testo(d.riferimenti[static_cast<size_t>(e - c.riferimenti)]), L};
    if (in(c.vettore, 3))
        return CampoStampa{testo(d.cliente[static_cast<size_t>(17 + e - c.vettore)]), L};
    if (in(c.note, 2))
        return CampoStampa{testo(d.cliente[static_cast<size_t>(20 + e - c.note)]), L};
    if (in(c.iva, 3 * iva.size())) {
        // k is a VAT code, not a slot number. With c.iva at 50, field 54 has offset 4: slot 1,
        // remainder 1, so it prints the rate of code iva[1]. The code indexes the tables unchecked
        // and must be 0 to 12 to stay inside aliquote.
        const int k = iva[static_cast<size_t>((e - c.iva) / 3)];
        const docedit::LineaIva& l = d.totali.riepilogoiva[static_cast<size_t>(k)];
        switch ((e - c.iva) % 3) {
        case 0:
            return CampoStampa{importo(k ? l.imponibile : 0), R};
        case 1:
            return CampoStampa{k ? testo(d.aliquote[static_cast<size_t>(k)]) : "", L};
        default:
            return CampoStampa{importo(k ? l.imposta : 0), R};
        }
    }
    if (in(c.esenzioni, 2 * esenzioni.size())) {
        const int k = esenzioni[static_cast<size_t>((e - c.esenzioni) / 2)];
        if ((e - c.esenzioni) % 2 == 0)
            return CampoStampa{
                importo(k ? d.totali.riepilogoiva[static_cast<size_t>(k)].esente : 0), R};
        // The condition groups as (k or esenzioneZero), so an empty slot with the flag set reads
        // esenzioni[0].
        return CampoStampa{k || c.esenzioneZero ? testo(d.esenzioni[static_cast<size_t>(k)]) : "",
                           L};
    }
    if (in(c.totali, 3)) {
        double imponibile = 0, imposta = 0, esente = 0;
        // The sums run over the codes themselves, not over the slots, so a code that found no slot
        // still counts. With 100 taxable and 22 VAT on one code and 50 exempt on another, the
        // three fields show 100, 22 and 172.
        for (size_t i = 1; i <= 12; ++i) {
            // The VAT of a code counts with its taxable amount.
            const docedit::LineaIva& l = d.totali.riepilogoiva[i];
            if (l.imponibile != 0) {
                imponibile += l.imponibile;
                imposta += l.imposta;
            }
            esente += l.esente;
        }
        const double v[3] = {imponibile, imposta, imponibile + imposta + esente};
        return CampoStampa{importo(v[e - c.totali]), R};
    }
    if (e == c.pagamento && e > 0)
        return CampoStampa{testo(d.pagamento), L};
    if (e == c.banca && e > 0)
        return CampoStampa{testo(d.banca), L};
    if (e == c.titolo && e > 0)
        return CampoStampa{c.testoTitolo, L};
    return std::nullopt;
}

ImportiRiga importiriga(const printing::Settings& settings, const docedit::RigaDoc& r)
{
    // A quantity of 0 or the no-quantity mark leaves the bare price, as the totals count it.
    const bool conQuantita = r.quantita != 0 && r.quantita != docedit::quantitaSenzaPezzi;
    ImportiRiga i;
    i.lordo = printing::arrotimporto(settings, conQuantita ? r.prezzo * r.quantita : r.prezzo);
    // The discounts follow one another and are not added: a gross of 100 with discounts of 10 and
    // 5 goes to 90 and then 85.5, not 85. This middle value is not passed through arrotimporto;
    // only the final net is.
    const double netto = i.lordo - printing::calcperc(settings, i.lordo, r.sconto1);
    i.netto =
        printing::arrotimporto(settings, netto - printing::calcperc(settings, netto, r.sconto2));
    return i;
}

std::array<CampoStampa, 9> colonneriga(const printing::Settings& settings,
                                       const docedit::RigaDoc& r,
                                       const std::array<std::string, 13>& aliquote,
                                       std::string sconti)
{
    // This must stay the same test as in importiriga, so that the quantity column is empty exactly
    // when the gross amount ignores the quantity.
    const bool conQuantita = r.quantita != 0 && r.quantita != docedit::quantitaSenzaPezzi;
    const ImportiRiga a = importiriga(settings, r);
    const Align L = Align::Left, R = Align::Right;
    // The order of the entries is the column order callers rely on. The last one checks r.iva
    // before using it as an index, so a code outside 1 to 12 gives an empty rate instead of a read
    // past the 13 places.
    return {{
        {docedit::filtratesto(r.codice), L},
        {docedit::filtratesto(r.descrizione), L},
        {conQuantita ? printing::formnum(settings, vb::trim(vb::str(r.quantita))) : "", R},
        {docedit::filtratesto(r.um), L},
        {printing::formprezzo(settings, r.prezzo), R},
        {printing::formimporto(settings, a.lordo), R},
        {printing::formimporto(settings, a.netto), R},
        {std::move(sconti), L},
        {a.lordo != 0 && r.iva >= 1 && r.iva <= 12 ? aliquote[static_cast<size_t>(r.iva)]
                                                    : std::string(),
         L},
    }};
}

int ultimaRigaDescritta(int count, const std::function<std::string_view(int n)>& descrizione)
{
    // Searching from the end keeps blank rows that lie between described ones: texts in rows 1 and
    // 4 of 6 give 4. A description of blanks or control characters alone counts as empty.
    for (int n = count; n >= 1; --n)
        if (!testoStampa(descrizione(n)).empty())
            return n;
    return 0;
}

// The row count is fixed here, so the vector must outlive this object and must not shrink; rows
// added later are not seen. Seven rows with a capienza of 5 give 5.
RigheStampa::RigheStampa(const std::vector<docedit::RigaDoc>& righe, int capienza)
    : righe_(righe), capienza_(capienza),
      presenti_(std::min(static_cast<int>(righe.size()), capienza))
{
}

const docedit::RigaDoc& RigheStampa::operator()(int n) const
{
    return n >= 1 && n <= presenti_ ? righe_[static_cast<size_t>(n - 1)] : vuota_;
}

int RigheStampa::ultimaDescritta() const
{
    // The explicit return type lets the lambda view the row's own text; a deduced one would copy
    // the member, and a view of a copied string would dangle.
    return ultimaRigaDescritta(
        presenti_, [this](int n) -> std::string_view { return (*this)(n).descrizione; });
}

PagineDocumento pagineOgniCampo(int inizio, int fine, int ultimoCampo, const RigheStampa& righe)
{
    PagineDocumento d;
    d.inizioRighe = inizio;
    d.fineRighe = fine;
    d.ultimoCampo = ultimoCampo;
    // A range that starts after its end is empty, so no field waits for the last page.
    d.primoUltimaPagina = ultimoCampo + 1;
    d.ultimoUltimaPagina = ultimoCampo;
    d.righe = righe.capienza();
    d.ultimaRiga = righe.ultimaDescritta();
    return d;
}

EsitoPagine stampapagine(forms::Printer& printer, vb::Err& err, const std::string& path,
                         const printing::Settings& settings, const layouts::Layout& layout,
                         layouts::Grid& grid, const PagineDocumento& d)
{
    // No document goes out with a blank heading or amounts in a currency not read.
    if (const std::string unread = settings.illeggibile(); !unread.empty()) {
        err.raise(vb::ErrorCode::PathFileAccess, unread, 0,
                  "il file non può essere letto e il documento non viene stampato con le "
                  "impostazioni predefinite");
        // Leaving before the file is opened keeps an earlier print at path untouched; the caller
        // gets 0 pages and scritto false.
        return {};
    }
    const int perPagina = rowsPerPage(layout, d.inizioRighe, d.fineRighe);
    // Rounds up: at 20 rows a page, 41 rows give 3 pages, 40 give 2 and 0 give none.
    int pagine = (d.ultimaRiga + perPagina - 1) / perPagina;
    if (d.paginaSenzaRighe)
        pagine = std::max(1, pagine);

    PrintFile file(err);
    file.open(path, 1);
    DocumentPage page(printer, file, settings.installation());
    for (int p = 1; p <= pagine; ++p) {
        page.startPage(layout, grid, d.notaCredito);
        for (int e = 1; e <= d.ultimoCampo; ++e) {
            if (e >= d.primoUltimaPagina && e <= d.ultimoUltimaPagina && p != pagine)
                continue;
            // campo must return a value for each field it is asked for, with an empty text where
            // there is nothing to print.
            const auto [testo, allineamento] = d.campo(e, p);
            page.place(layout.record(e), testo, allineamento);
        }
        for (int r = 1; r <= perPagina; ++r) {
            // On page 2 with 20 rows a page, r = 3 is row 23. The height is taken from r because
            // it starts again on each page. Rows after ultimaRiga are still passed to riga up to
            // d.righe, so the callback must cope with rows that hold no data.
            const int n = r + perPagina * (p - 1);
            if (n <= d.righe)
                d.riga(page, n, rowY(layout, d.inizioRighe, r));
        }
        page.endPage();
    }
    EsitoPagine esito;
    esito.pagine = pagine;
    esito.scritto = file.close();
    printer.setScaleMode(forms::ScaleMode::Twips);
    printer.endDoc();
    return esito;
}

} // namespace amb::report
