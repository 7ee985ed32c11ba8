#pragma once
// The payment window `ambkracc_v` ("Versamento ritenute acconto"): the unpaid withholding
// instalments of the received invoices falling due between two dates, for one tribute code or
// all; the person marks the ones to pay ("Versa?"), prints them on the printer or as
// `prospetto.pdf`, and records the payment: the payment date goes into each marked
// instalment still unpaid in its record and, with the general ledger installed, the entry of
// the total of those is proposed in the movement form. The instalments another program paid
// since the list was made are named, keep their date and the list is made again.

#include "common/report/listing_print.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "platform/forms/typed_work.h"
#include "tax/ambkracc/withholding_lists.h"

#include <string>
#include <vector>

namespace ambkracc {

class Program;

// `bottone` indexes.
inline constexpr int versamentoChiudi = 0;
inline constexpr int versamentoPdf = 1;
inline constexpr int versamentoStampa = 2;
inline constexpr int versamentoStampante = 3;
inline constexpr int versamentoRicalcola = 4;
inline constexpr int versamentoSegnaTutte = 5;
inline constexpr int versamentoTogliTutte = 6;
inline constexpr int versamentoRegistra = 7;

// Grid columns.
inline constexpr int colonnaVersa = 6;
inline constexpr int colonnaRecord = 7;
inline constexpr int colonnaRata = 8;
inline constexpr int colonnaAnno = 9;

class AmbkraccV : public forms::Form
{
public:
    explicit AmbkraccV(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::Label Label2{*this, "Label2", {240, 150, 1240, 255}};
    forms::Label Label3{*this, "Label3", {2940, 150, 1240, 255}};
    forms::Label Label7{*this, "Label7", {5640, 150, 1360, 255}};
    forms::ControlArray<forms::DatePicker> text1{
        *this, "text1", {{1500, 90, 1380, 315}, {4200, 90, 1380, 315}, {7020, 90, 1380, 315}}};
    forms::Label Label4{*this, "Label4", {8520, 150, 1660, 255}};
    forms::ComboBox Combo2{
        *this, "Combo2", {10200, 90, 4515, 315}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::Label Label8{*this, "Label8", {240, 570, 1240, 255}};
    forms::ComboBox Combo1{
        *this, "Combo1", {1500, 510, 6900, 315}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::FlexGrid elenco{*this, "elenco", {240, 960, 14475, 6855}};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 8, [](int i) {
            return forms::Rect{i == 0 ? 13440 : 300 + (i - 1) * 1560, 8010,
                               i == 0 ? 1245 : 1485, 375};
        }};

    // Grid rows in use, heading included; rows 1 .. numerorighe - 1 are instalments.
    int numerorighe = 0;
    // 1 when the general ledger is installed ("=PIA").
    int contabilita = 0;
    // The period of the last list, yyyymmdd.
    std::string chiavedal, chiaveal;
    // The folder of `prospetto.pdf`, "C:" when none is set.
    std::string cartellapdf;
    // The default accounts and the entry's description from the code tables.
    std::string contoritenuta, contocassa, descrizioneversamento;

    // Lists the instalments due for the dates and tribute code of the window.
    void caricaritenute();
    // The total of the last recorded payment, signed as the list shows it.
    double totaleversato() const { return totaleversato_; }

private:
    void Form_Load();
    void leggetabversamento();
    void bottone_Click(int index);
    void text1_KeyPress(int index, int& key);
    void segna(const char* da, const char* a);
    void registraversamento();
    void stampaversamento(amb::report::Destination destination);
    void proponimovimento();

    // An instalment of the grid marked not to pay: every listing marks them all to pay.
    bool segnataNo() const;

    Program& program_;
    std::vector<RigaRitenuta> righe_;
    double totaleversato_ = 0;
    // The payment date and means as loaded (a recording unloads the window).
    forms::TypedWork versamento_{{&text1[2], &Combo2}};
};

} // namespace ambkracc
