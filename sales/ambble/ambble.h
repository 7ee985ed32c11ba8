#pragma once
// The main window `ambble` ("Gestione documenti di trasporto emessi"): the DDT register, one
// row per registration with its number, date, customer and status; the sort buttons under the
// columns, the view options (all, the last 500 or 2000, from the first or the last), the list
// report, the re-sort of the register. A click on a DDT opens its header dialog; a DDT whose
// body file opens under neither name gets the recovery panel `bolel` instead (rebuild from the
// movements, or delete). Its Load handler is the program's start-up.

#include "common/docedit/document_files.h"
#include "common/records/customer_names.h"
#include "common/records/ddt.h"
#include "common/records/general.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "platform/vb/scan.h"

#include <deque>
#include <string>
#include <vector>

namespace ambble {

class Program;

// `indice` indexes.
inline constexpr int indiceFine = 0;
inline constexpr int indiceAggiorna = 1;
inline constexpr int indiceRiordina = 2;
inline constexpr int indiceStampa = 3;
// `bottone` indexes of the recovery panel.
inline constexpr int bottoneRicostruisci = 0;
inline constexpr int bottoneElimina = 1;
inline constexpr int bottoneEsci = 2;
// Columns of `elenco`.
inline constexpr int colonnaNumero = 0;
inline constexpr int colonnaData = 1;
inline constexpr int colonnaCliente = 2;
inline constexpr int colonnaStatus = 3;
inline constexpr int colonnaDataOrdinata = 4; // the stored yyyymmdd date, out of sight
inline constexpr int colonnaRecord = 5;       // the register record number, out of sight

// The customers' names of one pass of a DDT list as a row shows them, each customer read once
// and its name padded once; a customer outside 1 .. `clienti` has none.
class NomiClienti
{
public:
    NomiClienti(vb::Archive<amb::records::RecCliente>& cli, long clienti)
        : clienti_(cli), count_(clienti)
    {
    }
    // Customer n's name as shown; nullptr when it cannot be read (the failure is in the
    // archive's Err).
    const std::string* operator()(long n);

private:
    amb::records::CustomerNames clienti_;
    long count_;
    // Of each customer its name in shown_ (none: not read yet), made on the first name asked;
    // the names in the order first asked, each staying where it is.
    std::vector<const std::string*> posto_;
    std::deque<std::string> shown_;
};
// The members of a DDT a list row shows.
void membririgaddt(vb::RecordBytes<amb::records::RecDdt> bytes, amb::records::RecDdt& d);
// Row `r` of a DDT list (the register, the list report): record `i` of the register, its
// customer's name and status. False, and the row left as it was, when the customer cannot be
// read (the failure is in the archive's Err).
[[nodiscard]] bool rigaddt(NomiClienti& nomi, forms::FlexGrid& elenco, int r, long i,
                           const amb::records::RecDdt& d);
// The columns of a DDT list: headings, widths, alignments, the two keys out of sight.
void colonneddt(forms::FlexGrid& elenco);
// The sort of "Riordina" `index` of a DDT list: by number, by the stored date, by customer;
// the fourth sorts nothing.
void riordinaddtelenco(forms::Application& app, forms::FlexGrid& elenco, int righe, int index,
                       const amb::records::RecGenerale& generale);

class Ambble : public forms::Form
{
public:
    explicit Ambble(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::FlexGrid elenco{*this, "elenco", {240, 420, 14475, 5715}};
    // Sort buttons under columns 0 to 3, fitted to the column widths at start-up.
    forms::ControlArray<forms::CommandButton> srx{*this, "srx", 4,
                                                  forms::acrossFrom({240, 6150, 1000, 255}, 1000)};
    forms::PictureBox Picture1{*this, "Picture1", {240, 7020, 4800, 720}};
    forms::PictureBox Picture2{*this, "Picture2", {10080, 7230, 4635, 480}};
    forms::ControlArray<forms::OptionButton> selvis{
        *this, "selvis", 3, forms::downFrom({0, 0, 4800, 240}, 240), &Picture1};
    forms::ControlArray<forms::OptionButton> visua{
        *this, "visua", 2, forms::downFrom({0, 0, 4635, 225}, 225), &Picture2};
    forms::ControlArray<forms::ImageButton> indice{
        *this, "indice", 4, [](int i) {
            static constexpr int left[4] = {13440, 11880, 10650, 240};
            return forms::Rect{left[i], 8010, 1200, 375};
        }};
    forms::PictureBox bolel{*this, "bolel", {180, 6720, 14535, 1035}};
    forms::Label Label1{*this, "Label1", {120, 60, 10500, 915}, &bolel};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 3,
        [](int i) {
            return forms::Rect{10800 + 1240 * i, 330, 1200, 375};
        },
        &bolel};
    forms::ProgressBar srt{*this, "srt", {360, 8040, 14415, 315}};

    // Fills the grid from the register (`caricaddt`).
    void caricaddt();
    // Paints the grid rows in the two list colours.
    void listafac();
    // Grid rows holding a DDT, plus the heading row.
    int righepresenti() const { return righepresenti_; }

    // The register maintenance of the recovery panel and of "Riordina".
    void riordinaddt();
    void ricostruisciddt();
    void eliminaddt();

private:
    void Form_Load();
    void Form_Activate();
    void impostaelenco();
    void impostavista();
    void vista_Click();
    void indice_Click(int index);
    void srx_Click(int index);
    void elenco_Click();
    void bottone_Click(int index);
    // The recovery panel shown (the image buttons hidden) or hidden again.
    void mostrapannello(bool visibile);

    Program& program_;
    int righepresenti_ = 1;
    int caricamento_ = 0; // 1 while impostavista sets the view options
    // The runs the list reads the register into, kept from one fill to the next.
    std::string registro_;
};

} // namespace ambble
