/*
 * Turns the saved entries into a fixed series of text lines and back. righeDatiSalvati lays out
 * the lines that scrivedatisalvati writes, and leggidatisalvati picks them up by line number, so
 * the two orders must change together. Both walk flagSalvati for the check boxes.
 */
#include "common/archives/annual_vat_entries.h"

#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <vector>

namespace amb::archives {

namespace {

// A number as a print statement writes it: " n ".
std::string numero(int n) { return " " + std::to_string(n) + " "; }

} // namespace

std::array<std::string, righeDatiComunicazioneIva> righeDatiSalvati(const DatiComunicazioneIva& d)
{
    std::array<std::string, righeDatiComunicazioneIva> r;
    // Ends at 53: 2 numbers, 10 check boxes, 23 and 13 texts, the empty line, 3 texts and the last
    // check box. A further line needs a larger righeDatiComunicazioneIva, or it lands past the
    // array.
    std::size_t i = 0;
    r[i++] = numero(d.tipofornitore == 5 ? 5 : 0);
    r[i++] = numero(d.sessofor == 1 ? 1 : 0);
    for (int f : flagSalvati)
        r[i++] = numero(d.flag[static_cast<std::size_t>(f)] ? 1 : 0);
    for (const std::string& t : d.Text2)
        r[i++] = t;
    for (const std::string& t : d.Text3)
        r[i++] = t;
    r[i++] = "";
    r[i++] = d.filemodello;
    r[i++] = d.spostamentox;
    r[i++] = d.spostamentoy;
    r[i++] = numero(d.flag[1] ? 1 : 0);
    return r;
}

bool leggidatisalvati(vb::Err& err, const std::string& path, DatiComunicazioneIva& d)
{
    d = DatiComunicazioneIva{};
    const std::vector<std::string> righe = vb::readTextFile(err, path);
    // A missing file stops being an error here, so the test below catches only the other failures.
    vb::clearIfMissing(err);
    if (err)
        return false;
    if (righe.empty())
        return true;
    // Line n (from 1), empty past the end of the file.
    auto riga = [&](std::size_t n) -> std::string {
        return n <= righe.size() ? righe[n - 1] : std::string();
    };
    const int tipo = static_cast<int>(vb::val(riga(1)));
    if (tipo == 0 || tipo == 5)
        d.tipofornitore = tipo;
    const int sesso = static_cast<int>(vb::val(riga(2)));
    if (sesso == 0 || sesso == 1)
        d.sessofor = sesso;
    std::size_t n = 3;
    for (int f : flagSalvati)
        d.flag[static_cast<std::size_t>(f)] = vb::val(riga(n++)) != 0;
    for (std::string& t : d.Text2)
        t = vb::trim(riga(n++));
    for (std::string& t : d.Text3)
        t = vb::trim(riga(n++));
    // Line 49 is read past; a file without line 50 keeps the default model.
    if (righe.size() >= 50)
        d.filemodello = vb::trim(riga(50));
    d.spostamentox = vb::trim(riga(51));
    d.spostamentoy = vb::trim(riga(52));
    d.flag[1] = vb::val(riga(53)) != 0;
    return true;
}

bool scrivedatisalvati(vb::Err& err, const std::string& path, const DatiComunicazioneIva& d)
{
    const auto r = righeDatiSalvati(d);
    return vb::writeTextFile(err, path, std::vector<std::string>(r.begin(), r.end()));
}

} // namespace amb::archives
