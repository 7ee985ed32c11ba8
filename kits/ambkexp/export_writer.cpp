#include "kits/ambkexp/export_writer.h"

#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

namespace ambkexp {

namespace {

// Text fill: left-aligned, blank-filled, cut on the right.
std::string testoFisso(const std::string& v, int w)
{
    const long n = vb::len(v);
    return n >= w ? vb::left(v, w) : v + std::string(static_cast<std::size_t>(w - n), ' ');
}

// Numeric fill: right-aligned, zero-filled; the caller has checked that v fits.
std::string numeroFisso(const std::string& v, int w)
{
    return vb::right("0000000000" + v, w);
}

std::string virgolettato(const std::string& v)
{
    std::string out = "\"";
    for (char c : v) {
        out += c;
        if (c == '"')
            out += '"';
    }
    return out + "\"";
}

} // namespace

std::string testonumero(double value)
{
    return vb::numberText(value, vb::Precision::Double, '.', false);
}

bool rigaEsportazione(const Formato& formato, const std::vector<Campo>& campi, std::string& riga,
                      int& troppoLargo)
{
    riga.clear();
    troppoLargo = -1;
    const bool fissa = formato.tipo == TipoFile::Fissa ||
                       (formato.tipo == TipoFile::Personalizzato && formato.lunghezzaFissa);
    for (std::size_t i = 0; i < campi.size(); ++i) {
        const std::string v = vb::trim(campi[i].valore);
        const int w = campi[i].larghezza;
        const bool numero = w == larghezzaNumero;
        if (fissa && numero && vb::len(v) > w) {
            troppoLargo = static_cast<int>(i);
            riga.clear();
            return false;
        }
        switch (formato.tipo) {
        case TipoFile::Virgola:
            if (i > 0)
                riga += ',';
            riga += numero ? v : virgolettato(v);
            break;
        case TipoFile::Fissa:
            riga += numero ? numeroFisso(v, w) : testoFisso(v, w);
            break;
        case TipoFile::Personalizzato: {
            const std::string& prima = formato.caratteri[numero ? 2 : 0];
            const std::string& dopo = formato.caratteri[numero ? 3 : 1];
            riga += prima;
            riga += !fissa ? v : (numero ? numeroFisso(v, w) : testoFisso(v, w));
            riga += dopo;
            riga += formato.caratteri[4];
            break;
        }
        }
    }
    // The separator after the last field goes when it is one character.
    const std::string& separatore = formato.caratteri[4];
    if (formato.tipo == TipoFile::Personalizzato && !separatore.empty() &&
        vb::right(riga, 1) == separatore)
        riga = vb::left(riga, vb::len(riga) - 1);
    return true;
}

} // namespace ambkexp
