#pragma once
// The header window of a document of the order family, shared by the header dialogs of the
// quote program (new quote, stored quote, transport details) and of the order program (new
// order, change of customer): the customer, picked by the browse bar, a name search or the
// selection list, its data as they stand for this document (offices, codes, phones, carrier,
// note lines, payment term), and the document's number, dates and references. Each window
// gives its own texts and adds its own controls; the windows read and write these boxes
// directly.

#include "common/archives/code_tables.h"
#include "common/archives/counters_file.h"
#include "common/archives/master_archive.h"
#include "common/archives/order_archive.h"
#include "common/records/customer.h"
#include "common/records/name_index.h"
#include "common/records/order_row.h"
#include "common/records/supplier.h"
#include "common/report/document_print.h"
#include "common/report/document_tables.h"
#include "platform/forms/bound_texts.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/form.h"
#include "platform/forms/typed_work.h"
#include "platform/vb/archive.h"
#include "platform/vb/installation.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace amb::ambsel {
class Ambsel;
}

namespace amb::docheader {

// What the header reads and whom it asks: the program's archives, code tables and selection
// list.
// The counterparty of a header is a customer (`cli`, `customers`) or, in the supplier-order
// program, a supplier (`forn`, `suppliers`); the other pair is null.
struct HeaderContext
{
    const vb::Installation& install;
    archives::CountersFile& tot;
    vb::Archive<records::RecCliente>* cli;
    archives::MasterArchive<archives::CustomerMaster>* customers;
    archives::CodeTables& tabelle;
    // Reads the code tables afresh into `tabelle`.
    std::function<void()> caricatabelle;
    int16_t& codicechiamante; // the selection list's caller code
    std::function<ambsel::Ambsel&()> ambsel;
    vb::Archive<records::RecFornitore>* forn = nullptr;
    archives::MasterArchive<archives::SupplierMaster>* suppliers = nullptr;

    // The context of a program on the skeleton whose files() hold the customer archives, with
    // its `ambsel()` and the list's caller code `chiamante` (its `codicechiamante` unless given).
    template <class Program> static HeaderContext of(Program& p)
    {
        return of(p, p.codicechiamante);
    }
    template <class Program> static HeaderContext of(Program& p, int16_t& chiamante)
    {
        auto& f = p.files();
        return {p.install(), f.tot,
                &f.cli,      &f.customers,
                p.tabelle(), [&p] { p.caricatabelle(); },
                chiamante,   [&p]() -> ambsel::Ambsel& { return p.ambsel(); }};
    }
};

// The texts of the document's own frame: its caption and the labels of the number, the two
// dates, the references and the payment term.
struct TestiDocumento
{
    const char* riquadro;
    std::array<const char*, 5> etichette;
    // The `Text3` boxes and `text5` calendars of the window: a window with a transport frame
    // beside the document's has more.
    int caselle = 6;
    int calendari = 2;
};

class DocHeader : public forms::Form
{
public:
    static constexpr int campiCliente = 22;
    static constexpr int campiDocumento = 6;

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 12000, 8550}};
    forms::Frame Frame1{
        *this, "Frame1", {120, 60, 5760, 3420}, nullptr, "Sede legale e dati fiscali"};
    forms::Frame Frame2{
        *this, "Frame2", {6000, 60, 5880, 3420}, nullptr, "Sede ammistrativa e dati commerciali"};
    forms::Frame Frame3{*this, "Frame3", {120, 3540, 11760, 1800}, nullptr, ""};
    forms::ControlArray<forms::TextBox> Text2{*this, "Text2", campiCliente};
    forms::ControlArray<forms::TextBox> Text3;
    forms::ControlArray<forms::DatePicker> text5;
    forms::ControlArray<forms::Label> etichetta{*this, "etichetta", 20};
    forms::ComboBox Combo1{
        *this, "Combo1", {2760, 1290, 4200, 315}, &Frame3, forms::ComboBox::Style::DropDownList};
    forms::ComboBox Combo3{
        *this, "Combo3", {4200, 2280, 1560, 315}, &Frame2, forms::ComboBox::Style::DropDownList};
    forms::Label label2{*this, "label2", {120, 5460, 5760, 255}};
    forms::HScrollBar HScroll1{*this, "HScroll1", {120, 5820, 11760, 255}};
    forms::Label Label3{*this, "Label3", {120, 6180, 5760, 900}};
    forms::Label Lab1{*this, "Lab1", {6000, 6180, 5760, 255}};
    forms::TextBox nome{*this, "nome", {6000, 6480, 4380, 315}};
    forms::ImageButton b_cerca{*this, "b_cerca", {10440, 6480, 630, 315}, nullptr, "cerca"};
    forms::ImageButton b_lista{*this, "b_lista", {11130, 6480, 630, 315}, nullptr, "lista"};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 2, [](int i) {
            return forms::Rect{i == 0 ? 120 : 10680, 8010, 1200, 375};
        }};

    // Position in the customer name index of the customer shown, and its record number.
    long posizione() const { return posizione_; }
    long numerocliente() const { return numerocliente_; }
    const amb::records::RecCliente& cliente() const { return cliente_; }
    // The supplier shown, in the supplier-order program.
    const amb::records::RecFornitore& fornitore() const { return fornitore_; }
    // The name search of the `nome` box (Enter, the search button), or with `scelto` the record
    // picked in the list.
    void cercanome(long scelto = 0);
    // The window's activation back from a pick in the selection list (caller code `codice` at
    // 99): the record of the row picked is shown and true returned (ambsel::ritornoDaLista).
    bool ritornoDaLista(int16_t& codice);
    // Shows the customer at index position `p` (nothing shown for 0 or less).
    void caricacliente(long p);

protected:
    // After a name search the focus goes to `nome` (else to the number box).
    bool fuocoSulNome_ = false;
    DocHeader(forms::Application& app, const HeaderContext& context, std::string name,
              int codiceLista, const TestiDocumento& testi);

    // Fills the payment list (60 terms) and the carrier list (40 carriers) from the code
    // tables.
    void caricatabintestazione();
    // Fills the carrier list (40 carriers) from the code tables already read.
    void riempivettori();
    // Reads the code tables and fills the carrier list, its first carrier chosen without copying
    // its lines into the carrier boxes (`caricavettori`).
    void caricavettori();
    // The first carrier of the list chosen without copying its lines into the carrier boxes.
    void primovettore();
    void HScroll1_Change();
    // Sets the browse bar on `p` within 1 .. the customer count, without showing anything.
    void posizionabarra(long p);
    // A new document's boxes: the last number of counters slot `slot` + 1 (none at 32,767),
    // the working date as both dates, the rest empty; the first customer shown, the focus on
    // the name search.
    void nuovodocumento(records::CounterSlot slot);
    // A new document's header: its number and reference boxes bound to their fields of the
    // document's rows `Riga` (order rows, quote rows), and its close box going back by `back`
    // (to the register) as the header's way back, asking first while the document's boxes hold
    // what the person typed since the new document was set up (nuovodocumento, or
    // documentoImpostato after a setup of its own).
    template <class Riga = records::RecRigaOrd> void chiusuraNuovo(std::function<void()> back)
    {
        (void)forms::bind<&Riga::numero>(Text3[0]);
        (void)forms::bind<&Riga::testo1>(Text3[3]);
        (void)forms::bind<&Riga::testo2>(Text3[4]);
        (void)forms::bind<&Riga::testo3>(Text3[5]);
        chiusuraDocumento(std::move(back));
    }
    // What the document's boxes hold now is the new document as set up.
    void documentoImpostato() { documento_.take(); }
    // The counterparty's boxes (`Text2`) as the person changed them since the counterparty was
    // last shown (a counterparty shown, by the bar, a search or the list, is no change), or since
    // cartellaMostrata after the window filled them itself.
    bool cartellaCambiata() const { return cartella_.typed(); }
    void cartellaMostrata() { cartella_.take(); }
    // The confirmation's check of the two dates, each exactly dd/mm/yyyy: the first wrong one
    // is told ("La data dell'ordine non è corretta", "La data presunta di evasione non è
    // corretta") and takes the focus. True when both are right.
    bool datecorrette();
    // The counterparty (customer, or supplier in a supplier header) of a stored document,
    // record `numero`, made the one shown: the bar stands on its index position (1 when the
    // index does not hold it) and the boxes keep what they hold. A record that cannot be read is
    // said naming its file and leaves no counterparty to go on with.
    void sulcliente(long numero);
    // Reads counterparty record `numero` (customer, or supplier in a supplier header) into
    // `cliente_` or `fornitore_` (none for 0 or less). False when it cannot be read: said naming
    // the file, and no counterparty (`numerocliente_` 0).
    [[nodiscard]] bool leggicontroparte(long numero);
    // The dates are checked as the confirmation wants them: exactly dd/mm/yyyy.
    static bool dataValida(const std::string& text);
    // A counterparty is shown and it is not deleted: what a confirmation goes on with. One whose
    // record could not be read is read again first (said again when it still cannot be).
    bool contropartevalida();

    HeaderContext context_;
    long posizione_ = 0;
    long numerocliente_ = 0;
    amb::records::RecCliente cliente_;
    amb::records::RecFornitore fornitore_;
    int caricamento_ = 0;
    // Combo1 shows the payment terms, set from the customer shown; the transport dialog
    // holds its transport reasons there.
    bool pagamentiInCombo1_ = true;
    // The Text3 box each calendar of text5 goes with: the two dates of the document.
    std::vector<int> caselleCalendario_ = {1, 2};

    // Shows the supplier read into `fornitore_` in boxes 0 to 16 and the payment list (a
    // payment field that is not a number leaves the list as it was).
    virtual void mostrafornitore();

private:
    bool fornitori() const { return context_.suppliers != nullptr; }
    records::CounterSlot slotControparti() const;
    // Shows the counterparty at index position `posizione_`. A record that cannot be read is
    // said naming its file and the header shows no counterparty (none to go on with).
    void mostracliente();
    void mostracontroparte();
    // Blank boxes and no counterparty.
    void nessunacontroparte();
    // The last read of the counterparty shown failed.
    bool illeggibile_ = false;
    // The document's boxes of a new document's header (chiusuraNuovo).
    forms::TypedWork documento_;
    // The counterparty's boxes as last shown.
    forms::TypedWork cartella_;
    // The close box of chiusuraNuovo, the boxes bound.
    void chiusuraDocumento(std::function<void()> back);
    void Text3_Change(int index);
};

// The header boxes into a document of the order family: number, the two dates (dd/mm/yyyy to
// yyyymmdd), the references, the office and carrier lines of records 1 to 4.
void intestazioneordine(archives::Ordine& o, const DocHeader& h);
// And back: the boxes from a stored document (its customer's boxes left to the caller).
void mostraordine(DocHeader& h, const archives::Ordine& o);

// What a quote or order printout shows: the header boxes (customer boxes, number, issue date,
// references, payment term as its list shows it), the company heading and VAT texts of the
// tables, the customer's bank, the VAT summary and the rows.
void datiinstampa(const DocHeader& h, const report::TabelleDocumento& t, const std::string& banca,
                  const docedit::TotaliRighe& totali, std::span<const docedit::RigaDoc> righe,
                  report::DatiRiepilogo& d);

} // namespace amb::docheader
