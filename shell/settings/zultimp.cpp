/*
 * Loads the general settings into controls and writes them back to two files when confirmed.
 * Form_Load needs a held company, then leggiimpostazioni combines ambrelo.eur, the general record
 * and the VAT tables; scriviimpostazioni takes the reverse path, except for the tables, which are
 * read for the list captions alone. Between the two, voci_ and further_ carry the lines of
 * ambrelo.eur, while the switches live in the object returned by printing().
 */
#include "shell/settings/zultimp.h"

#include "common/archives/code_tables.h"
#include "common/printing/settings_load.h"
#include "platform/forms/file_error.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <cmath>

namespace amb::settings {

namespace {

constexpr const char* defaultVoci[] = {"1", "1936.27", "ITL", "EUR", "2"};

// The negated test also turns NaN into 0, and the range is checked before the cast, 16777215 being
// the largest 24-bit value. A stored 255.4 gives 255, while -1 and 16777216 give 0.
forms::Color colorOf(double stored)
{
    if (!(stored >= 0) || stored > 16777215)
        return 0;
    return static_cast<forms::Color>(std::llround(stored));
}

} // namespace

Zultimp::Zultimp(Context& context)
    : SettingsForm(context, "zultimp", "Impostazioni generali", {0, 0, 14910, 8520},
                   {{13560, 8010, 1155, 375}, {12360, 8010, 1155, 375}}),
      decim(
          *this, "decim", 4,
          [](int i) {
              // Two columns, filled row by row: i = 3 gives left 2200 + 2400 = 4600 and top 690 +
              // 330 = 1020.
              return forms::Rect{2200 + 2400 * (i % 2), 690 + 330 * (i / 2), 2300, 285};
          },
          &Frame2),
      car(
          *this, "car", 2,
          [](int i) {
              return forms::Rect{1380, 990 + 330 * i, 1000, 285};
          },
          &Frame4),
      // "Sfoglia" beside each colour box, "Default" between them, below the check boxes.
      command3d5(*this, "command3d5",
                 {{2520, 975, 1155, 315}, {2520, 1305, 1155, 315}, {3780, 1140, 1155, 315}},
                 &Frame4)
{
    Label1.setCaption("Queste impostazioni sono valide solo per l'azienda selezionata: in caso di "
                      "gestione di più aziende occorre effettuare questo settaggio per ciascuna "
                      "azienda gestita");
    Label1.setForeColor(forms::rgb(128, 0, 0)); // bright red reads at 2.2:1 on grey
    for (int i = 0; i < 4; ++i)
        decim[i].setCaption("Utilizza " + std::to_string(i + 2) + " decimali");
    car.forEach([](forms::TextBox& b) { b.setLocked(true); });
    command3d5[0].setCaption("Sfoglia");
    command3d5[1].setCaption("Sfoglia");
    command3d5[2].setCaption("Default");
    command3d5.forEach([](forms::ImageButton& b) { b.setPressOffset(20); });
    command3d5.Click = [this](int index) { command3d5_Click(index); };
    Load = [this] { Form_Load(); };
}

// Prefers the object supplied by the context and otherwise keeps one of its own. The latter is
// rebuilt when the current company differs, which destroys the old object: do not hold the
// reference across a change of company.
amb::printing::Settings& Zultimp::printing()
{
    if (amb::printing::Settings* shared = context_.printing ? context_.printing() : nullptr)
        return *shared;
    if (!ownSettings_ || ownSettings_->company() != context_.company())
        ownSettings_ =
            std::make_unique<amb::printing::Settings>(*context_.install, context_.company());
    return *ownSettings_;
}

std::string Zultimp::eurPath() const
{
    return context_.install->programFile("ambrelo.eur");
}

void Zultimp::Form_Load()
{
    context_.closeFiles();
    // Without a held company nothing is loaded and the form is not shown.
    if (!holdCompany())
        return;
    centre();
    layBackground(*this, xsfondo, 8550);
    // Must come before leggiimpostazioni, which copies printing().generale into the controls.
    amb::printing::caricaconfig(app(), printing());
    leggiimpostazioni();
    show();
    text1[0].setFocus();
}

void Zultimp::leggiimpostazioni()
{
    // 1. The five values, whole lines; any one missing gives all five defaults.
    vb::Err err;
    const std::vector<std::string> lines = vb::readTextFile(err, eurPath(), vb::settingsFileLimit);
    // Cleared first, so that a load falling back on the defaults keeps no lines from an earlier
    // one.
    further_.clear();
    if (err || lines.size() < 5) {
        for (int i = 1; i <= 5; ++i)
            voci_[i] = defaultVoci[i - 1];
    } else {
        for (int i = 1; i <= 5; ++i)
            voci_[i] = lines[static_cast<size_t>(i - 1)];
        // A file of seven lines fills voci_[1] to voci_[5] and leaves its last two here.
        further_.assign(lines.begin() + 5, lines.end());
    }
    // 2, 3. Decimals and currency code.
    decim[0].setValue(true);
    const double decimals = vb::val(voci_[5]);
    for (int d = 3; d <= 5; ++d)
        if (decimals == d)
            decim[d - 2].setValue(true);
    text1[0].setText(vb::trim(voci_[4]));
    // 4. The company switches.
    const amb::records::RecGenerale& g = printing().generale;
    // Only an exact 1 ticks one of these boxes; another stored value shows as off and, unless the
    // user ticks it, is saved as 0.
    scorporo.setValue(g.autoscorporo == 1 ? 1 : 0);
    cerca.setValue(g.autobarre == 1 ? 1 : 0);
    peso.setValue(g.autopeso == 1 ? 1 : 0);
    liste.setValue(g.autoliste == "1" ? 1 : 0);
    car[0].setBackColor(colorOf(g.colore1));
    car[1].setBackColor(colorOf(g.colore2));
    lettura.setValue(g.duecolori == "1" ? 1 : 0);
    // 5. Rates of VAT codes 1 .. 12 and descriptions of exemption codes 1 .. 12.
    amb::archives::CodeTables tables;
    tables.leggitabelle(context_.install->companyFile(context_.company(), "ambrelo.tab"));
    // 6. The 24 default VAT codes.
    Combo1.clear();
    // The order matters: list position plus one is the VAT code, so codes 1 to 12 must be added
    // before 13 to 24.
    for (int n = 1; n <= 12; ++n)
        Combo1.addItem(std::to_string(n) + " Iva " + vb::trim(tables.cell(1, n, 0)) + "%");
    for (int n = 1; n <= 12; ++n)
        Combo1.addItem(std::to_string(12 + n) + " " + vb::trim(tables.cell(3, n, 0)));
    // 7. The stored default, 1 when out of range.
    int v = static_cast<int>(vb::val(g.ivadefault));
    if (v < 1 || v > 24)
        v = 1;
    Combo1.setListIndex(v - 1);
    // 8.
    anno.setValue(vb::val(g.annonumero) == 1 ? 1 : 0);
}

bool Zultimp::scriviimpostazioni()
{
    voci_[4] = vb::trim(text1[0].text());
    // Starts from 2 because the loop tests only decim[1] to decim[3].
    voci_[5] = "2";
    for (int d = 3; d <= 5; ++d)
        if (decim[d - 2].value())
            voci_[5] = std::to_string(d);
    // Slot 0 is a filler; starting one further on puts voci_[n] on line n.
    std::vector<std::string> lines(voci_.begin() + 1, voci_.end());
    // Lines after the fifth belong to other readers: they go back as read.
    lines.insert(lines.end(), further_.begin(), further_.end());
    vb::Err err;
    // A failure here returns before the general record is touched.
    if (!vb::writeTextFile(err, eurPath(), lines))
        return forms::showFileError(app(), err, eurPath());

    amb::records::RecGenerale& g = printing().generale;
    g.autoscorporo = scorporo.value() == 1 ? 1 : 0;
    g.autobarre = cerca.value() == 1 ? 1 : 0;
    g.autopeso = peso.value() == 1 ? 1 : 0;
    // With no item selected the index is negative and code 1 is stored. Otherwise index 6 becomes
    // 7, padded to "07", which the load reads back as 7.
    const int item = Combo1.listIndex() >= 0 ? Combo1.listIndex() + 1 : 1;
    g.ivadefault = vb::zeroPad(item, 2);
    g.autoliste = liste.value() == 1 ? "1" : "0";
    g.colore1 = car[0].backColor();
    g.colore2 = car[1].backColor();
    g.duecolori = lettura.value() == 1 ? "1" : "0";
    // No control feeds this field; it gets the same value at each save that comes this far.
    g.livello = "9";
    g.annonumero = anno.value() == 1 ? "1" : "0";
    // This call must return the same object that g refers to, or the values just set would not be
    // the ones written.
    return printing().scrivegnr(err) ||
           forms::showFileError(app(), err,
                                context_.install->companyFile(context_.company(), "ambrelo.gnr"));
}

void Zultimp::command3d5_Click(int index)
{
    if (index == 0 || index == 1) {
        CMDialog1.dialogTitle = "Seleziona il colore";
        CMDialog1.color = car[index].backColor();
        // A cancelled dialog keeps the swatch as it was.
        if (CMDialog1.showColor())
            car[index].setBackColor(CMDialog1.color);
    } else if (index == 2) {
        // Changes the boxes alone; the record takes their colours at the save.
        car[0].setBackColor(coloreDefault1);
        car[1].setBackColor(coloreDefault2);
    }
}

bool Zultimp::conferma()
{
    return scriviimpostazioni();
}

} // namespace amb::settings
