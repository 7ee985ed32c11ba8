/*
 * Turns one customer's record into the texts that replace a layout's numbered markers.
 * unisciprospetto gives the shared merge routine a callback; for each code it asks for,
 * valorecampo takes the raw text from grezzo and trims it. The editor's field list uses the same
 * numbering through the labels, so the label table and the switch have to agree. No state is kept
 * between calls: the values come from the MergeData passed in.
 */
#include "kits/ambkmail/merge.h"

#include "common/ambnote/merge.h"
#include "platform/vb/strings.h"

namespace ambkmail {

namespace {

// Position fixes the code: index 0 is code 1, which has a label but no case in grezzo, and index
// 36 is code 37. An entry inserted midway would shift later labels away from their values and from
// the codes in stored layouts.
const char* const labels[] = {"Non utilizzato",
                              "Codice cliente",
                              "Nominativo riga 1",
                              "Nominativo riga 2",
                              "Indirizzo",
                              "CAP",
                              "Città",
                              "Destinazione riga 1",
                              "Destinazione riga 2",
                              "Indirizzo destinazione",
                              "CAP destinazione",
                              "Città destinazione",
                              "Telefono 1",
                              "Telefono 2",
                              "Telefono 3",
                              "Codice fiscale",
                              "Partita iva",
                              "E-mail",
                              "Banca appoggio",
                              "Codice ABI",
                              "Codice CAB",
                              "Numero C/C",
                              "Codice CIN",
                              "Forma di pagamento",
                              "Vettore 1",
                              "Vettore 2",
                              "Vettore 3",
                              "Codice agente",
                              "Sconto 1",
                              "Sconto 2",
                              "Note riga 1",
                              "Note riga 2",
                              "Codice conto cliente",
                              "Codice conto merce",
                              "Codice conto iva",
                              "Codice conto esenti",
                              "Regione"};
constexpr int labelCount = static_cast<int>(std::size(labels));

// The index is the region code held in the customer record, so the order must stay. The
// recipients' filter counts one higher, keeping 0 for no region filter.
const char* const regions[] = {"Abruzzo",   "Basilicata", "Bolzano",        "Calabria",
                               "Campania",  "Emilia Romagna", "Friuli Venezia Giulia",
                               "Lazio",     "Liguria",    "Lombardia",      "Marche",
                               "Molise",    "Piemonte",   "Puglia",         "Sardegna",
                               "Sicilia",   "Toscana",    "Trento",         "Umbria",
                               "Valle d'Aosta", "Veneto", "Estero"};

// The eight stored characters split 2, 2, 4 and joined with dots, blanks included.
std::string contoPuntato(const std::string& stored)
{
    // Padding keeps the three cuts in place for short input: "1234" becomes "12.34." and four
    // blanks, which valorecampo trims off. A blank account still yields its dots.
    const std::string c = vb::padRight(stored, 8);
    return vb::mid(c, 1, 2) + "." + vb::mid(c, 3, 2) + "." + vb::mid(c, 5, 4);
}

// The value before trimming. Numeric members print even when zero, as "0"; a code without a case
// gives an empty text.
std::string grezzo(int code, const MergeData& d)
{
    const amb::records::RecCliente& c = d.cliente;
    switch (code) {
    case 2: return std::to_string(d.numero);
    case 3: return c.ragsoc1;
    case 4: return c.ragsoc2;
    case 5: return c.indirizzo;
    case 6: return c.cap;
    case 7: return c.citta;
    case 8: return c.nomesec1;
    case 9: return c.nomesec2;
    case 10: return c.indirizzosec;
    case 11: return c.capsec;
    case 12: return c.cittasec;
    case 13: return c.telefono1;
    case 14: return c.telefono2;
    case 15: return c.telefono3;
    case 16: return c.codicefiscale;
    case 17: return c.partitaiva;
    case 18: return c.email;
    case 19: return c.banca;
    case 20: return c.abi;
    case 21: return c.cab;
    case 22: return c.contocorrente;
    case 23: return c.cin;
    case 24:
        // Term 0, negative numbers and anything above 60 give an empty text. The range is checked
        // before the cast, which would turn a negative number into a huge index.
        return c.pagamento >= 1 && c.pagamento < static_cast<int>(d.pagamenti.size())
                   ? d.pagamenti[static_cast<size_t>(c.pagamento)]
                   : std::string();
    case 25: return c.vettore1;
    case 26: return c.vettore2;
    case 27: return c.vettore3;
    case 28: return std::to_string(c.agente);
    case 29: return std::to_string(c.sconto1);
    case 30: return std::to_string(c.sconto2);
    case 31: return c.note1;
    case 32: return c.note2;
    case 33: return contoPuntato(c.contocliente);
    case 34: return contoPuntato(c.contoricavi);
    case 35: return contoPuntato(c.contoiva);
    case 36: return contoPuntato(c.contoesenti);
    case 37: return nomeregione(c.regione);
    default: return {};
    }
}

} // namespace

std::string etichettacampo(int code)
{
    return code >= 1 && code <= labelCount ? labels[code - 1] : "";
}

std::string vocecampo(int code)
{
    // Code 5 gives "005 Indirizzo"; code 38 gives "038 " with nothing after the blank.
    return vb::zeroPad(code, 3) + " " + etichettacampo(code);
}

std::string nomeregione(int code)
{
    return code >= 0 && code < static_cast<int>(std::size(regions)) ? regions[code] : "";
}

std::string valorecampo(int code, const MergeData& data)
{
    return vb::trim(grezzo(code, data));
}

void unisciprospetto(forms::RichText& letter, const MergeData& data)
{
    // The limit is maxCampo, not the label count, so markers of codes 38 to 200 are covered too,
    // with an empty value.
    amb::ambnote::unisci(letter, maxCampo, [&](int code) { return valorecampo(code, data); });
}

} // namespace ambkmail
