/*
 * Hands out the sending progressives of the invoice files, taking the last one used from both the
 * counters slot and the company's settings. The slot stays locked from the choice of a number,
 * through the counter's update, to the callback that makes the file; when no file is made the
 * counter is put back. A question to the person is asked between two attempts, with the lock
 * released, and the second attempt chooses its number afresh.
 */
#include "common/fatturapa/sending_progressive.h"

#include "common/fatturapa/fatturapa.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <optional>

namespace amb::fatturapa {

using records::CounterSlot;
using records::RecContatore;
using R = records::RecFatturaPA;

namespace {

// The whole number `testo` holds, digits alone with blanks around them; -1 for any other text,
// past the limit for a number longer than any progressive.
long numeroIntero(std::string_view testo)
{
    const std::string t = vb::trim(testo);
    // A sign, a point or an inner blank also gives -1: "-3" and "1 2" are both refused.
    if (t.empty() || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    const std::size_t cifre = t.find_first_not_of('0');
    if (cifre == std::string::npos)
        return 0;
    // Leading zeros are not counted, so "000000000012" is 12. Ten or more significant digits never
    // reach std::stol, which throws on a number too large for long.
    if (t.size() - cifre > 9)
        return progressivoMassimo + 1L;
    return std::stol(t.substr(cifre));
}

std::string_view nonCreato = ": il file XML non è stato creato";

} // namespace

long ultimoprogressivo(const RecContatore& slot5, const R& impostazioni)
{
    // With a count of 40 and "57" in the settings the last one is 57; a settings text that is no
    // number gives -1 and leaves the count to decide.
    return std::max<long>({slot5.count, numeroIntero(impostazioni.get(R::progressivoInvio)), 0});
}

ProgressivoDigitato progressivodigitato(std::string_view testo)
{
    const long n = numeroIntero(testo);
    if (n > progressivoMassimo)
        return {0, progressiviEsauriti + std::string(nonCreato)};
    if (n < 1)
        return {0, "Il progressivo invio \"" + vb::trim(testo) + "\" non è valido (da 1 a " +
                       std::to_string(progressivoMassimo) + ")" + std::string(nonCreato)};
    return {static_cast<int>(n), {}};
}

std::string ProgressivoInvio::rifiuto(std::string_view conseguenza) const
{
    switch (esito) {
    case EsitoProgressivo::Preso:
    case EsitoProgressivo::NonUsato:
        return {};
    case EsitoProgressivo::Usato: {
        std::string poi(conseguenza);
        // Here the consequence opens a new sentence, while in the other messages it follows a
        // colon and keeps its case.
        if (!poi.empty() && poi[0] >= 'a' && poi[0] <= 'z')
            poi[0] = static_cast<char>(poi[0] - 'a' + 'A');
        return "Il progressivo invio " + std::to_string(richiesto) +
               " è già stato dato a un'altra fattura elettronica: si propone il progressivo " +
               std::to_string(progressivo) + ". " + poi;
    }
    case EsitoProgressivo::Esauriti:
        return progressiviEsauriti + std::string(": ") + std::string(conseguenza);
    case EsitoProgressivo::Fallito:
        break;
    }
    return std::string(letturaFallita ? "Impossibile leggere il file " : "Impossibile aggiornare il file ") +
           file + ": " + std::string(conseguenza);
}

ProgressivoInvio
prendiprogressivo(archives::CountersFile& tot, const std::string& impostazioni,
                  const RichiestaProgressivo& richiesta,
                  const std::function<bool(int progressivo, const R& impostazioni)>& usa)
{
    ProgressivoInvio out;
    const auto fallito = [&](vb::Err& err, const std::string& path, bool lettura) {
        out.esito = EsitoProgressivo::Fallito;
        out.letturaFallita = lettura;
        out.file = path + (err ? " (" + err.description() + ")" : std::string());
        err.dismiss("said by the refusal, naming the file");
        return out;
    };
    // Held from the choice to the file made with it: no other program takes the progressive
    // between, and one whose file is not made is put back before any other can take a later one.
    const archives::SlotHold hold(tot, CounterSlot::FatturaPA);
    if (!hold.held())
        return fallito(tot.err(), tot.path(), false);
    vb::Err err;
    const std::optional<R> letti = leggifpa(err, impostazioni);
    if (err)
        return fallito(err, impostazioni, true);
    // A missing settings file is no error: the record stays as constructed.
    if (letti)
        out.impostazioni = *letti;
    RecContatore prima;
    bool letto = false;
    const bool scritto = tot.update(CounterSlot::FatturaPA, [&](RecContatore& c) {
        letto = true;
        prima = c;
        const long ultimo = ultimoprogressivo(c, out.impostazioni);
        const long n = richiesta.richiesto;
        // An invoice may keep its own number although it is not above the last: with 57 as the
        // last, an invoice that owns 12 and asks for 12 gets 12 again.
        if (richiesta.proprio > 0 && richiesta.proprio <= progressivoMassimo &&
            n == richiesta.proprio) {
            out.progressivo = richiesta.proprio;
        } else if (n > ultimo && n <= progressivoMassimo) {
            // A number further ahead is accepted too: 60 after 57 moves the count to 60, and 58
            // and 59 are no longer proposed.
            out.progressivo = static_cast<int>(n);
        } else if (ultimo >= progressivoMassimo || n > progressivoMassimo) {
            out.esito = EsitoProgressivo::Esauriti;
            return false;
        } else if (n > 0) {
            // Given already to another file: the first free one is proposed.
            out.esito = EsitoProgressivo::Usato;
            // Asking for 30 when the last is 57 takes nothing: 30 is reported as used and 58
            // proposed.
            out.richiesto = static_cast<int>(n);
            out.progressivo = static_cast<int>(ultimo + 1);
            return false;
        } else {
            out.progressivo = static_cast<int>(ultimo + 1);
        }
        // The larger value wins, so reusing an invoice's own older number does not move the
        // counter back.
        c.count = static_cast<int16_t>(std::max<long>(c.count, out.progressivo));
        return true;
    });
    // A false result covers both a refusal decided above and a failure of the file. `letto` tells
    // the failures apart: if the slot's record was never handed over, reading failed, otherwise
    // writing did.
    if (!scritto) {
        if (letto && (out.esito == EsitoProgressivo::Usato || out.esito == EsitoProgressivo::Esauriti))
            return out;
        out.progressivo = 0;
        return fallito(tot.err(), tot.path(), !letto);
    }
    // The counter is already updated when the file is made, so an interruption in between leaves a
    // gap, not a number given twice. Without a callback the progressive simply counts as taken.
    if (usa && !usa(out.progressivo, out.impostazioni)) {
        out.esito = EsitoProgressivo::NonUsato;
        // Still under the lock: no other program took one since. A slot that cannot be put back
        // keeps the progressive counted, a gap no file carries.
        if (!tot.putBack(CounterSlot::FatturaPA, prima))
            tot.err().dismiss("a progressive counted and not used is only a gap");
        return out;
    }
    out.esito = EsitoProgressivo::Preso;
    return out;
}

FileConProgressivo creaconprogressivo(
    archives::CountersFile& tot, const std::string& impostazioni,
    const RichiestaProgressivo& richiesta,
    const std::function<bool(int progressivo, const R& impostazioni,
                             const std::function<bool(const std::string& domanda)>& conferma)>&
        crea,
    const std::function<bool(const std::string& domanda)>& chiedi)
{
    FileConProgressivo out;
    // At most two passes. In the first, a question is only noted and answered No, so that the
    // number is put back and the lock released before the person is asked. After a Yes the second
    // pass answers true at once and leaves `domanda` empty, which ends the loop. If another
    // program took the requested number meanwhile, that pass reports it as used.
    for (;;) {
        std::optional<std::string> domanda;
        out.preso = prendiprogressivo(tot, impostazioni, richiesta,
                                      [&](int progressivo, const R& lette) {
                                          return crea(progressivo, lette,
                                                      [&](const std::string& q) {
                                                          if (!out.confermato)
                                                              domanda = q;
                                                          return out.confermato;
                                                      });
                                      });
        // A question matters only when it stopped the file; a failure or a refused number is
        // returned as it stands.
        if (!domanda || out.preso.esito != EsitoProgressivo::NonUsato)
            return out;
        if (!chiedi(*domanda)) {
            out.abbandonato = true;
            return out;
        }
        out.confermato = true;
    }
}

} // namespace amb::fatturapa
