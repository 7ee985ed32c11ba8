#pragma once
// The fee rows window `ambftek`: the 200 rows of a fee note (date, description, advances,
// expenses, fees), twelve at a time, filled by hand or from the services table. "Conferma"
// computes contributions, VAT and withholding into the record editor and hands the rows over.

#include "common/archives/services_table.h"
#include "common/docedit/fee_note.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/form.h"

#include <vector>

namespace ambfte {

class Program;

class Ambftek : public forms::Form
{
public:
    explicit Ambftek(Program& program);

    static constexpr int righeNota = 200;
    static constexpr int visibili = 12;
    static constexpr int top = 900;
    static constexpr int passo = 300;

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14910, 8550}};
    forms::Frame Frame1{*this, "Frame1", {120, 300, 10300, 4200}, nullptr, "Dettaglio documento"};
    forms::ControlArray<forms::TextBox> artic{*this, "artic", visibili};
    forms::ControlArray<forms::DatePicker> aartic{*this, "aartic", visibili};
    forms::ControlArray<forms::TextBox> ds{*this, "ds", visibili};
    forms::ControlArray<forms::TextBox> antic{*this, "antic", visibili};
    forms::ControlArray<forms::TextBox> spese{*this, "spese", visibili};
    forms::ControlArray<forms::TextBox> prezzo{*this, "prezzo", visibili};
    forms::ControlArray<forms::Label> intestazione{*this, "intestazione", 5};
    forms::VScrollBar VScroll1{*this, "VScroll1", {10000, 600, 255, visibili * passo}};
    forms::ControlArray<forms::Label> totaEtichetta{
        *this, "totaEtichetta", 3, forms::acrossFrom({120, 4700, 1800, 255}, 3400)};
    forms::ControlArray<forms::Label> tota{*this, "tota", 3,
                                           forms::acrossFrom({1920, 4700, 1400, 255}, 3400)};
    forms::Frame Frame2{*this, "Frame2", {10560, 300, 4200, 4200}, nullptr, "Tabella prestazioni"};
    forms::ListBox List1{*this, "List1", {120, 300, 3960, 3780}, &Frame2};
    forms::ControlArray<forms::ImageButton> comando{*this, "comando", 4, [](int i) {
        static constexpr int left[4] = {13500, 12240, 120, 1380};
        return forms::Rect{left[i], 8010, 1200, 375};
    }};

    void totparcella();
    void parcellaingriglia();
    // Row n (1 .. 200).
    amb::docedit::RigaParcella& riga(int n) { return righe_[static_cast<size_t>(n)]; }
    int rigacorrente() const { return rigacorrente_; }
    const amb::archives::TabellaServizi& tabprestazioni() const { return tabprestazioni_; }

private:
    void Form_Load();
    void Form_Activate();
    void VScroll1_Change();
    void mostrariga(int i);
    void comando_Click(int index);
    void conferma();
    void caricatpr();
    void List1_Click();
    void artic_Change(int i);
    void seguiData(int i);
    amb::docedit::RigaParcella& rigaVisibile(int i);

    Program& program_;
    std::vector<amb::docedit::RigaParcella> righe_;
    amb::archives::TabellaServizi tabprestazioni_{};
    amb::docedit::AliquoteParcella aliquote_{};
    bool applicaIva_ = false;
    int rigacorrente_ = 0;
    double totali_[3] = {0, 0, 0};
};

} // namespace ambfte
