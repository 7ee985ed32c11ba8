#pragma once
// Issued invoices `ambrelo.fte`, received invoices `ambrelo.ftr` and fiscal receipts
// `ambrelo.ric`: one header layout, record length 522, record n = document n (1 .. count of
// counters slot 7, 10 or 8). Each invoice has a second record of 838 bytes at the same number
// in `ambrelo.f2e` / `ambrelo.f2r` (RecFattura2). Written by the invoice and receipt programs;
// read by the masters (deletion check, cards, invoice lists), payments, VAT and listings.
// Dates are text: registration and issue "yyyymmdd", due and collection dates "ddmmyyyy".

#include "platform/vb/records.h"
#include "platform/vb/strings.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

namespace amb::records {

// Kind of document (`notacredito`).
enum class TipoFattura : int16_t {
    Fattura = 0,
    NotaCredito = 1,
    FatturaPA = 7, // an invoice issued as a FatturaPA invoice
};

struct RecFattura
{
    int16_t numcli = 0;                       // 0: record number of the customer (supplier)
    std::string numero;                       // 2, 10: document number as typed
    int16_t voce = 0;                         // 12: main revenue item 1 .. 100
    std::string dataregistrazione;            // 14, 8: "yyyymmdd"
    std::string dataemissione;                // 22, 8: "yyyymmdd"
    std::array<std::string, 4> scadenza;      // 30, 4 x 8: due dates "ddmmyyyy"
    std::array<std::string, 4> datapagamento; // 62, 4 x 8: collection dates "ddmmyyyy"
    std::array<double, 8> imponibile{};       // 94: taxable amount of VAT lines 1 .. 8
    std::array<double, 8> imposta{};          // 158: VAT of lines 1 .. 8
    std::array<double, 8> esente{};           // 222: exempt amount of lines 1 .. 8
    std::array<double, 4> rata{};             // 286: amounts of instalments 1 .. 4
    std::array<double, 4> pagato{};           // 318: amounts collected on instalments 1 .. 4
    int16_t notacredito = 0;                  // 350: TipoFattura
    int16_t riba = 0;                         // 352: 1 instalments by bank receipt
    int16_t saldata = 0;                      // 354: 1 completely collected
    std::string pagamento;                    // 356, 40: payment mode 1 .. 60 as text
    int16_t flagparcella = 0;                 // 396: not 0 for a fee note
    int16_t riservato398 = 0;                 // 398
    std::string riservato400;                 // 400, 2
    std::string aliqprovv;                    // 402, 4: agent commission rate as typed
    double provvigione = 0;                   // 406
    int16_t voce2 = 0;                        // 414
    int16_t voce3 = 0;                        // 416
    double importovoce2 = 0;                  // 418
    double importovoce3 = 0;                  // 426
    double protocollo = 0;                    // 434: own protocol number, 0 none
    int16_t registroiva = 0;                  // 442: VAT register 0 .. 9
    double marcatempo = 0;                    // 444: time stamp of the first save
    std::string spesometro;                   // 452, 1
    std::string ivanonesposta;                // 453, 1
    std::string riepilogativo;                // 454, 1
    float link = 0;                           // 455: link number of the rows file
    std::string ivadifferita;                 // 459, 1
    std::string riservato460;                 // 460, 1
    std::string leasing;                      // 461, 1
    std::string autofattura;                  // 462, 1
    std::string riservato463;                 // 463, 33
    std::array<uint8_t, 24> riservato496{};   // 496, 24 bytes kept as stored
    int16_t eliminata = 0;                    // 520: 1 cancelled document

    static constexpr int length = 522;
    static constexpr auto fields = std::tuple{vb::field(&RecFattura::numcli),
                                              vb::text(&RecFattura::numero, 10),
                                              vb::field(&RecFattura::voce),
                                              vb::text(&RecFattura::dataregistrazione, 8),
                                              vb::text(&RecFattura::dataemissione, 8),
                                              vb::text(&RecFattura::scadenza, 8),
                                              vb::text(&RecFattura::datapagamento, 8),
                                              vb::field(&RecFattura::imponibile),
                                              vb::field(&RecFattura::imposta),
                                              vb::field(&RecFattura::esente),
                                              vb::field(&RecFattura::rata),
                                              vb::field(&RecFattura::pagato),
                                              vb::field(&RecFattura::notacredito),
                                              vb::field(&RecFattura::riba),
                                              vb::field(&RecFattura::saldata),
                                              vb::text(&RecFattura::pagamento, 40),
                                              vb::field(&RecFattura::flagparcella),
                                              vb::field(&RecFattura::riservato398),
                                              vb::text(&RecFattura::riservato400, 2),
                                              vb::text(&RecFattura::aliqprovv, 4),
                                              vb::field(&RecFattura::provvigione),
                                              vb::field(&RecFattura::voce2),
                                              vb::field(&RecFattura::voce3),
                                              vb::field(&RecFattura::importovoce2),
                                              vb::field(&RecFattura::importovoce3),
                                              vb::field(&RecFattura::protocollo),
                                              vb::field(&RecFattura::registroiva),
                                              vb::field(&RecFattura::marcatempo),
                                              vb::text(&RecFattura::spesometro, 1),
                                              vb::text(&RecFattura::ivanonesposta, 1),
                                              vb::text(&RecFattura::riepilogativo, 1),
                                              vb::field(&RecFattura::link),
                                              vb::text(&RecFattura::ivadifferita, 1),
                                              vb::text(&RecFattura::riservato460, 1),
                                              vb::text(&RecFattura::leasing, 1),
                                              vb::text(&RecFattura::autofattura, 1),
                                              vb::text(&RecFattura::riservato463, 33),
                                              vb::field(&RecFattura::riservato496),
                                              vb::field(&RecFattura::eliminata)};
};
static_assert(vb::layoutMatches<RecFattura>());

// The value of `marcatore` once the second record has been initialised in this layout.
inline constexpr int16_t marcatoreFattura2 = 999;

// Second record of an invoice: `ambrelo.f2e` (issued) and `ambrelo.f2r` (received), record
// length 838, the same record number as the header. A record whose `marcatore` is not 999
// predates this layout: readers blank and zero its extension area before they use it.
struct RecFattura2
{
    int16_t marcatore = 0;                    // 0: 999 once initialised
    std::array<double, 4> imponibile{};       // 2: taxable amount of VAT lines 9 .. 12
    std::array<double, 4> imposta{};          // 34: VAT of lines 9 .. 12
    std::array<double, 4> esente{};           // 66: exempt amount of lines 9 .. 12
    std::array<std::string, 2> scadenza;      // 98, 2 x 8: due dates 5, 6 "ddmmyyyy"
    std::array<std::string, 2> datapagamento; // 114, 2 x 8: collection dates 5, 6
    std::array<double, 2> rata{};             // 130: amounts of instalments 5, 6
    std::array<double, 2> pagato{};           // 146: collected on instalments 5, 6
    std::array<double, 8> ivapagata{};        // 162: deferred VAT collected per period
    std::array<double, 8> ivacompetenza{};    // 226: VAT due per period
    std::array<std::string, 8> periodoiva;    // 290, 8 x 6: "mmyyyy"
    std::string percorsopdf;                  // 338, 60: path of the PDF copy
    std::array<double, 4> ritenuta{};         // 398: withholding per instalment
    std::array<std::string, 4> scadritenuta;  // 430, 4 x 8
    std::array<std::string, 4> versritenuta;  // 462, 4 x 8
    std::array<double, 4> imponibilerit{};    // 494
    int16_t codicetributo = 0;                // 526
    std::string riservato528;                 // 528, 36
    double marcaacquisto = 0;                 // 564
    std::string termineiva;                   // 572, 6: "mmyyyy"
    std::string riservato578;                 // 578, 1
    double numeropa = 0;                      // 579: FatturaPA progressive, 0 none
    std::string riserva;                      // 587, 251: always blank

    static constexpr int length = 838;
    static constexpr auto fields = std::tuple{
        vb::field(&RecFattura2::marcatore),      vb::field(&RecFattura2::imponibile),
        vb::field(&RecFattura2::imposta),        vb::field(&RecFattura2::esente),
        vb::text(&RecFattura2::scadenza, 8),     vb::text(&RecFattura2::datapagamento, 8),
        vb::field(&RecFattura2::rata),           vb::field(&RecFattura2::pagato),
        vb::field(&RecFattura2::ivapagata),      vb::field(&RecFattura2::ivacompetenza),
        vb::text(&RecFattura2::periodoiva, 6),   vb::text(&RecFattura2::percorsopdf, 60),
        vb::field(&RecFattura2::ritenuta),       vb::text(&RecFattura2::scadritenuta, 8),
        vb::text(&RecFattura2::versritenuta, 8), vb::field(&RecFattura2::imponibilerit),
        vb::field(&RecFattura2::codicetributo),  vb::text(&RecFattura2::riservato528, 36),
        vb::field(&RecFattura2::marcaacquisto),  vb::text(&RecFattura2::termineiva, 6),
        vb::text(&RecFattura2::riservato578, 1), vb::field(&RecFattura2::numeropa),
        vb::text(&RecFattura2::riserva, 251)};
};
static_assert(vb::layoutMatches<RecFattura2>());

// Initialises a second record in memory, as every new document's second record and every one
// whose `marcatore` is not 999 before it is shown or stored: marker 999; the amounts of VAT
// lines 9 .. 12, instalments 5 and 6, deferred VAT, withholding and `marcaacquisto` 0; their
// dates and periods and the reserved text at 587 blank; tribute code 1. The PDF path,
// `termineiva`, `numeropa` and the reserved texts at 528 and 578 stay as read.
inline void azzeraest(RecFattura2& r)
{
    // The texts emptied in place (no array of empty texts made to be moved over them).
    const auto svuota = [](auto& testi) {
        for (std::string& t : testi)
            t.clear();
    };
    r.marcatore = marcatoreFattura2;
    r.imponibile = {};
    r.imposta = {};
    r.esente = {};
    svuota(r.scadenza);
    svuota(r.datapagamento);
    r.rata = {};
    r.pagato = {};
    r.ivapagata = {};
    r.ivacompetenza = {};
    svuota(r.periodoiva);
    r.ritenuta = {};
    svuota(r.scadritenuta);
    svuota(r.versritenuta);
    r.imponibilerit = {};
    r.codicetributo = 1;
    r.marcaacquisto = 0;
    r.riserva.clear();
}

// The invoice reorder's name for the same initialisation.
inline void pulisciest(RecFattura2& r)
{
    azzeraest(r);
}

// Initialises the record only when it predates the layout; true when it did.
inline bool inizializzaest(RecFattura2& r)
{
    if (r.marcatore == marcatoreFattura2)
        return false;
    azzeraest(r);
    return true;
}

// The document's amount: taxable amount, VAT and exempt amount of VAT lines 1 .. 8 of the header
// and 9 .. 12 of the second record, without the sign of a credit note.
inline double importoDocumento(const RecFattura& r, const RecFattura2& r2)
{
    double totale = 0;
    for (size_t k = 0; k < 8; ++k)
        totale += r.imponibile[k] + r.imposta[k] + r.esente[k];
    for (size_t k = 0; k < 4; ++k)
        totale += r2.imponibile[k] + r2.imposta[k] + r2.esente[k];
    return totale;
}

// Instalment n (0 .. 5) of a document as stored: 0 .. 3 in the header, 4 and 5 in the second
// record only when it is in its current layout (one of the older layout holds none, and gives an
// empty instalment). Every window, list and report that shows or counts an instalment reads it
// here. The dates point into the records and live as long as they do.
struct Instalment
{
    double due = 0;
    double paid = 0;
    std::string_view dueDate;  // "ddmmyyyy"
    std::string_view paidDate; // "ddmmyyyy"
};
inline constexpr size_t instalmentCount = 6;
inline Instalment instalment(const RecFattura& r, const RecFattura2& r2, size_t n)
{
    if (n < r.rata.size())
        return {r.rata[n], r.pagato[n], r.scadenza[n], r.datapagamento[n]};
    const size_t k = n - r.rata.size();
    if (k >= r2.rata.size() || r2.marcatore != marcatoreFattura2)
        return {};
    return {r2.rata[k], r2.pagato[k], r2.scadenza[k], r2.datapagamento[k]};
}

// What a document's six instalments ask and what was settled on them, as stored (without the
// sign of a credit note). Every list and report that shows what is due or uncovered counts them
// here.
struct InstalmentSums
{
    double due = 0;
    double paid = 0;
};
inline InstalmentSums instalmentSums(const RecFattura& r, const RecFattura2& r2)
{
    InstalmentSums s;
    for (size_t n = 0; n < instalmentCount; ++n) {
        const Instalment i = instalment(r, r2, n);
        s.due += i.due;
        s.paid += i.paid;
    }
    return s;
}

// Whether the document is a credit note: only kind 1 is (a FatturaPA invoice is kind 7).
inline bool notaCredito(const RecFattura& r)
{
    return r.notacredito == static_cast<int16_t>(TipoFattura::NotaCredito);
}

// How a message names the document: "La fattura 12", "La nota di credito 12".
inline std::string nomeDocumento(const RecFattura& r)
{
    const bool nota = r.notacredito == static_cast<int16_t>(TipoFattura::NotaCredito);
    return (nota ? "La nota di credito " : "La fattura ") + vb::trim(r.numero);
}

} // namespace amb::records
