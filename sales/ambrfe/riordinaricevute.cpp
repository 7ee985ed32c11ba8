// The re-sort of the receipts archive by the suite's one archive reorder: the archive is read
// once under the lock of counters slot 8, copied whole to `ambrelo.$$$`, replaced whole by the
// live receipts in key order (and empty deleted receipts up to the old count, so that a crash
// before the count lists each receipt once), and only then the count is written; a failure at
// any step leaves the archive and its count as they were. It runs with the company alone, refused
// while another program of the suite, at this desk or another, uses it, since that program may hold
// the archive.

#include "sales/ambrfe/ambfte.h"

#include "common/archives/company_use.h"
#include "common/archives/movement_resort.h"
#include "platform/forms/application.h"
#include "platform/vb/numbers.h"
#include "platform/vb/records.h"
#include "platform/vb/strings.h"
#include "sales/ambrfe/program.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ambrfe {

using amb::records::CounterSlot;
using amb::records::RecFattura;
using forms::MsgIcon;
using forms::MsgStyle;

long Ambfte::chiaveOrdine(const RecFattura& ricevuta, int tipo)
{
    if (tipo == 0) {
        // A whole number from 0 to 9,999,999,999 is its ten digits zero-padded, each digit's
        // place among the symbols its value plus 3: made here without the texts.
        const double v = vb::val(ricevuta.numero);
        if (v >= 0 && !std::signbit(v) && v < 1e10 && v == std::floor(v)) {
            auto n = static_cast<long>(v);
            long k = 0;
            for (int i = 0; i < 10; ++i, n /= 10)
                k |= (n % 10 + 3) << (4 * i);
            return k;
        }
    }
    return chiaveDelTesto(chiaveRicevuta(ricevuta, tipo), tipo);
}

long Ambfte::chiaveDelTesto(std::string_view testo, int tipo)
{
    if (tipo == 0) {
        static constexpr std::string_view simboli = "+-.0123456789E";
        long k = 0;
        for (char c : testo) {
            const size_t at = simboli.find(c);
            k = k * 16 + static_cast<long>(at == std::string_view::npos ? 15 : at);
        }
        return k;
    }
    uint64_t k = 0;
    for (size_t i = 0; i < 8; ++i)
        k = k * 256 + (i < testo.size() ? static_cast<unsigned char>(testo[i]) : 0u);
    return static_cast<long>(k ^ (uint64_t{1} << 63));
}

std::string Ambfte::chiaveRicevuta(const RecFattura& ricevuta, int tipo)
{
    if (tipo == 0)
        return vb::right(vb::zeroPad(vb::trim(vb::str(vb::val(ricevuta.numero))), 10), 10);
    return vb::padRight(vb::left(ricevuta.dataregistrazione, 8), 8) + "  ";
}

void Ambfte::riordinaricevute(int tipo)
{
    for (int i : {bottonePerData, bottonePerNumero})
        bottone[i].setVisible(false);
    label3.setVisible(false);
    auto fine = [this] {
        srt.setVisible(false);
        mostracomandi();
        app().setMousePointer(forms::MousePointer::Default);
    };
    // The archive is replaced whole: the company stays alone until the work ends.
    const std::optional<amb::archives::CompanyAlone> alone = program_.companyForWork("al riordino");
    if (!alone) {
        fine();
        return;
    }
    static const char* const domande[2] = {"Confermi il riordino per numero di ricevuta?",
                                           "Confermi il riordino per data di registrazione?"};
    if (app().msgBox(domande[tipo], MsgStyle::YesNo | MsgIcon::Question, "Riordino archivio") !=
        forms::MsgResult::Yes) {
        fine();
        caricaricevute();
        return;
    }
    RfeFiles& f = program_.files();
    leggicontatore();
    app().setMousePointer(forms::MousePointer::Hourglass);
    srt.setMin(1);
    srt.setMax(contatore_.count < 1 ? 1 : contatore_.count);
    srt.setVisible(true);

    const std::string path = program_.companyFile("ambrelo.ric");
    f.ric.close();
    amb::archives::ResortPlan piano;
    piano.slot = CounterSlot::RicevuteFiscali;
    piano.length = RecFattura::length;
    // Of each receipt only the member asked decoded, into one record kept for the scan; a
    // receipt past the end of the file reads as an empty one.
    piano.keep = [r = RecFattura()](std::string_view bytes) mutable {
        if (bytes.empty())
            return RecFattura{}.eliminata != 1;
        vb::decodeMembers<RecFattura, &RecFattura::eliminata>(bytes, r);
        return r.eliminata != 1;
    };
    piano.key = [tipo, r = RecFattura()](std::string_view bytes) mutable {
        if (bytes.empty())
            return chiaveOrdine(RecFattura{}, tipo);
        if (tipo == 0)
            vb::decodeMembers<RecFattura, &RecFattura::numero>(bytes, r);
        else
            vb::decodeMembers<RecFattura, &RecFattura::dataregistrazione>(bytes, r);
        return chiaveOrdine(r, tipo);
    };
    piano.empty = vb::encodeRecord(RecFattura{});
    RecFattura eliminata;
    eliminata.eliminata = 1;
    piano.dropped = vb::encodeRecord(eliminata);
    const amb::archives::Resort fatto = amb::archives::riordinaarchivio(
        f.tot, path, program_.companyFile("ambrelo.$$$"), piano, [this](long posizione, long) {
            srt.setValue(static_cast<int>(std::min<long>(posizione, srt.max())));
            app().doEvents();
        });
    f.openReceipts(program_.install(), program_.codazienda);
    if (!fatto) {
        app().setMousePointer(forms::MousePointer::Default);
        app().msgBox(amb::docedit::messaggioRiordino(fatto.stage, fatto.err),
                     MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        if (!fatto.notRestored.empty())
            app().msgBox("Le ricevute non sono state riordinate e il ripristino non è riuscito: "
                         "controllare il file " +
                             fatto.notRestored,
                         MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        fine();
        return;
    }
    leggicontatore();
    caricaricevute();
    fine();
}

} // namespace ambrfe
