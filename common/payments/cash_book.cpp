/*
 * Turns what the cash form holds into a two-row journal entry and has it appended, changed or
 * annulled along with the progressives of its accounts. A new movement is checked, built and
 * handed to postEntry. A change or an annulment builds the edited record from the copy the form
 * read, and riscrivi merges the two into the record found in the journal. That copy, `loaded`, is
 * the base of the comparison, so the caller has to keep it unaltered between reading and saving.
 */
#include "common/payments/cash_book.h"

#include "common/payments/collection.h"
#include "common/payments/entry.h"
#include "platform/vb/date.h"
#include "platform/vb/record_save.h"
#include "platform/vb/strings.h"

#include <cmath>
#include <variant>

namespace amb::payments {

using records::RecMovimento;
using records::Segno;

namespace {

constexpr int16_t cassa = static_cast<int16_t>(records::TipoMovimentoContabile::Cassa);

std::string quattroCifre(int n)
{
    return vb::zeroPad(n, 4);
}

// Entry `numero` as the journal holds it, still a cash movement in force, with the edited
// entry put over it field by field (the fields the form changed since it read `loaded`); the
// accounts its rows name follow the change (repostEntry). `loaded` becomes what was written.
AppendResult riscrivi(archives::CountersFile& tot, vb::Archive<records::RecConto>& con,
                      vb::Archive<RecMovimento>& gio, long numero, RecMovimento& loaded,
                      const RecMovimento& edited)
{
    // Kept outside the lambda because repostEntry returns a status and not the record. The lambda
    // can run again when the entry changes under it; the last run's record is the one written.
    RecMovimento written;
    const EntryRewrite merge =
        [&](const RecMovimento& now) -> std::variant<RecMovimento, AppendResult> {
        // rewriteEntry has already turned away an entry annulled in the journal; this adds the
        // kind, and a form copy that was itself annulled.
        if (now.tipo != cassa || loaded.annullato != 0)
            return AppendResult{AppendStatus::NotInForce, numero};
        const auto merged =
            vb::mergeRead<RecMovimento>(vb::encodeRecord(now), true, loaded, edited);
        if (merged.status != vb::SaveStatus::Written)
            return AppendResult{AppendStatus::Refused,
                                numero,
                                {},
                                "Il movimento " + std::to_string(numero) +
                                    " è stato modificato da un altro programma: le modifiche "
                                    "non sono state memorizzate"};
        written = merged.written;
        return merged.written;
    };
    const AppendResult result = repostEntry(tot, con, gio, numero, merge);
    // Only a successful write moves the base forward; after a refusal `loaded` still shows what
    // the form read.
    if (result)
        loaded = written;
    return result;
}

} // namespace

std::string contoContropartita(bool entrata, int contropartita)
{
    // A receipt at position 3 gives "51010003", a payment at 0 or 101 gives "52019999".
    return std::string(entrata ? "5101" : "5201") + (contropartita < 1 || contropartita > 100
                                                         ? std::string("9999")
                                                         : quattroCifre(contropartita));
}

std::string rifiutoMovimentoCassa(const MovimentoCassa& m)
{
    if (!vb::Date::parseYmd(m.data).isValid())
        return "Indicare la data del movimento";
    // Equal flags mean both or neither were chosen, so one comparison covers the two cases.
    if (m.entrata == m.uscita)
        return "Indicare se il movimento è un'entrata o un'uscita";
    // NaN differs from 0 and would pass the second test alone, then spoil the progressives it is
    // added to.
    if (!std::isfinite(m.importo) || m.importo == 0)
        return "Indicare l'importo del movimento";
    return {};
}

RecMovimento memorizzamovcassa(const MovimentoCassa& m, const RecMovimento* stored)
{
    RecMovimento e;
    if (stored) {
        // Starting from the stored record keeps the fields not set below equal to `loaded`, so the
        // merge does not take them for changes.
        e = *stored;
    } else {
        // The bytes the cash book does not use stay zero in a new entry.
        e.riservato263 = std::string(31, '\0');
    }
    e.data = vb::padRight(m.data, 8);
    e.descrizione = vb::padRight(vb::left(m.descrizione, 40), 40);
    e.documento = vb::padRight(vb::left(m.documento, 20), 20);
    e.tipo = cassa;
    // A receipt of 150 with bank 2 puts 150 in avere on the 5101 account and 150 in dare on
    // "25010002".
    const Segno contro = m.entrata ? Segno::Avere : Segno::Dare;
    const Segno mezzo = m.entrata ? Segno::Dare : Segno::Avere;
    e.setRiga(1, {static_cast<int16_t>(contro), contoContropartita(m.entrata, m.contropartita),
                  m.importo});
    e.setRiga(2, {static_cast<int16_t>(mezzo), meansAccount(m.mezzo), m.importo});
    // An entry made by cashBookEntry carries the party's account on row 3; a change made here must
    // not lose it.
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
        // Only code and amount are cleared; the row keeps its side.
        records::RigaMovimento r = e.riga(k);
        r.conto = std::string(8, ' ');
        r.importo = 0;
        e.setRiga(k, r);
    }
    e.tipo = cassa;
    // With this mark rowsOn yields nothing for the new record, so repostEntry only takes the
    // earlier rows off.
    e.annullato = 1;
    return e;
}

AppendResult registraMovimentoCassa(archives::CountersFile& tot,
                                    vb::Archive<records::RecConto>& con,
                                    vb::Archive<RecMovimento>& gio, const MovimentoCassa& m)
{
    if (std::string why = rifiutoMovimentoCassa(m); !why.empty())
        return {AppendStatus::Refused, 0, {}, why};
    return postEntry(tot, con, gio, memorizzamovcassa(m));
}

AppendResult modificaMovimentoCassa(archives::CountersFile& tot,
                                    vb::Archive<records::RecConto>& con,
                                    vb::Archive<RecMovimento>& gio, long numero,
                                    RecMovimento& loaded, const MovimentoCassa& m)
{
    if (std::string why = rifiutoMovimentoCassa(m); !why.empty())
        return {AppendStatus::Refused, numero, {}, why};
    // `loaded` serves both as the template of the edited record and as the base it is compared
    // with.
    return riscrivi(tot, con, gio, numero, loaded, memorizzamovcassa(m, &loaded));
}

AppendResult eliminaMovimentoCassa(archives::CountersFile& tot, vb::Archive<records::RecConto>& con,
                                   vb::Archive<RecMovimento>& gio, long numero,
                                   RecMovimento& loaded)
{
    return riscrivi(tot, con, gio, numero, loaded, eliminamovcassa(loaded));
}

} // namespace amb::payments
