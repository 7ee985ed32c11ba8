/*
 * Lets menu items be granted or denied to a user by ticking a copy of the main menu. A user's
 * rights are a string with one character a position, 0 for granted and 1 for denied.
 * caricautenti() loads the users into utenti; choosing one copies the entry to utenti[0], the
 * working copy, and preparamenu() turns its characters into ticks. segnati() goes the other way,
 * and memorizzaprivilegi() sends the result to the users' file when another user is chosen or the
 * kit is left with Esci.
 */
#include "kits/ambkmenu/ambkmenu.h"

#include "kits/ambkmenu/program.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/typed_work.h"
#include "platform/vb/error.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"
#include "common/users/users_file.h"

#include <stdexcept>

namespace ambkmenu {

namespace {

constexpr const char* titolo = "Kit privilegi utenti";
constexpr int righeProgrammi = 200;
const auto erroreOk = forms::MsgStyle::OkOnly | forms::MsgIcon::Critical;

// The user of a list entry: the two digits at its start.
int slotDellaVoce(const std::string& voce)
{
    // "03 ROSSI" gives 3. The list skips users with a blank name, so the index of an entry cannot
    // serve as the slot.
    return static_cast<int>(vb::val(vb::left(voce, 2)));
}

} // namespace

Ambkmenu::Ambkmenu(Program& program)
    : forms::Form(program.app(), "ambkmenu", {0, 0, 11175, 6405}, titolo), program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    setBackColor(0x00B1703A);
    forms::Font font;
    font.name = "MS Sans Serif";
    font.size = 8.25;
    font.bold = true;
    setFont(font);
    xx_versione.setCaption("Ver. 14.1.1");
    xx_versione.setAlignment(forms::Alignment::Right);
    Frame1.setCaption("Definizione privilegi utenti");
    for (int i = 0; i < 4; ++i)
        Label2[i].setVisible(false);
    Label2[4].setCaption("Questo kit permette di definire privilegi per i diversi utenti creati "
                         "con la funzione \"tabella utenti\"");
    Label2[5].setCaption("Selezionate innanzitutto l'utente per il quale definire i privilegi "
                         "utilizzando il cursore sottostante.");
    Label2[6].setCaption(
        "Per consentire all'utente l'utilizzo di una funzione di menu oppure per negarne "
        "l'accesso, utilizzate il menu soprastante e clickate sulla voce da modificare: il "
        "simbolo di spunta indica che l'utente avrà accesso a quella funzione mentre la "
        "mancanza della spunta sta a significare che l'utente non avrà accesso a quella "
        "funzione.");
    Label2[7].setCaption("Non sarà possibile definire i privilegi dell'utente amministratore in "
                         "quanto quest'ultimo ha accesso a tutte le funzioni del programma.");
    Label1.setCaption("Definisci i privilegi dell'utente:");
    bottone[bottoneEsci].setCaption("Esci");
    bottone[bottoneConcedi].setCaption("Concedi tutto");
    bottone[bottoneRevoca].setCaption("Revoca tutto");
    forms::pressedLook(bottone, 5190, 5210);

    // The copy of the main menu: every item with a rights position flips its own mark; the
    // headers, the header of the statistics kits and the password change react to no click.
    for (const Voce& v : catalogo()) {
        const amb::menus::MenuDef& d = *v.def;
        // menu() throws for a key not built yet, so the catalogue has to list a parent before its
        // items.
        forms::Menu* parent = d.parent ? &menu(d.parent) : nullptr;
        auto m = std::make_unique<forms::Menu>(*this, d.name, d.caption, parent);
        if (d.index >= 0) {
            // Items of one array share one ArrayEvents, created with the first of them; its
            // handler is set after this loop.
            auto& events = menuArrays_[d.name];
            if (!events)
                events = std::make_unique<forms::ArrayEvents>();
            m->attachToArray(events.get(), d.index);
        }
        // The kit shows its own entry: the administrator may grant it.
        m->setVisible(d.shown || v.key == "x_kit(3)");
        // Taken before the move into menus_ empties m; the map then owns the item, which stays at
        // this address.
        forms::Menu* item = m.get();
        if (v.posizione > 0 && d.index < 0)
            item->Click = [item] { item->setChecked(!item->checked()); };
        menus_[v.key] = std::move(m);
    }
    // One handler serves a whole array and works out the key from the index at each click;
    // position 0 means an item without a right, which keeps its mark.
    for (auto& [name, events] : menuArrays_) {
        const std::string array = name;
        events->Click = [this, array](int index) {
            const std::string key = amb::menus::menuKey(array, index);
            if (amb::menus::rightsPosition(key) == 0)
                return;
            forms::Menu& m = menu(key);
            m.setChecked(!m.checked());
        };
    }

    Load = [this] { Form_Load(); };
    // The close box ends the kit without storing the marks of the user shown, once the person
    // said so when they were changed since that user was chosen.
    forms::closeBoxAsks(
        *this, [this] { return utentecorrente > 1 && segnati() != mostrati_; },
        [this] { program_.endProgram(); });
    Combo1.Click = [this] { Combo1_Click(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
}

forms::Menu& Ambkmenu::menu(const std::string& key)
{
    auto it = menus_.find(key);
    if (it == menus_.end())
        throw std::out_of_range("menu " + key);
    return *it->second;
}

// Passes over a key without an item, where menu() would throw.
void Ambkmenu::mostra(const std::string& key, bool visible)
{
    auto it = menus_.find(key);
    if (it != menus_.end())
        it->second->setVisible(visible);
}

void Ambkmenu::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 5730);
    if (!program_.checkLaunch())
        return;
    caricautenti();
    // No user is shown yet: with -1 the first Combo1_Click() stores nothing.
    utentecorrente = -1;
    if (numeroutenti < 2) {
        program_.app().msgBox("E' stato creato il solo utente amministratore per cui non è "
                              "possibile definire privilegi per altri utenti",
                              erroreOk, forms::titleAttenzione);
        program_.endProgram();
        return;
    }
    Combo1.setListIndex(1);
}

void Ambkmenu::Combo1_Click()
{
    // Comes first, while utenti[0] and the ticks still belong to the user being left;
    // preparamenu() overwrites both.
    if (utentecorrente > 1)
        memorizzaprivilegi();
    if (Combo1.listIndex() == 0) {
        program_.app().msgBox("Non è possibile definire i privilegi dell'utente amministratore",
                              erroreOk, forms::titleAttenzione);
        Combo1.setListIndex(1);
    }
    const int slot = slotDellaVoce(Combo1.list(Combo1.listIndex()));
    if (slot < 2 || slot > amb::settings::userCount)
        return;
    utentecorrente = slot;
    preparamenu();
    // The state the close box compares with; taken from the ticks after preparamenu(), so a user
    // merely looked at counts as unchanged.
    mostrati_ = segnati();
}

void Ambkmenu::bottone_Click(int index)
{
    switch (index) {
    case bottoneEsci:
        if (utentecorrente > 1)
            memorizzaprivilegi();
        program_.endProgram();
        break;
    case bottoneConcedi:
    case bottoneRevoca:
        if (utentecorrente < 2)
            break;
        // Fills every position, those without a menu item too, and only in memory: the file is
        // written on Esci or on a change of user. mostrati_ keeps its value, so the close box asks
        // if this altered the rights.
        utenti[static_cast<size_t>(utentecorrente)][4] =
            std::string(lunghezzaPrivilegi, index == bottoneConcedi ? '0' : '1');
        preparamenu();
        break;
    default:
        break;
    }
}

void Ambkmenu::caricautenti()
{
    using amb::settings::UsersFile;
    Combo1.clear();
    numeroutenti = 0;
    UsersFile file;
    const UsersFile::ReadStatus status = file.read(program_.install());
    if (status == UsersFile::ReadStatus::Unreadable || status == UsersFile::ReadStatus::Short)
        program_.app().msgBox("Impossibile leggere il file " + UsersFile::path(program_.install()),
                              erroreOk, forms::titleAttenzione);
    for (int slot = 1; slot <= amb::settings::userCount; ++slot) {
        auto& u = utenti[static_cast<size_t>(slot)];
        u = file.utenti[static_cast<size_t>(slot)];
        if (!vb::trim(u[0]).empty()) {
            // Two digits for slotDellaVoce(): slot 3 gives 03, and a slot of 12 would give 012,
            // cut to 12.
            Combo1.addItem(vb::right("0" + std::to_string(slot), 2) + " " + u[0]);
            ++numeroutenti;
        }
        // Padded or cut to the full length, so that each position exists; the blanks added count
        // as granted, because marcata() looks only for 1.
        u[4] = vb::left(u[4] + std::string(lunghezzaPrivilegi, ' '), lunghezzaPrivilegi);
    }
}

void Ambkmenu::salvautenti()
{
    if (utentecorrente < 2 || utentecorrente > amb::settings::userCount)
        return;
    // Back into the user's own slot, so that choosing this user again shows the new rights without
    // reading the file.
    utenti[static_cast<size_t>(utentecorrente)] = utenti[0];
    std::string failure;
    if (!amb::settings::UsersFile::putRights(program_.install(), utentecorrente, utenti[0][4],
                                             failure))
        program_.app().msgBox(failure + ": i privilegi dell'utente " + vb::trim(utenti[0][0]) +
                                  " non sono stati memorizzati",
                              erroreOk, forms::titleAttenzione);
}

std::string Ambkmenu::segnati()
{
    // Starts from the stored string, so positions that no item of the catalogue uses keep their
    // character.
    std::string privilegi = utenti[0][4];
    // Positions count from 1 and the string from 0: an unticked item at position 3 puts 1 in
    // privilegi[2].
    for (const Voce& v : catalogo())
        if (v.posizione > 0 && v.posizione <= static_cast<int>(privilegi.size()))
            privilegi[static_cast<size_t>(v.posizione - 1)] = menu(v.key).checked() ? '0' : '1';
    return privilegi;
}

void Ambkmenu::memorizzaprivilegi()
{
    utenti[0][4] = segnati();
    salvautenti();
}

bool Ambkmenu::marcata(int posizione) const
{
    // Anything but 1 is a grant, the blanks of the padding included.
    return vb::mid(utenti[0][4], posizione, 1) != "1";
}

void Ambkmenu::preparamenu()
{
    if (utentecorrente < 2 || utentecorrente > amb::settings::userCount)
        return;
    utenti[0] = utenti[static_cast<size_t>(utentecorrente)];
    // Every mark comes from this user's own line, installed or not: nothing is carried over
    // from the user shown before, and a stored "0" stays "0".
    for (const Voce& v : catalogo())
        if (v.posizione > 0)
            menu(v.key).setChecked(marcata(v.posizione));

    // The program list decides which items are seen, not their marks: a hidden item keeps its mark
    // and segnati() stores it like the others.
    vb::Err err;
    const std::string prg = program_.install().programFile("ambrelo.prg");
    std::vector<std::string> righe = vb::readTextFile(err, prg);
    // No list: no program is installed, the fixed items still get their marks.
    vb::clearIfMissing(err);
    if (err)
        forms::showFileError(program_.app(), err, prg);
    // Lines past the first 200 are ignored.
    if (righe.size() > righeProgrammi)
        righe.resize(righeProgrammi);
    for (const std::string& riga : righe)
        applicariga(riga);

    // Set after the program lines, so that these items are shown, m_azi(5) hidden and s_pwd ticked
    // whatever the list and the user's rights say.
    mostra("x_azi");
    mostra("m_azi(1)");
    mostra("m_azi(5)", false);
    for (int i = 2; i <= 4; ++i)
        mostra(amb::menus::menuKey("m_azi", i));
    menu("s_pwd").setChecked(true);
}

void Ambkmenu::applicariga(const std::string& riga)
{
    // Read before the loop below, which may show m_con itself; afterwards it would no longer tell
    // how the menu stood when the line came.
    const bool contabilitaNascosta = !menu("m_con").visible();
    // For these three lines the submenu and the item are shown, but the area above them is left as
    // it was.
    const bool dichiarazione = riga == "=CIV" || riga == "=COP" || riga == "=CBN";
    for (const amb::menus::ModuleItem* m : governate(riga)) {
        if (m->area && !dichiarazione)
            mostra(m->area);
        if (m->submenu)
            mostra(m->submenu);
        mostra(m->item);
    }
    if (riga == "=RCA")
        mostra("x_cas");
    if (riga == "=PIA") {
        // With m_con hidden when this line came, x_ambblc is hidden again, even if the loop has
        // just shown it.
        if (contabilitaNascosta)
            mostra("x_ambblc", false);
        mostra("x_gio");
        for (const char* key : {"x_ambchi", "x_ambchb", "x_ambape"})
            mostra(key);
        mostra("x_ambchk");
    }
}

} // namespace ambkmenu
