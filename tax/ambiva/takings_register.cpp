/*
 * Collects a month's takings by merging two yearly files into one row per day. The rows are sized
 * and zeroed first, then each file fills its own half of the columns, so a missing file simply
 * leaves its half at zero.
 */
#include "tax/ambiva/takings_register.h"

#include "common/archives/takings_file.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"

namespace ambiva {

using amb::archives::TakingsKind;

int giorniDelMese(int mese, int anno)
{
    if (mese == 4 || mese == 6 || mese == 9 || mese == 11)
        return 30;
    if (mese == 2)
        return anno % 4 == 0 ? 29 : 28;
    return 31;
}

bool leggiCorrispettivi(vb::Err& err, const vb::Installation& install, int company, int anno,
                        int mese, std::vector<GiornoCorrispettivi>& giorni)
{
    giorni.assign(static_cast<size_t>(giorniDelMese(mese, anno)), GiornoCorrispettivi{});
    const std::string year = vb::zeroPad(anno, 4);
    for (const TakingsKind kind : {TakingsKind::ConIva, TakingsKind::SenzaIva}) {
        const auto name = amb::archives::takingsFileName(year, kind);
        if (!name)
            continue;
        amb::archives::TakingsFile file(err);
        if (!file.open(install.companyFile(company, *name), vb::Access::Read)) {
            // Only a missing file is forgiven; an error still set after this call ends the read.
            vb::clearIfMissing(err); // no takings kept for the year: every day empty
            if (err) {
                giorni.clear();
                return false;
            }
            continue;
        }
        // The first file fills columns 1 to 8 and the second 9 to 16: with base 9, `k` = 7 lands
        // in column 16.
        const size_t base = kind == TakingsKind::ConIva ? 1 : 9;
        amb::records::RecCorrispettivo r;
        for (size_t d = 1; d <= giorni.size(); ++d) {
            if (file.day(mese, static_cast<int>(d), r) == vb::ReadStatus::Failed) {
                // Days already read are dropped, so the caller never sees a partial month.
                giorni.clear();
                return false;
            }
            GiornoCorrispettivi& g = giorni[d - 1];
            for (size_t k = 0; k < 8; ++k)
                g.importo[base + k] = r.importo[k];
            if (kind == TakingsKind::ConIva)
                g.nota = vb::padRight(r.annotazioni, 40);
        }
    }
    return true;
}

} // namespace ambiva
