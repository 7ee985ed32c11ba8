#include "common/archives/received_rows.h"

#include "common/archives/rows_file.h"
#include "platform/vb/codepage.h"
#include "platform/vb/numbers.h"
#include "platform/vb/print_format.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <array>

namespace amb::archives {

namespace {

// A text line of the file: blank-padded and cut to its width.
std::string fixed(const std::string& s, long width)
{
    return vb::padRight(vb::left(s, width), width);
}

// An integer line read back: the leading number rounded; one out of range reads 0.
int16_t wholeLine(std::string_view line)
{
    return vb::cint(vb::val(line)).value_or(0);
}

} // namespace

std::string receivedRowsFile(float link)
{
    return vb::trim(vb::str(static_cast<double>(link))) + ".ftr";
}

std::vector<std::string> receivedRowsLines(const std::vector<RigaFtr>& rows)
{
    std::vector<std::string> out;
    out.reserve(righeRicevuta * righeRicevutaCampi);
    const RigaFtr vuota;
    for (size_t n = 0; n < righeRicevuta; ++n) {
        const RigaFtr& r = n < rows.size() ? rows[n] : vuota;
        out.push_back(vb::printNumber(r.numart));
        out.push_back(fixed(r.riferimento, 15));
        out.push_back(fixed(r.codice, 15));
        out.push_back(fixed(r.descrizione, 60));
        out.push_back(fixed(r.um, 2));
        out.push_back(vb::printNumber(r.sconto1));
        out.push_back(vb::printNumber(r.sconto2));
        out.push_back(vb::printNumber(r.iva));
        out.push_back(vb::printNumber(r.quantita));
        out.push_back(vb::printNumber(r.prezzo));
    }
    return out;
}

bool writeReceivedRows(vb::Err& err, const std::string& path, const std::vector<RigaFtr>& rows)
{
    return vb::writeTextFile(err, path, receivedRowsLines(rows));
}

std::vector<RigaFtr> parseReceivedRows(std::string_view bytes)
{
    // The rows' lines only, taken where they stand: what a longer file holds after them is not
    // looked at, and only the text lines are converted.
    vb::LineCursor cursor(bytes);
    std::vector<RigaFtr> rows;
    std::array<std::string_view, righeRicevutaCampi> lines;
    std::string text;
    for (size_t r = 0; r < righeRicevuta; ++r) {
        size_t read = 0;
        while (read < lines.size() && cursor.next(lines[read]))
            ++read;
        if (read == 0)
            break;
        // Line n of the row, trimmed; a line past the end of the file is empty.
        auto line = [&](size_t n) {
            return n <= read ? vb::trimView(lines[n - 1]) : std::string_view();
        };
        auto textLine = [&](size_t n, long width) {
            vb::fromCp1252(line(n), text);
            return vb::left(text, width);
        };
        RigaFtr& riga = rows.emplace_back();
        riga.numart = wholeLine(line(1));
        riga.riferimento = textLine(2, 15);
        riga.codice = textLine(3, 15);
        riga.descrizione = textLine(4, 60);
        riga.um = textLine(5, 2);
        riga.sconto1 = wholeLine(line(6));
        riga.sconto2 = wholeLine(line(7));
        riga.iva = wholeLine(line(8));
        riga.quantita = valvirgola(line(9));
        riga.prezzo = valvirgola(line(10));
    }
    return rows;
}

std::vector<RigaFtr> readReceivedRows(vb::Err& err, const std::string& path)
{
    vb::TextReader in(err);
    in.open(path);
    if (err)
        return {};
    return parseReceivedRows(in.bytes());
}

} // namespace amb::archives
