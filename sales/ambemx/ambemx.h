#pragma once
// The window `ambemx` ("Fatturazione automatica dei DDT"): the list of the DDT still to
// invoice of the period and customer range, the run that makes one invoice per customer of
// them (trial: printed only; definitive: stored with its rows file and its DDT, read again,
// marked invoiced under their locks before it counts, then posted, printed and handed to the
// PDF program; a customer one of whose DDT another desk invoiced or changed after the list was
// made gets no invoice and is named at the end; the DDT of a customer whose total is nothing
// are marked with no invoice; at the end the mail that could not go and where the PDFs went
// are said, a cause shared by many documents once and the DDT marked without an invoice
// first; No to the closing question, asked again when the run stored invoices, takes off the
// marks the run set), the printer set-up and the reload of the list.

#include "common/layouts/grid_file.h"
#include "common/layouts/layout_file.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "sales/ambemx/ddt_collection.h"
#include "sales/ambemx/invoice_print.h"
#include "sales/ambemx/invoice_save.h"
#include "sales/ambemx/run_notes.h"

#include <string>
#include <vector>

namespace ambemx {

class Program;

// The image buttons of `bottone`.
inline constexpr int bottoneFine = 0;
inline constexpr int bottoneAvvia = 2;
inline constexpr int bottoneStampante = 3;
inline constexpr int bottoneRicarica = 4;

class Ambemx : public forms::Form
{
public:
    explicit Ambemx(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::Label xx_versione{*this, "xx_versione", {12600, 60, 2100, 255}};
    forms::FlexGrid elenco{*this, "elenco", {120, 360, 14595, 6000}};
    forms::CheckBox definitivo{*this, "definitivo", {120, 6540, 2400, 255}};
    forms::CheckBox postael{*this, "postael", {120, 6900, 3600, 255}};
    forms::Label Label2{*this, "Label2", {2640, 6540, 1800, 255}};
    forms::TextBox numcop{*this, "numcop", {4500, 6480, 600, 315}};
    forms::CheckBox ritardo{*this, "ritardo", {3840, 6900, 3000, 255}};
    forms::Label Label3{*this, "Label3", {7200, 6540, 1000, 255}};
    forms::Label Label4{*this, "Label4", {7200, 6900, 1000, 255}};
    forms::ControlArray<forms::DatePicker> text1{*this, "text1", 2,
                                                 forms::downFrom({8280, 6480, 1500, 315}, 360)};
    forms::Label Label5{*this, "Label5", {10020, 6540, 1000, 255}};
    forms::Label Label6{*this, "Label6", {10020, 6900, 1000, 255}};
    forms::TextBox t_inizio{*this, "t_inizio", {11100, 6480, 3615, 315}};
    forms::TextBox t_fine{*this, "t_fine", {11100, 6840, 3615, 315}};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 5, [](int i) {
            // From left to right 4, 3, 2 and 0; index 1 is not used.
            static constexpr int left[5] = {13860, 0, 12960, 12060, 11160};
            return forms::Rect{left[i], 8010, 800, 375};
        }};
    forms::Label Label1{*this, "Label1", {120, 7500, 10800, 495}};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};
    forms::PictureBox Picture1{*this, "Picture1", {0, 0, 100, 100}};

    // The list as the last collection left it.
    const Elenco& lista() const { return elenco_; }
    int righeelenco() const { return elenco_.righeelenco(); }
    bool inCorso() const { return inCorso_; }

    void raccogliddt();
    void fatturaddt();

private:
    void Form_Load();
    // The tables, settings and installed programs the run stands on; false, said, with the
    // program ending, when the installed programs cannot be read.
    bool leggetabelleemx();
    void bottone_Click(int index);
    void mostraelenco();
    // Prints the invoice in the copies asked; true when the last copy wrote its print file. A
    // copy the printer refuses is not said at once and stops nothing: the invoice is named in
    // `avvisi`, with the printer's cause, for the run's end.
    bool stampafatturaemx(const FatturaEmx& f, const amb::records::RecCliente& cliente,
                          const FatturaSalvata* saved, RunNotes& avvisi);
    // Hands the print file to the PDF program; the mail that cannot go is added to `posta`,
    // the PDF written to `creati`. `senzaPosta`, when not empty, is why no mail of the run can
    // go: the PDF is made without it and the invoice named in `posta`.
    void creapdfemx(const amb::records::RecCliente& cliente, const FatturaSalvata* saved,
                    const std::string& senzaPosta, RunNotes& posta,
                    std::vector<std::string>& creati);
    // Why no invoice of the run can be mailed, read once from the mail settings; empty when
    // they may serve.
    std::string causaSenzaPosta();

    Program& program_;
    Elenco elenco_;
    TabelleEmx tabelle_;
    StampaEmx stampa_;
    amb::layouts::Layout layout_;
    amb::layouts::Grid griglia_;
    amb::records::RecMovimento movimento_;
    bool inCorso_ = false;
};

} // namespace ambemx
