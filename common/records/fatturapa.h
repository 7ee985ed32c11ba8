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
    static constexpr FieldAt datiFattura{709, 1512};      // per-invoice fields 709 .. 2220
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
