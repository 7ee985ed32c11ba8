#pragma once
// The twin list windows of the program, "Elenco prodotti" (only the articles that are
// products) and "Elenco articoli": the live articles in code-index order, filtered by a code
// range, a category, a supplier code and the start of the description, re-sorted by a column,
// marked "SI"/"NO" for the print and printed or sent to PDF with the marked rows only.

#include "common/records/article.h"
#include "common/report/report_window.h"
#include "platform/vb/scan.h"

#include <array>
#include <string>

namespace ambdis {

class Program;

class ArticleList : public amb::report::ReportWindow
{
public:
    // The texts that tell one list from the other.
    struct Kind
    {
        const char* name;     // "ambdisp"
        const char* caption;  // "Elenco prodotti"
        const char* singular; // "Prodotto": the title of column 0 and of report column 1
        const char* pdf;      // "elencoprodotti.pdf"
        bool onlyProducts;
        int marksLeft; // left of "Tutti"; "Nessuno" 1200 further
    };
    ArticleList(Program& program, const amb::report::ReportContext& context, const Kind& kind);

    forms::ControlArray<forms::CommandButton> srx{
        *this, "srx", 6, [](int i) {
            return forms::Rect{240 + i * 1000, 6150, 1000, 255};
        }};
    forms::ControlArray<forms::Label> Label1{*this,
                                             "Label1",
                                             {{9720, 6900, 1200, 195},
                                              {9720, 7500, 1200, 195},
                                              {9720, 7200, 1200, 195},
                                              {5220, 7200, 2100, 195},
                                              {5220, 7500, 2100, 195}}};
    forms::TextBox t_inizio{*this, "t_inizio", {10980, 6840, 1815, 285}};
    forms::TextBox t_fine{*this, "t_fine", {10980, 7140, 1815, 285}};
    forms::TextBox Text3{*this, "Text3", {10980, 7440, 3735, 285}};
    forms::ControlArray<forms::ComboBox> Combo0{*this, "Combo0", {{7380, 7140, 1755, 285}}};
    // Only element 1 is the window's: element 0 stays hidden.
    forms::ControlArray<forms::TextBox> Text{
        *this, "Text", {{8520, 7440, 615, 285}, {8520, 7440, 615, 285}}};

    void elabora() override; // caricaelencoart
    int numrighe() const { return righe(); }

private:
    std::span<const amb::report::GridColumn> colonne() const;
    PrintSpec printSpec() const override;
    bool stampaRiga(int r) const override { return elenco.textMatrix(r, 5) == "SI"; }
    void Form_Load();
    void leggecategorie();
    void elenco_Click();
    void srx_Click(int index);
    void mark(const char* value);

    Program& program_;
    Kind kind_;
    std::array<amb::report::GridColumn, 7> columns_;
    std::array<amb::report::ListingColumn, 5> print_;
    std::array<std::string, 201> categorie_; // entry n: category n - 1; entry 0 empty
    long conteggio_ = 0;                     // the article count read at load
    // What a list reads its articles into, kept from one list to the next: the runs' memory
    // and the record the members shown are decoded into.
    vb::MastersMemory memoria_;
    amb::records::RecArticolo articolo_;
};

} // namespace ambdis
