#pragma once
// What a definitive or trial run has to say at its end, gathered as it goes. A person reads it
// in one box, so a cause shared by many invoices or DDT is said once with their numbers, and
// what touches money (a DDT marked invoiced without an invoice) comes first, apart from the
// rest by a blank line; every other note keeps the order the run met it in.
//
//     RunNotes notes;
//     notes.add(RunNotes::Kind::Denaro, senzaFattura, "n. 12 del 05/03/2015 (ROSSI SRL)");
//     notes.line("Fattura n. 27: il piano dei conti non ha i conti ...");
//     app.msgBox(notes.text(), ...);

#include <string>
#include <vector>

namespace ambemx {

// How a cause is said of one document and of several: one gives `unoPrima + item.esteso +
// unoDopo`, several `moltiPrima + their item.breve joined by ", " + moltiDopo`.
struct Frase
{
    std::string unoPrima;
    std::string unoDopo;
    std::string moltiPrima;
    std::string moltiDopo;
};

// A document as a cause names it: alone (`esteso`, with its customer) and in a list (`breve`).
struct Voce
{
    std::string breve;
    std::string esteso;
};

class RunNotes
{
public:
    enum class Kind { Denaro, Altro };
    // `voce` shares the cause that `frase` says (the same texts make the same cause).
    void add(Kind kind, const Frase& frase, const Voce& voce);
    // A note of its own, ending without its line break.
    void line(const std::string& text);
    bool empty() const { return entries_.empty(); }
    // Each cause on a line of its own ending in "\n"; the money first, then a blank line, then
    // the rest.
    std::string text() const;

private:
    struct Entry
    {
        Kind kind = Kind::Altro;
        Frase frase;
        std::vector<Voce> voci; // empty: `frase.unoPrima` is a line of its own
    };
    std::string said(const Entry& e) const;
    std::vector<Entry> entries_;
};

// The causes the run names.
// A DDT of no amount marked invoiced without an invoice.
Frase senzaFattura();
// An invoice not mailed, for `causa` (a sentence, with or without its full stop).
Frase nonInviata(const std::string& causa);
// An invoice of a customer with no e-mail address, with the PDF program's own `avviso`.
Frase senzaIndirizzo(const std::string& avviso);
// An invoice the printer did not print, for `causa` (why, fit to follow "Impossibile stampare:
// "); `numerata`: named by its number (a definitive run), else by its customer (a trial run).
Frase nonStampata(const std::string& causa, bool numerata);
// The invoices whose PDF was not made because the PDF program could not be started.
Frase senzaProgrammaPdf();

} // namespace ambemx
