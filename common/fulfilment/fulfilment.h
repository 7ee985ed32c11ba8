#pragma once
// The confirmation of a fulfilment rows form (order fulfilment and quote acceptance): the stock
// issue of the form's lines, the DDT question, the DDT registration (counters slot 12, the
// register `ambrelo.bol` and the body file `\b<serial>`), the copies and the PDF step; and the
// confirmation of a goods receipt against orders (carica): load movements at cost, the articles'
// stock, average value, purchase price and progressives and the orders' received quantities.
//
// The form reads its controls into the plain values below (its four boxes by valoriconferma)
// and calls conferma(); the steps that belong to the form (focus, printout, PDF) come back
// through PassiForm.

#include "common/archives/counters_file.h"
#include "common/archives/write_guard.h"
#include "common/archives/rows_file.h"
#include "common/docedit/line_editor.h"
#include "common/printing/settings.h"
#include "common/records/article.h"
#include "common/records/ddt.h"
#include "common/records/movement.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/vb/archive.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace forms {
class Application;
}

namespace amb::archives {
struct Sospese;
}

namespace amb::fulfilment {

// The transport dialog's values the DDT registration writes (plain values, read by the form).
struct DatiTrasporto
{
    int16_t cliente = 0;                  // customer confirmed in the dialog (numscelto)
    std::array<std::string, 6> caselle{}; // DDT number, DDT date dd/mm/yyyy, packages,
                                          // weight, transport start date, start time
    int causale = -1, aspetto = -1, porto = -1, trasporto = -1; // list indexes (-1 none)
    std::array<std::string, 10> coda{}; // delivery heading 1, 2, address, postcode, city,
                                        // carrier lines 1..3, note lines 1, 2
};

// The program's open archives.
struct ArchiviEvasione
{
    archives::CountersFile& tot;
    vb::Archive<records::RecArticolo>& art;
    vb::Archive<records::RecMovMag>& mag;
    vb::Archive<records::RecDdt>& bol;
    std::function<std::string(const std::string& name)> pathOf; // company file by name
};

// What the order writes of a confirmation left out, each order read again under its lock: the
// rows another program delivered on or changed since the list showed them, and every row of an
// order it found fulfilled or deleted.
struct Escluse
{
    // The records of those rows in the order archive: the form's lines taken from them
    // (RigaDoc::origine) leave the operation.
    std::set<long> record;
    // One line each, for the message ("Ordine 12: già evaso da un'altra postazione").
    std::vector<std::string> voci;
    // Every delivery of the operation was left out: nothing is written.
    bool tutte = false;
};

// What an operation writes into its orders (an order fulfilment's deliveries on its order rows
// and their commitments), into the guard of the whole confirmation: each order is read again
// under its lock, which is held to the end, and what they leave out goes into `escluse`; then
// `registra`, the operation's own writes (its movements and DDT, counted), runs under those
// locks; only when it returns true the orders' writes are made, so that a crash never leaves an
// order fulfilled without the documents of its delivery. False when `registra` said no
// (`messaggio` empty: nothing of the orders written) or, with the message naming the file, when
// an order could not be read or written (what was written stays to the guard, which the
// operation puts back).
using ScritturaOrdini =
    std::function<bool(archives::WriteGuard& guard, std::string& messaggio, Escluse& escluse,
                       const std::function<bool()>& registra)>;

// The foot of the rows form.
struct Conferma
{
    bool scarica = true;          // "Scarica articoli da magazzino"
    std::string data;             // movement date as shown, "dd/mm/yyyy"
    std::string descrizione;      // movement description, 40
    std::string documento;        // document reference, 12
    int16_t clienteMovimenti = 0; // customer of the movements
    std::string titolo;           // title of the DDT question
    // 1: the movements count in the sales progressives and the DDT is to be invoiced; 0: they
    // only move stock and the DDT is not to be invoiced.
    int16_t vendita = 1;
    // The DDT is registered also when its print is declined and no goods leave the stock.
    bool registraSempre = false;
    // The current date and time as a date serial with the time of day as fraction; empty:
    // the clock's.
    std::function<double()> adesso;
    // What the operation writes into its orders, after its own documents (ScritturaOrdini): the
    // lines of the rows it leaves out are taken out of the stock issue and the DDT, and when it
    // leaves out every delivery nothing is written.
    ScritturaOrdini ordini;
    // What those writes give back to the available quantity of each article (stock committed
    // to the orders delivered), counted by the stock question.
    std::map<int16_t, double> liberati;
    // How the orders' writes take part in the confirmation (archives::Sospese): the
    // confirmation tells them whether an earlier DDT was counted, and has them write its own
    // deliveries in suspense once its DDT is in place and before the DDT's count. None: the
    // orders written as `ordini` writes them.
    std::shared_ptr<archives::Sospese> sospese;
};

// The values every rows form reads from its own boxes: "Scarica articoli da magazzino" ticked,
// the movement date, the movements' description and document reference; the rest as above.
Conferma valoriconferma(const forms::CheckBox& scarica, const forms::DatePicker& data,
                        const forms::TextBox& descrizione, const forms::TextBox& documento);

// What the form does at the confirmation's steps.
struct PassiForm
{
    std::function<void()> dataErrata; // focus to the date picker
    std::function<void()> stampaddt;  // prints one copy (sets the form's stampato)
    std::function<void()> generapdf;  // the PDF step
    // The DDT number to propose in place of one another program registered meanwhile.
    std::function<void(long numero)> numeroProposto;
};

// How the confirmation ended.
enum class Esito {
    // The movement date was refused; nothing was written. The form stays open.
    DataErrata,
    // A write failed, or a count was full; the message named the file, and what had been
    // written was put back (or the message said which file to check). The form stays open with
    // its rows and the user may confirm again.
    ScritturaFallita,
    // Done: the form hides and shows the program's main window.
    Fatto,
    // A write failed after the movements were written or the document was stored: what could
    // be put back was (or the message said which file to check), the message named the file.
    // The form closes and shows the program's main window.
    Interrotta,
    // Every order row the operation was to deliver had been changed by another program since
    // it was listed: said, naming them; nothing was written. The form closes and shows the
    // program's main window, as after Fatto.
    Esclusa,
};

// The body file of a DDT: the heading, lines 1 .. 200 of `righe` (element 0 unused) and the
// delivery, carrier and note lines; numbers in the print statement's form, texts padded to
// their widths.
archives::GoodsRows ddtBody(const DatiTrasporto& t, const std::vector<docedit::RigaDoc>& righe);

// The register record of the DDT of `t`: its number and date from the boxes, the customer,
// `marcatempo` as the link to its movements, `scarica` whether the goods left the stock with it
// and `vendita` 0 for a DDT not to be invoiced.
records::RecDdt ddtRecord(const DatiTrasporto& t, double marcatempo, bool scarica,
                          int16_t vendita = 1);

// "Conferma" of a fulfilment rows form: the stock question of each line, the DDT question,
// then the stock issue and the DDT registration written all or nothing, then the copies and
// the PDF. `righe` are lines 1..200 (element 0 unused) of the form; a line refused at the stock
// question is cleared in it. `articoli` is the article count the form read. `stampato` is the
// form's printed flag; `dataoraregistrazione` receives the operation's time stamp when the
// goods are issued and is the DDT record's movement link (0 when the goods are not issued).
// The stamp is the one of archives::uniqueStamp, taken under the lock of counters slot 7 and
// counted with the movements before that lock ends, so no invoice of the same second shares
// it. `settings` rounds the discounts. The stock issue is refused before any question when the
// movements cannot all go in (32,767 at most); a failure of any write puts back the
// movements, articles and DDT written before it (Esito::ScritturaFallita). Before anything, a
// "Numero DDT" that holds no whole number from 1 to 32,767 is refused with a message, and one
// a live DDT of the same year carries is asked about ("Il numero DDT ... è già stato
// utilizzato: registrarlo ugualmente?"); a refusal or a No ends as ScritturaFallita with
// nothing written. A number found free then is taken for good under the register's lock: one
// another program registered meanwhile is refused with the next free number proposed
// (passi.numeroProposto), nothing written. The writes go under the locks of counters slots 11
// and 12, then of the orders (`c.ordini`, each read again under its lock first): the lines
// taken from the order rows they leave out (RigaDoc::origine), and a reference line left heading
// none, are taken out of `righe`, the issue and the DDT, and said after the writes; when they
// leave out every delivery nothing is written and the end is Esito::Esclusa. Then, in this
// order, so that a crash at any write leaves the confirmation whole or lost whole: the movements
// past the count with their articles, the DDT's body file and record past its count
// (archives::preparaddt), the movements' count, the DDT's count, the orders' deliveries. An
// issue killed between the two counts is undone by the next one (archives::recuperaddt), which
// runs first.
Esito conferma(forms::Application& app, const printing::Settings& settings, ArchiviEvasione& a,
               std::vector<docedit::RigaDoc>& righe, long articoli, const Conferma& c,
               const DatiTrasporto& t, double& dataoraregistrazione, int& stampato,
               const PassiForm& passi);

// The DDT registration alone (its number checked as conferma checks it): counters slot 12 (count +
// 1, the DDT number as last number, the next free serial), the register record in `ambrelo.bol` and
// the body file `\b<serial>`. `scarica` tells whether the goods were issued from stock with this
// DDT; when they were not, the record's movement link is 0. Returns nullopt after a message naming
// the file when a write fails or the register is full (32,767); the slot is then left as it was.
// `vendita` 0 registers the DDT as not to be invoiced (the goods of a deposit). What an issue
// killed between its two counts left is undone first (archives::recuperaddt).
std::optional<archives::Inserted> registraddt(forms::Application& app, ArchiviEvasione& a,
                                              const std::vector<docedit::RigaDoc>& righe,
                                              const DatiTrasporto& t, double dataoraregistrazione,
                                              bool scarica, int16_t vendita = 1);

// --- Goods receipt against orders: loads at cost ---

// The price a row loads at: "Vendita 1" and "Vendita 2" take the row's discounts off its
// price, "Acquisto" loads at the price as it stands.
enum class BasePrezzo { Vendita1, Vendita2, Acquisto };

// The price basis of an order's fourth choice digit ("0" sale price 1, "1" sale price 2, any
// other the purchase price).
BasePrezzo baseprezzo(char cifra);

struct ArchiviCarico
{
    archives::CountersFile& tot;
    vb::Archive<records::RecArticolo>& art;
    vb::Archive<records::RecMovMag>& mag;
    std::function<std::string(const std::string& name)> pathOf; // company file by name
};

// The foot of the receipt rows form.
struct Carico
{
    std::string data;        // movement date as shown, "dd/mm/yyyy"
    std::string descrizione; // movement description, 40
    std::string documento;   // document reference, 12
    int16_t fornitore = 0;   // counterpart of the movements
    BasePrezzo base = BasePrezzo::Acquisto;
    // The current date and time as a date serial with the time of day as fraction; empty:
    // the clock's.
    std::function<double()> adesso;
    // What goes last into the confirmation's guard (the orders' received quantities,
    // ScritturaOrdini): the lines of the rows it leaves out load nothing, and when it leaves
    // out every receipt nothing is written.
    ScritturaOrdini ordini;
    // As Conferma::sospese, the loads' stamp naming the receipt: its deliveries go in suspense
    // after its loads and before their count.
    std::shared_ptr<archives::Sospese> sospese;
};

// The net unit price row `g` loads at under `base` (not rounded).
double prezzocarico(const printing::Settings& settings, const docedit::RigaDoc& g, BasePrezzo base);

// The load movements of lines 1 .. 200 of `righe` (element 0 unused), in line order, without
// their stamp: a line moves when its quantity is not 0 and its article lies in 1 ..
// `articoli`; a description-only line never does.
std::vector<records::RecMovMag> movimenticarico(const printing::Settings& settings,
                                                const std::vector<docedit::RigaDoc>& righe,
                                                long articoli, const Carico& c);

// "Conferma" of the receipt: a date that is not exactly dd/mm/yyyy is refused
// (Esito::DataErrata, nothing written). A batch that would take the movements past 32,767 is
// refused before any write (ScritturaFallita, the file named). Then, under the stamp's lock
// (archives::underStampLock, one stamp for the confirmation), one lock of counters slot 11 and
// the orders' locks (each order read again under its own), each movement at count + 1 onwards
// with its article read again under the article's lock and changed by the stock-at-cost rule
// (archives::costoAcquisto, a purchase, rounded by the price decimals of `settings`); then the
// slot's count and its changed flag (also when no line moved); then the orders' writes, last,
// so that a crash never leaves an order received without its loads. A failure before anything
// was written (a lock) or of the orders' writes (everything put back, the count too) is
// ScritturaFallita: the form stays open. A failure once the
// movements were being written puts back everything written and is Esito::Interrotta: the
// message named the file (and the one to check when putting back failed too), the form
// closes. The lines of the order rows the orders' writes leave out load nothing, and are said
// after the writes; when every receipt is left out nothing is written (Esito::Esclusa).
Esito carica(forms::Application& app, const printing::Settings& settings, ArchiviCarico& a,
             const std::vector<docedit::RigaDoc>& righe, long articoli, const Carico& c);

} // namespace amb::fulfilment
