#pragma once
// The main window "Kit mailing": the customers of the company that pass the filters, each with
// its print mark, the layout to send, and the commands: layout editor, mark and unmark all,
// refill, printer set-up, print and mail the merged letters.

#include "kits/ambkmail/recipients.h"
#include "platform/forms/forms.h"

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace ambkmail {

class Program;

// The columns of the recipient grid.
inline constexpr int colonnaSegno = 4;
inline constexpr int colonnaRecord = 5;

class Ambkmail : public forms::Form
{
public:
    explicit Ambkmail(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 15000, 8550}};
    forms::ControlArray<forms::CommandButton> srx{*this, "srx", 5,
                                                  forms::acrossFrom({240, 120, 2000, 255}, 2000)};
    forms::FlexGrid elenco{*this, "elenco", {240, 375, 14475, 4320}};
    forms::Label Label1{*this, "Label1", {240, 4770, 14475, 255}, nullptr,
                        "Selezione clienti"};
    forms::Label Label2{*this, "Label2", {240, 5085, 1100, 255}, nullptr, "Dal cliente"};
    forms::TextBox t_inizio{*this, "t_inizio", {1400, 5055, 3600, 315}};
    forms::Label Label3{*this, "Label3", {5200, 5085, 1000, 255}, nullptr, "Al cliente"};
    forms::TextBox t_fine{*this, "t_fine", {6250, 5055, 3600, 315}};
    forms::Label Label4{*this, "Label4", {10050, 5085, 800, 255}, nullptr, "Regione"};
    forms::ComboBox Combo2{*this, "Combo2", {10900, 5055, 3815, 315}, nullptr,
                           forms::ComboBox::Style::DropDownList};
    forms::Label Label5{*this, "Label5", {240, 5490, 14475, 255}, nullptr,
                        "Parametri di selezione multicriterio"};
    // Elements 2 to 10 show; 0 and 1 stand for the name bounds, which have boxes of their own.
    forms::ControlArray<forms::TextBox> Text1{*this, "Text1", 11, [](int i) {
        if (i < 2)
            return forms::Rect{0, 0, 0, 0};
        if (i == 10)
            return forms::Rect{3400, 7500, 5200, 315};
        const int k = i - 2; // two rows of four
        return forms::Rect{1400 + (k % 4) * 3600, 5775 + (k / 4) * 390, 2300, 315};
    }};
    forms::ControlArray<forms::Label> Label6{*this, "Label6", 8, [](int k) {
        return forms::Rect{240 + (k % 4) * 3600, 5805 + (k / 4) * 390, 1100, 255};
    }};
    forms::CheckBox consumatore{*this, "consumatore", {240, 6570, 4500, 255}, nullptr,
                                "Visualizza solo consumatori finali"};
    forms::Label Label7{*this, "Label7", {240, 6870, 14475, 255}, nullptr,
                        "Parametri invio a mezzo e-mail"};
    forms::CheckBox Check1{*this, "Check1", {240, 7170, 4200, 255}, nullptr,
                           "Visualizza solo clienti con e-mail"};
    forms::CheckBox Check2{
        *this, "Check2", {4600, 7170, 10115, 255}, nullptr,
        "Visualizza solo clienti con attivo flag 'invio documeni per posta elettronica'"};
    forms::Label Label8{*this, "Label8", {240, 7530, 3100, 255}, nullptr,
                        "Oggetto da visualizzare nella e-mail"};
    forms::Label Label9{*this, "Label9", {8750, 7530, 2900, 255}, nullptr,
                        "Invia (oppure aggiorna) il prospetto"};
    forms::ComboBox tabulato{*this, "tabulato", {11700, 7500, 3015, 315}, nullptr,
                             forms::ComboBox::Style::DropDownList};
    forms::ControlArray<forms::ImageButton> bottone{*this, "bottone", 8, [](int i) {
        // Left to right: 1, 6, 5, 4, 3, 2, 7, 0.
        static constexpr int place[8] = {7, 0, 5, 4, 3, 2, 1, 6};
        return forms::Rect{240 + place[i] * 1300, 8010, 1200, 375};
    }};
    // The letter being merged, never shown.
    forms::RichTextBox testo{*this, "testo", {0, 0, 0, 0}};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};

    // Refills the recipient list with the current filters.
    void elaboradestinatari();
    // Refills the layout list from the index; `scelto` (a layout number) becomes the selected
    // entry, else the first one.
    void loadprospetto(int scelto = 0);
    void stampaprospetti();
    void inviaprospetti();
    // The rows of the last fill, header included (r).
    int righeUsate() const { return righe_; }
    // The customers the last run did not reach, as listed after it.
    const std::vector<std::string>& nonRaggiunti() const { return nonRaggiunti_; }

private:
    void Form_Load();
    void bottone_Click(int index);
    void srx_Click(int index);
    void leggipagamenti();
    void apriprospetto();
    // The layout file of the selected entry after the checks before a run, or empty (a
    // message was shown) when there is none.
    std::string prospettoPronto();
    // Loads the layout and merges it with customer p into `testo`; false (and the cause)
    // when the layout does not load, the customer cannot be read, or it is no longer the
    // customer the list showed (comeElencato).
    bool preparalettera(const std::string& path, long p, amb::records::RecCliente& cliente,
                        std::string& cause);
    // Before a run: the listed rows by record number and the filters of the fill, against
    // which each marked customer is read again when its letter is made.
    void preparaverifica();
    // Whether customer p, as read just now, is still the one listed: not deleted, still
    // passing the filters of the fill, its row as the list showed it. False with the cause.
    bool comeElencato(const amb::records::RecCliente& cliente, long p, std::string& cause) const;
    void segnatutti(const char* mark);
    void mostranonraggiunti(const std::string& heading);

    Program& program_;
    int righe_ = 1;
    // The rows of the last fill, kept so that the next one writes over them, and the filters
    // it used.
    std::vector<Destinatario> destinatari_;
    Filtri filtri_;
    // Made by preparaverifica.
    std::unordered_map<long, std::size_t> posizioni_;
    std::optional<FiltriPronti> filtriPronti_;
    std::vector<std::string> nonRaggiunti_;
};

} // namespace ambkmail
