#pragma once
// The company's VAT register settings: `ambrelo.itv`, the three heading lines of the VAT
// printouts, and `ambrelo.ilx`, the flags of every VAT position and exemption code (96 lines):
// the one reader and the one writer of each, for the VAT program, the annual VAT program and
// the invoice issuing.
//
//     amb::archives::IntestazioneIva itv;
//     vb::Err err;
//     if (!itv.leggi(err, install.companyFile(company, "ambrelo.itv"))) ...  // unreadable
//     amb::archives::FlagCodiciIva ilx;
//     ilx.leggi(err, path);
//     if (ilx.numero(ilx.flagesenzioni[3][0]) == 2) ...   // sales code 3 is non-taxable
//     if (!ilx.scrivi(err, path)) ...                     // the old file stays
//
// Both are text files of one value a line (CR LF, Windows-1252). A reader takes the lines the
// file has over what the object held, so a short file keeps the values after its end; a
// missing file is no error and changes nothing. A writer puts the whole file in place through
// a work copy, so a reader in another program never meets half a file.

#include "platform/vb/error.h"

#include <array>
#include <string>

namespace amb::archives {

// `ambrelo.itv`: heading lines 1 to 3 as typed.
struct IntestazioneIva
{
    std::array<std::string, 3> righe;
    // The lines the last read found (0 to 3).
    int lette = 0;

    // True when the file was read or is missing; false with the cause in `err` when it is there
    // and cannot be read (the lines keep what they held).
    [[nodiscard]] bool leggi(vb::Err& err, const std::string& path);
    [[nodiscard]] bool scrivi(vb::Err& err, const std::string& path) const;
};

// `ambrelo.ilx`: for positions n = 1 to 16, block A on lines 4n - 3 to 4n (sales and purchase
// amounts without VAT shown, sales and purchase exemption class), block B on lines 63 + 2n and
// 64 + 2n (sales and purchase capital goods). Values are kept as the texts read or set; an
// empty text is a value never set, written back as an empty line.
struct FlagCodiciIva
{
    static constexpr int righeFile = 96;
    // Columns of `flagaliquote`.
    static constexpr int senzaIvaVendite = 0;
    static constexpr int senzaIvaAcquisti = 1;
    static constexpr int beniStrumentaliVendite = 2;
    static constexpr int beniStrumentaliAcquisti = 3;
    // Classes of `flagesenzioni` (column 0 sales, 1 purchases).
    static constexpr int esente = 1;
    static constexpr int nonImponibile = 2;

    std::array<std::array<std::string, 4>, 17> flagaliquote;
    std::array<std::array<std::string, 2>, 17> flagesenzioni;

    // The value a reader takes of a line: its leading number, 0 for an empty line or a text
    // that does not begin with a digit.
    static int numero(const std::string& valore);

    // The 96 lines in file order.
    std::array<std::string, righeFile> righe() const;
    // Takes the first `count` lines in file order, leaving the values after them.
    void daRighe(const std::string* lines, std::size_t count);

    [[nodiscard]] bool leggi(vb::Err& err, const std::string& path);
    [[nodiscard]] bool scrivi(vb::Err& err, const std::string& path) const;
};

} // namespace amb::archives
