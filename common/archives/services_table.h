#pragma once
// The services table `ambrelo.tpr` of a company: 100 services a professional usually bills,
// five lines each (reference, description, advances, expenses, fees as text), 500 lines in
// all. Kept by the customer service sheets; read by them and by the fee rows window.
//
//     auto table = amb::archives::leggiservizi(err, install.companyFile(code, "ambrelo.tpr"));
//     table[0].riferimento;                   // entry 1
//     if (!amb::archives::scriviservizi(err, path, table)) ...
//
// The table window edits a ServiziInModifica and stores only the services it changed:
//
//     amb::archives::ServiziInModifica t;
//     t.leggi(err, path);                     // when the window opens
//     t[3].onorari = "20";  t.inserisci(0);   // the person's edits
//     std::string chi;
//     switch (t.memorizza(err, path, chi)) ... // Conflict: `chi` names the service

#include "platform/vb/error.h"
#include "platform/vb/record_save.h"

#include <array>
#include <string>

namespace amb::archives {

struct Servizio
{
    std::string riferimento;   // shown in the list
    std::string descrizione;   // one line, up to 500 characters
    std::string anticipazioni; // amounts as typed
    std::string spese;
    std::string onorari;

    bool operator==(const Servizio&) const = default;
};

// A service as the window shows and stores it: texts trimmed, an amount reading 0 empty.
Servizio comeMostrato(const Servizio& servizio);
// Whether the two show the same (comeMostrato); an empty service is no service at all.
bool stessoServizio(const Servizio& a, const Servizio& b);
bool servizioVuoto(const Servizio& servizio);

// A service's three amounts as every program takes them into its rows (the service sheets, the
// fee rows of the invoices and fee notes): each text read as a typed amount is (valvirgola),
// so "100,5" is 100.50 and "1.234,50" is 1234.50 wherever the service is picked.
struct ServiceAmounts
{
    double anticipazioni = 0;
    double spese = 0;
    double onorari = 0;
};
ServiceAmounts serviceAmounts(const Servizio& servizio);

inline constexpr int serviziInTabella = 100;
using TabellaServizi = std::array<Servizio, serviziInTabella>;

// The entries as read; those a missing or short file does not reach stay empty (the error of
// a missing file is recorded in `err`).
TabellaServizi leggiservizi(vb::Err& err, const std::string& path);
// Writes the 500 lines (CR LF) in place of the old file; false with the error in `err`, the
// old file unchanged.
[[nodiscard]] bool scriviservizi(vb::Err& err, const std::string& path, const TabellaServizi& t);

// The table as a window edits it: the services as read, and for each line the service as read
// that the line holds, which insertions and deletions move from line to line. So the store
// finds each service the window changed where it lies in the file then, whatever another
// program inserted or deleted meanwhile.
class ServiziInModifica
{
public:
    // Reads the table at `path` (leggiservizi, its error in `err`): both the table edited and
    // the one the store compares with the file.
    void leggi(vb::Err& err, const std::string& path);
    const TabellaServizi& tabella() const { return tabella_; }
    // A line was typed, inserted or removed since the table was read.
    bool cambiata() const { return tabella_ != letta_; }
    Servizio& operator[](size_t n) { return tabella_[n]; }
    // An empty line at `n`: the services from `n` on move one line down, the last is dropped.
    void inserisci(size_t n);
    // The service at `n` removed: the following move one line up, an empty line comes last.
    void elimina(size_t n);
    // Writes the table at `path`, read again under its lock (vb::lockFileAt), with the services
    // this window changed, deleted or added put over it, each found by the service as read
    // (its content, or its reference when another program changed it), and every other service
    // as the file holds it now: one another program changed, added or deleted meanwhile stays so,
    // in the window's order of lines. A service this window changed that another program changed
    // otherwise too (or deleted) is a Conflict, named in `conflitto` ("La prestazione VISURA",
    // or its line when it has no reference), and nothing is written; so is one another program
    // added that the full table has no line for. Failed: the lock, the read or the write failed,
    // in `err`, the file as it was.
    [[nodiscard]] vb::SaveStatus memorizza(vb::Err& err, const std::string& path,
                                           std::string& conflitto) const;

private:
    TabellaServizi letta_;
    TabellaServizi tabella_;
    // For each line of tabella_, the line of letta_ it came from; -1 for a line inserted.
    std::array<int, serviziInTabella> origine_{};
};

} // namespace amb::archives
