#include "common/archives/deposit_returns.h"

#include "common/archives/check_files.h"
#include "common/archives/warehouse_movements.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"

#include <cmath>
#include <unordered_map>

namespace amb::archives {

using records::CounterSlot;
using records::RecMovMag;
using records::RecRigaOrd;

namespace {

// "Deposito n. 7 del 15/03/2024" for the deposit's number and date.
std::string depositoDi(const std::string& numero, const std::string& data)
{
    std::string said = "Deposito n. " + vb::trim(numero);
    const vb::Date d = vb::Date::parseYmd(data);
    if (d.isValid())
        said += " del " + d.format();
    return said;
}

// Whether the loads put back more than the rows record as returned: by more than what the order
// of the additions can make of quantities of a few decimals. Fewer loads than returns is what
// the annual reset leaves of a deposit returned in part before the cut-off (its loads dropped
// with the old movements) or a load a person deleted: neither is a lost extinction.
bool caricatiOltreResi(double resi, double caricati)
{
    return caricati - resi > 1e-6;
}

} // namespace

std::string DepositReturnsCheck::message() const
{
    if (!unreadable.empty())
        return "Impossibile leggere il file " + unreadable +
               ": le quantità rese dai depositi non possono essere controllate";
    if (found.empty())
        return {};
    std::string said =
        "Depositi le cui quantità rese non corrispondono ai carichi di magazzino del reso:";
    for (const DepositoDiscorde& d : found)
        said += "\n" + d.documento + ": quantità resa " + vb::cstr(d.resi) +
                ", caricata in magazzino " + vb::cstr(d.caricati);
    return said;
}

DepositReturnsCheck carichiSenzaResi(CountersFile& tot, vb::Archive<RecRigaOrd>& dep,
                                     vb::Archive<RecMovMag>& mag)
{
    DepositReturnsCheck check;
    // A count that cannot be read is no empty archive: the check stops there.
    const std::optional<long> movimenti = slotCount(tot, CounterSlot::MovimentiMagazzino);
    const std::optional<long> depositi = slotCount(tot, CounterSlot::ContiDeposito);
    const std::optional<long> articoliContati = slotCount(tot, CounterSlot::Articoli);
    if (!movimenti || !depositi || !articoliContati) {
        check.unreadable = tot.path();
        return check;
    }
    const long movements = *movimenti;
    const long deposits = *depositi;
    const long articoli = *articoliContati;
    // What the loads in force of kind 99 put back, by the key they carry.
    std::unordered_map<double, double> caricati;
    if (movements > 0 && !vb::scan(mag, 1, movements, [&](long, vb::RecordBytes<RecMovMag> m) {
            if (!m.empty() && m.get<&RecMovMag::annullato>() == 0 &&
                m.get<&RecMovMag::progressivi>() == tipoPropri &&
                m.get<&RecMovMag::tipo>() == static_cast<int16_t>(records::TipoMovimento::Carico))
                caricati[m.get<&RecMovMag::marcatempo>()] += m.get<&RecMovMag::quantita>();
        })) {
        check.unreadable = mag.path();
        return check;
    }
    if (deposits <= 0)
        return check;
    DepositoDiscorde d;
    bool inForce = false;
    double chiave = 0;
    const auto close = [&] {
        const auto it = caricati.find(chiave);
        d.caricati = it == caricati.end() ? 0 : it->second;
        if (inForce && caricatiOltreResi(d.resi, d.caricati))
            check.found.push_back(d);
    };
    const bool read = vb::scan(
        dep, 1, deposits * records::recordsPerDocument, [&](long n, vb::RecordBytes<RecRigaOrd> r) {
            const long k = (n - 1) % records::recordsPerDocument + 1;
            if (k == 1) {
                if (n > 1)
                    close();
                d = {(n - 1) / records::recordsPerDocument + 1,
                     depositoDi(r.get<&RecRigaOrd::numero>(), r.get<&RecRigaOrd::data>()), 0, 0};
                chiave = r.get<&RecRigaOrd::dataora>();
                inForce = !r.empty() && r.get<&RecRigaOrd::eliminato>() == 0 && chiave != 0;
            }
            const int16_t articolo = r.get<&RecRigaOrd::articolo>();
            if (inForce && articolo >= 1 && articolo <= articoli)
                d.resi += r.get<&RecRigaOrd::evaso>();
        });
    if (!read) {
        check.found.clear();
        check.unreadable = dep.path();
        return check;
    }
    close();
    return check;
}

DepositReturnsCheck carichiSenzaResi(const vb::Installation& install, int company)
{
    CheckFiles files(install, company);
    DepositReturnsCheck check;
    if (!files.openCounters(check.unreadable))
        return check;
    vb::Archive<RecRigaOrd> dep(files.err);
    vb::Archive<RecMovMag> mag(files.err);
    files.open(dep, "ambrelo.dep");
    files.open(mag, "ambrelo.mag");
    check = carichiSenzaResi(files.tot, dep, mag);
    if (!check.unreadable.empty())
        files.err.dismiss("said by the check, naming the file");
    return check;
}

} // namespace amb::archives
