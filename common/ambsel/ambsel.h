#pragma once
// The selection list `ambsel`: a modeless window listing the names of an archive (customers by
// default) through its name index, filtered by the text the calling form typed. A click on an
// entry writes the trimmed name into the `nome` box of the calling form that the caller code
// `chiamante` names and sets the code to 99; the calling form, activated again, sets the code
// to 0 and runs its own name search on that name. Only the name crosses.
//
//     // the calling form's list button, caller code 55:
//     amb::ambsel::apriLista(program.ambsel, program.chiamante, 55, nome);
//     // its Form_Activate:
//     if (amb::ambsel::ritornoDaLista(program.chiamante, [&] { cercaNome(); })) return;

#include "common/archives/counters_file.h"
#include "common/records/customer.h"
#include "common/records/general.h"
#include "common/records/name_index.h"
#include "common/records/supplier.h"
#include "platform/forms/forms.h"
#include "platform/vb/archive.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace amb::ambsel {

// The caller code after a pick.
inline constexpr int16_t codicePick = 99;

// One entry of the name index with the fields the list shows.
struct ListEntry
{
    long numrec = 0;                  // record number in the archive
    std::string nome;                 // first name line: what the filter searches
    std::array<std::string, 5> campi; // columns 0 to 4, as stored
    bool eliminato = false;
};

// Where the list takes its entries: the record count of the archive's counters slot, and
// entry i (1-based) of its name index with the record it names.
struct ListSource
{
    std::function<long()> count;
    std::function<ListEntry(long i)> entry;
};

// Customers (counters slot 1) and suppliers (slot 2) through their open files.
ListSource customerSource(archives::CountersFile& tot, vb::Archive<records::RecIndice>& src,
                          vb::Archive<records::RecCliente>& cli);
ListSource supplierSource(archives::CountersFile& tot, vb::Archive<records::RecIndice>& srf,
                          vb::Archive<records::RecFornitore>& fornitori);

class Ambsel : public forms::Form
{
public:
    Ambsel(forms::Application& app, int16_t& chiamante, const records::RecGenerale& generale,
           ListSource source, std::string caption = "Selezione cliente");

    // The `nome` box of the calling form with caller code `code`.
    void chiamata(int code, forms::TextBox& nome) { callers_[code] = &nome; }

    forms::FlexGrid elenco{*this, "elenco", {240, 420, 14475, 6135}};
    forms::ControlArray<forms::CommandButton> srx{*this, "srx", 5, [](int) {
                                                      return forms::Rect{240, 6600, 1000, 255};
                                                  }};
    forms::TextBox selnome{*this, "selnome", {240, 7000, 1000, 315}};
    forms::ImageButton indice{*this, "indice", {13560, 8010, 1155, 375}, nullptr, "Esci"};
    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};

    // Rows in use after the last fill: the heading row and one per entry.
    int righeUsate() const { return righeUsate_; }

private:
    void Form_Load();
    void caricaclienti();
    void srx_Click(int index);
    void elenco_Click();
    void indice_Click();
    forms::TextBox* callerBox();

    int16_t& chiamante_;
    const records::RecGenerale& generale_;
    ListSource source_;
    std::map<int, forms::TextBox*> callers_;
    int righeUsate_ = 1;
};

// The calling form's list button: sets the caller code, hands over the typed name without
// its surrounding blanks and shows the list modeless.
void apriLista(Ambsel& list, int16_t& chiamante, int code, const forms::TextBox& nome);
// The calling form's activation: after a pick (code 99) sets the code to 0, runs the form's
// name search and returns true, so that the form skips the rest of its activation work.
bool ritornoDaLista(int16_t& chiamante, const std::function<void()>& cercaNome);

} // namespace amb::ambsel
