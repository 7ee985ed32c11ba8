#pragma once
// The main window of the supplier list: the grid of the suppliers in name-index order with
// their print mark, the name range and the six address filters under it; the marked rows print
// with the columns chosen in the column layout file `ambstfc.tab`.

#include "common/records/supplier.h"
#include "common/reportprogram/master_list.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace ambstfc {

class Program;

// The printable fields of a supplier, codes 1 .. 28: the heading printed for `codice` ("" for
// a code outside the catalogue), and the cell of supplier `numero` (record number) `f`;
// `pagamenti` are the payment-term descriptions 1 .. 30 (entry 0 empty).
inline constexpr int campiFornitore = 28;
const char* intestazione(int codice);
std::string campo(int codice, long numero, const amb::records::RecFornitore& f,
                  const std::array<std::string, 31>& pagamenti);
// The payment term of a supplier: its text field read as a number and rounded to a whole one;
// 0 for a blank text or one that is no number.
int pagamento(const amb::records::RecFornitore& f);
// The names of the 28 printable fields, in code order, as the column layout editor offers them.
const std::vector<std::string>& catalogo();
const amb::reportprogram::ListSide& lato();

class Ambstfc : public amb::reportprogram::MasterListWindow
{
public:
    explicit Ambstfc(Program& program);

    amb::report::Filtri filtri() const { return filtriAnagrafica(); }
    // Fills the grid with the suppliers that pass the filters (button 4).
    void elabora() override;

protected:
    bool celle(long numero, std::span<const int> codici, std::vector<std::string>& out) override;
    std::string fileArchivio() const override;
};

} // namespace ambstfc
