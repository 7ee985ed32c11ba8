#pragma once
// The sending progressive (`ProgressivoInvio`) of the company's electronic invoices: one counter
// for every program that makes an XML file, or stores an invoice whose file is made later (the
// invoice-issuing program, the issued-invoice program's electronic-invoice window, the deferred
// run, the demo), so that no two files of the company carry one, which the exchange system
// refuses. The last progressive given is the count of counters slot 5, which also names the
// per-invoice data files (`fpa<n>`); the settings record of `ambrelo.fpa` keeps at
// `progressivoinvio` the one the electronic-invoice window proposed from, which counts as given
// when it is higher (a window of earlier versions kept its last one there). Neither is ever
// lowered. A progressive is taken for good under slot 5's lock as its file is made:
//
//     const auto digitato = amb::fatturapa::progressivodigitato(box.text());
//     if (!digitato.rifiuto.empty()) ...say it...
//     const auto preso = amb::fatturapa::prendiprogressivo(tot, settingsPath,
//         {digitato.progressivo, own}, [&](int progressivo, const RecFatturaPA& settings) {
//             return ...the file made with `progressivo` and `settings`...;
//         });
//     if (preso.esito != amb::fatturapa::EsitoProgressivo::Preso) ...preso.rifiuto(...)...

#include "common/archives/counters_file.h"
#include "common/records/counters.h"
#include "common/records/fatturapa.h"

#include <functional>
#include <string>
#include <string_view>

namespace amb::fatturapa {

// The count of slot 5 is a 16-bit number: the last progressive that can be given.
inline constexpr int progressivoMassimo = 32767;

// The refusal once every progressive was given.
inline constexpr const char* progressiviEsauriti =
    "I progressivi delle fatture elettroniche sono esauriti (32767)";

// The last sending progressive the company gave: slot 5's count, or the progressive the settings
// record `impostazioni` keeps when it is higher (a text that is no whole number counts 0).
long ultimoprogressivo(const records::RecContatore& slot5, const records::RecFatturaPA& impostazioni);

// The progressive a box holds: its whole number, digits alone (leading zeros and blanks around
// them allowed), 1 .. 32767. For any other text `rifiuto` says why no file is made: a text that is
// no such number ("Il progressivo invio \"1A\" non è valido (da 1 a 32767): ..."), a number past
// 32767 that no progressive is left (progressiviEsauriti: ...).
struct ProgressivoDigitato
{
    int progressivo = 0;
    std::string rifiuto; // empty when the text holds a progressive
};
ProgressivoDigitato progressivodigitato(std::string_view testo);

// What a file asks for.
struct RichiestaProgressivo
{
    int richiesto = 0; // the progressive typed or proposed; 0: the next free one
    int proprio = 0;   // the one this invoice's file took before, which it may carry again
};

enum class EsitoProgressivo {
    Preso,    // taken: slot 5 counts it
    Usato,    // already given to another file: the first free one is proposed
    Esauriti, // none is left
    NonUsato, // `usa` made no file: nothing was taken
    Fallito,  // a file could not be locked, read or written: nothing was taken
};

struct ProgressivoInvio
{
    EsitoProgressivo esito = EsitoProgressivo::Fallito;
    int progressivo = 0; // Preso: the one taken; Usato: the first free one, proposed
    int richiesto = 0;   // Usato: the one asked for
    // The company's settings as read under the lock (blank when the file is missing): what the
    // file was made with. Not read when the counters could not be.
    records::RecFatturaPA impostazioni;
    std::string file; // Fallito: the file that failed, with its cause in brackets
    bool letturaFallita = false; // Fallito: of a read, not of a lock or write
    // What is said when no progressive was taken, ending with `conseguenza` ("il file XML non
    // è stato creato", "la fattura non è stata memorizzata"); empty for Preso and NonUsato.
    std::string rifiuto(std::string_view conseguenza) const;
};

// Takes a sending progressive for good under the lock of slot 5 of `tot`, reading the settings
// file at `impostazioni` there too: `richiesta.proprio` when asked for again; else the one asked
// for when it is above the last one given (ultimoprogressivo) and within 32767, or with none
// asked for the next one; else nothing (Usato with the first free one, or Esauriti). The count
// is raised to it and written first; then, still under the lock, `usa` makes what carries it
// (its XML file) with the settings as read: when `usa` returns false the slot is put back as it
// was and nothing is taken (NonUsato). Nobody is to be asked anything inside `usa`: the lock is
// held. A slot or settings file that cannot be locked, read or written takes nothing (Fallito,
// naming it; the slot's failure stays in `tot`'s Err, dismissed as said).
ProgressivoInvio
prendiprogressivo(archives::CountersFile& tot, const std::string& impostazioni,
                  const RichiestaProgressivo& richiesta,
                  const std::function<bool(int progressivo,
                                           const records::RecFatturaPA& impostazioni)>& usa = {});

// A file made with a progressive taken by prendiprogressivo, whose making may put a question to
// the person (instalments that do not add up): `crea` makes it with the progressive, the settings
// and the answer to hand the writer (`conferma`). A question is never asked under the lock: the
// progressive is put back, `chiedi` asks it, and on Yes the whole is taken again, the question
// then answered Yes (the progressive may be another by then).
struct FileConProgressivo
{
    ProgressivoInvio preso;
    bool confermato = false;  // a question was answered Yes
    bool abbandonato = false; // a question was answered No: nothing was made, nothing is said
};
FileConProgressivo creaconprogressivo(
    archives::CountersFile& tot, const std::string& impostazioni,
    const RichiestaProgressivo& richiesta,
    const std::function<bool(int progressivo, const records::RecFatturaPA& impostazioni,
                             const std::function<bool(const std::string& domanda)>& conferma)>&
        crea,
    const std::function<bool(const std::string& domanda)>& chiedi);

} // namespace amb::fatturapa
