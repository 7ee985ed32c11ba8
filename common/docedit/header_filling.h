#pragma once
// Filling the customer block of a document header form: the 22 boxes `Text2` from the
// customer record (`mostracliente`), and the carrier list's click, which copies the chosen
// carrier of the transport table into the three "Vettore usuale" boxes.

#include "common/archives/code_tables.h"
#include "common/records/customer.h"
#include "platform/forms/forms.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <string>

namespace amb::docedit {

// The help over the customer search of the document header windows.
inline constexpr const char* aiutoRicercaCliente =
    "Per cercare un cliente utilizzare il cursore a lato oppure inserire nel campo sottostante "
    "il nominativo o la ragione sociale (o parte di essa) e clic sul bottone 'cerca'";

// The heading over the search box of a document's customer window, and of its supplier window.
inline constexpr const char* titoloRicercaCliente = "Nome/Ragione sociale cliente da cercare:";
inline constexpr const char* titoloRicercaFornitore = "Nome/Ragione sociale fornitore da cercare:";

// The same over the supplier search.
inline constexpr const char* aiutoRicercaFornitore =
    "Per cercare un fornitore utilizzare il cursore a lato oppure inserire nel campo sottostante "
    "il nominativo o la ragione sociale (o parte di essa) e clic sul bottone 'cerca'";

// The customer block of a customer window, laid out alike in every program that shows it: box
// i of `Text2` (0 .. 21) and label i (0 .. 12) with its caption, in twips on the window (the
// legal seat in a frame at 120, 60 of 7200 x 3420, the administrative seat beside it at 7440),
// and the length each box takes.
inline constexpr int campiClienteBlocco = 22;
inline constexpr int etichetteCliente = 13;
forms::Rect posizioneCampoCliente(int i);
forms::Rect posizioneEtichettaCliente(int i);
const char* etichettaCliente(int i);
int lunghezzaCampoCliente(int i);

// The 22 texts of those boxes from the customer's fields, in box order, each trimmed: what a
// document's header keeps of its customer whatever its boxes showed before.
std::array<std::string, 22> campicliente(const records::RecCliente& cliente);

// Sets boxes 0 to 21 of `Text2` from the customer's fields, each trimmed of blanks at both
// ends (a blank field empties its box). The record is not changed.
void mostracliente(forms::ControlArray<forms::TextBox>& Text2, const records::RecCliente& cliente);

// The carrier list's click: list position `posizione` (from 0) names transport-table entry
// posizione + 1; its name and two lines go into boxes firstBox to firstBox + 2 (17 in the
// header forms, 18 in the customer master), except a value that reads "*" once trimmed, which
// leaves its box as it was. While the host fills the form (`caricamento` 1) nothing changes.
void sceltavettore(forms::ControlArray<forms::TextBox>& Text2, const archives::CodeTables& tabelle,
                   int posizione, int caricamento, int firstBox = 17);

// A deleted customer shown in the boxes: its name loses the deletion mark before it and the
// warning `avviso` shows; any other customer hides the warning.
void segnaeliminato(forms::ControlArray<forms::TextBox>& Text2, forms::Label& avviso,
                    const records::RecCliente& cliente);

// The name search of a document's customer or supplier window, once the name index gave
// position `trovata` (0: none; MasterArchive::search): a position found becomes `posizione` and
// the scroll bar moves there (its end moved out to it, for a record stored since the bar was
// set), or, when it is there already, `mostra` shows the record; none found says "Anagrafica
// non trovata".
void cercaposizione(forms::Application& app, long trovata, forms::HScrollBar& barra,
                    long& posizione, const std::function<void()>& mostra);

// The 60 payment terms of the code tables into `pagamento`, in code order.
void caricapagamenti(const archives::CodeTables& tabelle, forms::ComboBox& pagamento);

// The lists of an issued invoice's header: the VAT registers "1" to "10", the descriptions of
// payment terms 1 to 60 and, in each of `voci`, the revenue types 1 to 100 (empty ones
// included, so that a position always names its entry).
void caricalistetestata(const archives::CodeTables& tabelle, forms::ComboBox& registro,
                        forms::ComboBox& pagamento, std::initializer_list<forms::ComboBox*> voci);

} // namespace amb::docedit
