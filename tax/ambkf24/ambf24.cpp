/*
 * Drives the F24 payment form window: what is typed in its boxes goes into one record, and the
 * section totals, the saved data file, the PDF and the payment file are made from that record. A
 * box's change runs cambio, which stores the text through campoBox and has ricalcola show the
 * totals again. Setting a box's text from code takes the same path, so clearing or importing boxes
 * also updates the record; a load is the exception, with caricamento keeping the record as read.
 * Form_Load must have run preparaf24 before the PDF or the payment file is made, because it fills
 * the paths, the banks and the company lines they use.
 */
#include "tax/ambkf24/ambf24.h"

#include "common/archives/companies.h"
#include "common/archives/contributor_memory.h"
#include "common/archives/f24_file.h"
#include "common/launch/launch.h"
#include "common/printing/number_format.h"
#include "common/report/pdf_output.h"
#include "common/report/print_file.h"
#include "common/report/print_file_lock.h"
#include "platform/forms/bound_texts.h"
#include "platform/forms/file_error.h"
#include "platform/forms/file_written.h"
#include "platform/forms/typed_work.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/records.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "tax/ambkf24/f24_payment_file.h"
#include "tax/ambkf24/f24_print.h"
#include "tax/ambkf24/f24_totals.h"
#include "tax/ambkf24/program.h"

#include <filesystem>

namespace ambkf24 {

using forms::MsgIcon;
using forms::MsgResult;
using forms::MsgStyle;

namespace {

constexpr forms::Color bianco = 0x00FFFFFF;
constexpr const char* titoloFile = "Creazione file F24";
constexpr const char* etichettaPdf =
    "Al termine della compilazione, clic sul bottone PDF per generare il file PDF del modello "
    "F24 e per stamparlo (è necessario che un lettore di file PDF sia installato nel PC)";

// The boxes of a row: lefts and widths, and the rows' tops.
forms::Rect inRiga(const int* left, const int* width, const int* top, int perRiga, int i)
{
    // The remainder picks the column and the quotient the row. With the 5 columns of layoutErario,
    // box 7 is column 2 of row 1, so it stands at left 6000, top 860, width 555. The arrays must
    // reach the highest column and row asked for, since nothing is checked here.
    return {left[i % perRiga], top[i / perRiga], width[i % perRiga], 225};
}

} // namespace

// The boxes follow no grid, so each has its own rectangle; i must be 0 to 12.
forms::Rect Ambf24::layoutContribuente(int i)
{
    static constexpr forms::Rect r[13] = {
        {2220, 360, 5175, 225},  {12240, 360, 255, 225}, {2220, 900, 6615, 225},
        {9120, 900, 3135, 225},  {2220, 1440, 2535, 225}, {5160, 1440, 255, 225},
        {5820, 1440, 5775, 225}, {11940, 1440, 375, 225}, {2220, 1980, 4695, 225},
        {7200, 1980, 375, 225},  {7980, 1980, 4515, 225}, {3900, 2520, 5115, 225},
        {11940, 2520, 555, 225}};
    return r[i];
}

// Boxes 0 to 29 form six rows of five, and 30 to 34 take their places from altri. The limit 30 is
// the columns times the rows, so a row added to top moves it and the numbers of the boxes after
// it.
forms::Rect Ambf24::layoutErario(int i)
{
    static constexpr int left[] = {3180, 4680, 6000, 7020, 9000};
    static constexpr int width[] = {1275, 915, 555, 1695, 1695};
    static constexpr int top[] = {570, 860, 1120, 1400, 1680, 1950};
    static constexpr forms::Rect altri[] = {{120, 2240, 795, 225},
                                            {1380, 2240, 3555, 225},
                                            {7020, 2240, 1695, 225},
                                            {9000, 2240, 1695, 225},
                                            {10980, 2240, 1635, 225}};
    return i < 30 ? inRiga(left, width, top, 5, i) : altri[i - 30];
}

// Four rows of nine boxes, then three more from number 36. Box 20 is column 2 of row 2: left 1740,
// top 1140, width 2715.
forms::Rect Ambf24::layoutInps(int i)
{
    static constexpr int left[] = {60, 900, 1740, 4620, 4980, 5805, 6165, 7020, 9000};
    static constexpr int width[] = {555, 555, 2715, 285, 555, 285, 555, 1695, 1695};
    static constexpr int top[] = {580, 860, 1140, 1410};
    static constexpr forms::Rect totali[] = {
        {7020, 1690, 1695, 225}, {9000, 1690, 1695, 225}, {11040, 1690, 1575, 225}};
    return i < 36 ? inRiga(left, width, top, 9, i) : totali[i - 36];
}

// Four rows of six boxes, then 24 to 26 on the line below them.
forms::Rect Ambf24::layoutRegioni(int i)
{
    static constexpr int left[] = {60, 3240, 4740, 6000, 7020, 9000};
    static constexpr int width[] = {555, 1155, 795, 555, 1695, 1695};
    static constexpr int top[] = {580, 860, 1140, 1410};
    static constexpr forms::Rect totali[] = {
        {7020, 1680, 1695, 225}, {9000, 1680, 1695, 225}, {10980, 1680, 1635, 225}};
    return i < 24 ? inRiga(left, width, top, 6, i) : totali[i - 24];
}

// Four rows of eleven boxes, then five placed one by one. Box 44, the first of these, is the
// deduction that uscita checks on its own; box 48 stands above the rows, at top 20.
forms::Rect Ambf24::layoutImu(int i)
{
    static constexpr int left[] = {60, 1260, 1575, 1920, 2250, 2580, 3180, 4680, 5820, 6960, 8940};
    static constexpr int width[] = {855, 150, 150, 150, 150, 270, 1215, 855, 855, 1695, 1695};
    static constexpr int top[] = {580, 870, 1140, 1410};
    static constexpr forms::Rect altri[] = {{1740, 1695, 1275, 225},
                                            {6960, 1695, 1695, 225},
                                            {8940, 1695, 1695, 225},
                                            {10980, 1695, 1635, 225},
                                            {6540, 20, 6135, 225}};
    return i < 44 ? inRiga(left, width, top, 11, i) : altri[i - 44];
}

// Two grids with single boxes between and after them: 0 to 20 in three rows of seven, 21 to 23
// below them, 24 alone, 25 to 42 in two rows of nine, 43 to 45 at the foot. Box 30 is number 5 of
// the second grid, so left 5820, top 1950. The jumps in invio and attivazione rely on these
// numbers.
forms::Rect Ambf24::layoutInail(int i)
{
    static constexpr int left[] = {1980, 2880, 4320, 4980, 6150, 7020, 9000};
    static constexpr int width[] = {555, 1215, 255, 975, 255, 1635, 1635};
    static constexpr int top[] = {570, 850, 1130};
    static constexpr int leftEnti[] = {1080, 2040, 2880, 4650, 4980, 5820, 6150, 7020, 9000};
    static constexpr int widthEnti[] = {675, 555, 1575, 255, 555, 255, 555, 1635, 1635};
    static constexpr int topEnti[] = {1950, 2220};
    if (i < 21)
        return inRiga(left, width, top, 7, i);
    // The three boxes are 1980 apart: 21 at 7020, 22 at 9000, 23 at 10980.
    if (i < 24)
        return {7020 + (i - 21) * 1980, 1410, 1635, 225};
    if (i == 24)
        return {60, 1950, 855, 225};
    if (i < 43)
        return inRiga(leftEnti, widthEnti, topEnti, 9, i - 25);
    return {7020 + (i - 43) * 1980, 2500, 1635, 225};
}

// The count comes from the same table the constructor fills the labels from, so the labels and
// their words agree in number.
int Ambf24::numeroDidascalie(int pannello)
{
    return static_cast<int>(didascalie(pannello).size());
}

// The panel number is captured by value, so the function returned can be kept after this call. Its
// argument must be below numeroDidascalie for the same panel.
std::function<forms::Rect(int)> Ambf24::postoDidascalia(int pannello)
{
    return [pannello](int i) { return didascalie(pannello)[static_cast<size_t>(i)].posto; };
}

// A number that is none of the named panels falls to the Inail labels, so a new panel needs its
// own case.
forms::ControlArray<forms::Label>& Ambf24::captions(int pannello)
{
    switch (pannello) {
    case pannelloIntestazione:
        return captionsImage1;
    case pannelloContribuente:
        return captionsPicture2;
    case pannelloErario:
        return captionsErario;
    case pannelloInps:
        return captionsInps;
    case pannelloRegioni:
        return captionsRegioni;
    case pannelloImu:
        return captionsImu;
    default:
        return captionsInail;
    }
}

// Sets the look of the controls, then the limits of the boxes, and connects the events last, so
// the settings made here do not reach the handlers assigned below.
Ambf24::Ambf24(Program& program)
    : forms::Form(program.app(), "ambf24", {0, 0, 14910, 8520}, "Ambrelo Velpagon"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    setBackColor(0x00B1703A);
    xsfondo.setStretch(true);
    Label1[0].setCaption(
        "Selezionare il quadro da compilare utilizzando i bottoni sottostanti");
    // The paragraph on the PDF is said once: the third label, designed with the same words
    // lower in the column, stays empty and hidden.
    Label1[1].setCaption(etichettaPdf);
    Label1[2].setVisible(false);
    for (int k = 0; k < 3; ++k) {
        Label1[k].setForeColor(bianco);
        Label1[k].setWordWrap(true);
        Label1[k].setTransparent(true);
        Label1[k].setFontSize(7);
        Label1[k].setFontBold(false);
    }
    // The header's boxes take the colour of the model's header.
    for (int k = 0; k < 3; ++k)
        Text0[k].setBackColor(0x00F8F0D8);
    // The panels carry the model's words in dark blue on a pale ground, the boxes white.
    Picture2.setBackColor(colorePannello);
    for (int k = 0; k < 5; ++k)
        Picture1[k].setBackColor(colorePannello);
    for (int p = 0; p < pannelli; ++p) {
        const auto righe = didascalie(p);
        for (size_t i = 0; i < righe.size(); ++i) {
            forms::Label& l = captions(p)[static_cast<int>(i)];
            l.setCaption(righe[i].testo);
            l.setFontName("Arial");
            // A size given in the table wins over the title size, and that over the common one; a
            // size of 0 means none was given.
            l.setFontSize(righe[i].corpo > 0 ? righe[i].corpo
                          : righe[i].titolo  ? fontTitolo
                                             : fontDidascalia);
            l.setFontBold(righe[i].titolo);
            l.setForeColor(coloreDidascalia);
            l.setTransparent(true);
            l.setWordWrap(true);
            l.setAlignment(righe[i].allineamento);
        }
    }
    Line1.setBorderColor(0x00C0C0C0);
    Line2.setBorderColor(0x00808080);
    static const char* const etichette11[] = {"Banca", "Saldo finale", "Data del versamento"};
    for (int k = 0; k < 3; ++k) {
        Label11[k].setCaption(etichette11[k]);
        Label11[k].setForeColor(0x00C0FFFF);
        Label11[k].setTransparent(true);
    }
    static const char* const quadriNomi[] = {"Erario", "Inps", "Regioni", "IMU", "Inail",
                                             "Importa", "Salva"};
    for (int k = 0; k < 7; ++k) {
        comandoo[k].setCaption(quadriNomi[k]);
        comandoo[k].setPressOffset(20);
    }
    comandoo[comandooImporta].setContainer(&Picture2);
    comandoo[comandooSalva].setContainer(&Picture2);
    static const char* const comandi[] = {"Fine lavoro", "Nuovo",        "Impostazioni",
                                          "Carica F24",  "Crea file F24", "PDF F24"};
    for (int k = 0; k < 6; ++k) {
        comando[k].setCaption(comandi[k]);
        comando[k].setPressOffset(20);
    }
    comando[comandoImpostazioni].setVisible(false);
    Text.setAlignment(forms::Alignment::Right);
    Text.setForeColor(0x000000FF);
    Text.setLocked(true);

    for (int q = 0; q < quadri; ++q)
        for (int i = 0; i < caselle[static_cast<size_t>(q)]; ++i) {
            // Result boxes are locked and skip the rest of the loop: they take no typed text, so
            // they need neither a length limit nor a width.
            forms::TextBox& t = casella(q, i);
            if (risultato(q, i)) {
                t.setLocked(true);
                t.setAlignment(forms::Alignment::Right);
                continue;
            }
            t.setMaxLength(lunghezzaBox(q, i));
            // A box with its place in the record holds a field of the form's data.
            if (const auto posto = campoBox(q, i))
                forms::bindWidth(t, posto->width);
            // Within a section the debit and credit columns repeat every passo boxes, at
            // remainders 0 and 1 from primoDebito. With primoDebito 3 and passo 5 that means boxes
            // 3, 4, 8, 9 and so on. The test i >= primoDebito is needed because a negative
            // difference such as -5 also leaves remainder 0.
            for (const Sezione& s : sezioni)
                if (s.quadro == q && i <= s.ultimoCambio && i >= s.primoCambio &&
                    ((i - s.primoDebito) % s.passo == 0 || (i - s.primoDebito) % s.passo == 1) &&
                    i >= s.primoDebito)
                    t.setAlignment(forms::Alignment::Right);
        }
    // The deduction is an amount outside the debit and credit columns, so its alignment is set by
    // itself.
    Text5[44].setAlignment(forms::Alignment::Right);

    Load = [this] { Form_Load(); };
    // The close box ends the program, once the person said so when the form holds data not saved.
    forms::closeBoxAsks(
        *this, [this] { return program_.modificato; }, [this] { program_.endProgram(); });
    comando.Click = [this](int i) { comando_Click(i); };
    comandoo.Click = [this](int i) { comandoo_Click(i); };
    // The date is padded to the field's 10 characters, as in the other places that store it.
    ddata.Change = [this] {
        program_.recf24.datavers = vb::padRight(ddata.text(), 10);
    };
    // The quadro number is captured by value, so one set of handlers serves all seven arrays and
    // tells them apart by q. Each array must be paired with the number under which casella returns
    // it.
    auto wire = [this](forms::ControlArray<forms::TextBox>& a, int q) {
        a.Change = [this, q](int i) { cambio(q, i); };
        a.KeyPress = [this, q](int i, int& key) { invio(q, i, key); };
        a.GotFocus = [this, q](int i) { attivazione(q, i); };
        a.LostFocus = [this, q](int i) { uscita(q, i); };
    };
    wire(Text0, Intestazione);
    wire(Text1, Contribuente);
    wire(Text2, Erario);
    wire(Text3, Inps);
    wire(Text4, Regioni);
    wire(Text5, Imu);
    wire(Text6, Inail);
}

// The one place that ties a quadro number to its control array. A number that is not listed gives
// Text6, so a new quadro must be added here as well as to the wiring in the constructor.
forms::TextBox& Ambf24::casella(int quadro, int index)
{
    switch (quadro) {
    case Intestazione:
        return Text0[index];
    case Contribuente:
        return Text1[index];
    case Erario:
        return Text2[index];
    case Inps:
        return Text3[index];
    case Regioni:
        return Text4[index];
    case Imu:
        return Text5[index];
    default:
        return Text6[index];
    }
}

// A section's results are three boxes in a row starting at s.risultato: debit, credit and balance,
// in the order ricalcola fills them.
bool Ambf24::risultato(int quadro, int index) const
{
    for (const Sezione& s : sezioni)
        if (s.quadro == quadro && index >= s.risultato && index < s.risultato + 3)
            return true;
    return false;
}

// The order matters: launch line, settings, empty boxes, folders and tables, today's date, and
// then the data file, whose own date replaces today's. In modoStampa the window stays hidden, the
// PDF is made and the program ends without showing a panel.
void Ambf24::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    const auto start = program_.checkLaunch();
    if (!start)
        return;
    // Characters 11 on: the mode letter and the data file's path, when the line goes past 11.
    if (start->further.size() > 1) {
        program_.modo = start->further[0];
        program_.filedati = start->further.substr(1);
    } else {
        // A mode letter without a path after it counts as no mode at all: the form opens normally
        // and empty.
        program_.modo = modoNormale;
        program_.filedati.clear();
    }
    const char modo = program_.modo;
    for (int i = 0; i < 5; ++i) {
        Picture1[i].move(270, 4060, 12750, Picture1[i].height());
        Picture1[i].setVisible(false);
    }
    if (!program_.loadSettings())
        return;
    svuota();
    Text.setText("0");
    if (modo == modoStampa || modo == modoConsegna) {
        comando[comandoNuovo].setVisible(false);
        comando[comandoCarica].setVisible(false);
    }
    if (modo == modoStampa)
        hide();
    predisponiff24();
    preparaf24();
    // preparaf24 ends the program when a component cannot be read; without this test the load
    // would go on in a program that is closing.
    if (program_.app().quitting())
        return;
    // The payment date follows the picker from the start.
    ddata.setText(vb::today(program_.install()).format());
    program_.recf24.datavers = vb::padRight(ddata.text(), 10);
    // Copied because filedati is cleared below in the interactive modes.
    const std::string named = program_.filedati;
    if (!named.empty()) {
        const int loaded = caricaf24();
        // With the name cleared, a later save asks for one instead of writing over the file given
        // at launch. modoStampa keeps it.
        if (modo != modoStampa)
            program_.filedati.clear();
        program_.modificato = true;
        if (modo == modoStampa) {
            const bool made = pdff24();
            // Only a data file that was loaded, of the company's F24 folder and named .f24,
            // is removed, and only once its PDF is there. The folder is compared by its names,
            // nothing looked at: a name that reaches the folder only through a link is not in it.
            namespace fs = std::filesystem;
            // Folding the "." and ".." parts before the comparison means that a name such as
            // folder/../other/x.f24 is seen in other, not in folder.
            const fs::path path = fs::path(program_.install().resolve(named)).lexically_normal();
            const fs::path folder =
                fs::path(amb::archives::cartellaF24(program_.install(), program_.company))
                    .lexically_normal();
            const bool inFolder = path.parent_path() == folder;
            if (made && loaded == 0 && inFolder &&
                vb::ucase(vb::right(path.filename().string(), 4)) == ".F24") {
                vb::Err err;
                if (!vb::deleteFile(err, path.string()))
                    forms::showFileError(app(), err, path.string());
            }
            program_.endProgram();
            return;
        }
    } else {
        // Emptying the boxes may have raised changes that set the flag, so it is dropped after
        // them; otherwise closing an untouched form would ask about unsaved data.
        program_.modificato = false;
    }
    // mostraquadro gives the focus to the panel's first box, so the header box takes it
    // afterwards.
    mostraquadro(0);
    Text0[0].setFocus();
}

// The boxes are emptied through their text, so cambio blanks the record with them. The header's
// boxes are handled apart because they keep the colour the constructor gave them, while the others
// go back to white.
void Ambf24::svuota()
{
    for (int i = 0; i < caselle[Intestazione]; ++i)
        Text0[i].setText("");
    for (int q = Contribuente; q < quadri; ++q)
        for (int i = 0; i < caselle[static_cast<size_t>(q)]; ++i) {
            casella(q, i).setBackColor(bianco);
            casella(q, i).setText("");
        }
}

void Ambf24::preparaf24()
{
    Program& p = program_;
    p.filepdf = "\\ambwin\\ambwin\\" + amb::archives::companyFolderName(p.company) + "\\ff24\\f24.pdf";
    for (int k = 0; k < 3; ++k)
        p.sfondo[static_cast<size_t>(k)] =
            "\\ambwin\\ambwin\\ambkf24_" + std::to_string(k + 1) + ".pdf";
    // Reading one byte tests more than presence: a file that is missing, cannot be read or is
    // empty stops the program here, rather than at the first PDF.
    for (const std::string& s : p.sfondo) {
        vb::Err err;
        if (vb::readFileRange(err, p.install().resolve(s), 0, 1).empty() || err) {
            if (err)
                err.dismiss("told as the installation's fault");
            app().msgBox("Il Velpagon o uno dei suoi componenti non è stato installato "
                         "correttamente",
                         MsgStyle::OkOnly | MsgIcon::Critical, forms::titleAttenzione);
            p.endProgram();
            return;
        }
    }
    // The order of the entries is the order of sfondo: creapdff24 uses the selected position as
    // the index of the background page.
    Combo1.clear();
    Combo1.addItem("Copia per la banca (1)");
    Combo1.addItem("Copia per la banca (2)");
    Combo1.addItem("Copia per il contribuente");
    Combo1.setListIndex(0);

    amb::archives::CompanyHeader header;
    header.read(p.companyFile("ambrelo.int"));
    p.intestazione = {};
    for (int k = 1; k <= 9; ++k)
        p.intestazione[static_cast<size_t>(k)] = header.lines[static_cast<size_t>(k - 1)];
    // Must come before the banks and the creditor's fiscal code, which are read from these tables.
    p.caricatabelle();
    Combo2.clear();
    for (int k = 1; k <= 30; ++k) {
        p.banche[static_cast<size_t>(k)] = p.tabelle().bank(k);
        const std::string& d = p.banche[static_cast<size_t>(k)].descrizione;
        // Banks without a description are kept in banche but not listed, so a list position is not
        // a bank number. The entry carries the number in its first three characters instead ("007"
        // for 7, "012" for 12), and creafilef24 reads it back from there.
        if (!vb::trim(d).empty())
            Combo2.addItem(vb::right("00" + std::to_string(k), 3) + " " + d);
    }
    p.cfcreditore = p.tabelle().creditorFiscalCode();
    if (Combo2.listCount() > 0)
        Combo2.setListIndex(0);
}

// An index outside 0 to 4 changes nothing. The panels follow the order of the quadri from Erario
// on, so index 2 shows the third panel and gives the focus to box 0 of quadro Erario + 2.
void Ambf24::mostraquadro(int index)
{
    if (index < 0 || index > 4)
        return;
    for (int i = 0; i < 5; ++i)
        Picture1[i].setVisible(i == index);
    casella(Erario + index, 0).setFocus();
}

void Ambf24::cambio(int quadro, int index)
{
    forms::TextBox& box = casella(quadro, index);
    // These boxes are written by ricalcola; taking their change as typed input would mark the form
    // modified and start another count.
    if (risultato(quadro, index))
        return;
    // A normalised text raises the change again, which does the rest.
    if (segnoX(quadro, index) || sessoBox(quadro, index)) {
        const std::string normale = segnoX(quadro, index) ? normalizzaSegno(box.text())
                                                          : normalizzaSesso(box.text());
        if (normale != box.text()) {
            // This call comes back into cambio with the normalised text, so this run must stop
            // here. The normalisers must leave their own result unchanged, or the calls would
            // never end.
            box.setText(normale);
            return;
        }
    }
    // The totals are counted from the record (as the print and the payment file count them),
    // so the box goes into it first; while a file is loaded the record already holds it.
    if (!program_.caricamento) {
        program_.modificato = true;
        if (const auto posto = campoBox(quadro, index))
            posto->put(program_.recf24, box.text());
    }
    // Both ends of the range count. Boxes outside every section's range, such as descriptive ones,
    // leave the totals alone.
    for (const Sezione& s : sezioni)
        if (s.quadro == quadro && index >= s.primoCambio && index <= s.ultimoCambio)
            ricalcola(s);
}

// Counts the section from the record, not from the boxes, so the record must already hold the
// change. s.saldo counts from 1 while totaliSezione counts from 0, hence the - 1; saldi is indexed
// by s.saldo itself.
void Ambf24::ricalcola(const Sezione& s)
{
    const auto& settings = program_.settings();
    // Totals are kept in whole cents, so adding them loses nothing; the division is for display:
    // 123456 cents are shown as the amount 1234.56.
    auto mostra = [&settings](forms::TextBox& box, long long cents) {
        box.setText(amb::printing::formimporto(settings, static_cast<double>(cents) / 100));
    };
    const TotaliSezione t = totaliSezione(program_.recf24, s.saldo - 1);
    mostra(casella(s.quadro, s.risultato), t.debito);
    mostra(casella(s.quadro, s.risultato + 1), t.credito);
    mostra(casella(s.quadro, s.risultato + 2), t.saldo());
    program_.saldi[static_cast<size_t>(s.saldo)] = static_cast<double>(t.saldo()) / 100;
    // Every section as the record holds it, as the print and the file add them up.
    mostra(Text, saldoFinale(program_.recf24));
}

// Checks an amount when its box is left: a negative one is refused and emptied, another is
// rewritten in the common format. That rewriting runs cambio again, so the record receives the
// formatted text too.
void Ambf24::uscita(int quadro, int index)
{
    // The focus the refusal moves raises this again: the refusal in hand is the one said.
    if (rifiutando_)
        return;
    // The amount boxes: a row's debit or credit, and the IMU deduction.
    int sezione = -1, riga = 0;
    bool debito = false;
    // Finds the section and row the box belongs to. Rows count from 0 here and from 1 in
    // importoRigaNegativo, hence r + 1; sezione stays -1 for a box that is no debit or credit.
    for (const Sezione& s : sezioni)
        for (int r = 0; r < s.righe; ++r)
            if (s.quadro == quadro && (index == s.debito(r) || index == s.credito(r))) {
                sezione = s.saldo - 1;
                riga = r + 1;
                debito = index == s.debito(r);
            }
    const bool detrazione = quadro == Imu && index == 44;
    if (sezione < 0 && !detrazione)
        return;
    forms::TextBox& box = casella(quadro, index);
    // Only the amount of the box left is judged: emptying the box takes it out of the record, so
    // the box can be left after one refusal; a refused amount of another box is said when that
    // one is left (and the form is refused while it holds one).
    const std::string negativo =
        detrazione ? detrazioneNegativa(program_.recf24)
                   : importoRigaNegativo(program_.recf24, sezione, riga, debito);
    if (!negativo.empty()) {
        // The model has no place for a sign: the amount is not taken.
        rifiutando_ = true;
        app().msgBox("Importo non accettato: " + negativo + ".",
                     MsgStyle::OkOnly | MsgIcon::Exclamation, forms::titleAttenzione);
        // Must come before the focus returns: with the amount out of the record, leaving the box
        // again finds nothing to refuse.
        box.setText(""); // and out of the record, through the box's change
        box.setFocus();
        rifiutando_ = false;
        return;
    }
    // The box shows the figure the totals, the print and the file count.
    box.setText(amb::printing::formimporto(program_.settings(),
                                           static_cast<double>(importoModulo(box.text())) / 100));
}

// Enter moves to the next box of the same quadro, up to the last index listed for it; other keys
// pass through untouched.
void Ambf24::invio(int quadro, int index, int& key)
{
    static constexpr int ultimo[quadri] = {1, 11, 33, 37, 25, 46, 44};
    if (key != 13 || index > ultimo[quadro])
        return;
    // Clearing the key consumes the Enter, so the box does not receive it as well.
    key = 0;
    int next = index + 1;
    // From the last box of the first grid the focus goes to 24, passing over the line of 21 to 23
    // instead of entering it.
    if (quadro == Inail && index == 20)
        next = 24;
    if (next < caselle[static_cast<size_t>(quadro)])
        casella(quadro, next).setFocus();
}

// A result box never keeps the focus: it passes to the first box of the quadro, or, from the foot
// of the Inail panel (43 on), to box 24, where the lower block starts. Enter on the last box
// before the results therefore starts the block again.
void Ambf24::attivazione(int quadro, int index)
{
    if (!risultato(quadro, index))
        return;
    casella(quadro, quadro == Inail && index >= 43 ? 24 : 0).setFocus();
}

// Loads the file named by filedati and returns 0, or 1 after telling why not. The file is read
// into a local record and its marker checked before recf24 is touched, so a refused file leaves
// the form and its data as they were.
int Ambf24::caricaf24()
{
    Program& p = program_;
    const std::string path = p.install().resolve(vb::trim(p.filedati));
    auto refuse = [this](const char* text) {
        app().msgBox(text, MsgStyle::OkOnly | MsgIcon::Critical, forms::titleAttenzione);
        return 1;
    };
    vb::Err err;
    amb::records::RecF24 letto;
    switch (amb::archives::leggiF24(err, path, letto)) {
    case amb::archives::LetturaF24::Mancante:
        err.dismiss("told by the load's own message");
        return refuse("Il file con le informazioni del modello F24 non esiste oppure è corrotto");
    case amb::archives::LetturaF24::Illeggibile:
        err.dismiss("told by the load's own message");
        return refuse("Il file con le informazioni per la generazione del PDF non esiste oppure "
                      "è corrotto");
    case amb::archives::LetturaF24::Letto:
        break;
    }
    if (puliscicampo(letto.marcatore) != amb::records::marcatoreF24)
        return refuse(
            "Il file selezionato non contiene le informazioni per la generazione del PDF");
    p.saldi = {};
    p.recf24 = letto;
    // A loaded form counts as modified, so a new form, another load or the end of the program
    // first offers to save it.
    p.modificato = true;
    // While this is true cambio does not write the boxes back into the record. Without it, each
    // box filled would store its displayed text over the field just read. The totals are still
    // shown, counted from the whole record.
    p.caricamento = true;
    for (int q = 0; q < quadri; ++q)
        for (int i = 0; i < caselle[static_cast<size_t>(q)]; ++i)
            if (const auto posto = campoBox(q, i))
                casella(q, i).setText(posto->get(p.recf24));
    // A date that cannot be read becomes today's, and the picker's text then goes back into the
    // record, so the window and the record agree.
    const vb::Date d = vb::Date::parse(puliscicampo(p.recf24.datavers));
    ddata.setText((d.isValid() ? d : vb::today(p.install())).format());
    p.recf24.datavers = vb::padRight(ddata.text(), 10);
    p.caricamento = false;
    return 0;
}

// A failure is shown to the user but stops nothing: the callers here go on without looking at the
// result.
bool Ambf24::predisponiff24()
{
    vb::Err err;
    if (amb::archives::predisponiContribuente(err, program_.install(), program_.company))
        return true;
    return forms::showFileError(app(), err,
                                amb::archives::fileContribuente(program_.install(),
                                                                program_.company));
}

// Returns 1 only when no usable file name was given, which makes offrisalvataggio ask again. An
// answer of No, a finished save and a write error already shown all return 0.
int Ambf24::salvaf24()
{
    Program& p = program_;
    if (app().msgBox(
            "Desideri salvare i dati per la futura ristampa o modifica del modello F24?",
            MsgStyle::YesNo | MsgIcon::Question, forms::titleAttenzione) != MsgResult::Yes)
        return 0;
    predisponiff24();
    // The dialog appears only while the form has no name; after a load from the menu or a first
    // save, the same file is written again.
    if (vb::trim(p.filedati).empty()) {
        cmDialog1.dialogTitle = "Assegna un nome al file del modello F24 da salvare";
        cmDialog1.initDir = amb::archives::cartellaF24(p.install(), p.company);
        cmDialog1.fileName = "*.f24";
        if (!cmDialog1.showSave())
            cmDialog1.fileName.clear();
        const std::string name = vb::trim(cmDialog1.fileName);
        if (name.empty() || vb::ucase(name) == "*.F24" ||
            vb::ucase(std::filesystem::path(name).filename().string()) == "*.F24")
            return 1;
        p.filedati = nomeFileF24(name);
    }
    // caricaf24 refuses a file without this marker, so it is set before the record is written.
    p.recf24.marcatore = amb::records::marcatoreF24;
    const std::string path = p.install().resolve(vb::trim(p.filedati));
    vb::Err err;
    // Written whole through a work copy: a failed save leaves the old file as it was.
    if (!amb::archives::scriviF24(err, path, p.recf24)) {
        forms::showFileError(app(), err, path);
        return 0;
    }
    p.modificato = false;
    return 0;
}

// Each round asks salvaf24's own question again. A No to the retry returns with the data unsaved,
// and the caller carries on with what it was about to do.
void Ambf24::offrisalvataggio()
{
    while (salvaf24() != 0)
        if (app().msgBox("Il nome del file non è stato specificato o non è valido: clic su 'SI' "
                         "per riprovare oppure su 'NO' per annullare il modello F24?",
                         MsgStyle::YesNo | MsgIcon::Question,
                         forms::titleAttenzione) != MsgResult::Yes)
            return;
}

void Ambf24::apriF24()
{
    Program& p = program_;
    predisponiff24();
    cmDialog1.dialogTitle = "Seleziona il file del modello F24 da aprire";
    cmDialog1.initDir = amb::archives::cartellaF24(p.install(), p.company);
    cmDialog1.fileName = "*.f24";
    if (!cmDialog1.showOpen())
        return;
    const std::string name = vb::trim(cmDialog1.fileName);
    if (name.empty() || vb::ucase(name) == "*.F24" ||
        vb::ucase(std::filesystem::path(name).filename().string()) == "*.F24")
        return;
    // caricaf24 takes its path from filedati, so the new name is set first. After a refusal the
    // old one comes back; otherwise the next save would write the current form over the refused
    // file.
    const std::string before = p.filedati;
    p.filedati = name;
    if (caricaf24() != 0)
        p.filedati = before;
}

void Ambf24::importacontribuente()
{
    vb::Err err;
    const std::string path = amb::archives::fileContribuente(program_.install(), program_.company);
    amb::archives::ContributorLines lines;
    if (!amb::archives::leggiContribuente(err, path, lines)) {
        if (err.code() == vb::ErrorCode::FileNotFound)
            err.dismiss("a missing memory imports an empty contributor");
        else
            forms::showFileError(app(), err, path);
    }
    // Runs after a failed read too. Each change goes through cambio into the record and marks the
    // form modified. The number of rows must not exceed the boxes of Text1.
    for (int i = 0; i < amb::archives::righeContribuente; ++i)
        Text1[i].setText(vb::trim(lines[static_cast<size_t>(i)]));
}

// Stores the contributor's boxes for later imports, apart from the F24 data file: modificato keeps
// its value, so the form itself still has to be saved.
void Ambf24::salvacontribuente()
{
    amb::archives::ContributorLines lines;
    for (int i = 0; i < amb::archives::righeContribuente; ++i)
        lines[static_cast<size_t>(i)] = Text1[i].text();
    vb::Err err;
    const std::string path = amb::archives::fileContribuente(program_.install(), program_.company);
    if (!amb::archives::scriviContribuente(err, path, lines)) {
        forms::showFileError(app(), err, path);
        return;
    }
    app().msgBox("I dati del contribuente sono stati salvati",
                 MsgStyle::OkOnly | MsgIcon::Information, "Salvataggio dati");
}

bool Ambf24::stampaf24()
{
    // On success the hourglass stays on, because creapdff24 follows and restores the pointer; here
    // only the failure restores it.
    app().setMousePointer(forms::MousePointer::Hourglass);
    vb::Err err;
    const std::string path = amb::report::printFilePath(program_.install());
    // The namespace is needed: within the class the bare name means this member, which hides the
    // function that writes the print file.
    if (ambkf24::stampaf24(err, path, program_.recf24))
        return true;
    app().setMousePointer(forms::MousePointer::Default);
    return forms::showFileError(app(), err, path);
}

// Returns true only when the print was written and the PDF was found afterwards; Form_Load relies
// on this before it removes a data file. The checks come before the print file is touched.
bool Ambf24::pdff24()
{
    // An amount the model cannot show is neither printed nor left out without a word.
    if (const std::string negativo = importoNegativo(program_.recf24); !negativo.empty()) {
        app().msgBox("Il PDF F24 non può essere creato: " + negativo + ".",
                     MsgStyle::OkOnly | MsgIcon::Exclamation, forms::titleAttenzione);
        return false;
    }
    // The print file is this form's from its print to the end of its PDF.
    const amb::report::PrintFileLock lock(program_.install());
    if (!amb::report::prendiFileStampa(app(), lock))
        return false;
    // The PDF step runs only after a good print, and the lock, a local object, is held until both
    // are over.
    return stampaf24() && creapdff24();
}

bool Ambf24::creapdff24()
{
    Program& p = program_;
    // With no copy selected the first background is used.
    const int copia = Combo1.listIndex() < 0 ? 0 : Combo1.listIndex();
    const std::string line = amb::report::documentPdfCommandLine(
        "***", p.filepdf, "***", p.sfondo[static_cast<size_t>(copia)]);
    const std::string pdf = p.install().resolve(p.filepdf);
    // Only the file this run makes counts: an older one goes first.
    vb::Err gone;
    if (!vb::deleteFile(gone, pdf))
        gone.dismiss("an older file left there is replaced by the program that makes the PDF");
    const vb::ProcessStatus s = p.runProgram(line);
    // Restored before the messages below, so none of them appears under the hourglass set by
    // stampaf24.
    app().setMousePointer(forms::MousePointer::Default);
    if (!s.started()) {
        app().msgBox("Non è possibile eseguire il programma di creazione del PDF (ambxpdf): " +
                         vb::errorDescription(s.error) + " (errore " + std::to_string(s.number()) +
                         ")",
                     MsgStyle::OkOnly | MsgIcon::Critical, forms::titleAttenzione);
        return false;
    }
    // A program that started may still have made nothing, so the result is judged by the file
    // being there.
    if (!vb::fileExists(pdf)) {
        app().msgBox("Il file PDF del modello F24 non è stato creato (" + pdf + ")",
                     MsgStyle::OkOnly | MsgIcon::Critical, forms::titleAttenzione);
        return false;
    }
    amb::report::ApriPDF(app(), p.host(), p.install(), p.filepdf);
    return true;
}

// Makes the payment file from a copy of the record and the selected bank. The form is neither
// saved nor changed, and modificato keeps its value.
void Ambf24::creafilef24()
{
    Program& p = program_;
    if (app().msgBox("Confermi la creazione del file telematico F24?",
                     MsgStyle::YesNo | MsgIcon::Question, titoloFile) != MsgResult::Yes)
        return;
    cmDialog1.dialogTitle = "Assegna un nome al file telematico F24 da creare";
    cmDialog1.initDir = p.install().resolve("c:\\");
    cmDialog1.fileName = "*.txt";
    if (!cmDialog1.showSave())
        return;
    const std::string name = vb::trim(cmDialog1.fileName);
    if (name.empty() || vb::ucase(name) == "*.TXT" ||
        vb::ucase(std::filesystem::path(name).filename().string()) == "*.TXT")
        return;
    DatiFileF24 dati;
    dati.record = p.recf24;
    dati.azienda = p.intestazione[1];
    if (Combo2.listIndex() >= 0) {
        // Reads the number preparaf24 put before the description: "007" gives 7. The range check
        // keeps the index within the places that were filled; without a selection dati.banca stays
        // as constructed.
        const int n = static_cast<int>(vb::val(vb::left(Combo2.text(), 3)));
        if (n >= 1 && n <= 30)
            dati.banca = p.banche[static_cast<size_t>(n)];
    }
    dati.cfcreditore = p.cfcreditore;
    dati.oggi = vb::today(p.install());
    // The whole file is composed and judged in memory first, so a refusal leaves no file written.
    const FileF24 file = componifilef24(dati);
    if (!file.rifiuto.empty()) {
        app().msgBox("Il file F24 non può essere creato: " + file.rifiuto + ".",
                     MsgStyle::OkOnly | MsgIcon::Exclamation, titoloFile);
        return;
    }
    app().setMousePointer(forms::MousePointer::Hourglass);
    vb::Err err;
    const std::string path = p.install().resolve(name);
    const bool ok = scrivifilef24(err, path, file);
    app().setMousePointer(forms::MousePointer::Default);
    if (!ok) {
        app().msgBox("Si e' verificato l'errore " + std::to_string(err.number()) +
                         " durante la creazione del file F24 " + path + ": " + err.description(),
                     MsgStyle::OkOnly | MsgIcon::Critical, forms::titleAttenzione);
        return;
    }
    // A success: the information icon, not the warning one.
    app().msgBox(forms::fileCreato(path, "correttamente"), MsgStyle::OkOnly | MsgIcon::Information,
                 titoloFile);
}

// Offers the save first, while filedati still names the old file, and then empties everything
// whatever the answer was.
void Ambf24::nuovo()
{
    if (program_.modificato)
        offrisalvataggio();
    for (int q = 0; q < quadri; ++q)
        for (int i = 0; i < caselle[static_cast<size_t>(q)]; ++i)
            casella(q, i).setText("");
    ddata.setText(vb::today(program_.install()).format());
    program_.recf24.datavers = vb::padRight(ddata.text(), 10);
    // Dropped after the boxes and the date are reset, since emptying a box through cambio sets it
    // again. Clearing the name makes the next save ask for one.
    program_.modificato = false;
    program_.filedati.clear();
    mostraquadro(0);
    Text0[0].setFocus();
}

// Ending and loading offer to save a modified form first; nuovo does so itself.
// comandoImpostazioni has no case, and its button is hidden by the constructor.
void Ambf24::comando_Click(int index)
{
    switch (index) {
    case comandoFine:
        if (program_.modificato)
            offrisalvataggio();
        program_.endProgram();
        break;
    case comandoNuovo:
        nuovo();
        break;
    case comandoCarica:
        if (program_.modificato)
            offrisalvataggio();
        apriF24();
        break;
    case comandoFileF24:
        creafilef24();
        break;
    case comandoPdf:
        pdff24();
        break;
    default:
        break;
    }
}

// The first five buttons stand in the order of the panels, so their index goes straight to
// mostraquadro.
void Ambf24::comandoo_Click(int index)
{
    if (index < 5)
        mostraquadro(index);
    else if (index == comandooImporta)
        importacontribuente();
    else if (index == comandooSalva)
        salvacontribuente();
}

} // namespace ambkf24
