#pragma once
// What the rows windows that post warehouse movements share (the register's manual receipt and
// issue, the goods issue with its DDT, the goods receipt at cost): the document line editor
// over 200 rows under one movement description, document reference and date, with the shared
// article lookup by code, list or barcode and the totals by VAT code; "Conferma" posts one
// movement per row that names an article and a quantity, all in one batch through the
// warehouse writer. A window gives its program's archives and steps in a MovementRowsContext
// and changes what differs through the virtual steps.

#include "common/archives/code_tables.h"
#include "common/archives/warehouse_movements.h"
#include "common/docedit/row_totals.h"
#include "common/docedit/rows_window.h"
#include "common/records/customer.h"
#include "common/records/movement.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/typed_work.h"
#include "platform/vb/installation.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace amb::docedit {

// The program around a movement rows window.
struct MovementRowsContext
{
    forms::Application& app;
    RowsWindowFiles files;
    vb::Archive<records::RecMovMag>& mag;
    const printing::Settings& settings;
    const vb::Installation& install;
    // The code tables, read afresh.
    std::function<const archives::CodeTables&()> tabelle;
    std::function<std::string(const std::string& name)> companyFile;
    int& primaattivazione;
    std::function<void()> torna;      // shows the calling window again
    std::function<void()> registrato; // after the movements went in

    // The context of a program on the skeleton whose files() hold `tot`, `art`,
    // `blocchiArticoli`, `srb` and `mag`.
    template <class Program>
    static MovementRowsContext of(Program& p, std::function<void()> torna,
                                  std::function<void()> registrato)
    {
        return {p.app(),
                rowsWindowFiles(p),
                p.files().mag,
                p.settings(),
                p.install(),
                [&p]() -> const archives::CodeTables& {
                    p.caricatabelle();
                    return p.tabelle();
                },
                [&p](const std::string& n) { return p.companyFile(n); },
                p.primaattivazione,
                std::move(torna),
                std::move(registrato)};
    }
};

// `comando` indexes of the rows windows.
inline constexpr int righeAnnulla = 0;
inline constexpr int righeConferma = 1;
inline constexpr int righeInserisci = 2;
inline constexpr int righeCancella = 3;
inline constexpr int comandiRighe = 4;

class MovementRows : public amb::docedit::RowsWindow
{
public:
    // `scarico`: the issue window (movements of kind 1, the stock question, a batch stamp).
    MovementRows(MovementRowsContext context, std::string name, std::string caption, bool scarico);

    forms::ControlArray<forms::Label> etichetta{
        *this, "etichetta", 3, [](int i) {
            static constexpr forms::Rect r[3] = {
                {120, 6060, 1200, 300}, {6120, 6060, 1080, 300}, {120, 6420, 1200, 300}};
            return r[i];
        }};
    // 0 "Movimento", 1 "Documento".
    forms::ControlArray<forms::TextBox> Text1{
        *this, "Text1", 2, [](int i) {
            return i == 0 ? forms::Rect{1380, 6060, 4620, 300} : forms::Rect{7260, 6060, 1560, 300};
        }};
    forms::DatePicker text{*this, "text", {1380, 6420, 1500, 300}};
    forms::ControlArray<forms::ImageButton> comando{
        *this, "comando", comandiRighe, [](int i) {
            static constexpr int left[comandiRighe] = {13500, 12240, 120, 1380};
            return forms::Rect{left[i], 8010, 1200, 375};
        }};

protected:
    void aggiornatotali() override;
    // The set-up of a new document: every activation for an issue, once per showing
    // (`primaattivazione` 0) for a receipt. `impostazione` runs after the rows are emptied;
    // false when a record it needs cannot be read (said, naming the file): the window goes back
    // and no document is begun from an empty record.
    [[nodiscard]] virtual bool impostazione() { return true; }
    // The customer's VAT code that replaces the article's in a row (1 .. 24), 0 for none.
    virtual int ivacliente() const { return 0; }
    // The price an article brings into a row (the receipt's purchase price by default).
    virtual double prezzoarticolo(const records::RecArticolo& a) const;
    // Whether the rows' two discounts count in the totals and the movements' net price.
    virtual bool scontiattivi() const { return scarico_; }
    // What the window adds to each movement and to the batch (kind, counterparty, cost rule).
    virtual void completa(records::RecMovMag&, const RigaDoc&) const {}
    virtual void completa(archives::MovementChange&) const {}
    // The message of a movement date that is not a date of 10 characters.
    virtual const char* dataerrata() const { return "La data del movimento non e' valida"; }
    virtual void conferma();
    void torna();
    // Whether rows, the description, the document or the date were typed since the window set
    // up its document.
    bool datiDigitati() const;
    // The rows that name an article of the archive and a quantity, with their movements.
    std::vector<std::pair<int, records::RecMovMag>> movimenti() const;

    MovementRowsContext context_;
    bool scarico_;
    // The counterparty terms the line editor reads: no customer VAT code; the default discounts
    // a row's first discount cell proposes (none unless the window sets them).
    records::RecCliente controparte_;
    AliquoteRighe aliquote_;

private:
    // The header boxes as the set-up left them.
    forms::TypedWork typed_;
    void Form_Load();
    void Form_Activate();
    void comando_Click(int index);
    void dallalista(std::optional<long> numero) override;
    void dalbarcode(long numero, const records::RecArticolo& a) override;
    // The article into the current row: its code (or barcode), description, unit, VAT code
    // and the price the window takes from it.
    void prendi(long numero, const records::RecArticolo& a, const std::string& codice) override;
};

} // namespace amb::docedit
