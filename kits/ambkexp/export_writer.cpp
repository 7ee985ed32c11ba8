#include "kits/ambkexp/export_writer.h"

#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <string_view>

namespace ambkexp {

namespace {

// Text fill: left-aligned, blank-filled, cut on the right; appended to `riga`.
void testoFisso(std::string& riga, std::string_view v, int w)
{
    const long n = vb::len(v);
    if (n >= w) {
        riga += vb::left(v, w);
        return;
    }
    riga += v;
    riga.append(static_cast<std::size_t>(w - n), ' ');
}

// Numeric fill: right-aligned, zero-filled, as the last w characters of ten zeros and v; the
// caller has checked that v fits (at most w characters), so only zeros are cut.
void numeroFisso(std::string& riga, std::string_view v, int w)
{
    const long zeros = std::min<long>(w - vb::len(v), 10);
    if (zeros > 0)
        riga.append(static_cast<std::size_t>(zeros), '0');
    riga += v;
}

void virgolettato(std::string& riga, std::string_view v)
{
    riga += '"';
    for (char c : v) {
        riga += c;
        if (c == '"')
            riga += '"';
    }
    riga += '"';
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
        const std::string_view v = vb::trimView(campi[i].valore);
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
            if (numero)
                riga += v;
            else
                virgolettato(riga, v);
            break;
        case TipoFile::Fissa:
            if (numero)
                numeroFisso(riga, v, w);
            else
                testoFisso(riga, v, w);
            break;
        case TipoFile::Personalizzato: {
            const std::string& prima = formato.caratteri[numero ? 2 : 0];
            const std::string& dopo = formato.caratteri[numero ? 3 : 1];
            riga += prima;
            if (!fissa)
                riga += v;
            else if (numero)
                numeroFisso(riga, v, w);
            else
                testoFisso(riga, v, w);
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
