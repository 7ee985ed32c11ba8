#pragma once
// The selectors of the documents still to invoice: `ambemfr` lists the customer's fiscal
// receipts, `ambemfb` the customer's transport documents, one design over two sources. Every
// listed document starts marked "SI"; a click toggles a row, two buttons mark none or all, and
// leaving hands step 12 (receipts) or 11 (DDT) to the composition window. The selector stays
// loaded while hidden: the import and the save read its grid and its "Raggruppa articoli
// uguali" box.

#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"

#include <string>
#include <vector>

namespace ambemf {

class Program;

// A document marked in a selector's grid (column 2 "SI").
struct DocumentoScelto
{
    std::string numero; // column 0: number, or "Estinzione c/deposito"
    std::string data;   // column 1: dd/mm/yyyy
    std::string link;   // column 3: link (receipt) or serial (DDT) as text
    long record = 0;    // column 4: record number in its archive, 0 on an empty row
};

// The rows the grid is given before a fill; documents past its last row are not listed.
inline constexpr int righeSelettore = 16000;
// The fewest rows a filled grid shows.
inline constexpr int righeMinime = 28;

// "yyyymmdd" as "dd/mm/yyyy".
std::string dataGriglia(const std::string& yyyymmdd);

class SelettoreDaFatturare : public forms::Form
{
public:
    enum class Fonte { Ricevute, Ddt };
    SelettoreDaFatturare(Program& program, Fonte fonte);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 9000, 8550}};
    forms::FlexGrid elenco{*this, "elenco", {240, 240, 8400, 7080}};
    forms::CheckBox ragg{*this, "ragg", {240, 7440, 4200, 300}, nullptr,
                         "Raggruppa articoli uguali"};
    // 0 confirm and return, 1 mark none, 2 mark all.
    forms::ControlArray<forms::ImageButton> bottone{*this, "bottone", 3, [](int i) {
        static constexpr int left[3] = {7440, 4800, 6120};
        return forms::Rect{left[i], 7860, 1200, 375};
    }};

    Fonte fonte() const { return fonte_; }
    // caricaricevuteemf / caricaddtemf: the customer's documents still to invoice.
    void carica();
    // The rows marked "SI", in grid order (empty rows marked by a click included).
    std::vector<DocumentoScelto> scelti() const;
    bool raggruppa() const { return ragg.value() == forms::CheckBox::Checked; }

private:
    void Form_Load();
    void Form_Activate();
    void elenco_Click();
    void bottone_Click(int index);
    void esci();

    Program& program_;
    Fonte fonte_;
};

} // namespace ambemf
