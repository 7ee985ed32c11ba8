/*
 * Supplies the texts and settings that turn the shared report windows into those for deposits and
 * processing entries, builds the windows, and maps a button number to one of them. Both variants
 * belong to the order family, so the windows show two quantities a line, headed here as delivered
 * and returned or as quantity and fulfilled. The index finestraCustodia gives is a position in the
 * array finestreCustodia returns, so the two must change together.
 */
#include "common/docreports/docreports.h"

namespace amb::docreports {

// The deposit and processing programs have no valuation window: its texts stay empty.
const VarianteReport varianteDepositi{
    records::CounterSlot::ContiDeposito,
    records::CounterSlot::Clienti,
    "Dal deposito numero",
    "Al deposito numero",
    "Al deposito numero",
    "Deposito",
    "Descrizione deposito",
    "Cliente",
    {"Tutti i depositi", "Solo depositi in essere", "Solo depositi estinti"},
    {"Scadenziario depositi", "Stampa scadenziario depositi", "Scadenziario depositi",
     "scadenziariodepositi.pdf"},
    {"", "", "", ""},
    {"Elenco depositi", "Stampa elenco depositi", "Elenco depositi", "elencodepositi.pdf"},
    {"Schede clienti", "Stampa schede clienti", "Schede clienti", "schedeclienti.pdf"},
    {"Schede articoli", "Stampa schede articoli", "Schede articoli", "schedearticoli.pdf"},
    "",
    "Dal cliente",
    "Al cliente",
    "clienti e/o i depositi e clic sul bottone",
    "articoli e/o i depositi e clic sul bottone",
    Famiglia::Ordini,
    "Consegnato",
    "Reso",
    true,
    // The cards name both ends of the range alike.
    "Dal deposito numero",
    "reso",
};

// Values are matched to members by position: the two nullptr hold the places of optional texts the
// deposits fill, so that the last text reaches its own member. Where such a text is null,
// grigliaScadenziario falls back on the general heading.
const VarianteReport varianteLavorazioni{
    records::CounterSlot::ContiLavorazione,
    records::CounterSlot::Clienti,
    "Dalla lavorazione  numero",
    "Alla lavorazione  numero",
    "Alla lavorazione  numero",
    "Lavoro",
    "Descrizione ordine",
    "Cliente",
    {"Tutte le lavorazioni", "Solo lavorazioni da evadere", "Solo lavorazioni evase"},
    {"Scadenziario lavorazioni", "Stampa scadenziario lavorazioni", "Scadenziario lavorazioni",
     "scadenziariolavorazioni.pdf"},
    {"", "", "", ""},
    {"Elenco lavorazioni", "Stampa elenco lavorazioni", "Elenco lavorazioni",
     "elencolavorazioni.pdf"},
    {"Schede clienti", "Stampa schede clienti", "Schede clienti", "schedeclienti.pdf"},
    {"Schede articoli", "Stampa schede articoli", "Schede articoli", "schedearticoli.pdf"},
    "",
    "Dal cliente",
    "Al cliente",
    "clienti e/o le lavorazioni e clic sul bottone",
    "articoli e/o le lavorazioni e clic sul bottone",
    Famiglia::Ordini,
    "Quantità",
    "Evaso",
    true,
    nullptr,
    nullptr,
    "Descrizione lavorazione",
};

// Builds the schedule as AmbstosOrdini without testing the family, unlike finestreReport, so a
// variant passed here has to be of the order family.
std::array<std::unique_ptr<DocReport>, 4> finestreCustodia(const report::ReportContext& context,
                                                           const Archivi& archivi,
                                                           const VarianteReport& variante)
{
    return {std::make_unique<Ambstoe>(context, archivi, variante),
            std::make_unique<AmbstosOrdini>(context, archivi, variante),
            std::make_unique<Ambston>(context, archivi, variante),
            std::make_unique<Ambstoa>(context, archivi, variante)};
}

// Gives the array position for a button, or -1 for one that opens none of these windows. Buttons 3
// and 4 give 0 and 1; 6 and 7 give 2 and 3.
int finestraCustodia(int bottone)
{
    switch (bottone) {
    case 3:
    case 4:
        return bottone - 3;
    // Button 5 has no window here, so the numbers after it shift by one more: 6 - 4 = 2, the
    // customer cards.
    case 6:
    case 7:
        return bottone - 4;
    default:
        return -1;
    }
}

} // namespace amb::docreports
