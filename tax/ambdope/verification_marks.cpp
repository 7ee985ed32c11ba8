#include "tax/ambdope/verification_marks.h"

#include "platform/vb/file_identity.h"
#include "platform/vb/lock.h"
#include "platform/vb/numbers.h"
#include "platform/vb/record_save.h"
#include "platform/vb/scan.h"

#include <array>
#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>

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

// Field `campo` of the record `bytes` set to `valore` as a save of the decoded record with that
// one member changed puts it (vb::mergeChangedFields): the field's bytes become those of
// `valore` unless they are what the stored value itself writes back, every other byte staying
// as read.
template <std::size_t... I>
void segnaCampo(Campo campo, const std::string& valore, std::string& bytes,
                std::index_sequence<I...>)
{
    bool trovato = false;
    (
        [&] {
            constexpr auto f = std::get<I>(RecFattura::fields);
            if constexpr (std::is_same_v<std::remove_cv_t<decltype(f.member)>, Campo>) {
                if (trovato || f.member != campo)
                    return;
                trovato = true;
                constexpr auto offset = static_cast<std::size_t>(vb::fieldOffset<RecFattura, I>());
                constexpr auto size = static_cast<std::size_t>(f.size());
                std::string letto;
                f.load(letto, bytes.data() + offset);
                std::array<char, size> prima{}, mio{};
                f.store(letto, prima.data());
                f.store(valore, mio.data());
                if (prima != mio)
                    std::memcpy(bytes.data() + offset, mio.data(), size);
            }
        }(),
        ...);
}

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
    const vb::RecordBytes<RecFattura> attuale(bytes);
    if (attuale.get<&RecFattura::numero>() != numero ||
        attuale.get<&RecFattura::dataregistrazione>() != registrazione)
        return EsitoSegno::Cambiato;
    // The record was just read under its lock: only the mark's field is put over those bytes,
    // every other byte written back as read.
    segnaCampo(campo, valore, bytes,
               std::make_index_sequence<std::tuple_size_v<decltype(RecFattura::fields)>>());
    return archivio.file().write(n, bytes) ? EsitoSegno::Scritto : EsitoSegno::Fallito;
}

} // namespace ambdope
