#include "sales/ambemp/proforma_store.h"

#include "common/docedit/fee_rows.h"
#include "platform/vb/numbers.h"
#include "platform/vb/textfile.h"

#include <algorithm>

namespace ambemp {

std::string nomeProforma(long cliente, std::optional<int> numero)
{
    std::string nome = "fp" + std::to_string(cliente);
    if (numero)
        nome += "." + std::to_string(*numero);
    return nome;
}

std::vector<std::string> righeProforma(std::span<const amb::docedit::RigaParcella> righe,
                                       const std::optional<VoceProforma>& voce)
{
    std::vector<std::string> lines;
    if (voce) {
        lines.push_back(voce->descrizione);
        lines.push_back(voce->data);
    }
    for (const amb::docedit::RigaParcella& r : righe) {
        lines.push_back(amb::docedit::campoParcella(r.data, 10));
        lines.push_back(amb::docedit::campoParcella(r.descrizione, 50));
        // The order of the body window's columns: advances, expenses, fees.
        lines.push_back(vb::str(r.anticipazioni));
        lines.push_back(vb::str(r.spese));
        lines.push_back(vb::str(r.onorari));
    }
    return lines;
}

bool scriviProforma(vb::Err& err, const std::string& path,
                    std::span<const amb::docedit::RigaParcella> righe,
                    const std::optional<VoceProforma>& voce)
{
    return vb::writeTextFile(err, path, righeProforma(righe, voce));
}

bool leggiProforma(vb::Err& err, const std::string& path, bool numerata,
                   std::span<amb::docedit::RigaParcella> righe)
{
    const std::vector<std::string> lines = vb::readTextFile(err, path);
    if (err)
        return false;
    size_t l = numerata ? 2 : 0;
    for (amb::docedit::RigaParcella& r : righe) {
        if (l + 5 > lines.size())
            return false;
        r.data = amb::docedit::campoParcella(lines[l], 10);
        r.descrizione = amb::docedit::campoParcella(lines[l + 1], 50);
        r.anticipazioni = vb::val(lines[l + 2]);
        r.spese = vb::val(lines[l + 3]);
        r.onorari = vb::val(lines[l + 4]);
        l += 5;
    }
    return true;
}

std::vector<VoceProforma> elencoProforme(const vb::Installation& install, int company, long cliente)
{
    std::vector<VoceProforma> elenco;
    for (int n = 1; n <= proformeMassime; ++n) {
        vb::Err err;
        const std::vector<std::string> lines =
            vb::readTextFile(err, install.companyFile(company, nomeProforma(cliente, n)));
        if (err) {
            err.dismiss("a proforma that cannot be read is left out of the list");
            continue;
        }
        if (lines.size() >= 2)
            elenco.push_back({n, lines[0], lines[1], lines});
    }
    return elenco;
}

std::optional<int> numeroLibero(const std::vector<VoceProforma>& elenco)
{
    for (int n = 1; n <= proformeMassime; ++n)
        if (std::none_of(elenco.begin(), elenco.end(),
                         [n](const VoceProforma& v) { return v.numero == n; }))
            return n;
    return std::nullopt;
}

bool comeElencata(const std::string& path, const VoceProforma& voce)
{
    vb::Err err;
    const std::vector<std::string> lines = vb::readTextFile(err, path);
    if (err) {
        err.dismiss("a proforma that cannot be read is not the one listed");
        return false;
    }
    return lines == voce.righe;
}

} // namespace ambemp
