#pragma once
// The header window of a DDT: the document header whose third frame holds the transport data
// (number, dates, packages, weight, time, reason, appearance of the goods, carriage terms and
// transport by), its lists, and what the DDT's registration and its printout take from it.

#include "common/archives/code_tables.h"
#include "common/archives/rows_file.h"
#include "common/docheader/doc_header.h"
#include "common/fulfilment/fulfilment.h"
#include "common/report/ddt_page.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/typed_work.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

namespace amb::docheader {

// The texts of a DDT header: the frame's caption, the labels of the six boxes and of the
// reason ("Numero DDT", date, packages, weight, reason, start date, start time), and the
// most characters of each box.
struct TestiDdt
{
    const char* riquadro;
    std::array<const char*, 7> etichette;
    std::array<int, 6> larghezze;
};

// The transport frame of the DDT windows that issue goods or change a stored DDT.
inline constexpr TestiDdt testiSpedizione = {
    "Dati inerenti la spedizione",
    {"Numero DDT", "Data", "Numero colli", "Peso", "Causale trasporto", "Inizio trasporto", "Ora"},
    {10, 10, 10, 10, 10, 10}};

class DdtHeader : public DocHeader
{
public:
    // "Causale trasporto" is Combo1 of the header; the rest of the transport choices.
    forms::ComboBox Combo2{
        *this, "Combo2", {7620, 1290, 4020, 315}, &Frame3, forms::ComboBox::Style::DropDownList};
    forms::ControlArray<forms::ComboBox> Combo4{
        *this, "Combo4", 2,
        [](int i) {
            return forms::Rect{i == 0 ? 2760 : 7620, 1620, 2940, 315};
        },
        &Frame3};
    forms::ControlArray<forms::Label> didascalia{
        *this, "didascalia", 3,
        [](int i) {
            return i == 0 ? forms::Rect{5760, 1290, 1800, 300}
                          : forms::Rect{i == 1 ? 120 : 5760, 1620, i == 1 ? 2580 : 1800, 300};
        },
        &Frame3};

protected:
    DdtHeader(forms::Application& app, const HeaderContext& context, std::string name,
              int codiceLista, const TestiDdt& testi);

    // A new DDT's boxes: the last DDT number of counters slot 12 + 1 (none at 32,767), the
    // working date as DDT and transport start date, the time now as "hh:nn", the rest empty.
    void proponiddt();
    // The help and caption of the customer search of the goods windows.
    void testiricerca();
    // Fills the reasons and appearances from the code tables' 40 entries, the carriage terms,
    // the transport by and the carriers; nothing is selected.
    void caricalistetrasporto();
    // A new document: the first entry of each of `liste` chosen (the carrier chosen so leaves
    // the customer's carrier boxes as they are), the first customer shown, the focus on the
    // name search.
    void primocliente(std::initializer_list<forms::ComboBox*> liste);
    // The header's own boxes as the person changes them: the document's boxes, the transport
    // lists and `altre`; taken when the header shows its document as set up or read. The
    // customer's boxes are cartellaCambiata's.
    forms::TypedWork intestazione(std::initializer_list<forms::Control*> altre = {});
};

// Fills the reasons and appearances from the code tables' 40 entries, the carriage terms and the
// transport by; nothing is selected.
void caricalistetrasporto(const archives::CodeTables& tabelle, forms::ComboBox& causali,
                          forms::ComboBox& aspetti, forms::ControlArray<forms::ComboBox>& Combo4);

// The shipping data a stored document of the order family kept (block `blocco` of `arc`) in
// place of the header's destination (`Text2` 8 to 12) and carrier lines (17 to 19); the
// document's `condizioni`, for the caller's own lists. None when a record of the block cannot
// be read: said naming the file, and no box changed.
std::optional<archives::CondizioniOrdine>
spedizionedadocumento(DdtHeader& h, vb::Archive<records::RecRigaOrd>& arc, long blocco);

// The transport frame of the receipt windows: the DDT and order references, packages, weight,
// reason, start date and time.
inline constexpr TestiDdt testiRicevuta = {
    "Dati inerenti la fatturazione e la spedizione",
    {"DDT", "Ordine", "Numero colli", "Peso", "Causale trasporto", "Inizio trasporto", "Ora"},
    {120, 40, 10, 10, 10, 10}};

// `Text3` boxes of a receipt's transport data.
inline constexpr int casellaDdt = 0;
inline constexpr int casellaOrdine = 1;
inline constexpr int casellaColli = 2;
inline constexpr int casellaPeso = 3;
inline constexpr int casellaInizio = 4;
inline constexpr int casellaOra = 5;

// The header of a fiscal receipt: the DDT header with the receipt's transport texts and no
// carriage terms; the transport by is the shipment choice ("Spedizione a mezzo:"). Its boxes
// and lists are lines 3 to 11 of the receipt's rows file.
class ReceiptHeader : public DdtHeader
{
public:
    // The shipment choice: 0 "Mittente", 1 "Destinatario", 2 "Vettore", -1 none.
    int spedizione() const { return Combo4[1].listIndex(); }
    // The rows file's shipping lines into the boxes and lists: the six boxes as they are, a
    // list position outside its list leaving the list as it was and -1 clearing it, "0" the
    // sender, "1" the recipient and anything else the carrier.
    void mostratrasporto(const archives::ReceiptRows& doc);
    // The boxes and lists into the rows file's shipping lines.
    void trasporto(archives::ReceiptRows& doc) const;

protected:
    ReceiptHeader(forms::Application& app, const HeaderContext& context, std::string name,
                  int codiceLista);
};

// What the registration writes: the six boxes of the transport frame, the lists' indexes and the
// destination, carrier and note boxes of the customer, the DDT of customer `cliente`.
fulfilment::DatiTrasporto datitrasporto(const DdtHeader& h, int16_t cliente);

// What the printout shows: the company heading lines 1 .. 16 of `intestazione` (trimmed), the
// customer boxes, the transport boxes and the lists' texts; the rows are left to the caller.
report::DatiDdt datiddt(const DdtHeader& h, const std::array<std::string, 21>& intestazione);

} // namespace amb::docheader
