#pragma once
// The frame every report program of the accounting area stands on: a program on the skeleton
// whose one main window is a report window. A program gives only its value table (caption,
// archives, counters, grid minimum, titles, PDF name), its grid columns, its selection
// controls, its computation and its print columns:
//
//     inline constexpr amb::reportprogram::ReportValues valori{
//         "ambstis", "Mastrini", "tot con gio", {CounterSlot::Conti,
//         CounterSlot::MovimentiContabili}, 26, "Stampa mastrini", "Mastrini", "mastrini.pdf"};
//     class Program : public amb::reportprogram::ReportProgram { ... };
//     class Ambstis : public amb::reportprogram::FrameWindow { ... };
//
// The start of the main window (FrameWindow's Load) checks the launch line, loads the
// settings of the company and its PDF folder, opens the archives, reads the counters, lays
// out the grid and, where the window has dates, presets them to the working year; then the
// window's own start runs. A counter that cannot be read is told naming the file.

#include "common/archives/analysis_file.h"
#include "common/archives/counters_file.h"
#include "common/program/skeleton.h"
#include "common/records/account.h"
#include "common/records/analysis.h"
#include "common/records/article.h"
#include "common/records/counters.h"
#include "common/records/customer.h"
#include "common/records/ddt.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "common/records/movement.h"
#include "common/records/name_index.h"
#include "common/records/supplier.h"
#include "common/report/column_layout.h"
#include "common/report/report_window.h"
#include "platform/forms/flex_grid.h"
#include "platform/vb/archive.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace amb::reportprogram {

// What a report program gives the frame.
struct ReportValues
{
    const char* nome;    // the main window's name: the program's
    const char* caption; // the main window's caption
    const char* archivi; // the archives opened, by extension: "tot con gio"
    // The counters slots read at the start into contatori[0], [1] and [2].
    std::array<std::optional<records::CounterSlot>, 3> contatori;
    int righeMinime;           // the fewest grid rows a computation leaves
    const char* titoloDomanda; // the title of "Iniziare la stampa?"
    const char* titoloStampa;  // the title of the printed pages
    const char* filePdf;       // the PDF file's name, lower case
};

// The accounting archives a report program holds open from its start to its end, shared on the
// company folder; only those the value table names are opened.
struct AccountingFiles
{
    explicit AccountingFiles(vb::Err& e)
        : tot(e), con(e), mas(e), gio(e), art(e), sra(e), mag(e), cli(e), src(e), forn(e),
          srf(e), fte(e), f2e(e), ftr(e), f2r(e), ric(e), bol(e), tmp(e)
    {
    }
    void open(const vb::Installation& install, int company);
    void close();

    std::string archivi = "tot con mas gio";
    archives::CountersFile tot;                  // 15 ambrelo.tot
    vb::Archive<records::RecConto> con;          //  5 the chart of accounts
    vb::Archive<records::RecMastro> mas;         //  6 the names of groups and ledgers
    vb::Archive<records::RecMovimento> gio;      //  9 the journal
    vb::Archive<records::RecArticolo> art;       //  1 the articles
    vb::Archive<records::RecIndiceCod> sra;      //  2 their code index
    vb::Archive<records::RecMovMag> mag;         //  7 the warehouse movements
    vb::Archive<records::RecCliente> cli;        //  1 the customers
    vb::Archive<records::RecIndice> src;         //  2 the customers' name index
    vb::Archive<records::RecFornitore> forn;     //  2 the suppliers ("for")
    vb::Archive<records::RecIndice> srf;         //  2 the suppliers' name index
    vb::Archive<records::RecFattura> fte;        //  7 the issued invoices
    vb::Archive<records::RecFattura2> f2e;       //  9 their second parts
    vb::Archive<records::RecFattura> ftr;        //  8 the received invoices
    vb::Archive<records::RecFattura2> f2r;       // 10 their second parts
    vb::Archive<records::RecFattura> ric;        //  8 the fiscal receipts
    vb::Archive<records::RecDdt> bol;            //  4 the transport documents
    archives::AnalysisFile tmp;                  //  6 the analysis work file
};

class ReportProgram : public program::Skeleton<AccountingFiles>
{
public:
    ReportProgram(forms::Host& host, vb::Installation install, std::string arguments,
                  const ReportValues& values);

    const ReportValues& valori() const { return valori_; }
    // The counts of the value table's slots, as last read.
    std::array<long, 3> contatori{};
    // The launch check, the company's settings, the archives and the counters; false when the
    // program is ending.
    bool avviaProgramma();
    // Reads the value table's slots again into `contatori`; a slot that cannot be read is told
    // naming the file and false returned (the count then stays as it was).
    bool leggicontatori();

private:
    const ReportValues& valori_;
};

// A list printed with the columns of a layout file: the marked rows, each record read again.
struct ChosenColumns
{
    std::string file;                                  // the layout file's path
    std::span<const report::LayoutColumn> predefinito; // the layout without a readable file
    int codici;                                        // the catalogue's codes: 1 .. codici
    int colonnaRecord;                                 // the grid column of the record number
    // The printed column of field `codice` at `larghezza`.
    std::function<report::ListingColumn(int codice, int larghezza)> colonna;
    // Reads record `n` for the cells that follow; a record not found is passed over.
    std::function<vb::ReadStatus(long n)> leggi;
    // The cell of field `codice` of the record just read.
    std::function<std::string(int codice, long n, const report::Report& formati)> cella;
    std::string archivio; // the archive named when a read fails
};

// The main window of a report program.
class FrameWindow : public report::ReportWindow
{
public:
    FrameWindow(ReportProgram& program);

protected:
    virtual std::span<const report::GridColumn> colonne() const = 0;
    virtual std::span<const report::ListingColumn> colonneStampa() const = 0;
    // The window's own start, after the frame's.
    virtual void avviata() {}
    // The date pickers the frame presets to the working year: [0] 1 January, [1] 31 December,
    // further ones 1 January. Empty where the window has no period.
    virtual std::span<forms::DatePicker* const> date() { return {}; }

    PrintSpec printSpec() const override;

    // "Riordina": the filled rows sorted on column `col`, the empty ones staying below.
    void riordina(int col, forms::SortMode mode);
    // The sort buttons laid under the visible columns of `colonne()`, each as wide as its
    // column, the first 60 twips wider and the last 240.
    void disponipulsanti(forms::ControlArray<forms::CommandButton>& srx);
    // The rows `stampaRiga` keeps, on the printer (0) or as the value table's PDF (1), with
    // the columns of the layout file read now (entries whose field the catalogue lacks print
    // nothing); a record that cannot be read is told naming its archive and ends the print.
    void stampaColonneScelte(int modo, const ChosenColumns& c);
    // The article filters of a warehouse listing: the code range and the description at their
    // lengths (15, 15, 40), the category list a drop-down, Enter from the start to the end and
    // on to the description (swallowed). The first `pulsanti` sort buttons: 0 to 2 captioned
    // "Riordina", "Riordina", "R" (the category column is too narrow for more), the others
    // blank; a click on 0 to 2 sorts on columns `chiave` to `chiave` + 2, and any click takes
    // the focus back to the start.
    void filtriarticoli(forms::TextBox& t_inizio, forms::TextBox& t_fine, forms::TextBox& Text3,
                        forms::ComboBox& categoria, forms::ControlArray<forms::CommandButton>& srx,
                        int pulsanti, int chiave, forms::SortMode mode);

    ReportProgram& program_;

private:
    void Form_Load();
};

// A report program whose one main window `W` is fed a side `S` (customers or suppliers).
template <class W, class S> class SideProgram : public ReportProgram
{
public:
    SideProgram(forms::Host& host, vb::Installation install, std::string arguments,
                const ReportValues& values, const S& side)
        : ReportProgram(host, std::move(install), std::move(arguments), values)
    {
        window_ = &make<W>(*this, side);
        setMainForm(*window_);
    }

protected:
    W& window() { return *window_; }

private:
    W* window_ = nullptr;
};

} // namespace amb::reportprogram
