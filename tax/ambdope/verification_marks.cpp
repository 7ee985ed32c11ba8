#include "tax/ambdope/verification_marks.h"

#include "platform/vb/file_identity.h"
#include "platform/vb/lock.h"
#include "platform/vb/numbers.h"
#include "platform/vb/record_save.h"

namespace ambdope {

using amb::records::RecFattura;

Campo camposegno(int modo, int colonna)
{
    if (colonna == colonnaElenca)
        return &RecFattura::spesometro;
    switch (modo) {
    case modoFattureEmesse:
        switch (colonna) {
        case 8:
            return &RecFattura::leasing;
        case 9:
            return &RecFattura::ivanonesposta;
        case 10:
            return &RecFattura::autofattura;
        case 11:
            return &RecFattura::riepilogativo;
        default:
            return nullptr;
        }
    case modoRicevute:
        return colonna == 8 ? &RecFattura::leasing : nullptr;
    case modoFattureRicevute:
        switch (colonna) {
        case 8:
            return &RecFattura::ivanonesposta;
        case 9:
            return &RecFattura::autofattura;
        case 10:
            return &RecFattura::leasing;
        case 11:
            return &RecFattura::riepilogativo;
        default:
            return nullptr;
        }
    default:
        return nullptr;
    }
}

namespace {

bool noleggio(int modo, int colonna)
{
    return colonna == colonnaNoleggio && (modo == modoFattureEmesse || modo == modoRicevute);
}

} // namespace

bool segnato(int modo, int colonna, const std::string& valore)
{
    if (colonna == colonnaElenca)
        return valore == "1";
    if (noleggio(modo, colonna))
        return vb::val(valore) > 0;
    return vb::val(valore) == 1;
}

std::string valoresegno(int modo, int colonna, bool si, const std::string& tipoNoleggio)
{
    if (!si)
        return "0";
    if (noleggio(modo, colonna) && vb::val(tipoNoleggio) > 0)
        return tipoNoleggio;
    return "1";
}

EsitoSegno scrivisegno(vb::Archive<RecFattura>& archivio, long n, const std::string& numero,
                       const std::string& registrazione, Campo campo, const std::string& valore)
{
    const vb::FileLock lock = vb::lockRecord(archivio, n);
    if (!lock.locked())
        return EsitoSegno::Fallito;
    // The file others see now, not one a reorder has since renamed a new archive over.
    if (!vb::stillAtPath(archivio.file()))
        return EsitoSegno::Sostituito;
    std::string bytes;
    bool exists = false;
    if (!vb::readRecordChecked(archivio.file(), n, bytes, exists))
        return EsitoSegno::Fallito;
    if (!exists)
        return EsitoSegno::Cambiato;
    const RecFattura attuale = vb::decodeRecord<RecFattura>(bytes);
    if (attuale.numero != numero || attuale.dataregistrazione != registrazione)
        return EsitoSegno::Cambiato;
    RecFattura segnata = attuale;
    segnata.*campo = valore;
    // The record was just read under its lock: only the mark's field is put over those bytes,
    // every other byte written back as read.
    static const std::vector<vb::FieldSpan> campi = vb::fieldSpans<RecFattura>();
    const std::string letto = vb::encodeRecord(attuale);
    std::vector<int> conflitti;
    const std::string scritto =
        vb::mergeChangedFields(letto, vb::encodeRecord(segnata), letto, bytes, campi, conflitti);
    return archivio.file().write(n, scritto) ? EsitoSegno::Scritto : EsitoSegno::Fallito;
}

} // namespace ambdope
