#pragma once
// What the windows of the invoice lists share on the report frame: their grid and print
// columns and the period pickers the frame presets to the working year, given once by each
// window; and the program that holds one such window, fed its value table and side:
//
//     class Program : public amb::invoicelists::Programma<ElencoFatture> { ... };

#include "common/invoicelists/rules.h"
#include "common/reportprogram/report_program.h"

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <type_traits>

namespace amb::invoicelists {

class Elenco : public reportprogram::FrameWindow
{
public:
    using FrameWindow::FrameWindow;

protected:
    // The columns (kept by the window) and the pickers of the period, none when it has none.
    void imposta(std::span<const report::GridColumn> griglia,
                 std::span<const report::ListingColumn> stampa,
                 std::array<forms::DatePicker*, 2> periodo = {})
    {
        griglia_ = griglia;
        stampa_ = stampa;
        periodo_ = periodo;
    }
    // The total row of a list of documents, and the end of its fill: "Totale" in column
    // `nome`, the total in `importo`; the keys `chiavi` "zzzzzz99999999", the name key
    // `chiaveNome` "zzzzzzTotale" and the amount key `chiaveImporto` above every amount
    // listed (`massimo`), so that every sort leaves the row last, also when credit notes bring
    // the total below an amount; then the grid of at least 26 rows, and `fallito`, when not
    // empty, told as the file that could not be read.
    void chiudiElenco(int nome, int importo, std::initializer_list<int> chiavi, int chiaveNome,
                      int chiaveImporto, double totale, double massimo, const std::string& fallito);

    std::span<const report::GridColumn> colonne() const override { return griglia_; }
    std::span<const report::ListingColumn> colonneStampa() const override { return stampa_; }
    std::span<forms::DatePicker* const> date() override
    {
        return periodo_[0] ? std::span<forms::DatePicker* const>(periodo_)
                           : std::span<forms::DatePicker* const>();
    }

private:
    std::span<const report::GridColumn> griglia_;
    std::span<const report::ListingColumn> stampa_;
    std::array<forms::DatePicker*, 2> periodo_{};
};

// A report program whose main window is W, of side `lato` where W has one.
template <class W> class Programma : public reportprogram::ReportProgram
{
public:
    Programma(forms::Host& host, vb::Installation install, std::string arguments,
              const reportprogram::ReportValues& values, Lato lato = Lato::Emesse)
        : ReportProgram(host, std::move(install), std::move(arguments), values)
    {
        if constexpr (std::is_constructible_v<W, reportprogram::ReportProgram&, Lato>)
            window_ = &make<W>(*this, lato);
        else
            window_ = &make<W>(*this);
        setMainForm(*window_);
    }
    W& window() { return *window_; }

private:
    W* window_ = nullptr;
};

} // namespace amb::invoicelists
