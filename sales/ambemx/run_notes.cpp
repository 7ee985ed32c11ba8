/*
 * Gathers what a run has to say as entries, one for each cause with the documents it touched, and
 * words them when the text is asked for. Causes are matched by their four texts alone, so the
 * builders at the end must give equal texts for equal causes.
 */
#include "sales/ambemx/run_notes.h"

#include <algorithm>

namespace ambemx {

namespace {

bool sameFrase(const Frase& a, const Frase& b)
{
    return a.unoPrima == b.unoPrima && a.unoDopo == b.unoDopo && a.moltiPrima == b.moltiPrima &&
           a.moltiDopo == b.moltiDopo;
}

std::string withStop(const std::string& sentence)
{
    // "Errore" and "Errore." both give "Errore.", so they stay one cause; an empty sentence gives
    // ".".
    return !sentence.empty() && sentence.back() == '.' ? sentence : sentence + ".";
}

} // namespace

void RunNotes::add(Kind kind, const Frase& frase, const Voce& voce)
{
    const auto same = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        // An entry without documents is a plain line: it must not take any in, or its text would
        // be worded as a list.
        return e.kind == kind && !e.voci.empty() && sameFrase(e.frase, frase);
    });
    if (same != entries_.end()) {
        same->voci.push_back(voce);
        return;
    }
    entries_.push_back({kind, frase, {voce}});
}

void RunNotes::line(const std::string& text)
{
    entries_.push_back({Kind::Altro, {text, {}, {}, {}}, {}});
}

std::string RunNotes::said(const Entry& e) const
{
    if (e.voci.empty())
        return e.frase.unoPrima + "\n";
    if (e.voci.size() == 1)
        return e.frase.unoPrima + e.voci.front().esteso + e.frase.unoDopo + "\n";
    std::string list;
    for (const Voce& v : e.voci)
        list += (list.empty() ? "" : ", ") + v.breve;
    return e.frase.moltiPrima + list + e.frase.moltiDopo + "\n";
}

std::string RunNotes::text() const
{
    std::string denaro;
    std::string altro;
    for (const Entry& e : entries_)
        (e.kind == Kind::Denaro ? denaro : altro) += said(e);
    // With one side empty there is no blank line; otherwise each side ends in "\n" already and one
    // more makes it.
    if (denaro.empty() || altro.empty())
        return denaro + altro;
    return denaro + "\n" + altro;
}

Frase senzaFattura()
{
    return {"Documento di trasporto ",
            ": segnato come fatturato senza fattura, perché il suo importo è zero.",
            "Documenti di trasporto segnati come fatturati senza fattura, perché il loro importo "
            "è zero: ",
            "."};
}

Frase nonInviata(const std::string& causa)
{
    return {"Fattura n. ", ": non inviata per posta elettronica. " + withStop(causa), "Fatture n. ",
            ": non inviate per posta elettronica. " + withStop(causa)};
}

Frase nonStampata(const std::string& causa, bool numerata)
{
    const std::string perche = "Impossibile stampare: " + withStop(causa);
    if (numerata)
        return {"Fattura n. ", ": non stampata. " + perche, "Fatture n. ",
                ": non stampate. " + perche};
    return {"Fattura del cliente ", ": non stampata. " + perche, "Fatture dei clienti ",
            ": non stampate. " + perche};
}

Frase senzaProgrammaPdf()
{
    const std::string perche = "Non è possibile eseguire il programma invio del documento a mezzo "
                               "internet.";
    return {"Fattura n. ", ": PDF non generato. " + perche, "Fatture n. ",
            ": PDF non generati. " + perche};
}

Frase senzaIndirizzo(const std::string& avviso)
{
    // The plural leaves `avviso` out, but the singular holds it, so two different notices still
    // make two entries.
    return {"Fattura n. ", ". " + withStop(avviso), "Fatture n. ",
            ": i clienti non hanno un indirizzo e-mail, i documenti non saranno inviati per posta "
            "elettronica."};
}

} // namespace ambemx
