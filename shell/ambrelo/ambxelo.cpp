/*
 * Builds the shell's main window from a menu table, fits bar and background to the screen, takes
 * the login and the company, then turns menu picks and toolbar clicks into started programs or
 * opened forms. Menu items are kept in a map by key, and most toolbar commands end in the same
 * handlers as the menu. Captions carry state: the user number is read back from nuser and the
 * company code from selazienda. Some forms answer by changing attesaform or a caption while the
 * window waits with its events running. The program can be ended during such a wait, so the
 * start-up steps that follow ask quitting() first.
 */
#include "shell/ambrelo/ambxelo.h"

// The start-up runs once, right after the window is first shown (Program::start): the
// settings, the login, the menus for the user, the toolbar and the company in use are set in
// that order, because each step reads what the one before left on the window. The user's
// rights live afterwards in the privilege string the menu build hands to the Program and in
// the enabled state of the items it sets from that string (impostamenu). Every door that runs a
// function with a rights position asks Program::checkPosition first: the menu's handlers, the
// toolbar's built-in commands, the assistance window's buttons; the toolbar's module codes
// follow their items' states.

#include "common/archives/companies.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"
#include "platform/vb/working_date.h"
#include "shell/ambrelo/background.h"
#include "shell/ambrelo/banner.h"
#include "shell/ambrelo/builtin_pictures.h"
#include "common/menus/menu_table.h"
#include "shell/ambrelo/program.h"
#include "shell/ambrelo/software_update.h"

#include "common/service/signature.h"
#include "shell/ambrelo/users.h"
#include "shell/ambrelo/zulabout.h"
#include "shell/ambrelo/zulagg2.h"
#include "shell/ambrelo/zulbgr.h"
#include "shell/ambrelo/zulchkp.h"
#include "shell/ambrelo/zulselazi.h"
#include "shell/ambrelo/zultass.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

namespace ambrelo {
using namespace amb::menus;

namespace {

constexpr forms::MsgStyle errorOk = forms::MsgStyle::OkOnly | forms::MsgIcon::Critical;
constexpr const char* clientCaption = "Centro di assistenza telematica di Zulmark";
// Used by applyBackground when the background settings hold no colour line at all.
constexpr forms::Color defaultBackColor = 8388608;

forms::Date toFormsDate(const vb::Date& d)
{
    return forms::Date{d.year(), d.month(), d.day()};
}

// The four items that hand the goods issue or goods receipt program its kind.
bool isHandoverItem(std::string_view item)
{
    // Both wireMenus and bottoni1_Click ask this, so a hand-over item goes through handoverItem
    // with its kind whether it is picked from the menu or from the toolbar.
    return item == "x_ambbol1" || item == "x_ambbol2" || item == "x_ambacq1" || item == "x_ambacq2";
}

} // namespace

// Everything whose place depends on the screen or the user starts hidden here; startup() and the
// steps it calls position and show it. No file is read and no window waited for at this stage.
Ambxelo::Ambxelo(Program& program)
    : forms::Form(program.app(), "ambxelo", {0, 0, 15360, 11520}, "Ambrelo Kesti per Windows"),
      program_(program), pictures_(program.app(), program.install())
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    setStartCentred(false);
    barra1.setStretch(true);
    rete.setTransparent(true);
    rete.setAutoSize(true);
    rete.setForeColor(forms::rgb(255, 0, 0));
    oklinkbut.setVisible(false);
    for (forms::Label* l : {&Label2, &selazienda, &selazienda2, &Label1, &nuser})
        l->setTransparent(true);
    selazienda0.setVisible(false);
    user0.setVisible(false);
    Text1.setVisible(false);
    Image3.setVisible(false);
    Image4.setVisible(false);
    Image4.setStretch(true);
    alert1.setVisible(false);
    alert2.setVisible(false);
    label.setVisible(false);
    label.setBackColor(0x00C0FFFF);
    llabel.setAutoSize(true);
    llabel.setTransparent(true);
    llabel.setFont(forms::Font{"MS Sans Serif", 8.25});
    bottoni1.forEach([](forms::Image& b) { b.setVisible(false); });

    // The menus must exist before they are wired: wireMenus finds each item through menu(), which
    // throws for a key that buildMenus has not stored.
    buildMenus();
    wireMenus();

    // The flag tells menuOpened() that the date box still holds the focus; datax_LostFocus()
    // clears it and is also the place where the picked date gets stored.
    datax.GotFocus = [this] { program_.focusdata = 1; };
    // Handing the focus to Text1 as the calendar closes makes datax lose it, so a date picked
    // there is stored at once instead of at the next click elsewhere.
    datax.CloseUp = [this] { Text1.setFocus(); };
    datax.LostFocus = [this] { datax_LostFocus(); };
    Image3.Click = [this] { Image3_Click(); };
    Image4.Click = [this] { Image4_Click(); };
    Image2.Click = [this] { Image2_Click(); };
    Image2.MouseMove = [this](int, int, int, int) {
        llabel.setCaption(" Seleziona una diversa azienda/studio ");
        showTooltip(llabel.caption(), selazienda0.left() + Image2.left() + 500 - label.width());
    };
    user2.Click = [this] { user2_Click(); };
    user2.MouseMove = [this](int, int, int, int) {
        llabel.setCaption(" Cambia utente ");
        showTooltip(llabel.caption(), user0.left() + user2.left() + 500 - label.width());
    };
    // The handler reads linknotizia at the click, so it follows whatever mostranotizie() has put
    // there since the window was built.
    oklinkbut.Click = [this] { GoURL(linknotizia); };
    forms::pressedLook(oklinkbut, 890, 900);
    MouseMove = [this](int, int, int, int) { hideTooltip(); };
    // Leaving the window (to the menu bar or out of it) takes the tooltip away too.
    MouseLeave = [this] { hideTooltip(); };
    barra1.MouseMove = [this](int, int, int, int) { hideTooltip(); };
    bottoni1.Click = [this](int i) { bottoni1_Click(i); };
    // Mouse moves arrive in a stream; when the label already stands at this button's left plus
    // 240, the value showTooltip was given for it, nothing is measured or moved again.
    bottoni1.MouseMove = [this](int i, int, int, int, int) {
        if (label.visible() && label.left() == bottoni1[i].left() + 240)
            return;
        // A button's index is not its row in the table, because empty rows take no button. With
        // rows 1 and 3 filled, button 0 maps to row 1 and button 1 to row 3.
        showTooltip(" " + tabbottoni[entryOfButton[i]].tooltip + " ", bottoni1[i].left() + 240);
    };
    forms::pressedLook(bottoni1, 180, 190);
    QueryUnload = [this](bool& cancel, forms::UnloadMode mode) { Form_QueryUnload(cancel, mode); };
}

Ambxelo::~Ambxelo() = default;

// Finds an item by the key menuKey() makes from name and index. An unknown key throws instead of
// returning null, so a mistyped name in the wiring shows at construction and callers need no
// check.
forms::Menu& Ambxelo::menu(const std::string& key)
{
    auto it = menus_.find(key);
    if (it == menus_.end())
        throw std::out_of_range("Voce di menu sconosciuta: " + key);
    return *it->second;
}

void Ambxelo::buildMenus()
{
    // The table is read in order and a parent is looked up while its child is being made, so a
    // parent has to stand before its children in menuTree(); otherwise menu() throws.
    for (const MenuDef& d : menuTree()) {
        forms::Menu* parent = d.parent ? &menu(d.parent) : nullptr;
        auto m = std::make_unique<forms::Menu>(*this, d.name, d.caption, parent);
        // Items with an index of 0 or more share one event object per name, made when the first of
        // them is met. One handler then serves the whole array and is told which index was
        // clicked.
        if (d.index >= 0) {
            auto& events = menuArrays_[d.name];
            if (!events)
                events = std::make_unique<forms::ArrayEvents>();
            m->attachToArray(events.get(), d.index);
        }
        m->setVisible(d.shown);
        // The map owns the items from here on. Keys must be unique in the table: a second item
        // with the same key would replace the first and destroy it.
        menus_[menuKey(d.name, d.index)] = std::move(m);
    }
}

void Ambxelo::wireMenus()
{
    // Gives every unindexed item with a program the plain start. This loop has to come before the
    // hand-over loop further down, which assigns Click again for its four items; in the other
    // order they would start without their kind.
    for (const MenuDef& d : menuTree()) {
        const std::string key = menuKey(d.name, d.index);
        if (d.program && d.index < 0)
            menu(key).Click = [this, key] { moduleItem(key); };
    }
    // Opening one of these menus takes the focus from the date box if it is there, so that a date
    // being typed is stored before an item of the menu runs.
    for (const char* title : {"m_ven", "m_acq", "m_mag", "m_con", "m_uti", "x_azi"})
        menu(title).Click = [this] { menuOpened(); };
    // The array must have been created from the menu table: indexing the map with a name that is
    // not there would yield an empty pointer, and this line would then dereference it. The same
    // holds for the other menuArrays_ lines below.
    menuArrays_["s_kit"]->Click = [this](int) { menuOpened(); };
    menuArrays_["x_inte"]->Click = [this](int) { menuOpened(); };

    for (const MenuDef& d : menuTree())
        if (isHandoverItem(d.name))
            menu(d.name).Click = [this, key = std::string(d.name), program = d.program,
                                  caption = d.windowCaption] {
                handoverItem(key, program, caption);
            };

    // The first two items open the same form and differ just in tipofunzione, 0 or 1. The third
    // passes -1, which leaves the tipofunzione of an earlier function as it is.
    menu("x_ambchi").Click = [this] { formItem("ambchi", 0, 0); };
    menu("x_ambchb").Click = [this] { formItem("ambchi", 1, 0); };
    menu("x_ambape").Click = [this] { formItem("ambape", -1, 0); };

    const std::pair<const char*, const char*> forms[] = {
        {"x_impo", "zultimp"}, {"x_iva", "zultiva"}, {"x_mas", "zultmas"}, {"x_pag", "zultpag"},
        {"x_ban", "zultban"},  {"x_tip", "zultbil"}, {"x_fpa", "ambkfpa"}, {"x_cau", "zultcau"},
        {"x_vet", "zultvet"},  {"x_cas", "zultcas"}, {"x_azz", "zulaazz"}, {"x_ambchk", "ambchk"},
        {"x_pro", "zulaind"},  {"x_bak", "zulabak"}, {"x_res", "zularip"}, {"x_ver", "zulaver"},
        {"x_let", "zulalet"},  {"x_bem", "zulabem"}, {"x_tab", "zulttab"}, {"x_num", "zulnum"},
    };
    // Each handler keeps its own copy of the form name, because the table is local to this
    // function and is gone by the time an item is clicked. The two tables after it copy their
    // number for the same reason.
    for (const auto& [item, form] : forms) {
        const std::string f = form;
        menu(item).Click = [this, f] { formItem(f); };
    }
    const std::pair<const char*, int> labels[] = {
        {"x_etic", 1}, {"x_etif", 2}, {"x_etia", 3}, {"x_etib", 4}};
    for (const auto& [item, kind] : labels) {
        const int k = kind;
        menu(item).Click = [this, k] { formItem("zulteti", k); };
    }
    // The number reaches the form as tipofunzione. It follows neither the order of the rows nor
    // the range of the labels above, so a new row needs its number chosen, not counted on.
    const std::pair<const char*, int> layouts[] = {{"x_lft", 1},  {"x_lrf", 2}, {"x_lpr", 3},
                                                   {"x_lpm", 9},  {"x_lbl", 5}, {"x_lor", 6},
                                                   {"x_lof", 10}, {"x_prx", 7}};
    for (const auto& [item, kind] : layouts) {
        const int k = kind;
        menu(item).Click = [this, k] { formItem("zullay", k); };
    }
    menu("x_bgr").Click = [this] { program_.zulbgr().show(); };
    menu("x_usr").Click = [this] { x_usr_Click(); };
    menu("s_pwd").Click = [this] { s_pwd_Click(); };
    menu("x_agg").Click = [this] { x_agg_Click(); };
    menu("s_sta").Click = [this] { s_sta_Click(); };
    menu("o_fin").Click = [this] { o_fin_Click(); };
    menuArrays_["x_kit"]->Click = [this](int i) { x_kit_Click(i); };
    menuArrays_["x_kitt"]->Click = [this](int i) { x_kitt_Click(i); };
    menuArrays_["x_zul"]->Click = [this](int i) { x_zul_Click(i); };
    menuArrays_["x_xass"]->Click = [this](int i) { x_xass_Click(i); };
    menuArrays_["m_azi"]->Click = [this](int i) { m_azi_Click(i); };
}

// --- Start-up ---

forms::Picture Ambxelo::builtin(BuiltinPicture which, std::string themeIcon)
{
    // An empty path means there is nothing to read, and the reading is skipped. A picture object
    // comes back in either case, so callers can set it without testing.
    const std::string path = builtinPicture(program_.install(), which);
    std::optional<forms::PictureRead> read;
    if (!path.empty())
        read = pictures_.read(path, themeIcon);
    // When the read fails, the picture still carries its path and theme icon but no bytes read
    // here.
    return read ? read->picture : forms::Picture{path, std::move(themeIcon)};
}

// Two steps wait for the person: the login, and the creation of a first company inside
// leggiaziende(). The program can be ended during either, hence the quitting() test after each;
// without it the menus or the news would be set up on a program that is ending.
void Ambxelo::startup()
{
    barra1.setPicture(builtin(BuiltinPicture::Strip, {}));
    for (const auto& [image, which] :
         {std::pair{&Image2, BuiltinPicture::Company}, std::pair{&user2, BuiltinPicture::User},
          std::pair{&Image3, BuiltinPicture::Compact},
          std::pair{&Image4, BuiltinPicture::Restore2}})
        image->setPicture(builtin(which, themeIconOf(which)));
    impostaschermo();
    rete.setCaption("Attendere - inizializzazione sistema");
    aggiornamodulo();
    if (!program_.tokensUnread().empty())
        program_.app().msgBox(program_.tokensUnread(),
                              forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                              forms::titleAttenzione);
    scaricanotizie();
    // Text1 is a parking place for the focus. It has to be visible to take the focus, so it is put
    // 1000 beyond the right edge of the screen, where nobody sees it.
    Text1.setLeft(program_.app().screenSize().width + 1000);
    Text1.setVisible(true);
    Text1.setFocus();
    // The hook is optional; when nothing has been set, the start-up goes on without it.
    if (program_.caricaconfig)
        program_.caricaconfig();
    setCaption("Ambrelo Kesti 15.1");
    rete.setCaption("");
    rete.setForeColor(forms::colorBlack);
    // Has to precede impostamenu(), which takes the user number, and from it the rights, out of
    // the caption the login fills.
    login();
    if (program_.app().quitting())
        return;
    impostamenu();
    caricabottoni();
    leggiaziende();
    if (program_.app().quitting())
        return;
    mostranotizie();
    controllaschermo();
}

void Ambxelo::impostaschermo()
{
    // Runs at start-up and again from Image4_Click() to bring the full window back, so it must
    // give the same layout however often it is called. The bar is sized first, since the boxes are
    // placed from its right edge.
    const forms::Size screen = program_.app().screenSize();
    setWindowState(forms::WindowState::Normal);
    move(0, 0, screen.width, screen.height);
    dpischermo = program_.screenDpi();
    // Sizes are in twips, 1440 to the inch. At 96 dpi a pixel is 15 twips, so a screen of 15360 by
    // 11520 comes to 1024 by 768 pixels; at 120 dpi it is 12 twips. A density of 0 counts as 96,
    // which avoids a division by zero.
    const double twipsPerPixel = 1440.0 / (dpischermo > 0 ? dpischermo : 96);
    altezzapixel = static_cast<int>(std::lround(screen.height / twipsPerPixel));
    larghezzapixel = static_cast<int>(std::lround(screen.width / twipsPerPixel));
    barra1.setLeft(0);
    barra1.setWidth(width());
    datax.setLeft(barra1.width() - (datax.width() + 180));
    // The date shown is the installation's working date, which may differ from the computer's own.
    // Restoring the full window reads it again.
    datax.setValue(toFormsDate(vb::today(program_.install())));
    selazienda0.setLeft(barra1.width() - (selazienda0.width() + 180));
    selazienda0.setTop(120);
    // The user box is placed from the company box, so selazienda0 must already have its final
    // left.
    user0.setLeft(selazienda0.left() - (user0.width() + 120));
    user0.setTop(120);
    user0.setVisible(false);
    rete.setWidth(barra1.width() - 2000);
    rete.setTop(barra1.height() - (rete.height() + 105));
    Image3.setLeft(screen.width - (Image3.width() + 180));
    Image3.setTop(screen.height - (Image3.height() + 1100));
    applyBackground();
}

void Ambxelo::applyBackground()
{
    const BackgroundChoice b = readBackground(program_.install());
    // The layout runs again each time the full window is restored; the flag keeps an unreadable
    // settings file from being reported more than once per run.
    if (!b.unreadable.empty() && !backgroundSaid_) {
        backgroundSaid_ = true;
        program_.app().msgBox(b.unreadable, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                              forms::titleAttenzione);
    }
    const int n = b.read ? static_cast<int>(vb::val(b.choice)) : 0;
    // Three cases: a colour that could be read is used, a colour line that could not be read keeps
    // the window's present colour, and no line at all gives the default.
    forms::Color colour = defaultBackColor;
    if (b.colorRead)
        colour = b.color;
    else if (b.hasColorLine)
        colour = backColor();
    layOutBackground(n, b.path, colour, false);
}

// The number picks the layout: 0 or less is a plain colour, 1 to 16 a picture, 17 or more the low
// strip. With justSaved the choice is laid out on a window already in use; without it,
// impostaschermo() has just restored and sized the window.
void Ambxelo::layOutBackground(int n, const std::string& ownPicture, forms::Color colour,
                               bool justSaved)
{
    const forms::Size screen = program_.app().screenSize();
    // The window may still be the low strip from the choice before, so it gets the full screen
    // back before the new background is placed.
    if (justSaved) {
        setWindowState(forms::WindowState::Normal);
        move(0, 0, screen.width, screen.height);
    }
    // The size is set whenever a picture number survives the block below: a picture that cannot be
    // read or measured turns n into 0, and that case returns before size is dereferenced. Keep
    // this if a branch is added.
    std::optional<forms::Size> size;
    if (n > 0 && n < 17) {
        // Stretching may be left on from a larger picture; it is turned off so that this one shows
        // at its own size unless the test further down turns it on again.
        Image1.setStretch(false);
        const std::string path = backgroundPicture(program_.install(), n, ownPicture);
        const std::optional<forms::PictureRead> read = pictures_.read(path);
        size = read ? pictureSize(*read->picture.bytes) : std::nullopt;
        if (size) {
            Image1.setPicture(read->picture);
            Image1.setWidth(size->width);
            Image1.setHeight(size->height);
        } else {
            n = 0;
        }
    }
    // The strip needs a screen of ordinary density and size; a saved choice is laid out as
    // chosen.
    if (!justSaved && n == 17 && (dpischermo > 100 || larghezzapixel < 1024 || altezzapixel < 600))
        n = 0;
    if (n <= 0) {
        Image1.setVisible(false);
        setBackColor(colour);
        Image3.setVisible(true);
        Image4.setVisible(false);
        return;
    }
    // The height is the one Image3_Click() uses for the compact window, but here both icons are
    // hidden, so the strip offers no switch back to the full window.
    if (n >= 17) {
        Image3.setVisible(false);
        Image4.setVisible(false);
        setWindowState(forms::WindowState::Normal);
        move(0, 0, screen.width, 1960);
        return;
    }
    if (justSaved)
        Image1.setVisible(true);
    const int tallerThan =
        justSaved ? screen.height - (barra1.height() + 180) : screen.height - 400;
    // The picture is scaled to the screen when it is larger both ways. One that exceeds a single
    // side keeps its size and goes through the centring below.
    if (size->width > screen.width && size->height > tallerThan) {
        Image1.setStretch(true);
        Image1.move(0, barra1.top(), screen.width, screen.height - 400);
    } else {
        // On a screen 15360 wide, a picture of 12000 gets a left of 1680, and one of 18000 gets
        // -1320, which cuts the same amount off both sides.
        Image1.setLeft((screen.width - size->width) / 2);
        Image1.setTop(barra1.top() / 2 + (screen.height - 400 - size->height) / 2);
    }
    Image3.setVisible(true);
    Image4.setVisible(false);
}

void Ambxelo::aggiornamodulo()
{
    const std::string pending = program_.install().programFile("ambfass.ex_");
    // Anything there is tried: what is no ordinary file (a link, a pipe) is refused at once by
    // the reading of the package, naming it.
    if (vb::entryKind(pending) == vb::EntryKind::Missing)
        return;
    // The client is replaced only by a package whose maker's signature names the client at a
    // version not older than the one installed; the pending copy stays for the next start
    // when the copy cannot be made.
    const amb::service::Verifier verifier(program_.starter().executablesFolder());
    const std::string target = program_.starter().executableFor("\\ambwin\\ambwin\\ambfass");
    // The status line is borrowed for the waiting message, so its text is kept here and put back
    // on each way out of the loop.
    const std::string kept = rete.caption();
    // Another desk's install ends within seconds; one that does not (its program hangs, its desk
    // froze) holds this start no longer than the bound.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(program_.updateWait());
    // One case repeats the loop: the pair being held by another. Every other result returns, and
    // err is made new in each round so that a dismissed cause does not carry over.
    for (;;) {
        vb::Err err;
        // A pending copy left behind would be installed again at every start: the one
        // installed goes, and one placed since stays for the next start. The pair is asked for
        // a tenth of a second at a time, the window's events running in between.
        const Installed done = installPackage(err, verifier, pending, target, "AMBFASS",
                                              AfterInstall::RemovePair, nullptr, {5, 20});
        if (done == Installed::HeldByAnother) {
            // Another desk installs the update (or the client places it) right now: this start
            // waits for the end, saying so, and then goes on with what it left.
            err.dismiss("waited for, and said on the status line");
            if (std::chrono::steady_clock::now() >= deadline) {
                rete.setCaption(kept);
                program_.app().msgBox(msgUpdateNotEnded,
                                      forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation,
                                      forms::titleAttenzione);
                return;
            }
            rete.setCaption(msgUpdateBeingInstalled);
            program_.app().doEvents();
            continue;
        }
        rete.setCaption(kept);
        // The copy installed by the desk waited for is gone with its signature: nothing to do.
        if (done == Installed::Failed && vb::isMissing(err)) {
            err.dismiss("installed and removed by the program the start waited for");
            return;
        }
        // Both results are shown with their cause, and then the start goes on: the caller gets no
        // result, so a client that could not be updated does not stop the main program.
        if (done == Installed::Failed || done == Installed::NotRemoved)
            forms::showFileError(program_.app(), err);
        return;
    }
}

void Ambxelo::scaricanotizie()
{
    // The banner already on disk decides whether a new one is fetched. Whether the reading failed
    // is handed to bannerOutOfDate() together with the lines.
    const vb::Date today = vb::today(program_.install());
    const std::string path = program_.install().resolve("\\ambwin\\ambrelo.bnn");
    vb::Err err;
    const std::vector<std::string> lines = vb::readTextFile(err, path, vb::settingsFileLimit);
    if (!bannerOutOfDate(lines, static_cast<bool>(err), today))
        return;
    // Without a downloader nothing is fetched, and mostranotizie() works from whatever banner the
    // folder holds.
    if (!program_.downloader())
        return;
    rete.setCaption("Controllo disponibilità aggiornamenti");
    program_.app().doEvents();
    // The download writes into this folder, so it has to exist first; if it cannot be made, the
    // error is shown and the fetch is skipped.
    if (!vb::makeFolders(err, program_.install().ambwinFolder())) {
        forms::showFileError(program_.app(), err);
        return;
    }
    // No result is looked at here. mostranotizie() reads the same path later and shows no news
    // when the file is absent or unreadable.
    program_.downloader()(program_.settings().bannerAddress(), path,
                          program_.settings().downloadSeconds);
}

// The caption set here is more than display: currentCompany() reads the code back from it, so its
// first three characters must stay the company code.
void Ambxelo::setCompanyBox(int code, const std::string& line)
{
    const amb::archives::CompanyBox box = amb::archives::CompaniesList::box(code, line);
    selazienda.setCaption(box.selazienda);
    selazienda2.setCaption(box.selazienda2);
}

int Ambxelo::currentCompany() const
{
    // A caption that starts with "012" gives 12. An empty one gives 0, the same value as company
    // 000, so the two cannot be told apart by this result.
    return static_cast<int>(vb::val(vb::left(selazienda.caption(), 3)));
}

void Ambxelo::leggiaziende()
{
    vb::Err err;
    const std::vector<std::string> lines =
        vb::readTextFile(err, program_.install().programFile("ambrelo.azi"));
    if (err && !vb::fileExists(program_.install().programFile("ambrelo.azi"))) {
        // Mode 0 marks the creation that the start-up itself asks for; the menu opens the same
        // form with modes 1 to 4.
        program_.modoazienda = 0;
        program_.showForm("zulcrea");
        // The wait is entered just when the form is there to end it: attesaform stays 1 until
        // something else changes it, and with no form the start would hang.
        if (program_.hasForm("zulcrea")) {
            program_.attesaform = 1;
            program_.app().waitUntil([this] { return program_.attesaform != 1; });
        }
        if (program_.app().quitting())
            return;
    } else {
        // The position in the file is the index of the company, the first line being company 0.
        // The array has a fixed size: missing lines are filled with empty text, and lines beyond
        // its end are ignored.
        for (size_t i = 0; i < aziende.size(); ++i)
            aziende[i] = i < lines.size() ? lines[i] : std::string();
        setCompanyBox(0, aziende[0]);
    }
    const std::string uso = program_.install().programFile("ambrelo.uso");
    // Every start begins on company 0, and this file has to agree with the company box and with
    // aziendacorrente. A failed write is reported but does not stop the start.
    if (!amb::archives::writeCompanyInUse(uso, 0))
        forms::showFileError(program_.app(), uso);
    program_.aziendacorrente = 0;
    selazienda0.setVisible(true);
}

void Ambxelo::mostranotizie()
{
    // Cleared first, so that no link of an earlier banner is left when this one has none.
    linknotizia.clear();
    vb::Err err;
    const std::vector<std::string> lines = vb::readTextFile(
        err, program_.install().resolve("\\ambwin\\ambrelo.bnn"), vb::settingsFileLimit);
    vb::clearIfMissing(err); // no banner: no news
    // The banner is only news fetched from the site, fetched again at the next start: one
    // that cannot be read shows none and nothing else depends on it.
    err.dismiss("an unreadable news banner shows no news");
    // The news is chosen for the date in the date box, which is the working date, not the
    // computer's clock.
    const vb::Date day = vb::Date::parse(datax.text());
    const BannerView v = bannerView(lines, day);
    linknotizia = v.link;
    if (!v.hasText)
        return;
    rete.setCaption(v.text);
    // Text is measured in points and a point is 20 twips, so 100 points give a width of 2060 with
    // the margin. The link button is placed from this width, which must therefore be set first.
    rete.setWidth(static_cast<int>(forms::textWidthPoints(rete.font(), v.text) * 20) + 60);
    if (!linknotizia.empty()) {
        oklinkbut.setLeft(rete.left() + rete.width() + 120);
        oklinkbut.setVisible(true);
    }
}

// Works from the figures impostaschermo() left, and stacks the warnings upwards from Image3:
// alert2 for density directly above it, alert1 for size above alert2, or above Image3 when the
// density is ordinary.
void Ambxelo::controllaschermo()
{
    bool fontWarning = false;
    if (dpischermo > 100) {
        alert2.setLeft(width() - (alert2.width() + 180));
        alert2.setTop(Image3.top() - (alert2.height() + 120));
        alert2.setVisible(true);
        fontWarning = true;
    }
    if (larghezzapixel >= 1024 && altezzapixel >= 600)
        return;
    alert1.setLeft(width() - (alert1.width() + 180));
    alert1.setTop(fontWarning ? alert2.top() - (alert1.height() + 60)
                              : Image3.top() - (alert1.height() + 120));
    alert1.setVisible(true);
}

// --- Working date, window modes, end of work ---

void Ambxelo::datax_LostFocus()
{
    // Cleared before the date is stored, so a menu opened from now on no longer moves the focus.
    program_.focusdata = 0;
    const forms::Date d = datax.value();
    const vb::Date picked = vb::Date::fromDmy(d.day, d.month, d.year);
    vb::Err err;
    // The computer's own date is no working date of its own: the installation follows the
    // clock again, instead of staying on this day when the clock moves on.
    const bool written = picked == vb::Date::systemToday()
                             ? vb::clearWorkingDate(err, program_.install())
                             : vb::setWorkingDate(err, program_.install(), picked);
    if (!written)
        forms::showFileError(program_.app(), err, vb::workingDateFile(program_.install()));
}

// Shrinks the window to a low strip along the top and puts the restore icon just left of the date
// box. Nothing is saved, so the next start lays the window out from the settings again.
void Ambxelo::Image3_Click()
{
    Image3.setVisible(false);
    setWindowState(forms::WindowState::Normal);
    move(0, 0, program_.app().screenSize().width, 1960);
    Image4.setLeft(datax.left() - (Image4.width() + 60));
    Image4.setTop(datax.top());
    Image4.setVisible(true);
}

void Ambxelo::Image4_Click()
{
    // The full layout also hides Image4, since each way through layOutBackground() does so, and it
    // reads the saved background again.
    impostaschermo();
}

void Ambxelo::o_fin_Click()
{
    std::string days;
    // The hook fills days and answers 2 when the automatic copy is due, 1 when a reminder is, and
    // anything else for neither. With no hook set the answer is 0 and just the final question is
    // asked.
    int r = leggipromemoria ? leggipromemoria(days) : 0;
    const forms::MsgStyle question = forms::MsgStyle::YesNo | forms::MsgIcon::Question;
    if (r == 2) {
        const std::string text = (days.empty() ? std::string("Non è mai stata effettuata la ")
                                               : "Sono trascorsi " + days + " dall'ultima ") +
                                 "copia di backup automatica. Desideri effettuare la copia ora?";
        // The automatic copy is a copy as the backup window makes one: it needs its right.
        if (program_.app().msgBox(text, question, "Copie automatiche di backup") ==
                forms::MsgResult::Yes &&
            program_.checkPosition(rightsPosition("x_bak")) && copiaautomatica)
            copiaautomatica();
        // After the automatic copy, made or declined, the end of work goes on to the final
        // question. The reminder below differs: a Yes there returns, so that the program does not
        // end under the open backup window.
        r = 0;
    }
    if (r == 1) {
        const std::string text = (days.empty() ? std::string("Non è mai stata effettuata la ")
                                               : "Sono trascorsi " + days + " dall'ultima ") +
                                 "copia di backup. Desideri effettuare la copia ora?";
        if (program_.app().msgBox(text, question, "Promemoria copie di backup") ==
            forms::MsgResult::Yes) {
            if (program_.checkPosition(rightsPosition("x_bak")))
                program_.showForm("zulabak");
            return;
        }
    }
    if (program_.app().msgBox("Sei proprio sicuro?", question, "Fine lavoro") !=
        forms::MsgResult::Yes)
        return;
    // A module that does not end yet is named, and the main program stays so that the work
    // can be ended once it is closed: left running, it would work on under a restore.
    ending_ = true;
    // With ending_ already set, an unload arriving during the closing, or caused by endProgram(),
    // passes straight through Form_QueryUnload() instead of closing the modules a second time. A
    // failure has to clear it, or the close box would later skip the modules.
    if (!program_.launcher().chiudiprogrammi()) {
        ending_ = false;
        return;
    }
    program_.endProgram();
}

// Calls must come in pairs, true and then false. A second true would save the waiting message
// itself as the text to restore.
void Ambxelo::showEndWait(bool waiting)
{
    if (waiting) {
        statusBeforeEnd_ = rete.caption();
        rete.setCaption(msgClosingModules);
    } else {
        rete.setCaption(statusBeforeEnd_);
    }
}

void Ambxelo::Form_QueryUnload(bool& cancel, forms::UnloadMode mode)
{
    if (ending_)
        return;
    ending_ = true;
    // The person's close box keeps the window while a module does not end; the end of the
    // session ends the main program all the same.
    if (!program_.launcher().chiudiprogrammi() && mode == forms::UnloadMode::FormControlMenu) {
        ending_ = false;
        cancel = true;
        return;
    }
    // Posted, not called, so that the program ends after this unload event has returned and not
    // from inside the window's own handler.
    program_.app().post([this] { program_.endProgram(); });
}

// --- Menus ---

void Ambxelo::menuOpened()
{
    // Moving the focus away triggers the date box's LostFocus, which stores the date. Without this
    // a program started from the menu could still find the old working date.
    if (program_.focusdata == 1)
        Text1.setFocus();
}

void Ambxelo::lanciaprogramma(const std::string& program, const std::string& caption)
{
    // The company is read from the window at the moment of the start, so a module gets the one
    // shown then, even if it was changed a second before.
    program_.launcher().lanciaprogramma(program, caption, currentCompany());
}

void Ambxelo::lanciakit(const std::string& program)
{
    program_.launcher().lanciakit(program, currentCompany());
}

void Ambxelo::moduleItem(const std::string& key)
{
    // Looks the key up in the table at each click, so program and caption have one source. A key
    // with no program does nothing.
    for (const MenuDef& d : menuTree())
        if (menuKey(d.name, d.index) == key && d.program) {
            lanciaprogramma(d.program, d.windowCaption);
            return;
        }
}

void Ambxelo::handoverItem(const std::string& key, const std::string& program,
                           const std::string& caption)
{
    // The items ending in 1 give kind 1 and those ending in 2 give kind 0: x_ambbol1 sends 1,
    // x_ambbol2 sends 0.
    const int kind = key == "x_ambbol1" || key == "x_ambacq1" ? 1 : 0;
    vb::Err err;
    // The file is shared by every desk, so the start carries its own kind on its launch line;
    // the file is still written for whoever reads it, and a failure is said before the start.
    if (!vb::writeTextFile(err, program_.install().programFile("ambrelo.cmd"),
                           {std::to_string(kind)}))
        forms::showFileError(program_.app(), err);
    program_.launcher().lanciaprogramma(program, caption, currentCompany(), kind);
}

// A negative number means "leave as it is". Both values are set before the form is shown, so that
// it can already read them while opening.
void Ambxelo::formItem(const std::string& form, int tipo, int prima)
{
    if (tipo >= 0)
        program_.tipofunzione = tipo;
    if (prima >= 0)
        program_.primaattivazione = prima;
    program_.showForm(form);
}

namespace {

// The kit program of a kit item; null for a key that starts none.
const char* kitOf(const std::string& key)
{
    for (const KitItem& k : kitItems())
        if (key == k.item)
            return k.program;
    return nullptr;
}

} // namespace

void Ambxelo::x_kit_Click(int index)
{
    const std::string key = menuKey("x_kit", index);
    const char* kit = kitOf(key);
    if (!kit)
        return;
    // Rights are asked before the users are counted, so a person without this right does not get
    // the messages about the user table.
    if (!program_.checkPosition(rightsPosition(key)))
        return;
    // Item 3 hands out rights, which needs a user besides the administrator: with a count of 0 or
    // 1 a message explains why and the kit is not started; from 2 on it is.
    if (index == 3) {
        const int users = contautenti(program_.install());
        if (users == 0) {
            program_.app().msgBox(
                "Non è stato definito alcun utente per cui non è possibile attribuire privilegi. "
                "Per creare gli utenti utilizzate la funzione 'tabella utenti' del menu 'utilità'",
                errorOk, forms::titleAttenzione);
            return;
        }
        if (users == 1) {
            program_.app().msgBox(
                "E' stato definito solo l'utente amministratore al quale sono attribuiti "
                "automaticamente tutti i privilegi. Per creare gli utenti utilizzate la funzione "
                "'tabella utenti' del menu 'utilità'",
                errorOk, forms::titleAttenzione);
            return;
        }
    }
    lanciakit(kit);
}

void Ambxelo::x_kitt_Click(int index)
{
    const std::string key = menuKey("x_kitt", index);
    // The order matters: a key with no kit ends the test before the rights are asked, so an unused
    // index stays silent.
    if (const char* kit = kitOf(key); kit && program_.checkPosition(rightsPosition(key)))
        lanciakit(kit);
}

void Ambxelo::x_agg_Click()
{
    if (program_.checkPosition(rightsPosition("x_agg")))
        program_.zulagg2().show();
}

void Ambxelo::s_sta_Click()
{
    if (program_.checkPosition(rightsPosition("s_sta")))
        CMDialog1.showPrinter();
}

void Ambxelo::s_pwd_Click()
{
    // 0 stands for a login without a user, 1 for the administrator, and higher numbers for the
    // other users, who alone change their password through this window.
    const int user = userNumberOf(nuser.caption());
    if (user == 0)
        program_.app().msgBox("Per poter modificare la password è necessario farsi attribuire "
                              "un accesso dall'amministratore di sistema.",
                              errorOk, forms::titleAttenzione);
    else if (user == 1)
        program_.app().msgBox("Per poter modificare la password di accesso dell'amministratore "
                              "di sistema utilizzare la tabella degli utenti.",
                              errorOk, forms::titleAttenzione);
    else
        program_.showForm("zulpasw");
}

void Ambxelo::x_usr_Click()
{
    // Number 0 is let in along with the administrator, so the table can be opened to create the
    // first user while there is none.
    if (userNumberOf(nuser.caption()) <= 1)
        program_.showForm("zultpwd");
    else
        program_.app().msgBox("Solo l'amministratore di sistema può impostare la tabella degli "
                              "utenti",
                              errorOk, forms::titleAttenzione);
}

void Ambxelo::m_azi_Click(int index)
{
    const int c = currentCompany();
    const std::string messageA =
        "Selezionare una azienda con codice inferiore a 990 prima di richiamare questa funzione.";
    const std::string messageB =
        "Selezionare una azienda con codice diverso da 000 prima di richiamare questa funzione.";
    if ((index == 3 || index == 4) && c > 990) {
        program_.app().msgBox(messageA, errorOk, forms::titleAttenzione);
        return;
    }
    // Company 000 is refused here for items 4 and 6. Item 4 passes through both tests, so it
    // depends on the code in two ways.
    if ((index == 4 || index == 6) && c == 0) {
        program_.app().msgBox(messageB, errorOk, forms::titleAttenzione);
        return;
    }
    // Items 1 to 4 share one form and differ by modoazienda, which must be set before the form is
    // shown.
    if (index >= 1 && index <= 4) {
        program_.modoazienda = index;
        program_.showForm("zulcrea");
    } else if (index == 5) {
        program_.showForm("duplicaazienda");
    } else if (index == 6) {
        program_.showForm("eliminaazienda");
    }
}

// --- Login and company choice ---

void Ambxelo::login()
{
    // The caption doubles as the signal that the login is over. At a change of user it still holds
    // the previous name, and without clearing it the wait would end at once with the old user.
    nuser.setCaption("");
    program_.zulchkp().show();
    program_.app().waitUntil([this] { return !nuser.caption().empty(); });
}

// The rights belong to the user, so the menus are set again after the login. The toolbar needs no
// rebuild, because a click on it checks the rights or the item's state at that moment.
void Ambxelo::user2_Click()
{
    user0.setVisible(false);
    login();
    if (!program_.app().quitting())
        impostamenu();
}

void Ambxelo::Image2_Click()
{
    // Set before the form is shown, so that an answer given while it opens is not overwritten. Any
    // value other than 1 ends the wait.
    program_.attesaform = 1;
    program_.zulselazi().show();
    program_.app().waitUntil([this] { return program_.attesaform != 1; });
}

void Ambxelo::showTooltip(const std::string& text, int left)
{
    llabel.setCaption(text);
    // Points times 20 give twips: a text of 90 points makes llabel 1800 wide and the frame around
    // it 1980.
    llabel.setWidth(static_cast<int>(forms::textWidthPoints(llabel.font(), text) * 20));
    label.setTop(barra1.height() - 500);
    label.setLeft(left);
    label.setWidth(llabel.width() + 180);
    label.setVisible(true);
}

// --- Menu build ---

void Ambxelo::impostamenu()
{
    // Also runs at each change of user, so every enabled state that depends on rights is computed
    // anew. The rights string goes to the Program first, since positionGranted() is asked about it
    // in the loops below.
    const int user = userNumberOf(nuser.caption());
    const std::string rights = privilegeString(program_.install(), user);
    program_.setPrivilegi(rights);
    std::vector<std::string> lines;
    bool contabilitaHidden = false;
    std::string lastCode;
    for (const ModuleItem& m : moduleItems()) {
        const std::string code = m.code;
        // A module can have several rows, and its code is listed once as long as they stand
        // together: rows =GIO, =GIO, =PIA give the two lines =GIO and =PIA.
        if (code != lastCode) {
            lines.push_back(code);
            lastCode = code;
        }
        // Asked before the row's own area is made visible just below, because showing m_con would
        // change the answer.
        if (code == "=PIA")
            contabilitaHidden = !menu("m_con").visible();
        if (m.area)
            menu(m.area).setVisible(true);
        if (m.submenu) {
            menu(m.submenu).setVisible(true);
            if (code == "=GIO")
                menu(m.submenu).setEnabled(true);
        }
        // An item of a listed module is shown even when the right is missing; it is then disabled,
        // not hidden.
        if (m.item) {
            forms::Menu& item = menu(m.item);
            item.setVisible(true);
            item.setEnabled(program_.positionGranted(m.position));
        }
        if (code == "=EMF" || code == "=FPA") {
            menu("x_fpa").setVisible(true);
            menu("x_fpa").setEnabled(true);
        }
        if (code == "=RCA")
            menu("x_cas").setVisible(true);
        if (code == "=PIA" && contabilitaHidden)
            menu("x_ambblc").setVisible(false);
    }
    // The items that no module code governs follow the rights line too: the rights kit
    // writes their positions, and a right it withholds is withheld here.
    for (const FixedItem& f : fixedItems())
        menu(f.item).setEnabled(program_.positionGranted(f.position));
    vb::Err err;
    if (!vb::writeTextFile(err, program_.install().programFile("ambrelo.prg"), lines))
        forms::showFileError(program_.app(), err);
    // The company menu belongs to no module, so it is shown whatever the table holds.
    menu("x_azi").setVisible(true);
    for (int i = 1; i <= 6; ++i)
        menu(menuKey("m_azi", i)).setVisible(true);
}

// --- Toolbar ---

void Ambxelo::caricabottoni()
{
    tabbottoni = loadToolbar(program_.install());
    int count = 0;
    int left = 120;
    // Buttons may fill the bar up to the first box on its right: the user box when it is shown,
    // the company box otherwise. Those positions come from impostaschermo(), which must have run.
    const int limit = user0.visible() ? user0.left() : selazienda0.left();
    for (int n = 1; n <= toolbarEntries; ++n) {
        const ToolbarEntry& e = tabbottoni[n];
        if (vb::trim(e.command).empty())
            continue;
        ++count;
        if (count > toolbarButtons)
            break;
        forms::Image& b = bottoni1[count - 1];
        entryOfButton[static_cast<size_t>(count - 1)] = n;
        // Each button takes 600. With a limit of 2000 they stand at 120, 720 and 1320; the next,
        // at 1920, would reach 2520 and stays hidden, as do the ones after it.
        if (left + 600 >= limit)
            continue;
        // The built-in picture carries the theme icon of the entry's command, which the
        // desktop draws in its place when its theme has it.
        const auto ownPicture = [&] {
            return builtin(toolbarPicture(count - 1), toolbarIcon(vb::trim(e.command)));
        };
        // No picture gives a blank button that still works, "*" gives the built-in picture for the
        // button's position, and anything else is a path. A file that cannot be read or measured
        // falls back to the built-in one.
        if (e.picture.empty()) {
            b.setPicture({});
        } else if (e.picture == "*") {
            b.setPicture(ownPicture());
        } else {
            const std::optional<forms::PictureRead> read =
                pictures_.read(program_.install().resolve(e.picture));
            if (const auto size = read ? pictureSize(*read->picture.bytes) : std::nullopt) {
                b.setPicture(read->picture);
                b.setWidth(size->width);
                b.setHeight(size->height);
            } else {
                b.setPicture(ownPicture());
            }
        }
        b.setTop(180);
        b.setLeft(left);
        b.setVisible(true);
        left += 600;
    }
}

void Ambxelo::bottoni1_Click(int index)
{
    hideTooltip();
    const ToolbarEntry& e = tabbottoni[static_cast<size_t>(entryOfButton[index])];
    const std::string command = vb::trim(e.command);
    if (command == "*info") {
        program_.zulabout().show();
    } else if (command == "*help1") {
        ApriPDF(1);
    } else if (command == "*help2") {
        ApriPDF(2);
    } else if (command == "*assistenza") {
        program_.tipofunzione = 1;
        program_.zultass().show();
    } else if (command == "*backup") {
        if (program_.checkPosition(rightsPosition("x_bak")))
            program_.showForm("zulabak");
    } else if (command == "*restore") {
        if (program_.checkPosition(rightsPosition("x_res")))
            program_.showForm("zularip");
    } else if (command == "*calcolatrice") {
        if (program_.checkPosition(rightsPosition("s_clc")))
            lanciaprogramma("calc", "Calcolatrice");
    } else if (command == "*print") {
        s_sta_Click();
    } else if (command == "*agg") {
        x_agg_Click();
    } else if (command == "*dispo" || command == "*internet" || command == "*richagg" ||
               command == "*mail" || command == "*mailarc" || command == "*sito" ||
               command == "*posta") {
        // The names here must match those in the condition above: at() throws for a name the map
        // lacks, so a new command has to be added in both places. The kit map below works the same
        // way.
        static const std::map<std::string, int> actions = {
            {"*dispo", 1},   {"*internet", 2}, {"*richagg", 3}, {"*mail", 4},
            {"*mailarc", 5}, {"*sito", 6},     {"*posta", 7}};
        x_zul_Click(actions.at(command));
    } else if (command == "*kit1" || command == "*kit2" || command == "*kit3" ||
               command == "*kit4" || command == "*kit6") {
        static const std::map<std::string, int> kits = {
            {"*kit1", 0}, {"*kit2", 1}, {"*kit3", 2}, {"*kit4", 3}, {"*kit6", 5}};
        x_kit_Click(kits.at(command));
    } else if (command == "*kit51" || command == "*kit52" || command == "*kit53") {
        // The last character is the item's index, so "*kit52" gives 2. These three go to x_kitt
        // because that menu holds them as an array of its own.
        x_kitt_Click(command.back() - '0');
    } else if (command == "*fine") {
        o_fin_Click();
    } else if (command == "*") {
        return;
    } else if (!e.command.empty() && e.command[0] == '=') {
        // The toolbar relies on what impostamenu() set: a module starts from here if its menu item
        // is both visible and enabled. An unknown code gets the same message as a withheld one.
        const std::optional<ToolbarModule> m = toolbarModule(e.command);
        if (m && menu(m->item).visible() && menu(m->item).enabled()) {
            if (isHandoverItem(m->item))
                handoverItem(m->item, m->program, e.tooltip);
            else
                lanciaprogramma(m->program, e.tooltip);
        } else {
            program_.app().msgBox("Funzione non disponibile per il profilo utente selezionato",
                                  errorOk, forms::titleAttenzione);
        }
    }
}

// --- Assistance, help and web links ---

bool Ambxelo::GoURL(const std::string& address)
{
    // The address may come from the downloaded banner or from the settings, so it must pass
    // isWebAddress() before the desktop is asked to open it. The cause starts with a text for that
    // refusal, and the desktop can replace it.
    const std::string trimmed = vb::trim(address);
    std::string cause = trimmed.empty() ? "nessun indirizzo" : "indirizzo Internet non valido";
    if (isWebAddress(address) && program_.host().openWithDesktop(trimmed, &cause))
        return true;
    // A page that does not open is said, with the desktop's cause, rather than passed over.
    program_.app().msgBox("Non è stato possibile aprire l'indirizzo " + trimmed + " (" + cause +
                              ")",
                          forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation,
                          forms::titleAttenzione);
    return false;
}

void Ambxelo::startClient(const std::string& code, bool endAfter)
{
    // A client that is already open is brought to the front, and the code is not passed on to it.
    if (program_.host().activateWindowByCaption(clientCaption)) {
        if (endAfter)
            program_.endProgram();
        return;
    }
    // The main program ends just when the client is running: if the start fails, the return comes
    // before endProgram() and the person keeps the window.
    if (!program_.startProgram("\\ambwin\\ambwin\\ambfass " + code))
        return;
    if (endAfter)
        program_.endProgram();
}

void Ambxelo::x_zul_Click(int index)
{
    static const std::map<int, std::string> codes = {{1, "005"}, {2, "001"}, {3, "011"}, {4, "007"},
                                                     {5, "008"}, {6, "002"}, {8, "009"}};
    // The rights positions of the Internet entries: the menu's items have their own; the two
    // actions only the toolbar reaches take the entries the rights kit lists for them (the
    // update request by mail, 403; the site, 406, as "*sito" names it).
    const int position = index == 3   ? 403
                         : index == 6 ? 406
                                      : rightsPosition(menuKey("x_zul", index));
    // Asked before the index is looked at, so the site link and the client's functions are held to
    // the same rule.
    if (!program_.checkPosition(position))
        return;
    if (index == 7) {
        GoURL(program_.settings().site);
        return;
    }
    const auto it = codes.find(index);
    // An index without a code does nothing. Index 2 is the one that ends the main program once the
    // client is up: it sends "001" with endAfter true.
    if (it != codes.end())
        startClient(it->second, index == 2);
}

void Ambxelo::x_xass_Click(int index)
{
    // The order of the menu is not the order of the documents: item 1 opens document 3 and item 2
    // opens document 2.
    switch (index) {
    case 0:
        ApriPDF(1);
        break;
    case 1:
        ApriPDF(3);
        break;
    case 2:
        ApriPDF(2);
        break;
    case 3:
    case 4:
    case 5:
        // Items 3, 4 and 5 become functions 1, 2 and 3; the toolbar's "*assistenza" opens the same
        // window with 1.
        program_.tipofunzione = index - 2;
        // A window still loaded from another function is unloaded first, so that it opens afresh
        // for the new tipofunzione.
        if (program_.zultass().loaded())
            program_.zultass().unload();
        program_.zultass().show();
        break;
    default:
        break;
    }
}

void Ambxelo::ApriPDF(int document)
{
    static const std::map<int, std::string> files = {
        {1, "ambrelo1.pdf"}, {2, "amb_agg1.pdf"}, {3, "ambrelo2.pdf"}};
    const auto it = files.find(document);
    if (it == files.end())
        return;
    const std::string path = program_.install().programFile(it->second);
    int result = 33;
    // The file is looked for before the desktop is asked, so a missing guide is reported as such
    // and not blamed on the reader.
    if (!vb::fileExists(path))
        result = 2;
    else if (!program_.host().openWithDesktop(path))
        result = 31;
    if (result > 32)
        return;
    std::string reason = "Errore sconosciuto";
    switch (result) {
    case 2:
        reason = "File PDF non trovato";
        break;
    case 3:
        reason = "Cartella o Percorso non trovato";
        break;
    case 5:
        reason = "Accesso negato";
        break;
    case 8:
        reason = "Memoria esaurita";
        break;
    case 31:
        reason = "Programma Acrobat Reader non installato o non disponibile";
        break;
    case 32:
        reason = "DLL non trovata";
        break;
    default:
        break;
    }
    // Result 31, no program to open the file, leads to the offer to download a reader. Result 2, a
    // missing file, falls through to the plain message, since a new reader would not help there.
    if (result >= 30) {
        if (program_.app().msgBox(
                "Si è verificato un errore durante l'esecuzione di Acrobat Reader (" + reason +
                    "). Clic su SI per scaricare ed installare una nuova versione di Acrobat "
                    "Reader oppure su NO per terminare la procedura",
                forms::MsgStyle::YesNo | forms::MsgIcon::Question,
                "Guida in linea") == forms::MsgResult::Yes)
            GoURL(program_.settings().readerDownload);
        return;
    }
    program_.app().msgBox("Non è stato possibile aprire il file PDF della guida in linea (" +
                              reason + ")",
                          errorOk, "Guida in linea");
}

} // namespace ambrelo
