#pragma once
// The rows file of a received invoice: the text file `<link>.ftr` of the company folder, named
// by the invoice header's link number written as a whole number without blanks. It holds
// exactly 200 rows of 10 lines, one value a line, every line ended by CR LF: article record
// number, reference, article code, description, unit, first discount, second discount, VAT
// code, quantity, unit price. Numbers are written as the print statement writes them (a blank
// or "-" in front, one blank after, quantity and price with the decimal comma whatever the
// process locale); texts are padded with blanks to 15, 15, 60 and 2 characters. An empty row
// is 0, four blank lines of those widths and five zeros. Written by the received-invoice rows
// form; read by it, the supplier card and the received-invoice editor's stock posting.
//
//     std::vector<RigaFtr> rows(righeRicevuta);
//     rows[0] = {12, "", "A1", "Vite", "pz", 10, 0, 1, 2.5, 10};
//     if (!writeReceivedRows(err, folder + "/" + receivedRowsFile(link), rows)) ...

#include "platform/vb/error.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace amb::archives {

struct RigaFtr
{
    int16_t numart = 0;      // line 1: article record number, 0 none
    std::string riferimento; // line 2, 15: carried unchanged
    std::string codice;      // line 3, 15: article code, or its barcode
    std::string descrizione; // line 4, 60
    std::string um;          // line 5, 2
    int16_t sconto1 = 0;     // line 6: first discount percent
    int16_t sconto2 = 0;     // line 7: second discount, applied after the first
    int16_t iva = 0;         // line 8: VAT code 1 .. 24, 0 none
    double quantita = 0;     // line 9: 0 = the price taken once
    double prezzo = 0;       // line 10: unit price
};
// The earlier name of the same row.
using RigaRicevuta = RigaFtr;

inline constexpr int righeRicevuta = 200;
inline constexpr int righeRicevutaCampi = 10;

// The name of the rows file of link number `link` ("12.ftr"), the link written as the whole
// number it holds, so that links past seven digits do not turn into a Single's exponent text.
std::string receivedRowsFile(float link);

// The 2,000 lines the writer puts in the file (without line ends); rows past `rows.size()`
// are written empty, rows past 200 are not written.
std::vector<std::string> receivedRowsLines(const std::vector<RigaFtr>& rows);

// Writes the whole file (created, or replaced: a failure keeps the old file as it was); the
// error names the file.
[[nodiscard]] bool writeReceivedRows(vb::Err& err, const std::string& path,
                                     const std::vector<RigaFtr>& rows);

// The rows of the file, up to 200, stopping at its end (a last row cut short keeps the lines
// read, its other fields empty). Texts are trimmed and cut to their widths; the integer lines
// are rounded to whole numbers; quantity and price are read by valvirgola, so "2,5" and
// "2.5" both give 2.5. A file that cannot be read gives no rows and its error in `err`.
std::vector<RigaFtr> readReceivedRows(vb::Err& err, const std::string& path);
// The same from the bytes of a file already read (Windows-1252).
std::vector<RigaFtr> parseReceivedRows(std::string_view bytes);

} // namespace amb::archives
