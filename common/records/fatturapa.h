#pragma once
// Electronic-invoice settings and per-invoice data `recfatturapa`: archive `ambrelo.fpa` of a
// company (record 1 the company's issuer settings) and the per-invoice files `\fpa<n>`, record
// length 2421. Written by the electronic-invoice settings window (record 1) and by the
// electronic-invoice window after it writes an XML file.
//
// Every field is fixed-length text, one byte a character, left-aligned and blank-padded; the
// record is kept as its bytes and read or set field by field, so fields that a writer does
// not know go back as they were read.

#include <string>
#include <string_view>

#include "platform/vb/codepage.h"
#include "platform/vb/strings.h"

namespace amb::records {

struct FieldAt
{
    int offset;
    int width;
};

struct RecFatturaPA
{
    static constexpr int length = 2421;

    // Fields of the issuer settings (offset, width).
    static constexpr FieldAt marca{0, 3};                 // "999" once filled in
    static constexpr FieldAt idPaese{3, 2};               // transmitter and seller VAT country
    static constexpr FieldAt idCodice{5, 28};             // transmitter identifier
    static constexpr FieldAt codiceDestinatario{33, 6};   // per invoice
    static constexpr FieldAt codiceFiscale{39, 16};
    static constexpr FieldAt partitaIva{55, 12};
    static constexpr FieldAt regimeFiscale{67, 2};        // list position "0" .. "17"
    static constexpr FieldAt tipoSoggetto{69, 1};         // "0" person, "1" partnership, "2" company
    static constexpr FieldAt rea{70, 1};                  // "1" registered
    static constexpr FieldAt reaUfficio{71, 2};
    static constexpr FieldAt numeroRea{73, 20};
    static constexpr FieldAt capitaleSociale{93, 14};
    static constexpr FieldAt socioUnico{107, 2};          // "SU" or "SM"
    static constexpr FieldAt statoLiquidazione{109, 2};   // "LS" or "LN"
    static constexpr FieldAt denominazione{111, 80};
    static constexpr FieldAt cognome{191, 60};
    static constexpr FieldAt nome{251, 60};
    static constexpr FieldAt sedeIndirizzo{311, 60};
    static constexpr FieldAt sedeCivico{371, 8};
    static constexpr FieldAt sedeCap{379, 5};
    static constexpr FieldAt sedeComune{384, 60};
    static constexpr FieldAt sedeProvincia{444, 2};
    static constexpr FieldAt sedeNazione{446, 2};
    static constexpr FieldAt stabileIndirizzo{448, 60};
    static constexpr FieldAt stabileCivico{508, 8};
    static constexpr FieldAt stabileCap{516, 5};
    static constexpr FieldAt stabileComune{521, 60};
    static constexpr FieldAt stabileProvincia{581, 2};
    static constexpr FieldAt stabileNazione{583, 2};
    static constexpr FieldAt telefono{585, 12};
    static constexpr FieldAt fax{597, 12};
    static constexpr FieldAt email{609, 98};
    static constexpr FieldAt numerazioneSeparata{707, 1}; // "1" or "0"
    static constexpr FieldAt registroIva{708, 1};         // "0" .. "8"

    // Fields of one invoice (per-invoice file `\fpa<n>`), with `codiceDestinatario` above.
    static constexpr FieldAt tipoDocumento{709, 4};        // "TD01" .. "TD06"
    static constexpr FieldAt dataDocumento{713, 10};       // dd/mm/yyyy
    static constexpr FieldAt numeroDocumento{723, 20};
    static constexpr FieldAt dataDdt{743, 10};
    static constexpr FieldAt numeroDdt{753, 20};
    static constexpr FieldAt tipoRitenuta{773, 4};         // "RT00" .. "RT02", empty: none
    static constexpr FieldAt importoRitenuta{777, 15};     // decimal text with a point
    static constexpr FieldAt aliquotaRitenuta{792, 6};     // decimal text with a point
    static constexpr FieldAt causalePagamento{798, 1};     // "A" .. "Z", empty: none
    static constexpr FieldAt tipoCassa{799, 4};            // pension-fund fields: always empty
    static constexpr FieldAt alCassa{803, 6};
    static constexpr FieldAt importoCassa{809, 15};
    static constexpr FieldAt imponibileCassa{824, 15};
    static constexpr FieldAt aliquotaIvaCassa{839, 6};
    static constexpr FieldAt ritenutaCassa{845, 2};
    static constexpr FieldAt naturaCassa{847, 2};
    static constexpr FieldAt progressivoInvio{849, 6};
    static constexpr FieldAt numeroOrdine{855, 20};
    static constexpr FieldAt dataOrdine{875, 10};
    static constexpr FieldAt itemOrdine{885, 10};
    static constexpr FieldAt commessaOrdine{895, 10};
    static constexpr FieldAt numeroContratto{905, 20};
    static constexpr FieldAt dataContratto{925, 10};
    static constexpr FieldAt itemContratto{935, 10};
    static constexpr FieldAt commessaContratto{945, 10};
    static constexpr FieldAt numeroConvenzione{955, 20};
    static constexpr FieldAt dataConvenzione{975, 10};
    static constexpr FieldAt itemConvenzione{985, 10};
    static constexpr FieldAt commessaConvenzione{995, 10};
    static constexpr FieldAt numeroRicezione{1005, 20};
    static constexpr FieldAt dataRicezione{1025, 10};
    static constexpr FieldAt itemRicezione{1035, 10};
    static constexpr FieldAt commessaRicezione{1045, 10};
    static constexpr FieldAt codiceCup{1055, 15};
    static constexpr FieldAt codiceCig{1070, 15};
    static constexpr FieldAt idPaeseVettore{1085, 2};
    static constexpr FieldAt idCodiceVettore{1087, 28};
    static constexpr FieldAt codiceFiscaleVettore{1115, 16};
    static constexpr FieldAt denominazioneVettore{1131, 80};
    static constexpr FieldAt condizioniPagamento{1211, 4}; // "TP01" .. "TP03"
    static constexpr FieldAt modalitaPagamento{1215, 4};   // "MP01" .. "MP17"
    static constexpr FieldAt documentoArt73{1219, 1};      // "1" or "0"
    static constexpr FieldAt esigibilitaDifferita{1220, 1}; // "1" or "0"
    static constexpr FieldAt riservato{1221, 1000};        // read and written by nobody
    static constexpr FieldAt cartellaXml{2221, 200};

    std::string bytes = std::string(length, ' '); // Windows-1252

    // The field as UTF-8 text, untrimmed.
    std::string get(FieldAt f) const
    {
        return vb::fromCp1252(std::string_view(bytes).substr(static_cast<size_t>(f.offset),
                                                             static_cast<size_t>(f.width)));
    }
    // Stores the text left-aligned, blank-padded and cut at the field's width.
    void set(FieldAt f, std::string_view utf8)
    {
        std::string b = vb::toCp1252(utf8);
        b.resize(static_cast<size_t>(f.width), ' ');
        bytes.replace(static_cast<size_t>(f.offset), static_cast<size_t>(f.width), b);
    }
};

} // namespace amb::records
