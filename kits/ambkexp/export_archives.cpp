/*
 * Exports one archive to a text file, with one line for each record that is not marked as left
 * out. esporta opens the counters and the archives it needs, takes the number of records from a
 * counter and scans them; for each record a function of the valori group fills a list of texts,
 * from which the requested fields are picked and joined into a line. Archive failures and values
 * too wide travel as an Interruzione to the single catch in esporta, while failures of the output
 * file stay in an error object of their own until the pass has ended.
 */
#include "kits/ambkexp/export_archives.h"

#include "common/records/account.h"
#include "common/records/article.h"
#include "common/records/counters.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "common/records/movement.h"
#include "common/records/supplier.h"
#include "platform/vb/archive.h"
#include "platform/vb/codepage.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>

namespace ambkexp {

using namespace amb::records;

// The position in this list is the archive number: catalogo indexes cataloghi with it and esporta
// casts it to Archivio. The three orders have to stay alike, or a name would export another
// archive.
const char* const nomiArchivi[archivi] = {"Archivio clienti",
                                          "Archivio fornitori",
                                          "Archivio articoli",
                                          "Archivio piano dei conti",
                                          "Archivio fatture emesse",
                                          "Archivio ricevute emesse",
                                          "Archivio fatture ricevute",
                                          "Archivio movimenti di magazzino",
                                          "Archivio movimenti contabili"};

namespace {

// Invoices carry VAT and exemption codes 1 .. 12, receipts 1 .. 8.
std::vector<VoceCatalogo> catalogoDocumenti(bool ricevute)
{
    const int codici = ricevute ? 8 : 12;
    // The order is the one in which valoriDocumento writes its texts. An invoice has 5 fields, 12
    // groups of three, 12 pairs, 4 instalment pairs and 4 totals, 77 in all; a receipt with its 8
    // codes has 57.
    std::vector<VoceCatalogo> c = {{"Numero documento", 10},
                                   {"Data documento", 10},
                                   {"Tipo documento", 10},
                                   {"Data registrazione", 10},
                                   {"Nominativo", 10}};
    for (int k = 1; k <= codici; ++k) {
        const std::string n = std::to_string(k);
        c.push_back({"Imponibile " + n, 9});
        c.push_back({"Aliquota iva " + n, 2});
        c.push_back({"Importo iva " + n, 9});
    }
    for (int k = 1; k <= codici; ++k) {
        const std::string n = std::to_string(k);
        c.push_back({"Esente " + n, 9});
        c.push_back({"Codice esenzione " + n, 15});
    }
    for (int j = 1; j <= 4; ++j) {
        const std::string n = std::to_string(j);
        c.push_back({"Importo scadenza " + n, 9});
        c.push_back({"Data scadenza " + n, 10});
    }
    for (const char* t : {"Totale imponibile", "Totale iva", "Totale esente", "Totale documento"})
        c.push_back({t, 9});
    return c;
}

std::vector<VoceCatalogo> catalogoGiornale()
{
    // Three header fields and ten rows of three make 33, in the order of valoriMovimento. "Riga 2:
    // conto" is therefore field 7.
    std::vector<VoceCatalogo> c = {{"Data movimento", 10}, {"Descrizione", 10}, {"Documento", 10}};
    for (int k = 1; k <= 10; ++k) {
        const std::string r = "Riga " + std::to_string(k) + ": ";
        c.push_back({r + "conto", 10});
        c.push_back({r + "importo dare", 9});
        c.push_back({r + "importo avere", 9});
    }
    return c;
}

// Entry k - 1 describes field k, and the same index picks the text from the list of values. An
// entry added here without its text in the matching valori function puts the values after it under
// the wrong label and width. The widths count characters; the two unnamed entries of the chart of
// accounts have width 0 and hold places that valoriConto fills with empty texts.
const std::vector<VoceCatalogo> cataloghi[archivi] = {{{"Nominativo riga 1", 40},
                                                       {"Nominativo riga 2", 40},
                                                       {"Indirizzo", 40},
                                                       {"CAP", 5},
                                                       {"Città", 40},
                                                       {"Destinazione riga 1", 40},
                                                       {"Destinazione riga 2", 40},
                                                       {"Indirizzo destinazione", 40},
                                                       {"CAP destinazione", 5},
                                                       {"Città destinazione", 40},
                                                       {"Telefono 1", 15},
                                                       {"Telefono 2", 15},
                                                       {"Telefono 3", 15},
                                                       {"E-Mail", 15},
                                                       {"Codice fiscale", 16},
                                                       {"Partita iva", 11},
                                                       {"Forma di pagamento", 40},
                                                       {"Banca di appoggio", 40},
                                                       {"ABI", 5},
                                                       {"CAB", 5},
                                                       {"Numero C/C", 12},
                                                       {"CIN", 1},
                                                       {"Sconto 1", 5},
                                                       {"Sconto 2", 5},
                                                       {"Codice agente", 5},
                                                       {"Note riga 1", 40},
                                                       {"Note riga 2", 40},
                                                       {"Vettore riga 1", 40},
                                                       {"Vettore riga 2", 40},
                                                       {"Vettore riga 3", 40}},
                                                      {{"Nominativo riga 1", 40},
                                                       {"Nominativo riga 2", 40},
                                                       {"Indirizzo", 40},
                                                       {"CAP", 5},
                                                       {"Città", 40},
                                                       {"Sede amministrativa riga 1", 40},
                                                       {"Sede amministrativa riga 2", 40},
                                                       {"Indirizzo sede amministrativa", 40},
                                                       {"CAP sede amministrativa", 5},
                                                       {"Città Sede amministrativa", 40},
                                                       {"Telefono 1", 15},
                                                       {"Telefono 2", 15},
                                                       {"Telefono 3", 15},
                                                       {"E-mail", 15},
                                                       {"Codice fiscale", 16},
                                                       {"Partita iva", 11},
                                                       {"Forma di pagamento", 40},
                                                       {"Banca di appoggio", 40},
                                                       {"ABI", 5},
                                                       {"CAB", 5},
                                                       {"Numero C/C", 12},
                                                       {"CIN", 1}},
                                                      {{"Codice articolo", 15},
                                                       {"Descrizione", 40},
                                                       {"Codice a barre", 13},
                                                       {"Unità di misura", 2},
                                                       {"Categoria merceologica", 3},
                                                       {"Aliquota iva", 16},
                                                       {"Prezzo vendita 1", 9},
                                                       {"Prezzo vendita 2", 9},
                                                       {"Prezzo acquisto", 9},
                                                       {"Prezzo medio", 9},
                                                       {"Scorta minima", 9},
                                                       {"Pezzi per confezione", 9},
                                                       {"Giacenza", 9},
                                                       {"Impegnato", 9},
                                                       {"Ordinato a clienti", 9},
                                                       {"Ordinato a fornitori", 9},
                                                       {"Valore progressivo di acquisto", 9},
                                                       {"Quantità progressiva di acquisto", 9},
                                                       {"Valore progressivo di vendita", 9},
                                                       {"Quantità progressiva di vendita", 9}},
                                                      {{"Codice conto", 10},
                                                       {"Descrizione", 40},
                                                       {"Progressivo dare", 9},
                                                       {"Progressivo avere", 9},
                                                       {"Progressivo dare (anno prec)", 9},
                                                       {"Progressivo avere (anno prec)", 9},
                                                       {"", 0},
                                                       {"", 0}},
                                                      catalogoDocumenti(false),
                                                      catalogoDocumenti(true),
                                                      catalogoDocumenti(false),
                                                      {{"Data movimento", 10},
                                                       {"Descrizione", 40},
                                                       {"Documento", 20},
                                                       {"Codice articolo", 15},
                                                       {"Descrizione", 40},
                                                       {"Quantità caricata", 9},
                                                       {"Quantità scaricata", 9},
                                                       {"Prezzo", 9},
                                                       {"Nominativo", 40}},
                                                      catalogoGiornale()};

// A number's text; an amount of zero turned negative by a credit note's sign is 0.
std::string num(double v)
{
    // 0 times -1 is -0.0, which still compares equal to 0, so the test catches it and passes on a
    // zero without a sign.
    return testonumero(v == 0 ? 0.0 : v);
}

// Eight characters as stored, blanks kept (a record past the end reads as blanks).
std::string otto(const std::string& s)
{
    // Padding comes before cutting, so "2024" becomes those four digits and four blanks. The
    // functions below rely on the full length: substr throws when it starts past the end of a
    // text.
    return vb::left(s + std::string(8, ' '), 8);
}

// "dd/mm/yyyy" from "yyyymmdd".
std::string dataAmg(const std::string& s)
{
    // "20240315" gives "15/03/2024". A blank date keeps its two slashes with blanks around them;
    // it does not become an empty text.
    const std::string d = otto(s);
    return d.substr(6, 2) + "/" + d.substr(4, 2) + "/" + d.substr(0, 4);
}

// "dd/mm/yyyy" from "ddmmyyyy".
std::string dataGma(const std::string& s)
{
    // "15032024" gives "15/03/2024". The due dates of a document are stored this way round, unlike
    // its header dates, so the two functions cannot stand in for each other.
    const std::string d = otto(s);
    return d.substr(0, 2) + "/" + d.substr(2, 2) + "/" + d.substr(4, 4);
}

// Group, sub-group and account joined by points: "51010001" gives "51.01.0001".
std::string testoConto(const std::string& s)
{
    const std::string d = otto(s);
    return d.substr(0, 2) + "." + d.substr(2, 2) + "." + d.substr(4, 4);
}

template <std::size_t N> std::string voce(const std::array<std::string, N>& t, long i)
{
    // Codes start at 1, so entry 0 counts as outside although the array has it. A code outside the
    // table gives an empty text instead of a read past the end.
    return i >= 1 && i < static_cast<long>(N) ? t[static_cast<std::size_t>(i)] : std::string();
}

// The article's VAT list: codes 1 .. 12 the rates, 13 .. 24 the exemptions 1 .. 12.
std::string ivaArticolo(const TabelleExp& t, int v)
{
    // Codes 1 to 12 are also the index of the rate, in the lower half of the table.
    if (v >= 1 && v <= 12)
        return t.tabivaemesse[static_cast<std::size_t>(v)];
    // The exemptions start at entry 17, where caricatabexp puts them: code 13 reads entry 17 and
    // code 24 reads entry 28.
    if (v >= 13 && v <= 24)
        return t.tabivaemesse[static_cast<std::size_t>(16 + v - 12)];
    return {};
}

using Valori = std::vector<std::string>; // entry k - 1 is field k

// Values written over those of the record before (their texts keep their memory), entry by
// entry; done() drops the entries past the last one written.
class Riempi
{
public:
    explicit Riempi(Valori& v) : v_(v) {}
    // Gives the next place to write, adding one when the list is used up. The reference holds
    // until the next call at least, but not beyond it, since growing the list can move its texts.
    std::string& operator()()
    {
        if (k_ == v_.size())
            v_.emplace_back();
        return v_[k_++];
    }
    void operator()(std::string_view text) { (*this)().assign(text); }
    // Nothing calls this on destruction, so a function that fills through Riempi has to end with
    // it.
    void done() { v_.resize(k_); }

private:
    Valori& v_;
    std::size_t k_ = 0;
};

void valoriCliente(const RecCliente& c, const TabelleExp& t, Valori& v)
{
    // Sixteen texts, the payment, five bank fields, three numbers and five closing texts make the
    // 30 fields of the customer catalogue, in its order.
    Riempi put(v);
    for (const std::string* text :
         {&c.ragsoc1, &c.ragsoc2, &c.indirizzo, &c.cap, &c.citta, &c.nomesec1, &c.nomesec2,
          &c.indirizzosec, &c.capsec, &c.cittasec, &c.telefono1, &c.telefono2, &c.telefono3,
          &c.email, &c.codicefiscale, &c.partitaiva})
        put(*text);
    // The record holds the number of the payment form; the export shows its text, or an empty one
    // for a number outside the table.
    put() = voce(t.tabpagamenti, c.pagamento);
    for (const std::string* text : {&c.banca, &c.abi, &c.cab, &c.contocorrente, &c.cin})
        put(*text);
    put() = num(c.sconto1);
    put() = num(c.sconto2);
    put() = num(c.agente);
    for (const std::string* text : {&c.note1, &c.note2, &c.vettore1, &c.vettore2, &c.vettore3})
        put(*text);
    put.done();
}

void valoriFornitore(const RecFornitore& f, const TabelleExp& t, Valori& v)
{
    // The supplier's payment is stored as text, so it is parsed and rounded to the nearest whole
    // number, halves to the even one: 2.5 gives 2 and 3.5 gives 4.
    const double p = vb::roundHalfEven(vb::val(f.pagamento));
    // The range is tested before the cast, because converting a double too large for a long is
    // undefined. Both -1 and 0 end as an empty text in voce.
    const long modo = p >= 0 && p <= 60 ? static_cast<long>(p) : -1;
    // Assigning the whole list also sets its length, so no closing step is needed. The 22 texts
    // follow the supplier catalogue.
    v = {f.nome,
         f.intestazione,
         f.indirizzo,
         f.cap,
         f.citta,
         f.nomeamm,
         f.intestazioneamm,
         f.indirizzoamm,
         f.capamm,
         f.cittaamm,
         f.telefono1,
         f.telefono2,
         f.telefono3,
         f.email,
         f.codicefiscale,
         f.partitaiva,
         voce(t.tabpagamenti, modo),
         f.banca,
         f.abi,
         f.cab,
         f.contocorrente,
         f.cin};
}

void valoriArticolo(const RecArticolo& a, const TabelleExp& t, Valori& v)
{
    // Match these by position and not by name: "Prezzo medio" is filled from valoremedio and
    // "Giacenza" from disponibile. The VAT code goes out as the text of its table entry.
    v = {a.codice,
         a.descrizione,
         a.codicebarre,
         a.um,
         a.categoria,
         ivaArticolo(t, a.codiceiva),
         num(a.prezzo1),
         num(a.prezzo2),
         num(a.prezzoacquisto),
         num(a.valoremedio),
         num(a.scortaminima),
         num(a.pezziconfezione),
         num(a.disponibile),
         num(a.impegnato),
         num(a.ordinatoclienti),
         num(a.ordinatofornitori),
         num(a.importoacquisti),
         num(a.qtaacquistata),
         num(a.importovendite),
         num(a.qtavenduta)};
}

void valoriConto(const RecConto& c, Valori& v)
{
    // The two closing empty texts answer the two unnamed entries of the catalogue and keep both
    // lists at eight.
    v = {testoConto(c.codice),
         c.descrizione,
         num(c.progdare),
         num(c.progavere),
         num(c.dareprec),
         num(c.avereprec),
         "",
         ""};
}

// A document: header, second record (invoices), the name of its party, the kind's tables.
void valoriDocumento(const RecFattura& f, const RecFattura2* f2, const std::string& nome,
                     bool ricevuta, const std::array<std::string, 33>& tab, Valori& v)
{
    const bool nota = f.notacredito == static_cast<int16_t>(TipoFattura::NotaCredito);
    // Each amount gets the sign as it is written, while the totals add up unsigned values and get
    // it once at the end. A credit note with 100 taxable and 22 of tax thus totals -122.
    const double segno = nota ? -1 : 1;
    const int codici = ricevuta ? 8 : 12;
    // Codes 1 to 8 lie in the header record and 9 to 12 in the second one, from its index 0: code
    // 9 reads f2->imponibile[0]. With 8 codes a receipt does not reach f2, so its contents do not
    // matter there; for an invoice it has to be the second record of the same document.
    auto imponibile = [&](int k) { return k <= 8 ? f.imponibile[k - 1] : f2->imponibile[k - 9]; };
    auto imposta = [&](int k) { return k <= 8 ? f.imposta[k - 1] : f2->imposta[k - 9]; };
    auto esente = [&](int k) { return k <= 8 ? f.esente[k - 1] : f2->esente[k - 9]; };
    Riempi put(v);
    put(f.numero);
    put() = dataAmg(f.dataemissione);
    put(ricevuta ? "Ricevuta fiscale" : (nota ? "Nota credito" : "Fattura"));
    put() = dataAmg(f.dataregistrazione);
    put(nome);
    double totImponibile = 0, totIva = 0, totEsente = 0;
    for (int k = 1; k <= codici; ++k) {
        put() = num(imponibile(k) * segno);
        // The place of an amount in the record is its VAT code, so k picks the text as well. The
        // rate is written even when the amounts beside it are zero.
        put(vb::trimView(tab[static_cast<std::size_t>(k)]));
        put() = num(imposta(k) * segno);
        totImponibile += imponibile(k);
        totIva += imposta(k);
    }
    for (int k = 1; k <= codici; ++k) {
        put() = num(esente(k) * segno);
        // The exemption texts fill the upper half of the same table: exemption 3 is entry 19.
        put(vb::trimView(tab[static_cast<std::size_t>(16 + k)]));
        totEsente += esente(k);
    }
    for (int j = 0; j < 4; ++j) {
        put() = num(f.rata[static_cast<std::size_t>(j)] * segno);
        // The instalments count from 0, unlike the codes above, and their dates are stored day
        // first.
        put() = dataGma(f.scadenza[static_cast<std::size_t>(j)]);
    }
    put() = num(totImponibile * segno);
    put() = num(totIva * segno);
    put() = num(totEsente * segno);
    // The document total is worked out from the three sums just made; it is not read from the
    // record.
    put() = num(((totImponibile + totIva) + totEsente) * segno);
    put.done();
}

void valoriMovMag(const RecMovMag& m, const RecArticolo& a, const std::string& nome, Valori& v)
{
    // Type 0 fills the loaded quantity and every other type the unloaded one. The column that does
    // not apply gets an empty text, which a reader can tell from a quantity of 0.
    const bool carico = m.tipo == 0;
    v = {dataAmg(m.data),
         m.descrizione,
         m.documento,
         a.codice,
         a.descrizione,
         carico ? num(m.quantita) : "",
         carico ? "" : num(m.quantita),
         num(m.prezzo),
         nome};
}

void valoriMovimento(const RecMovimento& m, std::string_view bytes, Valori& v)
{
    // The ten rows are taken from the raw bytes and the header fields from the decoded record, so
    // both arguments have to belong to the same movement.
    const RigheMovimento righe(bytes);
    v = {dataAmg(m.data), m.descrizione, m.documento};
    for (int k = 1; k <= 10; ++k) {
        const RigheMovimento::Riga& r = righe.riga(k);
        // The account arrives as Windows-1252 bytes and is converted before it is split; a blank
        // one still gives the two points.
        v.push_back(testoConto(vb::fromCp1252(r.conto)));
        // Sign 0 puts the amount under debit and any other sign under credit, so one text of the
        // pair stays empty. All ten rows are written, used or not, which keeps the later fields in
        // their places.
        v.push_back(r.segno == 0 ? num(r.importo) : "");
        v.push_back(r.segno == 0 ? "" : num(r.importo));
    }
}

// The archives of one export, opened for reading only.
struct ArchiviExp
{
    // The archives share one error object, so a failure has to be turned into its message and
    // cleared before the next operation. It also has to outlive this struct.
    explicit ArchiviExp(vb::Err& err)
        : tot(err), cli(err), fornitori(err), art(err), con(err), fte(err), f2e(err), ric(err),
          ftr(err), f2r(err), gio(err), mag(err)
    {
    }
    vb::Archive<RecContatore> tot;
    vb::Archive<RecCliente> cli;
    vb::Archive<RecFornitore> fornitori;
    vb::Archive<RecArticolo> art;
    vb::Archive<RecConto> con;
    vb::Archive<RecFattura> fte;
    vb::Archive<RecFattura2> f2e;
    vb::Archive<RecFattura> ric;
    vb::Archive<RecFattura> ftr;
    vb::Archive<RecFattura2> f2r;
    vb::Archive<RecMovimento> gio;
    vb::Archive<RecMovMag> mag;
};

CounterSlot slotDi(Archivio a)
{
    switch (a) {
    case Archivio::Clienti:
        return CounterSlot::Clienti;
    case Archivio::Fornitori:
        return CounterSlot::Fornitori;
    case Archivio::Articoli:
        return CounterSlot::Articoli;
    case Archivio::Conti:
        return CounterSlot::Conti;
    case Archivio::FattureEmesse:
        return CounterSlot::FattureEmesse;
    case Archivio::RicevuteFiscali:
        return CounterSlot::RicevuteFiscali;
    case Archivio::FattureRicevute:
        return CounterSlot::FattureRicevute;
    case Archivio::MovimentiMagazzino:
        return CounterSlot::MovimentiMagazzino;
    case Archivio::MovimentiContabili:
        return CounterSlot::MovimentiContabili;
    }
    // Reached only by a value that is none of the cases above; esporta checks the position before
    // it casts it.
    return CounterSlot::Clienti;
}

// What stops an export: the message that names the file.
struct Interruzione
{
    // Kept without a closing stop, because esporta adds to it that the file was not created.
    std::string messaggio;
};

std::string nonLeggibile(vb::Err& err, const std::string& path, long record)
{
    std::string m = "Impossibile leggere il file " + path;
    // Record 0 stands for the file as a whole, as when opening it fails, and leaves the number out
    // of the message.
    if (record > 0)
        m += " al record " + std::to_string(record);
    // The description has to be read before the error is cleared on the next line.
    m += " (" + err.description() + ")";
    err.clear();
    return m;
}

// Opens an archive for reading. A missing one: false with `mancante` set; one that cannot be
// opened: an Interruzione.
template <class R>
bool apri(vb::Archive<R>& a, vb::Err& err, const std::string& path, bool& mancante)
{
    mancante = false;
    if (a.open(path, vb::Access::Read))
        return true;
    // A missing file comes back as a flag and not as an exception, because the caller decides what
    // it means: it ends the export for a main archive and is accepted for a linked one.
    if (err.code() == vb::ErrorCode::FileNotFound || err.code() == vb::ErrorCode::PathNotFound) {
        vb::clearIfMissing(err);
        mancante = true;
        return false;
    }
    throw Interruzione{nonLeggibile(err, path, 0)};
}

std::string messaggioMancante(const std::string& path)
{
    return "L'archivio " + path + " non esiste: non è stato esportato alcun record";
}

// The count of a counters slot; a master archive that is missing counts nothing.
long conteggio(ArchiviExp& a, vb::Err& err, CounterSlot slot)
{
    RecContatore c;
    // The slot number is also the record number in the counters archive. Only a failed read stops
    // the export; after any other outcome the count is what c then holds.
    if (a.tot.read(static_cast<long>(slot), c) == vb::ReadStatus::Failed)
        throw Interruzione{nonLeggibile(err, a.tot.path(), static_cast<long>(slot))};
    return c.count;
}

// A master record looked up by number: empty outside 1 .. count or when its archive is
// missing; an unreadable one stops the export.
template <class R, auto... members> class Anagrafica
{
public:
    // The archive has to be opened before this is built: whether it is open is tested once, here,
    // and a closed one leaves masters_ null, so that every lookup gives the empty record. The
    // archive is held by reference and has to outlive the lookup.
    Anagrafica(vb::Archive<R>& archive, long count)
        : archive_(archive),
          masters_(archive.isOpen() ? std::make_unique<vb::Masters<R, members...>>(archive, count)
                                    : nullptr)
    {
    }
    const R& operator()(long n)
    {
        if (!masters_)
            return none_;
        const R& r = (*masters_)(n);
        // A lookup hands back a record even when reading failed, so the failure has to be asked
        // for each time before the record is used.
        if (masters_->failed())
            throw Interruzione{nonLeggibile(archive_.file().err(), archive_.path(), n)};
        return r;
    }

private:
    vb::Archive<R>& archive_;
    std::unique_ptr<vb::Masters<R, members...>> masters_;
    // A member and not a local, so that the reference handed out for a missing archive stays valid
    // after the call.
    const R none_{};
};

} // namespace

const std::vector<VoceCatalogo>& catalogo(int posizione)
{
    // A position outside the list, such as -1, gets a shared empty catalogue. Being static, it can
    // be returned by reference like the others.
    static const std::vector<VoceCatalogo> nessuno;
    return posizione >= 0 && posizione < archivi ? cataloghi[posizione] : nessuno;
}

TabelleExp caricatabexp(const amb::archives::CodeTables& tabelle)
{
    // Each VAT table has two halves, rates at 1 to 16 and exemptions at 17 to 32, so exemption 1
    // lands at entry 17. Entry 0 stays empty because the codes start at 1. ivaArticolo and
    // valoriDocumento depend on this offset of 16.
    TabelleExp t;
    for (int i = 1; i <= 16; ++i) {
        const auto u = static_cast<std::size_t>(i);
        t.tabivaemesse[u] = tabelle.cell(1, i, 0);
        t.tabivaricevute[u] = tabelle.cell(2, i, 0);
        t.tabivaemesse[16 + u] = tabelle.cell(3, i, 0);
        t.tabivaricevute[16 + u] = tabelle.cell(4, i, 0);
    }
    for (int i = 1; i <= 60; ++i)
        t.tabpagamenti[static_cast<std::size_t>(i)] = tabelle.cell(5, i, 0);
    return t;
}

EsitoEsportazione esporta(const vb::Installation& install, int azienda, const TabelleExp& tabelle,
                          const Esportazione& richiesta)
{
    // riuscita is set at the very end, once the file has been closed. A position outside the
    // archives returns at once, with no message and no file touched.
    EsitoEsportazione esito;
    if (richiesta.archivio < 0 || richiesta.archivio >= archivi)
        return esito;
    const Archivio quale = static_cast<Archivio>(richiesta.archivio);
    const std::vector<VoceCatalogo>& cat = catalogo(richiesta.archivio);
    vb::Err err;
    ArchiviExp a(err);
    auto percorso = [&](const char* ext) {
        // The extension alone tells the archives of a company apart: "cli" asks for its file
        // ambrelo.cli.
        return install.companyFile(azienda, std::string("ambrelo.") + ext);
    };
    // The lines go to the file as they are made, through a work copy put in place at the end:
    // a pass cut short leaves no file. The file is opened at the first line (or at the end for
    // a file of none), and a failure of its own is told only once the pass has ended, after
    // any failure of the archives.
    vb::Err errFile;
    vb::TextWriter out(errFile);
    // aperto tells that opening was tried and apribile whether it worked. With both, a failed
    // opening is not tried again at every line.
    bool aperto = false, apribile = true;
    auto apriFile = [&] {
        aperto = true;
        apribile = out.open(richiesta.file, vb::TextMode::Replace);
    };
    try {
        bool mancante = false;
        // The counters come first because every record count is read from them, so a missing file
        // ends the export whatever archive was chosen.
        if (!apri(a.tot, err, percorso("tot"), mancante)) {
            esito.messaggio = messaggioMancante(a.tot.path());
            return esito;
        }
        // Opens an archive the export cannot do without. A missing one leaves its message in esito
        // and gives false; one that cannot be opened throws from apri.
        auto principale = [&](auto& archive, const char* ext) {
            bool manca = false;
            if (!apri(archive, err, percorso(ext), manca))
                esito.messaggio = messaggioMancante(percorso(ext));
            return esito.messaggio.empty();
        };
        // Opens an archive that only supplies names or article data. The flag is deliberately not
        // looked at: with the file missing, Anagrafica gives empty records and the export goes on
        // with those fields empty.
        auto collegato = [&](auto& archive, const char* ext) {
            bool manca = false;
            apri(archive, err, percorso(ext), manca);
        };
        bool aperti = true;
        switch (quale) {
        case Archivio::Clienti:
            aperti = principale(a.cli, "cli");
            break;
        case Archivio::Fornitori:
            aperti = principale(a.fornitori, "for");
            break;
        case Archivio::Articoli:
            aperti = principale(a.art, "art");
            break;
        case Archivio::Conti:
            aperti = principale(a.con, "con");
            break;
        case Archivio::FattureEmesse:
            // An invoice is split over two archives under the same record number, so both are
            // needed. The second is not tried when the first is missing, which keeps the message
            // on the first.
            aperti = principale(a.fte, "fte") && principale(a.f2e, "f2e");
            collegato(a.cli, "cli");
            break;
        case Archivio::RicevuteFiscali:
            aperti = principale(a.ric, "ric");
            collegato(a.cli, "cli");
            break;
        case Archivio::FattureRicevute:
            aperti = principale(a.ftr, "ftr") && principale(a.f2r, "f2r");
            collegato(a.fornitori, "for");
            break;
        case Archivio::MovimentiMagazzino:
            aperti = principale(a.mag, "mag");
            collegato(a.art, "art");
            collegato(a.cli, "cli");
            collegato(a.fornitori, "for");
            break;
        case Archivio::MovimentiContabili:
            aperti = principale(a.gio, "gio");
            break;
        }
        if (!aperti)
            return esito;

        // The counter, and not the size of the file, decides how far the pass goes.
        const long c = conteggio(a, err, slotDi(quale));
        // These three live outside the pass so that their memory serves again for the next record.
        Valori valori;
        std::vector<Campo> campi;
        std::string riga;
        // Builds and keeps the line of record n from `valori`.
        // The fields view the values, which last until the line is made.
        auto scrivi = [&](long n, const std::string& path) {
            campi.clear();
            for (int k : richiesta.campi) {
                // Field 1 is index 0. A number past the values gives an empty text, and 0 does the
                // same, since subtracting 1 wraps it to a huge index that fails the size test.
                const auto i = static_cast<std::size_t>(k - 1);
                campi.push_back({i < valori.size() ? std::string_view(valori[i]) : std::string_view(),
                                 i < cat.size() ? cat[i].larghezza : 0});
            }
            int largo = -1;
            // A value wider than its column is not cut short: the whole export stops, and the
            // message names the field, the record and the value.
            if (!rigaEsportazione(richiesta.formato, campi, riga, largo)) {
                // largo is a position in the request and not a field number: with fields 1, 4 and
                // 5 requested, a largo of 1 means field 4, whose label is cat[3].
                const int k = richiesta.campi[static_cast<std::size_t>(largo)];
                throw Interruzione{
                    "Il campo \"" + cat[static_cast<std::size_t>(k - 1)].etichetta +
                    "\" del record " + std::to_string(n) + " del file " + path + " vale " +
                    vb::trim(campi[static_cast<std::size_t>(largo)].valore) + ", più di " +
                    std::to_string(campi[static_cast<std::size_t>(largo)].larghezza) +
                    " caratteri: l'esportazione è stata interrotta"};
            }
            if (!aperto)
                apriFile();
            if (apribile)
                static_cast<void>(out.writeLine(riga));
            // Counted even when the file could not be opened; the failure paths below set it back
            // to 0.
            ++esito.righe;
        };
        // The pass stops before a record it cannot read: the one after the last handed over.
        auto passa = [&](auto& archive, auto&& each) {
            // Holds the number of the last record handed over, including those then skipped as
            // deleted. If the scan breaks off after record 41 the message names 42, and if it
            // fails at once it names 1.
            long visto = 0;
            const bool letto = vb::scan(archive, 1, c, [&](long n, auto r) {
                visto = n;
                each(n, r);
            });
            if (!letto)
                throw Interruzione{nonLeggibile(err, archive.path(), visto + 1)};
        };

        switch (quale) {
        case Archivio::Clienti: {
            // Kept across the records, so a member missing from the list below would hold its
            // default for every customer. A field added to valoriCliente has to be added to that
            // list too.
            RecCliente cliente;
            passa(a.cli, [&](long n, vb::RecordBytes<RecCliente> r) {
                // This return leaves only the lambda, so the scan goes on with the next record.
                // The mark is read on its own first, and a deleted record costs no further
                // decoding.
                if (r.get<&RecCliente::eliminato>() == 1)
                    return;
                // Only the members of the catalogue.
                r.into<&RecCliente::ragsoc1, &RecCliente::ragsoc2, &RecCliente::indirizzo,
                       &RecCliente::cap, &RecCliente::citta, &RecCliente::nomesec1,
                       &RecCliente::nomesec2, &RecCliente::indirizzosec, &RecCliente::capsec,
                       &RecCliente::cittasec, &RecCliente::telefono1, &RecCliente::telefono2,
                       &RecCliente::telefono3, &RecCliente::email, &RecCliente::codicefiscale,
                       &RecCliente::partitaiva, &RecCliente::pagamento, &RecCliente::banca,
                       &RecCliente::abi, &RecCliente::cab, &RecCliente::contocorrente,
                       &RecCliente::cin, &RecCliente::sconto1, &RecCliente::sconto2,
                       &RecCliente::agente, &RecCliente::note1, &RecCliente::note2,
                       &RecCliente::vettore1, &RecCliente::vettore2, &RecCliente::vettore3>(
                    cliente);
                valoriCliente(cliente, tabelle, valori);
                scrivi(n, a.cli.path());
            });
            break;
        }
        case Archivio::Fornitori:
            passa(a.fornitori, [&](long n, vb::RecordBytes<RecFornitore> r) {
                if (r.get<&RecFornitore::eliminato>() == 1)
                    return;
                valoriFornitore(r.record(), tabelle, valori);
                scrivi(n, a.fornitori.path());
            });
            break;
        case Archivio::Articoli:
            passa(a.art, [&](long n, vb::RecordBytes<RecArticolo> r) {
                if (r.get<&RecArticolo::eliminato>() == 1)
                    return;
                valoriArticolo(r.record(), tabelle, valori);
                scrivi(n, a.art.path());
            });
            break;
        case Archivio::Conti:
            passa(a.con, [&](long n, vb::RecordBytes<RecConto> r) {
                // Accounts are left out by the mark escluso, where the other archives use a
                // deletion or cancellation mark.
                if (r.get<&RecConto::escluso>() == 1)
                    return;
                valoriConto(r.record(), valori);
                scrivi(n, a.con.path());
            });
            break;
        case Archivio::FattureEmesse:
        case Archivio::RicevuteFiscali:
        case Archivio::FattureRicevute: {
            const bool ricevuta = quale == Archivio::RicevuteFiscali;
            const bool acquisto = quale == Archivio::FattureRicevute;
            // The three kinds share one layout and differ in the archives, the party and the VAT
            // tables picked here.
            vb::Archive<RecFattura>& testate = ricevuta ? a.ric : (acquisto ? a.ftr : a.fte);
            // For receipts this names an archive that was not opened, which does no harm because
            // secondi stays null and the reference is not used.
            vb::Archive<RecFattura2>& seconde = acquisto ? a.f2r : a.f2e;
            std::unique_ptr<vb::CheckedRuns<RecFattura2>> secondi;
            if (!ricevuta)
                secondi = std::make_unique<vb::CheckedRuns<RecFattura2>>(seconde, c);
            // Only the linked archive of the chosen kind was opened, customers for issued
            // documents and suppliers for received ones. The other lookup is built over a closed
            // archive with a count of 0, and its counter is not read.
            Anagrafica<RecCliente, &RecCliente::ragsoc1> clienti(
                a.cli, a.cli.isOpen() ? conteggio(a, err, CounterSlot::Clienti) : 0);
            Anagrafica<RecFornitore, &RecFornitore::nome> fornitori(
                a.fornitori, a.fornitori.isOpen() ? conteggio(a, err, CounterSlot::Fornitori) : 0);
            // Received invoices have rate and exemption texts of their own, so the same code can
            // print differently for a purchase and a sale.
            const auto& tab = acquisto ? tabelle.tabivaricevute : tabelle.tabivaemesse;
            RecFattura f;
            // Stays at its defaults for receipts, which pass its address all the same;
            // valoriDocumento does not read it for their 8 codes.
            RecFattura2 f2;
            passa(testate, [&](long n, vb::RecordBytes<RecFattura> r) {
                if (r.get<&RecFattura::eliminata>() == 1)
                    return;
                // Only the members a document's values take.
                r.into<&RecFattura::numcli, &RecFattura::numero, &RecFattura::dataregistrazione,
                       &RecFattura::dataemissione, &RecFattura::scadenza, &RecFattura::imponibile,
                       &RecFattura::imposta, &RecFattura::esente, &RecFattura::rata,
                       &RecFattura::notacredito>(f);
                if (secondi) {
                    std::string_view b;
                    // The second record is fetched by the number of the header. Going on without
                    // it would export codes 9 to 12 with the amounts of the invoice before, so a
                    // failure stops the export.
                    if (!secondi->bytes(n, b))
                        throw Interruzione{nonLeggibile(err, seconde.path(), n)};
                    vb::RecordBytes<RecFattura2>(b)
                        .into<&RecFattura2::imponibile, &RecFattura2::imposta,
                              &RecFattura2::esente>(f2);
                }
                // numcli is a supplier number on a received invoice and a customer number
                // otherwise. The name is a reference into the record looked up, used before the
                // next lookup is made.
                const std::string& nome =
                    acquisto ? fornitori(f.numcli).nome : clienti(f.numcli).ragsoc1;
                valoriDocumento(f, &f2, nome, ricevuta, tab, valori);
                scrivi(n, testate.path());
            });
            break;
        }
        case Archivio::MovimentiMagazzino: {
            // valoriMovMag takes the code and description from the article, the two members named
            // here; another article field used there has to be named here as well.
            Anagrafica<RecArticolo, &RecArticolo::codice, &RecArticolo::descrizione> articoli(
                a.art, a.art.isOpen() ? conteggio(a, err, CounterSlot::Articoli) : 0);
            Anagrafica<RecCliente, &RecCliente::ragsoc1> clienti(
                a.cli, a.cli.isOpen() ? conteggio(a, err, CounterSlot::Clienti) : 0);
            Anagrafica<RecFornitore, &RecFornitore::nome> fornitori(
                a.fornitori, a.fornitori.isOpen() ? conteggio(a, err, CounterSlot::Fornitori) : 0);
            passa(a.mag, [&](long n, vb::RecordBytes<RecMovMag> r) {
                if (r.get<&RecMovMag::annullato>() == 1)
                    return;
                const RecMovMag m = r.record();
                std::string nome;
                // The type decides which archive the number belongs to: a load (0) comes from a
                // supplier and an unload (1) goes to a customer. Without a number, or with another
                // type, the name stays empty.
                if (m.anagrafica > 0 && m.tipo == 0)
                    nome = fornitori(m.anagrafica).nome;
                else if (m.anagrafica > 0 && m.tipo == 1)
                    nome = clienti(m.anagrafica).ragsoc1;
                valoriMovMag(m, articoli(m.articolo), nome, valori);
                scrivi(n, a.mag.path());
            });
            break;
        }
        case Archivio::MovimentiContabili:
            passa(a.gio, [&](long n, vb::RecordBytes<RecMovimento> r) {
                if (r.get<&RecMovimento::annullato>() == 1)
                    return;
                // The decoded record and its raw bytes come from the same r, as valoriMovimento
                // requires.
                valoriMovimento(r.record(), r.bytes(), valori);
                scrivi(n, a.gio.path());
            });
            break;
        }
    } catch (const Interruzione& i) {
        // Drops the work copy, so the lines already written do not end up under the chosen name.
        out.discard();
        // The output file may have failed as well during the pass; that error is set aside so that
        // a single cause is told.
        if (errFile)
            errFile.dismiss("the pass cut short is what is told; no file is made");
        esito.messaggio = i.messaggio + ": il file " + richiesta.file + " non è stato creato";
        // Lines were counted before the stop, but no file holds them.
        esito.righe = 0;
        return esito;
    }
    // No line was written, because the archive is empty or all its records are skipped: the export
    // still succeeds and creates an empty file.
    if (!aperto)
        apriFile();
    // close is reached only when opening worked. Its result counts as much as the opening, since
    // the finished file is put in place at that point.
    if (!apribile || !out.close()) {
        esito.messaggio = "Non è stato possibile aprire il file selezionato. Il nome attribuito "
                          "potrebbe essere non valido. Errore" +
                          std::to_string(errFile.number()) + " (" + richiesta.file + ": " +
                          errFile.description() + ")";
        // Cleared after the message has taken the number and the description from it.
        errFile.clear();
        esito.righe = 0;
        return esito;
    }
    esito.riuscita = true;
    return esito;
}

} // namespace ambkexp
