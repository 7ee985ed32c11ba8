#pragma once
// The selection list `ambsel`: a modeless window listing the names of an archive (customers,
// suppliers, agents, articles or goods-granted subjects) through its index, filtered by the
// text the calling form typed. A click on an entry writes the trimmed name (the code, for
// articles) into the `nome` box of the calling form that the caller code `chiamante` names and
// sets the code to 99; the calling form, activated again, sets the code to 0 and runs its own
// name search on that name, or shows the record of the row picked (sceltoRecord).
//
//     Ambsel list{app, chiamante, settings.generale, ListKind::Clienti,
//                 customerSource(tot, src, cli)};
//     registraChiamante(list, "ambpre", ambprex, ambprex.nome);   // caller code 55
//     // the calling form's list button:
//     amb::ambsel::apriLista(list, program.chiamante, 55, nome);
//     // its Form_Activate:
//     if (amb::ambsel::ritornoDaLista(program.chiamante, list,
//                                     [&](long scelto) { cercaNome(scelto); }))
//         return;

#include "common/archives/counters_file.h"
#include "common/printing/settings.h"
#include "common/records/agent.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "common/records/general.h"
#include "common/records/name_index.h"
#include "common/records/subject.h"
#include "common/records/supplier.h"
#include "platform/forms/forms.h"
#include "platform/vb/archive.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace amb::ambsel {

// The caller code after a pick.
inline constexpr int16_t codicePick = 99;
// The caller code of the agents program: a supplier list shows the agents for it.
inline constexpr int16_t codiceAgenti = 21;

// Which list the window shows: its caption, columns and sort buttons.
enum class ListKind {
    Clienti,   // "Selezione cliente": name, second line, address, city, VAT number
    Fornitori, // "Selezione fornitore": the same columns; "Selezione agente" for code 21
    Agenti,    // the agents program's list: a supplier list over the agent files
    Articoli,  // "Selezione articolo": code, description, barcode, category, stock
    Soggetti,  // "Selezione familiare / socio": surname or company, first name, tax code
};

// The caption a list of that kind is designed with.
std::string captionOf(ListKind kind);

// One entry of the index with the fields the list shows.
struct ListEntry
{
    long numrec = 0;                  // record number in the archive
    std::string nome;                 // what the filter searches: the name (the article code)
    std::array<std::string, 5> campi; // columns 0 to 4, as stored
    bool eliminato = false;
    // The message of an index entry or a record that could not be read, naming the file (""
    // when read): the entry is then empty and the list stops there and says it.
    std::string illeggibile;
};

// Where the list takes its entries: the record count of the archive's counters slot, and
// entry i (1-based) of its index with the record it names. A supplier source also counts the
// agents (slot 16): the activation takes that count when the caller code is 21.
struct ListSource
{
    std::function<long()> count;
    std::function<ListEntry(long i)> entry;
    std::function<long()> agentCount;
};

// Customers (counters slot 1) and suppliers (slot 2) through their open files.
ListSource customerSource(archives::CountersFile& tot, vb::Archive<records::RecIndice>& src,
                          vb::Archive<records::RecCliente>& cli);
ListSource supplierSource(archives::CountersFile& tot, vb::Archive<records::RecIndice>& srf,
                          vb::Archive<records::RecFornitore>& fornitori);
// The agents program opens its agent files where the others open the supplier files; its
// list counts slot 16 whatever the code.
ListSource agentSource(archives::CountersFile& tot, vb::Archive<records::RecIndice>& srg,
                       vb::Archive<records::RecAgente>& agenti);
// Articles in code-index order (slot 3); the stock is written by the amount formatter of
// `settings`, empty for 0. The filter searches the code.
ListSource articleSource(archives::CountersFile& tot, vb::Archive<records::RecIndiceCod>& sra,
                         vb::Archive<records::RecArticolo>& art,
                         const printing::Settings& settings);
// Goods-granted subjects through their name index (slot 22).
ListSource subjectSource(archives::CountersFile& tot, vb::Archive<records::RecIndiceSog>& srs,
                         vb::Archive<records::RecSoggetto>& soc);

class Ambsel : public forms::Form
{
public:
    Ambsel(forms::Application& app, int16_t& chiamante, const records::RecGenerale& generale,
           ListKind kind, ListSource source);
    // A list with the customer columns and the given caption.
    Ambsel(forms::Application& app, int16_t& chiamante, const records::RecGenerale& generale,
           ListSource source, std::string caption = "Selezione cliente");

    // The `nome` box of the calling form with caller code `code`.
    void chiamata(int code, forms::TextBox& nome) { callers_[code] = &nome; }

    forms::FlexGrid elenco{*this, "elenco", {240, 420, 14475, 6135}};
    // Five sort buttons, three in the subject list.
    forms::ControlArray<forms::CommandButton> srx;
    forms::TextBox selnome{*this, "selnome", {240, 7000, 1000, 315}};
    // The exit button; the article list has `bottone` 0 in its place.
    forms::ImageButton indice{*this, "indice", {13560, 8010, 1155, 375}, nullptr, "Esci"};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", {forms::Rect{13560, 8010, 1155, 375}}};
    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};

    ListKind kind() const { return kind_; }
    // Rows in use after the last fill: the heading row and one per entry.
    int righeUsate() const { return righeUsate_; }
    // The archive's record number of the row last picked, 0 after an exit without a pick. The
    // name alone may name several records or none (an empty or repeated name): a caller that
    // can show a record by its number shows this one.
    long sceltoRecord() const { return sceltoRecord_; }

private:
    void Form_Load();
    void Form_Activate();
    void caricaclienti(long count);
    void srx_Click(int index);
    void elenco_Click();
    void esci();
    forms::TextBox* callerBox();

    int16_t& chiamante_;
    const records::RecGenerale& generale_;
    ListKind kind_;
    std::string caption_; // as designed; the agents' caption lasts until the next load
    ListSource source_;
    std::map<int, forms::TextBox*> callers_;
    int righeUsate_ = 1;
    long sceltoRecord_ = 0;
};

// The calling form's list button: sets the caller code, hands over the typed name without
// its surrounding blanks and shows the list modeless.
void apriLista(Ambsel& list, int16_t& chiamante, int code, const forms::TextBox& nome);
// The calling form's activation: after a pick (code 99) sets the code to 0, runs the form's
// name search and returns true, so that the form skips the rest of its activation work.
bool ritornoDaLista(int16_t& chiamante, const std::function<void()>& cercaNome);
// The same, the form's search given the record of the row picked in `list` (sceltoRecord), so
// that it shows that record whatever its name (MasterArchive::search).
bool ritornoDaLista(int16_t& chiamante, const Ambsel& list,
                    const std::function<void(long scelto)>& cercaNome);

// The caller codes of each program that carries the list, and the forms they name.
struct CallerForm
{
    int16_t code;
    std::string_view form;
};
struct ListHost
{
    std::string_view program;
    ListKind kind;
    std::span<const CallerForm> callers;
};
// The host program's entry (program names compare without regard to case); null for a
// program that carries no list.
const ListHost* listHost(std::string_view program);
// Registers `nome` for every caller code that `program` gives to the form named as `caller`;
// false, registering nothing, when the program gives that form none.
bool registraChiamante(Ambsel& list, std::string_view program, const forms::Form& caller,
                       forms::TextBox& nome);

} // namespace amb::ambsel
