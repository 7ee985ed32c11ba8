/*
 * Holds the fixed table of module programs and answers lookups in it, from program code to number
 * and from number to description or code. The lookups walk the table from the top and take the
 * first match, so numbers and codes must each stay unique. Numbers are stored as four-digit text
 * but looked up by value, which makes "0101" and 101 the same program.
 */
#include "shell/ambrelo/catalogue.h"

#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

namespace ambrelo {

// The table is built at the first call and lives until the program ends, so references and
// pointers to its rows stay valid and nobody has to free them.
const std::vector<CatalogueRow>& catalogue()
{
    // Codes must be in capitals, because numeroprogramma capitalises only what it is asked for.
    // The numbers have a gap, from 0182 to 0186, so a row's index cannot be worked out from its
    // number. Descriptions may repeat ("Schede clienti" stands at 0124 and 0175) and therefore
    // cannot serve as a key.
    static const std::vector<CatalogueRow> rows = {
        {"0101", "AMBCLI", "Gestione archivio clienti"},
        {"0102", "AMBEMF", "Emissione fatture"},
        {"0103", "AMBEMR", "Emissione ricevute fiscali"},
        {"0104", "AMBEMP", "Emissione parcelle"},
        {"0105", "AMBEMB", "Emissione ricevute bancarie"},
        {"0106", "AMBCOR", "Gestione corrispettivi"},
        {"0107", "AMBFTE", "Gestione fatture emesse"},
        {"0108", "AMBINC", "Incasso fatture emesse"},
        {"0109", "AMBSCP", "Gestione scheda prestazione"},
        {"0110", "AMBAGE", "Kit agenti per fatturazione"},
        {"0111", "AMBEMX", "Kit fatturazione DDT"},
        {"0112", "AMBRFE", "Gestione ricevute fiscali emesse"},
        {"0113", "AMBSTCA", "Analisi fatturato clienti"},
        {"0114", "AMBSTCB", "Analisi vendite da fatturare"},
        {"0115", "AMBSTCC", "Elenco clienti"},
        {"0116", "AMBSTCD", "Scadenziario clienti"},
        {"0117", "AMBSTCE", "Etichette clienti"},
        {"0118", "AMBSTCF", "Elenco fatture emesse"},
        {"0119", "AMBSTCI", "Registro incassi"},
        {"0120", "AMBSTCK", "Controllo contabile clienti"},
        {"0121", "AMBSTCM", "Analisi vendite a clienti"},
        {"0122", "AMBSTCP", "Controllo incassi clienti"},
        {"0123", "AMBSTCR", "Elenco ricevute fiscali emesse"},
        {"0124", "AMBSTCS", "Schede clienti"},
        {"0125", "AMBSTCT", "Rubrica clienti"},
        {"0126", "AMBSTCU", "Elenco fatture emesse scadute"},
        {"0127", "AMBSTCX", "Controllo incasso fatture emesse"},
        {"0128", "AMBFOR", "Gestione archivio fornitori"},
        {"0129", "AMBFTR", "Gestione fatture ricevute"},
        {"0130", "AMBPAG", "Pagamento fatture ricevute"},
        {"0131", "AMBSTFA", "Analisi fatturato fornitori"},
        {"0132", "AMBSTFC", "Elenco fornitori"},
        {"0133", "AMBSTFD", "Scadenziario fornitori"},
        {"0134", "AMBSTFE", "Etichette fornitori"},
        {"0135", "AMBSTFF", "Elenco fatture ricevute"},
        {"0136", "AMBSTFI", "Registro pagamenti"},
        {"0137", "AMBSTFK", "Controllo contabile fornitori"},
        {"0138", "AMBSTFM", "Analisi acquisti da fornitori"},
        {"0139", "AMBSTFP", "Controllo pagamenti fornitori"},
        {"0140", "AMBSTFS", "Schede fornitori"},
        {"0141", "AMBSTFT", "Rubrica fornitori"},
        {"0142", "AMBSTFU", "Elenco fatture ricevute scadute"},
        {"0143", "AMBSTFX", "Controllo pagamento fatture ricevute"},
        {"0144", "AMBART", "Gestione archivio articoli"},
        {"0145", "AMBPRO", "Gestione archivio prodotti"},
        {"0146", "AMBBOL", "Gestione vendite"},
        {"0147", "AMBACQ", "Gestione acquisti"},
        {"0148", "AMBMAG", "Gestione movimenti di magazzino"},
        {"0149", "AMBBLE", "Gestione DDT emessi"},
        {"0150", "AMBORC", "Gestione ordini clienti"},
        {"0151", "AMBORF", "Gestione ordini fornitori"},
        {"0152", "AMBLAV", "Kit C/lavorazione"},
        {"0153", "AMBDEP", "Kit C/Deposito"},
        {"0154", "AMBDIS", "Distinta base"},
        {"0155", "AMBPRE", "Gestione preventivi"},
        {"0156", "AMBSTMA", "Elenco articoli"},
        {"0157", "AMBSTME", "Etichette articoli"},
        {"0158", "AMBSTMG", "Giornale di magazzino"},
        {"0159", "AMBSTMI", "Inventario di magazzino"},
        {"0160", "AMBSTML", "Listini"},
        {"0161", "AMBSTMM", "Elenco movimenti di magazzino"},
        {"0162", "AMBSTMN", "Analisi dell'invenduto"},
        {"0163", "AMBSTMQ", "Statistica acquisti"},
        {"0164", "AMBSTMR", "Analisi delle scorte"},
        {"0165", "AMBSTMS", "Schede di magazzino"},
        {"0166", "AMBSTMT", "Analisi vendite"},
        {"0167", "AMBSTMV", "Analisi del venduto"},
        {"0168", "AMBBAR", "Stampa codici a barre"},
        {"0169", "AMBPIA", "Piano dei conti"},
        {"0170", "AMBGIO", "Gestione movimenti contabili"},
        {"0171", "AMBCAS", "Gestione movimenti di cassa"},
        {"0172", "AMBIVA", "Conteggi iva"},
        {"0173", "AMBBIL", "Bilanci"},
        {"0174", "AMBBLC", "Bilancino contabile"},
        {"0175", "AMBSTIC", "Schede clienti"},
        {"0176", "AMBSTIF", "Schede fornitori"},
        {"0177", "AMBSTIG", "Giornale contabile"},
        {"0178", "AMBSTIM", "Elenco movimenti contabili"},
        {"0179", "AMBSTIN", "Prima nota cassa"},
        {"0180", "AMBSTIP", "Stampa piano dei conti"},
        {"0181", "AMBSTIS", "Stampa mastrini"},
        {"0182", "AMBRCA", "Kit collegamento registratori cassa"},
        {"0186", "AMBDIVA", "Comunicazione annuale iva"},
        {"0187", "AMBDOPE", "Comunicazione operazioni iva (Spesometro)"},
        {"0188", "AMBDBEN", "Comunicazione beni concessi ai soci/familiari"},
    };
    return rows;
}

std::string numeroprogramma(std::string_view code)
{
    // Brings the argument to the form of the table: " ambcli " becomes "AMBCLI" and yields "0101".
    // Running programs, whose names are kept in lower case, can thus be looked up directly.
    const std::string wanted = vb::ucase(vb::trim(code));
    for (const CatalogueRow& r : catalogue())
        if (wanted == r.code)
            return r.number;
    // An empty or blank code ends here as well, since no row has an empty code.
    return {};
}

namespace {
// Finds the row by numeric value for both lookups below. The result points into the static table,
// or is null when no row has the number, so each caller tests it before use.
const CatalogueRow* rowOf(long number)
{
    // The text is turned into a number before comparing, so leading zeros do not matter: "0101"
    // matches 101. A number in the gap, such as 183, matches nothing and gives null.
    for (const CatalogueRow& r : catalogue())
        if (static_cast<long>(vb::val(r.number)) == number)
            return &r;
    return nullptr;
}
} // namespace

std::string descrizioneprogramma(long number)
{
    const CatalogueRow* r = rowOf(number);
    // An unknown number still gives a text fit to show, so a caller cannot tell from an empty
    // result that the row is missing; nomeprogramma makes that distinction.
    return r ? r->description : "Programma non della collana Ambrelo";
}

std::optional<std::string> nomeprogramma(long number)
{
    const CatalogueRow* r = rowOf(number);
    if (!r)
        return std::nullopt;
    // Copies the code into a string of its own. The optional keeps "no such program" apart from
    // any text, where the description lookup falls back on a sentence.
    return std::string(r->code);
}

} // namespace ambrelo
