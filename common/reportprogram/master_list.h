#pragma once
// The frame of the two lists of masters printed with chosen columns, the customers' and the
// suppliers': the grid of the masters in name-index order with their print mark (column 4,
// flipped by a click on the row), the name range and the filter boxes under it, select none
// and select all, the column layout editor, and the printout of the marked rows with the
// columns of the layout file, read again for each printout. A list gives its side (texts,
// filter boxes, layout file and field catalogue), its fill and the cells of one record.
//
// The fill walks the name index and keeps the masters its rule passes (`elaboraetichette`);
// the address-label windows fill their grid the same way.

#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/name_index.h"
#include "common/records/supplier.h"
#include "common/report/column_layout.h"
#include "common/report/party_filter.h"
#include "common/report/zultab.h"
#include "common/reportprogram/report_program.h"
#include "platform/forms/file_error.h"
#include "platform/vb/masters_met_once.h"
#include "platform/vb/scan.h"

#include <array>
#include <climits>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace amb::reportprogram {

// The grid's mark column (the copies in the address labels) and the record-number column
// beyond the visible width.
inline constexpr int colonnaSegno = 4;
inline constexpr int colonnaRecord = 5;

// The name and address part of a customer or a supplier that the lists show and filter on.
struct Anagrafica
{
    std::string nome1, nome2, indirizzo, citta, cap;        // registered office
    std::string sec1, sec2, secindirizzo, seccitta, seccap; // second address block
    std::string telefono1, telefono2, telefono3, partitaiva, codicefiscale;
    bool secondario = false; // the label-address flag is "1": the second block shows
    bool eliminato = false;
};
Anagrafica anagrafica(const records::RecCliente& c);
Anagrafica anagrafica(const records::RecFornitore& f);

// The filters and their test are those of the labels (report::Filtri, report::passa); column
// 3 shows report::capCitta.
// An account code as group.ledger.account: "02060001" "02.06.0001".
std::string conto(const std::string& codice);

// The key handling of a period's two date pickers: Enter moves on (periodKeyPress) and a picker
// left without a valid date takes the working date.
void collegaPeriodo(forms::ControlArray<forms::DatePicker>& text1, const vb::Installation& install);

// The printable fields both lists have, codes 1 .. 24 (names, addresses, telephones, fiscal
// codes, bank, payment): the heading printed for `codice` ("" outside), and their names in the
// column layout editor, the first being `primo` ("Codice cliente").
inline constexpr int campiComuni = 24;
const char* intestazioneComune(int codice);
std::vector<std::string> catalogoComune(const char* primo);
// The layout printed when the layout file cannot be read: number, name lines, address,
// postcode, city.
std::span<const report::LayoutColumn> layoutAnagrafiche();
// The payment-term description of entry `m` of `pagamenti` (1 .. size - 1), empty outside.
std::string descrizionePagamento(int m, std::span<const std::string> pagamenti);

// The payment-mode description of a document, whose mode field holds the mode's number as text
// (rounded to a whole number): empty for 0 and outside 1 .. 60.
std::string pagamentoDocumento(const std::string& campo, std::span<const std::string> pagamenti);
// Second record `n` of a document through `f2` (its members, or those `f2` names),
// initialised when it predates its layout; false when it could not be read. The record is
// decoded from the runs without being kept by `f2`: a pass meets each document once.
template <auto... members>
bool secondoRecord(vb::Masters<records::RecFattura2, members...>& f2, long n,
                   records::RecFattura2& out)
{
    out = f2.once(n);
    if (f2.failed())
        return false;
    if (out.marcatore != records::marcatoreFattura2)
        records::azzeraest(out);
    return true;
}

// The same through vb::MastersMetOnce, for a pass meeting the documents in their order: the
// runs as Masters reads them, each let go once its documents are met. Of the record only
// `members` are decoded (all of them when none is named), the others as an empty record has
// them, as Masters<RecFattura2, members...> gives it.
template <auto... members>
bool secondoRecord(vb::MastersMetOnce<records::RecFattura2>& f2, long n, records::RecFattura2& out)
{
    const std::string_view bytes = f2.bytes(n);
    records::RecFattura2 r;
    if (!bytes.empty()) {
        if constexpr (sizeof...(members) == 0)
            r = vb::decodeRecord<records::RecFattura2>(bytes);
        else
            vb::decodeMembers<records::RecFattura2, members...>(bytes, r);
    }
    out = std::move(r);
    if (f2.failed())
        return false;
    if (out.marcatore != records::marcatoreFattura2)
        records::azzeraest(out);
    return true;
}

// A side's copy of a column table whose first heading names the side ("Cliente", "Fornitore").
template <class C, std::size_t N>
std::array<C, N> conIntestazione(std::array<C, N> colonne, const char* primo)
{
    colonne[0].titolo = primo;
    return colonne;
}

// What tells one list from the other.
struct ListSide
{
    const char* dal;        // "Dal cliente"
    const char* al;         // "Al cliente"
    int filtri;             // the filter boxes Text1(2) .. Text1(filtri + 1)
    const char* fileLayout; // the column layout file in the program folder: "ambstcc.tab"
    std::span<const report::LayoutColumn> predefinito; // printed when the file cannot be read
    const std::vector<std::string>& catalogo;          // the names of the printable fields
    const char* (*intestazione)(int codice);           // their printed headings
};

// The program of a list: a report program with the column layout editor.
class ListProgram : public ReportProgram
{
public:
    ListProgram(forms::Host& host, vb::Installation install, std::string arguments,
                const ReportValues& values, const ListSide& side);
    const ListSide& side() const { return side_; }
    // The column layout editor, made on first use; closing it shows `owner` again.
    report::Zultab& zultab(forms::Form& owner);

private:
    const ListSide& side_;
    report::Zultab* zultab_ = nullptr;
};

// Walks the name index `indice` from entry 1 to `count` and hands each master of `archivio`
// with its record number to `fn` (each record read once, in runs), until `fn` says false.
// Returns the name of the file that could not be read, or nullptr. `M` is the vb::Masters
// over `archivio` the records come from.
template <class Rec, class M, class Fn>
const char* scorrianagraficheDa(vb::Archive<records::RecIndice>& indice, vb::Archive<Rec>& archivio,
                                long count, const char* fileIndice, const char* fileMaster, Fn fn)
{
    M masters(archivio, LONG_MAX);
    const bool read = vb::scan(indice, 1, count, [&](long, vb::RecordBytes<records::RecIndice> e) {
        const long n = e.template get<&records::RecIndice::numrec>();
        const Rec& m = masters(n);
        if (masters.failed())
            return false;
        return fn(n, m);
    });
    if (masters.failed())
        return fileMaster;
    return read ? nullptr : fileIndice;
}

// The records vb::Masters M hands out through once(), each decoded into one record overwritten
// by the next: the walk meets each record once, so they are read through vb::MastersMetOnce,
// which keeps a run only until every record in it has been met.
template <class M> class UnoAllaVolta;
template <class R, auto... members> class UnoAllaVolta<vb::Masters<R, members...>>
{
public:
    UnoAllaVolta(vb::Archive<R>& archive, long count) : masters_(archive, count) {}
    bool failed() const { return masters_.failed(); }
    const R& operator()(long n)
    {
        const std::string_view bytes = masters_.bytes(n);
        if (bytes.empty())
            return none_;
        if constexpr (sizeof...(members) == 0)
            one_ = vb::decodeRecord<R>(bytes);
        else
            vb::decodeMembers<R, members...>(bytes, one_);
        return one_;
    }

private:
    vb::MastersMetOnce<R> masters_;
    R one_{};
    const R none_{};
};

// The same over a vb::Masters decoding only `members` of each record (the others stay empty),
// or all of them when none is named. Each record is decoded into one record overwritten by the
// next: `fn` keeps nothing of it past its call, and no pass holds a decoded copy of every master.
template <auto... members, class Rec, class Fn>
const char* scorrianagrafiche(vb::Archive<records::RecIndice>& indice, vb::Archive<Rec>& archivio,
                              long count, const char* fileIndice, const char* fileMaster, Fn fn)
{
    return scorrianagraficheDa<Rec, UnoAllaVolta<vb::Masters<Rec, members...>>>(
        indice, archivio, count, fileIndice, fileMaster, fn);
}

// The members of the address fill, those report::passa and anagrafica read, in two parts:
// the deletion flag and the name, which alone tell most of the masters a name range leaves
// out (report::esclusoDalNome), and the others, decoded only for a master those two keep.
template <class Rec> struct MembriIndirizzo;
template <> struct MembriIndirizzo<records::RecCliente>
{
    using R = records::RecCliente;
    static const std::string& nome(const R& c) { return c.ragsoc1; }
    static void primi(std::string_view bytes, R& c)
    {
        vb::decodeMembers<R, &R::eliminato, &R::ragsoc1>(bytes, c);
    }
    static void altri(std::string_view bytes, R& c)
    {
        vb::decodeMembers<R, &R::ragsoc2, &R::indirizzo, &R::citta, &R::cap, &R::nomesec1,
                          &R::nomesec2, &R::indirizzosec, &R::cittasec, &R::capsec, &R::telefono1,
                          &R::telefono2, &R::telefono3, &R::partitaiva, &R::codicefiscale,
                          &R::agente, &R::indeti, &R::note1, &R::regione, &R::consumatore>(bytes,
                                                                                           c);
    }
};
template <> struct MembriIndirizzo<records::RecFornitore>
{
    using R = records::RecFornitore;
    static const std::string& nome(const R& f) { return f.nome; }
    static void primi(std::string_view bytes, R& f)
    {
        vb::decodeMembers<R, &R::eliminato, &R::nome>(bytes, f);
    }
    static void altri(std::string_view bytes, R& f)
    {
        vb::decodeMembers<R, &R::intestazione, &R::indirizzo, &R::citta, &R::cap, &R::nomeamm,
                          &R::intestazioneamm, &R::indirizzoamm, &R::cittaamm, &R::capamm,
                          &R::telefono1, &R::telefono2, &R::telefono3, &R::partitaiva,
                          &R::codicefiscale, &R::etichettesecondario>(bytes, f);
    }
};

// Grid row `r` of master `numero`: the registered office, or the second block when the label
// flag is on, in columns 0 to 3 (postcode and city in 3), `segno` in colonnaSegno, the record
// number in colonnaRecord; the cells taken from the record's members as anagrafica gives them.
void rigaIndirizzo(forms::FlexGrid& elenco, int r, long numero, const records::RecCliente& c,
                   const char* segno);
void rigaIndirizzo(forms::FlexGrid& elenco, int r, long numero, const records::RecFornitore& f,
                   const char* segno);

// The address fill of the lists and of the address-label windows (`elaboraetichette`): the
// masters of `archivio` in the order of `indice` (entries 1 .. `count`) that report::passa
// keeps with the filters `f`, each on the row `riga()` gives (below 0: the grid is full, the
// walk ends), as rigaIndirizzo writes it. Returns the name of the file that could not be read,
// or nullptr. Each master is read once, in runs, and decoded into one record overwritten by
// the next: first its deletion flag and name, then, when those do not leave it out, the other
// members passa and rigaIndirizzo read, for the rest of passa's tests.
template <class Rec, class Riga>
const char* elaboraetichette(forms::FlexGrid& elenco, vb::Archive<records::RecIndice>& indice,
                             vb::Archive<Rec>& archivio, long count, const report::Filtri& f,
                             const char* fileIndice, const char* fileMaster, Riga riga,
                             const char* segno)
{
    using Membri = MembriIndirizzo<Rec>;
    vb::MastersMetOnce<Rec> masters(archivio, LONG_MAX);
    Rec m{};
    const Rec none{};
    const bool read = vb::scan(indice, 1, count, [&](long, vb::RecordBytes<records::RecIndice> e) {
        const long n = e.template get<&records::RecIndice::numrec>();
        const std::string_view bytes = masters.bytes(n);
        if (masters.failed())
            return false;
        // An index entry that names no record lists nothing.
        if (n < 1)
            return true;
        const Rec* master = &none;
        if (bytes.empty()) {
            if (!report::passa(f, none))
                return true;
        } else {
            Membri::primi(bytes, m);
            if (report::esclusoDalNome(f, m.eliminato, Membri::nome(m)))
                return true;
            Membri::altri(bytes, m);
            if (!report::passaOltreIlNome(f, m))
                return true;
            master = &m;
        }
        const int r = riga();
        if (r < 0)
            return false;
        rigaIndirizzo(elenco, r, n, *master, segno);
        return true;
    });
    if (masters.failed())
        return fileMaster;
    return read ? nullptr : fileIndice;
}

class MasterListWindow : public FrameWindow
{
public:
    MasterListWindow(ListProgram& program);

private:
    const ListSide& side_;

public:
    forms::Label Label1{*this, "Label1", {240, 6540, 1200, 255}, nullptr, side_.dal};
    forms::TextBox t_inizio{*this, "t_inizio", {1500, 6500, 3300, 315}};
    forms::Label Label2{*this, "Label2", {240, 6900, 1200, 255}, nullptr, side_.al};
    forms::TextBox t_fine{*this, "t_fine", {1500, 6860, 3300, 315}};
    // The filter boxes "Indirizzo" ..: elements 0 .. filtri - 1 stand for the boxes 2 ...
    forms::ControlArray<forms::Label> Label3{*this, "Label3", side_.filtri,
                                             [](int i) { return filterRect(i, true); }};
    forms::ControlArray<forms::TextBox> Text1{*this, "Text1", side_.filtri,
                                              [](int i) { return filterRect(i, false); }};
    // Select none (0) and select all (1).
    forms::ControlArray<forms::ImageButton> segni{
        *this, "segni", 2, [](int i) {
            return forms::Rect{5640 - i * 1560, 8010, 1485, 375};
        }};
    // The column layout editor, shown without waiting; this window shows again when it closes.
    forms::ImageButton colonne_{
        *this, "colonne", {240, 8010, 2970, 375}, nullptr, "Imposta colonne di stampa"};
    void apriZultab();

    // Column 4 of the listed rows set to `segno`.
    void segna(const std::string& segno);
    // The marked rows with the columns of the layout file, read again for each printout: on
    // the printer (0) or as the list's PDF (1).
    void stampatabulato(int modo);
    void stampa(int modo) override { stampatabulato(modo); }
    // The payment-term descriptions 1 .. 30 the settings reader took from the code tables.
    std::array<std::string, 31> descpagamento;

protected:
    std::span<const report::GridColumn> colonne() const override;
    std::span<const report::ListingColumn> colonneStampa() const override;
    bool stampaRiga(int r) const override;
    // The list's start after the frame's: the settings reader, the fill, the focus.
    void avviata() override;
    // The list's own settings beyond the payment terms (the customers' region list).
    virtual void leggetabelle() {}
    // The filters both lists have (name range and prefixes), as a fill takes them from the
    // boxes; the customers' own are the list's.
    report::Filtri filtriAnagrafica() const;
    // The cells of codes `codici` of record `numero`; false when the record cannot be read.
    virtual bool celle(long numero, std::span<const int> codici, std::vector<std::string>& out) = 0;
    // Called before the first and after the last `celle` of a printout: a list may read its
    // records in runs for the printout alone.
    virtual void inizioStampa() {}
    virtual void fineStampa() {}
    // The archive whose record `celle` reads, for the message of a failed read.
    virtual std::string fileArchivio() const = 0;

    // Fills the grid with the masters of `archivio` in the order of `indice` (entries 1 ..
    // `count`) that report::passa keeps with the filters `f`: the record number in the last
    // column, the registered office (or the second block) in columns 0 to 3, "SI" in the mark
    // column.
    template <class Rec>
    void elaboraetichette(vb::Archive<records::RecIndice>& indice, vb::Archive<Rec>& archivio,
                          long count, const report::Filtri& f, const char* fileIndice,
                          const char* fileMaster)
    {
        beginFill();
        const char* failed = reportprogram::elaboraetichette(
            elenco, indice, archivio, count, f, fileIndice, fileMaster,
            [this] { return nextRow(); }, "SI");
        endFill(program_.valori().righeMinime);
        if (failed)
            forms::showFileError(app(), program_.err(), program_.companyFile(failed));
    }

private:
    static forms::Rect filterRect(int i, bool label);
};

// The payment-mode descriptions 1 .. out.size() - 1 of the company's code tables `tab` into
// `out` (entry 0 empty); an unreadable file is told naming it, a missing one leaves them empty.
void leggipagamenti(forms::Application& app, const std::string& tab, std::span<std::string> out);

} // namespace amb::reportprogram
