#include "common/archives/received_rows.h"

#include "common/archives/rows_file.h"
#include "platform/vb/numbers.h"
#include "platform/vb/print_format.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

namespace amb::archives {

namespace {

// A text line of the file: blank-padded and cut to its width.
std::string fixed(const std::string& s, long width)
{
    return vb::padRight(vb::left(s, width), width);
}

// An integer line read back: the leading number rounded; one out of range reads 0.
int16_t wholeLine(const std::string& line)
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

std::vector<RigaFtr> readReceivedRows(vb::Err& err, const std::string& path)
{
    // The rows' lines only: what a longer file holds after them is not converted.
    std::vector<std::string> lines;
    vb::TextReader in(err);
    if (in.open(path))
        lines = in.readLines(static_cast<size_t>(righeRicevuta) * righeRicevutaCampi);
    std::vector<RigaFtr> rows;
    if (err)
        return rows;
    for (size_t r = 0; r < righeRicevuta && r * righeRicevutaCampi < lines.size(); ++r) {
        auto line = [&](size_t n) {
            const size_t i = r * righeRicevutaCampi + n - 1;
            return i < lines.size() ? vb::trim(lines[i]) : std::string();
        };
        RigaFtr riga;
        riga.numart = wholeLine(line(1));
        riga.riferimento = vb::left(line(2), 15);
        riga.codice = vb::left(line(3), 15);
        riga.descrizione = vb::left(line(4), 60);
        riga.um = vb::left(line(5), 2);
        riga.sconto1 = wholeLine(line(6));
        riga.sconto2 = wholeLine(line(7));
        riga.iva = wholeLine(line(8));
        riga.quantita = valvirgola(line(9));
        riga.prezzo = valvirgola(line(10));
        rows.push_back(riga);
    }
    return rows;
}

} // namespace amb::archives
