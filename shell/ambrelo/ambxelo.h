#pragma once
// The main window: start-up, working date, window modes and end of work, the menus and the
// toolbar, the company and user boxes, and the assistance and help links.

#include <array>
#include <map>
#include <memory>
#include <string>

#include "common/menus/toolbar_file.h"
#include "platform/forms/forms.h"
#include "platform/forms/picture_file.h"
#include "shell/ambrelo/builtin_pictures.h"

namespace ambrelo {

using amb::menus::toolbarButtons;
using amb::menus::toolbarEntries;
using amb::menus::ToolbarEntry;
using amb::menus::ToolbarTable;

class Program;

// The status line while a start waits for another desk's install of the assistance client.
inline constexpr const char* msgUpdateBeingInstalled =
    "Attendere: è in corso l'installazione di un aggiornamento da un'altra postazione";
// The box when that install has not ended within the start's bound (Program::setUpdateWait).
inline constexpr const char* msgUpdateNotEnded =
    "L'installazione di un aggiornamento del programma di assistenza da un'altra postazione non "
    "è terminata: Ambrelo si avvia senza l'aggiornamento.";
// The status line while the end of work waits for the modules to end.
inline constexpr const char* msgClosingModules = "Chiusura dei programmi in corso…";

class Ambxelo : public forms::Form
{
public:
    explicit Ambxelo(Program& program);
    ~Ambxelo() override;

    forms::Image barra1{*this, "barra1", {0, 0, 17535, 1200}};
    forms::Label rete{*this, "rete", {60, 900, 8000, 195}, nullptr, "Attendere"};
    forms::Image oklinkbut{*this, "oklinkbut", {8520, 890, 1485, 225}};
    forms::DatePicker datax{*this, "datax", {12840, 840, 1455, 315}};
    forms::PictureBox selazienda0{*this, "selazienda0", {13560, 180, 3795, 555}};
    forms::Label Label2{*this, "Label2", {60, 30, 1300, 195}, &selazienda0, "Azienda/Studio:"};
    forms::Label selazienda{
        *this, "selazienda", {60, 255, 3000, 255}, &selazienda0, "000 azienda di base"};
    forms::Label selazienda2{*this, "selazienda2", {1400, 30, 900, 195}, &selazienda0, "anno"};
    forms::Image Image2{*this, "Image2", {3300, 60, 420, 420}, &selazienda0};
    forms::PictureBox user0{*this, "user0", {9660, 180, 3735, 555}};
    forms::Label Label1{*this, "Label1", {60, 30, 900, 195}, &user0, "Utente:"};
    forms::Label nuser{
        *this, "nuser", {60, 255, 3000, 255}, &user0, "00 Nessun utente selezionato"};
    forms::Image user2{*this, "user2", {3240, 60, 420, 420}, &user0};
    forms::TextBox Text1{*this, "Text1", {0, 0, 100, 285}};
    forms::Image Image1{*this, "Image1", {0, 1200, 15360, 9000}};
    forms::Image Image3{*this, "Image3", {0, 0, 480, 480}};
    forms::Image Image4{*this, "Image4", {0, 0, 300, 300}};
    forms::Image alert1{*this, "alert1", {0, 0, 3825, 1920}};
    forms::Image alert2{*this, "alert2", {0, 0, 3825, 2400}};
    forms::PictureBox label{*this, "label", {0, 0, 1200, 255}};
    forms::Label llabel{*this, "llabel", {30, 30, 1000, 195}, &label};
    forms::ControlArray<forms::Image> bottoni1{*this, "bottoni1", toolbarButtons, [](int i) {
                                                   static const int lefts[toolbarButtons] = {
                                                       120,  720,  1260, 1860, 2400, 2940,
                                                       3480, 4020, 4680, 5280, 5880, 6480,
                                                       7020, 7560, 8160, 8700};
                                                   return forms::Rect{lefts[i], 180, 480, 480};
                                               }};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};

    // A menu or item by its name, or "name(index)" for an element of a menu array. Throws
    // std::out_of_range for an unknown name.
    forms::Menu& menu(const std::string& key);

    // --- State of the window ---
    std::array<std::string, 1000> aziende{};
    std::string linknotizia;
    int larghezzapixel = 0;
    int altezzapixel = 0;
    int dpischermo = 96;
    ToolbarTable tabbottoni{};
    // The entry of each button: entries without a command get no button, and a button takes
    // picture, tooltip and command from one and the same entry.
    std::array<int, toolbarButtons> entryOfButton{1, 2,  3,  4,  5,  6,  7,  8,
                                                  9, 10, 11, 12, 13, 14, 15, 16};

    // The start-up sequence; Program::start runs it right after showing the window.
    void startup();

    // --- Procedures other forms and the toolbar use ---
    void impostaschermo();
    void impostamenu();
    void caricabottoni();
    // The company box from a companies-list line.
    void setCompanyBox(int code, const std::string& line);
    // The current company code: the first three characters of the company box.
    int currentCompany() const;
    // Lays a background choice out on the window: `justSaved` for the choice the background
    // form has just saved (no display test), else the choice read at start or restore.
    void layOutBackground(int choice, const std::string& ownPicture, forms::Color colour,
                          bool justSaved);
    void lanciaprogramma(const std::string& program, const std::string& caption);
    void lanciakit(const std::string& program);
    void x_kit_Click(int index);
    void x_kitt_Click(int index);
    void x_zul_Click(int index);
    void x_xass_Click(int index);
    void x_agg_Click();
    // The printer set-up of the menu item `s_sta` and of the toolbar's "*print".
    void s_sta_Click();
    void o_fin_Click();
    void ApriPDF(int document);
    // Opens a web address with the browser; anything but http:// and https:// is refused.
    // A refused address, or one the desktop cannot open, is told in a message box with the
    // cause; returns whether the address was opened.
    bool GoURL(const std::string& address);
    void m_azi_Click(int index);
    void user2_Click();
    void Image2_Click();
    void bottoni1_Click(int index);
    void s_pwd_Click();
    void x_usr_Click();
    // The login: empties `nuser`, shows `zulchkp` and waits until its caption is set.
    void login();
    // The end of work waits for the modules to end (true), or no more (false): the status line
    // says so meanwhile, then shows again what it showed.
    void showEndWait(bool waiting);

    // Hooks of company maintenance: the backup reminder (result 0, 1 or 2 and the days) and
    // the automatic copy. Without them no reminder is due.
    std::function<int(std::string& days)> leggipromemoria;
    std::function<void()> copiaautomatica;

private:
    void buildMenus();
    void wireMenus();
    void aggiornamodulo();
    void scaricanotizie();
    void leggiaziende();
    void mostranotizie();
    void controllaschermo();
    void applyBackground();
    void datax_LostFocus();
    void Image3_Click();
    void Image4_Click();
    void Form_QueryUnload(bool& cancel, forms::UnloadMode mode);
    void menuOpened();
    void moduleItem(const std::string& key);
    // The goods issue or goods receipt program of the hand-over item `key` started, or brought
    // forward, as `caption`, with the kind of the item: "1" (sale, purchase) or "0", written
    // into `ambrelo.cmd` and handed to the start on its launch line.
    void handoverItem(const std::string& key, const std::string& program,
                      const std::string& caption);
    void formItem(const std::string& form, int tipo = -1, int prima = -1);
    void startClient(const std::string& code, bool endAfter);
    // The built-in picture `which` as read from the program folder, with the theme icon drawn in
    // its place where the desktop's theme has it; the icon alone when it cannot be read.
    forms::Picture builtin(BuiltinPicture which, std::string themeIcon);
    void hideTooltip() { label.setVisible(false); }
    void showTooltip(const std::string& text, int left);

    Program& program_;
    std::map<std::string, std::unique_ptr<forms::Menu>> menus_;
    std::map<std::string, std::unique_ptr<forms::ArrayEvents>> menuArrays_;
    bool ending_ = false;
    std::string statusBeforeEnd_;
    // The pictures of the background and the tool bar, which the program folder's files name.
    forms::SharedPictures pictures_;
    // Whether a background file that cannot be read was said: once a run.
    bool backgroundSaid_ = false;
};

} // namespace ambrelo
