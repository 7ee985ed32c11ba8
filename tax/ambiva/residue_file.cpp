#include "tax/ambiva/residue_file.h"

#include "common/printing/number_format.h"
#include "platform/vb/lock.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/textfile.h"

#include <vector>

namespace ambiva {

bool leggeresiduo(vb::Err& err, const std::string& path, Residui& r)
{
    r = Residui{};
    const std::vector<std::string> lines = vb::readTextFile(err, path);
    vb::clearIfMissing(err); // a missing file is a table of zeros
    if (err)
        return false;
    for (int k = 1; k <= slotResidui && static_cast<size_t>(k) <= lines.size(); ++k)
        r.slot[static_cast<size_t>(k)] = amb::printing::valnum(lines[static_cast<size_t>(k - 1)]);
    return true;
}

std::string rigaResiduo(double value)
{
    if (value == 0)
        value = 0; // no "-0" for a negated empty box
    // Written as the Italian settings write a number, whatever the process locale.
    const std::string text = vb::numberText(value, vb::Precision::Double, ',', false);
    return value < 0 ? text : " " + text;
}

bool scriviresiduo(vb::Err& err, const std::string& path, const Residui& r)
{
    std::vector<std::string> lines;
    for (int k = 1; k <= slotResidui; ++k)
        lines.push_back(rigaResiduo(r.slot[static_cast<size_t>(k)]));
    return vb::writeTextFile(err, path, lines);
}

namespace {

bool stessoValore(double a, double b)
{
    return rigaResiduo(a) == rigaResiduo(b);
}

} // namespace

SalvataggioResidui salvaresidui(vb::Err& err, const std::string& path, Residui& residui,
                                Residui& letti, const std::vector<int>& slots)
{
    // The lock of the file itself. A rewrite renames a new file over the name, so a lock taken
    // on the file as it was before a rewrite that ended meanwhile is taken again on the new one.
    const vb::FileLock lock = vb::lockFileAt(err, path);
    if (!lock.locked())
        return SalvataggioResidui::Fallito;
    if (!lock.isFileAt(path)) {
        err.raise(vb::ErrorCode::PermissionDenied, path, 0, "File bloccato da un altro programma");
        return SalvataggioResidui::Fallito;
    }
    Residui ora;
    if (!leggeresiduo(err, path, ora))
        return SalvataggioResidui::Fallito;
    Residui nuovi = ora;
    for (const int k : slots) {
        const auto i = static_cast<size_t>(k);
        if (!stessoValore(ora.slot[i], letti.slot[i]) &&
            !stessoValore(ora.slot[i], residui.slot[i])) {
            residui = ora;
            letti = ora;
            return SalvataggioResidui::Conflitto;
        }
        nuovi.slot[i] = residui.slot[i];
    }
    if (!scriviresiduo(err, path, nuovi))
        return SalvataggioResidui::Fallito;
    residui = nuovi;
    letti = nuovi;
    return SalvataggioResidui::Scritto;
}

int slotCarico(int posizione)
{
    if (posizione >= 0 && posizione <= 3)
        return posizione * 3 + 1;
    if (posizione == 4)
        return 10;
    if (posizione >= 5 && posizione <= 16)
        return posizione - 4;
    return 12;
}

int slotSuccessivo(int posizione)
{
    if (posizione >= 0 && posizione <= 3)
        return posizione * 3 + 4;
    if (posizione == 4)
        return 10;
    if (posizione >= 5 && posizione <= 16)
        return posizione - 3;
    return 12;
}

bool salvaResiduo(int posizione)
{
    return posizione != 4 && posizione != 17;
}

void salvaresiduoperiodo(Residui& r, int posizione, double box1, double box11)
{
    if (!salvaResiduo(posizione))
        return;
    r.slot[static_cast<size_t>(slotCarico(posizione))] = box1;
    r.slot[static_cast<size_t>(slotSuccessivo(posizione))] = -box11;
}

} // namespace ambiva
