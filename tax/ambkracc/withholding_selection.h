#pragma once
// The invoices carrying withholding of an open invoice set, as the certificates, the detail
// cards and the withholding list read them: one pass over the second parts, the header read
// only for an invoice that carries withholding, each handed over decoded once. The parties of
// both sets are read through `Parti`, and the previous year's parties are matched to the
// company's own by VAT number (else tax code), never by their record number, which the two
// companies give independently.

#include "common/records/customer.h"
#include "common/records/supplier.h"
#include "platform/vb/scan.h"
#include "tax/ambkracc/racc_files.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace amb::printing {
class Settings;
}

namespace ambkracc {

// One invoice carrying withholding: initialised (999) and its four withholdings, added up and
// rounded to the currency, not 0.
struct FatturaRitenuta
{
    long record = 0;          // in its archive
    int parte = 0;            // the party's record number (`nominativo`)
    std::string numero;       // as stored, 10 characters
    std::string data;         // the document date, yyyymmdd
    double imponibile = 0;    // the twelve VAT lines, as stored (not signed)
    double imposta = 0;
    double esente = 0;
    double segno = 1;         // -1 for a credit note
    bool eliminata = false;
    int codicetributo = 0;
    std::array<double, 4> ritenuta{};
    std::array<double, 4> imponibilerit{};
    std::array<std::string, 4> scadenza;  // ddmmyyyy
    std::array<std::string, 4> versamento; // ddmmyyyy, blank while unpaid

    double lordo() const { return imponibile + imposta + esente; }
};

// Every invoice 1 .. count of the set carrying withholding, in archive order. False when the
// counters or an archive could not be read (the set's Err names the file). With `scadenze`
// false the instalments' due and payment dates are not read (they stay empty): a list that
// shows none of them converts none.
[[nodiscard]] bool fattureconritenuta(const amb::printing::Settings& settings, InvoiceSet& set,
                                      const std::function<void(const FatturaRitenuta&)>& each,
                                      bool scadenze = true);
// The same, `each` returning false to end the pass there (true is returned then).
[[nodiscard]] bool
fattureconritenutafinche(const amb::printing::Settings& settings, InvoiceSet& set,
                         const std::function<bool(const FatturaRitenuta&)>& each,
                         bool scadenze = true);

// Whether a yyyymmdd key lies between the two, both ends included, compared as text; a blank
// key never does.
bool nelPeriodo(std::string_view chiave, const std::string& dal, const std::string& al);
// The number a stored date spells (0 for a blank one).
double valoreData(const std::string& ddmmyyyy);
// Whether an instalment's stored payment date marks it paid: the list leaves it out and a
// payment leaves it as it is.
bool rataVersata(const std::string& versamento);

// A party as the lists show it: customer or supplier.
struct Parte
{
    std::string nome;   // as stored, 40 characters
    std::string citta;  // as stored
    std::string partitaiva;
    std::string codicefiscale;
    bool eliminato = false;
};

// The parties of a set by record number, each read once; an unreadable one reads as blank and
// marks the set's Err.
class Parti
{
public:
    explicit Parti(InvoiceSet& set) : set_(set) {}
    const Parte& operator()(long n);

private:
    InvoiceSet& set_;
    std::unordered_map<long, Parte> kept_;
    // The party records read in runs, only the members a Parte holds decoded.
    std::optional<
        vb::Masters<amb::records::RecCliente, &amb::records::RecCliente::ragsoc1,
                    &amb::records::RecCliente::citta, &amb::records::RecCliente::partitaiva,
                    &amb::records::RecCliente::codicefiscale, &amb::records::RecCliente::eliminato>>
        clienti_;
    std::optional<vb::Masters<
        amb::records::RecFornitore, &amb::records::RecFornitore::nome,
        &amb::records::RecFornitore::citta, &amb::records::RecFornitore::partitaiva,
        &amb::records::RecFornitore::codicefiscale, &amb::records::RecFornitore::eliminato>>
        fornitori_;
};

// The company's party that stands for a previous year's party: the first in name order whose
// VAT number (trimmed, when the previous year's party has one; else whose tax code) is the
// same; 0 when none is.
class Corrispondenze
{
public:
    void aggiungi(long numero, const Parte& p);
    long di(const Parte& precedente) const;

private:
    std::map<std::string, long> partitaiva_;
    std::map<std::string, long> codicefiscale_;
};

// The parties of the name index of the set's kind (`ambrelo.src` or `ambrelo.srf`, entries 1 ..
// the parties' count) that `presa` takes, as record numbers in index order, each one added to
// `corrispondenze`. False when the index or a party could not be read.
[[nodiscard]] bool partiprese(InvoiceSet& set, vb::Archive<amb::records::RecIndice>& src,
                              Parti& parti, const std::function<bool(const Parte&)>& presa,
                              std::vector<long>& presi, Corrispondenze& corrispondenze);

} // namespace ambkracc
