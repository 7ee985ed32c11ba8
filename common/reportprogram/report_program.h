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

#include "common/archives/counters_file.h"
#include "common/program/skeleton.h"
#include "common/records/account.h"
#include "common/records/article.h"
#include "common/records/counters.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "common/records/movement.h"
#include "common/records/name_index.h"
#include "common/records/supplier.h"
#include "common/report/report_window.h"
#include "platform/forms/flex_grid.h"
#include "platform/vb/archive.h"

#include <array>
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
        : tot(e), con(e), mas(e), gio(e), art(e), sra(e), mag(e), cli(e), src(e), forn(e), srf(e),
          fte(e), f2e(e), ftr(e), f2r(e)
    {
    }
    void open(const vb::Installation& install, int company);
    void close();

    std::string archivi = "tot con mas gio";
    archives::CountersFile tot;              // 15 ambrelo.tot
    vb::Archive<records::RecConto> con;      //  5 the chart of accounts
    vb::Archive<records::RecMastro> mas;     //  6 the names of groups and ledgers
    vb::Archive<records::RecMovimento> gio;  //  9 the journal
    vb::Archive<records::RecArticolo> art;   //  1 the articles
    vb::Archive<records::RecIndiceCod> sra;  //  2 their code index
    vb::Archive<records::RecMovMag> mag;     //  7 the warehouse movements
    vb::Archive<records::RecCliente> cli;    //  1 the customers
    vb::Archive<records::RecIndice> src;     //  2 the customers' name index
    vb::Archive<records::RecFornitore> forn; //  1 the suppliers ("for")
    vb::Archive<records::RecIndice> srf;     //  2 the suppliers' name index
    vb::Archive<records::RecFattura> fte;    //  3 the issued invoices
    vb::Archive<records::RecFattura2> f2e;   //  4 their second records
    vb::Archive<records::RecFattura> ftr;    //  3 the received invoices
    vb::Archive<records::RecFattura2> f2r;   //  4 their second records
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
