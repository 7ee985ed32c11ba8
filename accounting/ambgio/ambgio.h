#pragma once
// The main window `ambgio` ("Gestione movimenti contabili"): the company's journal as a list,
// one row per entry with its number, date, description, debit and credit account and amount,
// the range and scroll options, the sort buttons, the search by entry number and the
// commands of the program. Its Load handler is the program's start-up.

#include "common/records/journal.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "platform/vb/scan.h"

#include <string>

namespace amb::printing {
class Settings;
}

namespace ambgio {

class Program;

// `bottone` indexes.
inline constexpr int bottoneFine = 0;
inline constexpr int bottoneAggiorna = 1;
inline constexpr int bottoneRiordina = 2;
inline constexpr int bottoneNuovo = 3;
inline constexpr int bottoneAutomatismi = 4;
inline constexpr int bottoneCerca = 5;

// Columns of `elenco`: 0 .. 5 shown, 7 the stored date the date sort goes by.
inline constexpr int colonnaData = 7;

// The columns the list holds for one entry.
struct RigaGiornale
{
    std::string data;        // dd/mm/yyyy
    std::string descrizione; // as stored, or "Movimento annullato"
    std::string dare;        // GG.MM.CCCC, "Diversi" or empty
    std::string avere;
    std::string importo;     // the debit total in the money format, empty for 0
    std::string memorizzata; // the date as stored, yyyymmdd, which the date sort goes by
    bool operator==(const RigaGiornale&) const = default;
};
// An entry as listed: a cancelled one (`annullato` 1) shows only its date and "Movimento
// annullato", whatever its rows still hold.
// Read from the entry's bytes: the rows' accounts parsed once, the texts converted only where
// shown.
RigaGiornale rigagiornale(const amb::printing::Settings& settings,
                          vb::RecordBytes<amb::records::RecMovimento> m);
// The same into `riga`, whose texts keep their room from one entry to the next.
void rigagiornale(const amb::printing::Settings& settings,
                  vb::RecordBytes<amb::records::RecMovimento> m, RigaGiornale& riga);

class Ambgio : public forms::Form
{
public:
    explicit Ambgio(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 15180, 8550}};
    forms::FlexGrid elenco{*this, "elenco", {120, 120, 14850, 6780}};
    // Sort buttons laid over the columns; the start-up fits them to the column widths.
    forms::ControlArray<forms::CommandButton> srx{*this, "srx", 6,
                                                  forms::acrossFrom({120, 6900, 1000, 255}, 1000)};
    // Each option group stands in a container of its own, so that the two choices are apart.
    forms::PictureBox Picture1{*this, "Picture1", {120, 7200, 4800, 720}};
    forms::PictureBox Picture2{*this, "Picture2", {5040, 7200, 4560, 480}};
    forms::ControlArray<forms::OptionButton> selvis{
        *this, "selvis", 3, forms::downFrom({0, 0, 4800, 240}, 240), &Picture1};
    forms::ControlArray<forms::OptionButton> visua{
        *this, "visua", 2, forms::downFrom({0, 0, 4560, 240}, 240), &Picture2};
    forms::Label Label1{*this, "Label1", {9840, 7200, 1500, 255}};
    forms::TextBox Text1{*this, "Text1", {9840, 7470, 1500, 315}};
    forms::Label xx_versione{*this, "xx_versione", {13200, 7200, 1770, 255}};
    forms::ProgressBar srt{*this, "srt", {360, 8040, 6000, 255}};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 6, [](int i) {
            static constexpr int left[6] = {13770, 120, 1380, 2640, 3900, 11460};
            return forms::Rect{left[i], i == bottoneCerca ? 7440 : 8010, 1200, 375};
        }};

    // Fills the list with the entries of the chosen range of contatoregio.
    void caricagiornale();
    // Grid rows in use after the last filling: the entries listed plus one.
    int righeelenco() const { return righeelenco_; }
    // Drops the cancelled entries and numbers the others again in date order.
    void riordinagio();
    // A click on the list: opens the entry of the current row, or refuses a cancelled one.
    void elenco_Click();

private:
    void Form_Load();
    void Form_Activate();
    void bottone_Click(int index);
    void impostaelenco();
    void vista_Click();
    void srx_Click(int index);
    void cerca();

    Program& program_;
    amb::records::RecMovimento movimento_{}; // the entry the list and the click read
    int righeelenco_ = 1;
    int caricamento_ = 0; // 1 while impostavista sets the view options
    // The memory the list's fill reads the journal's runs into, kept from one fill to the
    // next: a refresh fills no fresh memory (every fill reads the journal again).
    std::string letture_;
};

} // namespace ambgio
