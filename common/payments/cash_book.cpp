#include "common/payments/cash_book.h"

#include "common/payments/collection.h"
#include "platform/vb/date.h"
#include "platform/vb/record_save.h"
#include "platform/vb/strings.h"

#include <cmath>

namespace amb::payments {

using records::CounterSlot;
using records::RecMovimento;
using records::Segno;

namespace {

constexpr int16_t cassa = static_cast<int16_t>(records::TipoMovimentoContabile::Cassa);

std::string quattroCifre(int n)
{
    return vb::zeroPad(n, 4);
}

// Runs `change` under the lock of counters slot 13, the lock every replacement of an entry
// takes, without writing the slot.
AppendResult sottoBloccoGiornale(archives::CountersFile& tot,
                                 const std::function<AppendResult()>& change)
{
    AppendResult result{AppendStatus::Failed, 0, tot.path()};
    bool ran = false;
    const bool locked = tot.update(CounterSlot::MovimentiContabili, [&](records::RecContatore&) {
        ran = true;
        result = change();
        return false;
    });
    if (!ran && !locked)
        return {AppendStatus::Failed, 0, tot.path()};
    return result;
}

// Entry `numero` read again under the journal lock, still a cash movement in force, then the
// edited entry put over it field by field.
AppendResult riscrivi(archives::CountersFile& tot, vb::Archive<RecMovimento>& gio, long numero,
                      RecMovimento& loaded, RecMovimento edited)
{
    return sottoBloccoGiornale(tot, [&]() -> AppendResult {
        RecMovimento now;
        switch (gio.read(numero, now)) {
        case vb::ReadStatus::Failed:
            return {AppendStatus::ReadFailed, numero, gio.path()};
        case vb::ReadStatus::PastEnd:
            return {AppendStatus::NotInForce, numero};
        case vb::ReadStatus::Found:
            break;
        }
        if (now.annullato != 0 || now.tipo != cassa || loaded.annullato != 0)
            return {AppendStatus::NotInForce, numero};
        switch (vb::saveRecord(gio, numero, loaded, edited)) {
        case vb::SaveStatus::Written:
            return {AppendStatus::Appended, numero};
        case vb::SaveStatus::Conflict:
            return {AppendStatus::Refused,
                    numero,
                    {},
                    "Il movimento " + std::to_string(numero) +
                        " è stato modificato da un altro programma: le modifiche non sono "
                        "state memorizzate"};
        case vb::SaveStatus::Failed:
            break;
        }
        return {AppendStatus::Failed, numero, gio.path()};
    });
}

} // namespace

std::string contoContropartita(bool entrata, int contropartita)
{
    return std::string(entrata ? "5101" : "5201") + (contropartita < 1 || contropartita > 100
                                                         ? std::string("9999")
                                                         : quattroCifre(contropartita));
}

std::string rifiutoMovimentoCassa(const MovimentoCassa& m)
{
    if (!vb::Date::parseYmd(m.data).isValid())
        return "Indicare la data del movimento";
    if (m.entrata == m.uscita)
        return "Indicare se il movimento è un'entrata o un'uscita";
    if (!std::isfinite(m.importo) || m.importo == 0)
        return "Indicare l'importo del movimento";
    return {};
}

RecMovimento memorizzamovcassa(const MovimentoCassa& m, const RecMovimento* stored)
{
    RecMovimento e;
    if (stored) {
        e = *stored;
    } else {
        // The bytes the cash book does not use stay zero in a new entry.
        e.riservato263 = std::string(31, '\0');
    }
    e.data = vb::padRight(m.data, 8);
    e.descrizione = vb::padRight(vb::left(m.descrizione, 40), 40);
    e.documento = vb::padRight(vb::left(m.documento, 20), 20);
    e.tipo = cassa;
    const Segno contro = m.entrata ? Segno::Avere : Segno::Dare;
    const Segno mezzo = m.entrata ? Segno::Dare : Segno::Avere;
    e.setRiga(1, {static_cast<int16_t>(contro), contoContropartita(m.entrata, m.contropartita),
                  m.importo});
    e.setRiga(2, {static_cast<int16_t>(mezzo), meansAccount(m.mezzo), m.importo});
    if (!stored)
        e.setRiga(3, {0, std::string(8, ' '), 0});
    for (int k = 4; k <= records::righeMovimento; ++k)
        e.setRiga(k, {0, std::string(8, ' '), 0});
    e.tipofattura = "0";
    e.annullato = 0;
    return e;
}

RecMovimento eliminamovcassa(const RecMovimento& stored)
{
    RecMovimento e = stored;
    e.descrizione = vb::padRight("Movimento annullato", 40);
    e.documento = std::string(20, ' ');
    for (int k = 1; k <= records::righeMovimento; ++k) {
        records::RigaMovimento r = e.riga(k);
        r.conto = std::string(8, ' ');
        r.importo = 0;
        e.setRiga(k, r);
    }
    e.tipo = cassa;
    e.annullato = 1;
    return e;
}

AppendResult registraMovimentoCassa(archives::CountersFile& tot, vb::Archive<RecMovimento>& gio,
                                    const MovimentoCassa& m)
{
    if (std::string why = rifiutoMovimentoCassa(m); !why.empty())
        return {AppendStatus::Refused, 0, {}, why};
    return appendJournalEntry(tot, gio, memorizzamovcassa(m));
}

AppendResult modificaMovimentoCassa(archives::CountersFile& tot, vb::Archive<RecMovimento>& gio,
                                    long numero, RecMovimento& loaded, const MovimentoCassa& m)
{
    if (std::string why = rifiutoMovimentoCassa(m); !why.empty())
        return {AppendStatus::Refused, numero, {}, why};
    return riscrivi(tot, gio, numero, loaded, memorizzamovcassa(m, &loaded));
}

AppendResult eliminaMovimentoCassa(archives::CountersFile& tot, vb::Archive<RecMovimento>& gio,
                                   long numero, RecMovimento& loaded)
{
    return riscrivi(tot, gio, numero, loaded, eliminamovcassa(loaded));
}

} // namespace amb::payments
