/*
 * Turns a program code into a display text made of the product, a comma and a module name, or into
 * a fixed message when the code is unknown. nomeprogramma and decodificaprgbase share one path:
 * the leading number is read from the text, looked up by a function of their own, and joined to
 * the product in productText. A null module from either lookup is what carries "unknown" along
 * that path. voceprogramma starts from the finished text of nomeprogramma and splits it again at
 * the comma.
 */
#include "common/service/program_codes.h"

#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

namespace amb::service {

namespace {

// Has to stay free of commas: voceprogramma takes the first comma of the joined text as the border
// between product and module.
constexpr const char* product = "Ambrelo gestione aziendale";

// Codes 101 to 188; the empty ones (183 to 185) have no row.
constexpr const char* suiteModules[] = {
    "Gestione archivio clienti", "Emissione fatture", "Emissione ricevute fiscali",
    "Emissione parcelle", "Emissione ricevute bancarie", "Gestione corrispettivi",
    "Gestione fatture emesse", "Incasso fatture emesse", "Gestione scheda prestazione",
    "Kit agenti per fatturazione", "Kit fatturazione DDT", "Gestione ricevute fiscali emesse",
    "Analisi fatturato clienti", "Analisi vendite da fatturare", "Elenco clienti",
    "Scadenziario clienti", "Etichette clienti", "Elenco fatture emesse", "Registro incassi",
    "Controllo contabile clienti", "Analisi vendite a clienti", "Controllo incassi clienti",
    "Elenco ricevute fiscali emesse", "Schede clienti", "Rubrica clienti",
    "Elenco fatture emesse scadute", "Controllo incasso fatture emesse",
    "Gestione archivio fornitori", "Gestione fatture ricevute", "Pagamento fatture ricevute",
    "Analisi fatturato fornitori", "Elenco fornitori", "Scadenziario fornitori",
    "Etichette fornitori", "Elenco fatture ricevute", "Registro pagamenti",
    "Controllo contabile fornitori", "Analisi acquisti da fornitori",
    "Controllo pagamenti fornitori", "Schede fornitori", "Rubrica fornitori",
    "Elenco fatture ricevute scadute", "Controllo pagamento fatture ricevute",
    "Gestione archivio articoli", "Gestione archivio prodotti", "Gestione vendite",
    "Gestione acquisti", "Gestione movimenti di magazzino", "Gestione DDT emessi",
    "Gestione ordini clienti", "Gestione ordini fornitori", "Kit C/lavorazione",
    "Kit C/Deposito", "Distinta base", "Gestione preventivi", "Elenco articoli",
    "Etichette articoli", "Giornale di magazzino", "Inventario di magazzino", "Listini",
    "Elenco movimenti di magazzino", "Analisi dell'invenduto", "Statistica acquisti",
    "Analisi delle scorte", "Schede di magazzino", "Analisi vendite", "Analisi del venduto",
    "Stampa codici a barre", "Piano dei conti", "Gestione movimenti contabili",
    "Gestione movimenti di cassa", "Conteggi iva", "Bilanci", "Bilancino contabile",
    "Schede clienti", "Schede fornitori", "Giornale contabile", "Elenco movimenti contabili",
    "Prima nota cassa", "Stampa piano dei conti", "Stampa mastrini",
    "Kit collegamento registratori cassa", nullptr, nullptr, nullptr,
    "Comunicazione annuale iva", "Spesometro", "Comunicazione beni concessi ai soci/familiari"};

// Codes 801 to 815.
constexpr const char* kitModules[] = {"Modulo base",
                                      "Kit esportazione dati",
                                      "Kit documenti PDF",
                                      "Kit gestione della guida in linea",
                                      "Kit invio documenti via e-mail",
                                      "Kit gestione aggiornamenti automatici",
                                      "Kit mailing",
                                      "Kit privilegi utenti",
                                      "Kit statistiche fatturazione",
                                      "Kit statistiche acquisti",
                                      "Kit statistiche magazzino",
                                      "Dor orazorod e'didarez",
                                      "Kit gestione comunicazione via mail",
                                      "Riv edured U24",
                                      "Kit teleassistenza"};

// The older client's table: the suite as a whole (001), the modules 101 to 184, nothing more.
const char* olderModuleOf(long code)
{
    if (code == 1)
        return "*";
    // 183 and 184 are named only here. Their rows in suiteModules are null, so they are answered
    // before the table is reached.
    if (code == 183)
        return "Gestione scheda trasporti";
    if (code == 184)
        return "Gestione scheda lavori";
    // Stops at 182, the last row before the null ones: 182 - 101 is row 81, "Kit collegamento
    // registratori cassa". Codes 186 to 188 have rows too, but stay unknown to this lookup.
    if (code >= 101 && code <= 182)
        return suiteModules[code - 101];
    return nullptr;
}

// Null stands for an unknown code. It comes from the gaps between the ranges (1, 189 to 800, 816
// to 899) and also from inside the table, where the rows of 183 to 185 are null.
const char* moduleOf(long code)
{
    // Open upwards: whatever number from 900 on gets this one name.
    if (code >= 900)
        return "Modulo della guida in linea";
    if (code >= 801 && code <= 815)
        return kitModules[code - 801];
    if (code >= 101 && code <= 188)
        return suiteModules[code - 101];
    return nullptr;
}

} // namespace

namespace {

// The leading decimal number of the text; none reads as 0.
long leadingNumber(std::string_view code)
{
    long n = 0;
    std::size_t i = 0;
    // Only spaces are skipped. A tab, a sign or a letter in front leaves n at 0, which neither
    // lookup knows.
    while (i < code.size() && code[i] == ' ')
        ++i;
    // The bound is tested before each digit is added, so n never passes 9999999 and a long cannot
    // overflow. Digits beyond that are dropped: "12345678" reads as 1234567. Leading zeros do no
    // harm, "001" being 1.
    for (; i < code.size() && code[i] >= '0' && code[i] <= '9' && n < 1000000; ++i)
        n = n * 10 + (code[i] - '0');
    return n;
}

std::string productText(const char* module)
{
    // The message replaces the whole text, product included, and holds no comma; voceprogramma
    // relies on that to recognise it.
    if (!module)
        return msgUnknownProgram;
    return std::string(product) + "," + module;
}

} // namespace

std::string nomeprogramma(std::string_view code)
{
    return productText(moduleOf(leadingNumber(code)));
}

// Differs from nomeprogramma only in the lookup: "001" is known here and not there, "801" there
// and not here.
std::string decodificaprgbase(std::string_view code)
{
    return productText(olderModuleOf(leadingNumber(code)));
}

std::string voceprogramma(int code, const std::string& lead)
{
    const std::string text = nomeprogramma(std::to_string(code));
    const long comma = vb::instr(text, ",");
    // Positions count from 1, so 0 means no comma: the unknown-program message, returned without
    // `lead`.
    if (comma == 0)
        return text;
    // For 101 the comma is at position 27: the 26 characters before it are the product, and the
    // module starts at 28.
    return lead + vb::left(text, comma - 1) + ": modulo " + vb::mid(text, comma + 1);
}

} // namespace amb::service
