/*
 * Lets the user choose, for one company, the folders that receive PDF copies and the backgrounds
 * laid under their pages, and stores them in that company's settings file. Loading fills the
 * controls from the settings, and from then on the captions and boxes themselves hold the edits.
 * Saving gathers them back through impostazioni(), which also serves the close box to detect
 * unsaved changes by comparing with mostrate_. Choosing a folder takes two steps, sceglicartella()
 * and then confermacartella(), linked by rigascelta. Choosing a background is finished within one
 * call.
 */
#include "kits/ambkpdf/ambkpdf.h"

#include "kits/ambkpdf/program.h"
#include "platform/forms/application.h"
#include "platform/forms/drives.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/typed_work.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"

namespace ambkpdf {

namespace {

constexpr const char* titolo = "Kit documenti PDF";

// In row order: row k takes entry k - 1, so the order must match the kinds under which the
// settings are stored.
const char* const nomiRighe[righe] = {
    "Fatture emesse",           "Ricevute fiscali emesse", "Parcelle emesse",
    "Parcelle proforma emesse", "DDT emessi",              "Ordini clienti emessi",
    "Ordini fornitori ricevuti", "Preventivi emessi",       "Prospetti e tabulati"};

// The pressed top of the row's buttons; the reports row does not move.
int premuta(int k)
{
    return k == righe ? altezzaRiga(k) : altezzaRiga(k) + 20;
}

// Whether the file at `path` is a PDF document: it begins with "%PDF-".
bool documentoPdf(const std::string& path)
{
    vb::Err err;
    // Five bytes are enough to decide. A shorter file gives a shorter string, which cannot match.
    const bool pdf = vb::readFileRange(err, path, 0, 5) == "%PDF-";
    if (err)
        err.dismiss("a file that cannot be read is no PDF document");
    return pdf;
}

// The label of row `riga` (1 .. 9) in `Label1`: 1 to 8, then 16.
int etichettaRiga(int riga)
{
    // The last row's label stands apart from the others: 0, 10 and 15 are column headings and 13
    // is the note below the rows.
    return riga == righe ? 16 : riga;
}

} // namespace

int altezzaRiga(int k)
{
    // Entry 0 is padding so that k indexes directly; a k outside 1 to 9 gives 0 instead of reading
    // past the table.
    static constexpr int tops[righe + 1] = {0, 735, 1275, 1815, 2355, 2895, 3425, 3975, 4515, 5005};
    return k >= 1 && k <= righe ? tops[k] : 0;
}

Ambkpdf::Ambkpdf(Program& program)
    : forms::Form(program.app(), "ambkpdf", {0, 0, 14910, 8520}, titolo), program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    setBackColor(0x00B1703A);
    forms::Font font;
    font.name = "MS Sans Serif";
    font.size = 8.25;
    font.bold = true;
    setFont(font);
    xx_versione.setCaption("Dez. U.15.1");
    xx_versione.setAlignment(forms::Alignment::Right);
    Frame1.setCaption(titolo);

    // All labels start hidden and the ones used are shown again below, so 9, 11, 12 and 14 never
    // appear.
    for (int i = 0; i < 17; ++i)
        Label1[i].setVisible(false);
    const struct
    {
        int index, left;
        const char* text;
        int width;
    } headings[] = {{15, 120, "Archivio", 5400},
                    {0, 5640, "Nome della cartella ove salvare i files in formato PDF", 4560},
                    {10, 10320, "Sfondo da utilizzare nel formato PDF", 4035}};
    for (const auto& h : headings) {
        Label1[h.index].setRect({h.left, 300, h.width, 255});
        Label1[h.index].setCaption(h.text);
        Label1[h.index].setVisible(true);
    }
    for (int k = 1; k <= righe; ++k) {
        forms::Label& l = Label1[etichettaRiga(k)];
        l.setRect({180, altezzaRiga(k) + 30, 5300, 255});
        l.setCaption(nomiRighe[k - 1]);
        l.setVisible(true);
    }
    Label1[13].setRect({120, 6000, 14175, 255});
    Label1[13].setAlignment(forms::Alignment::Center);
    Label1[13].setCaption("Queste impostazioni sono valide solo per l'azienda selezionata: in caso "
                          "di gestione di più aziende occorre effettuare questo settaggio per "
                          "ciascuna azienda gestita");
    Label1[13].setVisible(true);
    for (int i = righe + righeSfondo; i < 17; ++i) {
        perifer[i].setVisible(false);
        sfoglia[i].setVisible(false);
    }
    // Both arrays hold two columns end to end: 0 to 8 are the folders of rows 1 to 9, 9 to 16 the
    // backgrounds of rows 1 to 8.
    for (int i = 0; i < righe + righeSfondo; ++i) {
        perifer[i].setBackColor(0x00FEF7EB);
        sfoglia[i].setCaption(i < righe ? "Sfoglia" : "Sfondo");
    }
    // The whole array shares one rectangle, so the boxes other than 20 must be hidden to leave
    // that one usable.
    for (int i = 0; i < 20; ++i)
        pdf[i].setVisible(false);
    pdf[20].setCaption("Invia copia del documento all'indirizzo e-mail:");
    pan.setCaption("Selezione");
    Label3.setCaption("Cartella selezionata");
    bottone[bottoneEsci].setCaption("Esci");
    bottone[bottoneSalva].setCaption("Salva");
    bottone[bottoneConferma].setCaption("Conferma");
    bottone[bottoneConferma].setVisible(false);
    CMDialog1.filter = "Documenti PDF (*.pdf)|*.pdf";
    forms::pressedLook(bottone, 8010, 8030);

    Load = [this] { Form_Load(); };
    // The close box ends the kit as "Esci" does, once the person said so when the settings
    // shown were changed and not saved.
    forms::closeBoxAsks(
        *this, [this] { return !mostrate_.empty() && impostazioni().lines != mostrate_; },
        [this] { program_.endProgram(); });
    bottone.Click = [this](int i) { bottone_Click(i); };
    // The two choosers count differently: folders take the 0-based index, backgrounds the 1-based
    // row. Button 12 becomes background row 12 - 9 + 1 = 4.
    sfoglia.Click = [this](int i) {
        if (i < righe)
            sceglicartella(i);
        else
            sceglisfondo(i - righe + 1);
    };
    // Each row's buttons move down while pressed, the reports row's stay.
    sfoglia.MouseDown = [this](int i, int, int, int, int) {
        // Button 12 belongs to row 4, so it drops from 2355 to 2375 and MouseUp puts it back at
        // 2355.
        sfoglia[i].setTop(premuta(i < righe ? i + 1 : i - righe + 1));
    };
    sfoglia.MouseUp = [this](int i, int, int, int, int) {
        sfoglia[i].setTop(altezzaRiga(i < righe ? i + 1 : i - righe + 1));
    };
    Drive1.Change = [this] {
        forms::followDrive(program_.app(), Drive1, Dir1, program_.install().resolve("c:\\"));
        mostracartella();
    };
    Dir1.Change = [this] { mostracartella(); };
}

void Ambkpdf::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    // The panel lies exactly over Frame1, so showing it covers the rows.
    pan.move(240, 420, 14475, 6435);
    pan.setVisible(false);
    // When the start fails nothing is read and mostrate_ stays empty, which keeps the close box
    // from asking about changes.
    if (!program_.avvia())
        return;
    leggeimpostazionipdf();
}

void Ambkpdf::leggeimpostazionipdf()
{
    tabpdf_ = amb::archives::PdfSettings::read(program_.install(), program_.company).forKit();
    Text1.setText(vb::trim(tabpdf_.element(0, 1)));
    for (int k = 1; k <= righe; ++k)
        perifer[k - 1].setCaption(tabpdf_.element(k, 2));
    for (int k = 1; k <= righeSfondo; ++k)
        perifer[k + 8].setCaption(tabpdf_.element(k, 3));
    pdf[20].setValue(tabpdf_.element(20, 0) == "1" ? forms::CheckBox::Checked
                                                   : forms::CheckBox::Unchecked);
    // Taken from impostazioni() and not from tabpdf_: trimming the address or dropping a drive can
    // already alter a line, and an untouched window would then count as changed.
    mostrate_ = impostazioni().lines;
}

amb::archives::PdfSettings Ambkpdf::impostazioni() const
{
    // Starting from the settings read keeps the elements this window does not show; only column 2
    // (folders), column 3 (backgrounds), the address and the box are replaced.
    amb::archives::PdfSettings s = tabpdf_;
    for (int k = 1; k <= righe; ++k)
        s.setElement(k, 2, amb::archives::withoutDrive(perifer[k - 1].caption()));
    for (int k = 1; k <= righeSfondo; ++k)
        s.setElement(k, 3, amb::archives::withoutDrive(perifer[k + 8].caption()));
    s.setElement(0, 1, Text1.text());
    s.setElement(20, 0, pdf[20].value() == forms::CheckBox::Checked ? "1" : "0");
    return s;
}

bool Ambkpdf::salvaimpostazionipdf()
{
    const amb::archives::PdfSettings s = impostazioni();
    vb::Err err;
    const std::string path = program_.companyFile("ambrelo.pdf");
    // On failure tabpdf_ and mostrate_ keep their old values, so the edits still count as unsaved
    // and the caller leaves the window open.
    if (!s.write(err, path)) {
        program_.app().msgBox("Impossibile scrivere il file " + path +
                                  ": le impostazioni PDF non sono state memorizzate (" +
                                  err.description() + ")",
                              forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                              forms::titleAttenzione);
        return false;
    }
    tabpdf_ = s;
    mostrate_ = s.lines;
    return true;
}

void Ambkpdf::sceglicartella(int riga)
{
    // Remembered for confermacartella(), which has no other way to know the row; 0-based, as
    // perifer is.
    rigascelta = riga;
    // Browsing starts from the root each time, not from the row's present folder.
    Dir1.setPath(program_.install().resolve("c:\\"));
    mostracartella();
    pan.setVisible(true);
    // "Conferma" has the same place as "Esci", so the two must not be visible together; hiding
    // "Salva" too leaves confirming as the only button.
    bottone[bottoneEsci].setVisible(false);
    bottone[bottoneSalva].setVisible(false);
    bottone[bottoneConferma].setVisible(true);
}

void Ambkpdf::confermacartella()
{
    pan.setVisible(false);
    const std::string folder = Dir1.path();
    // The drive may still be in the caption here; it is removed when impostazioni() builds the
    // settings.
    perifer[rigascelta].setCaption(folder.empty() ? "\\ambwin\\pdf" : folder);
    bottone[bottoneEsci].setVisible(true);
    bottone[bottoneSalva].setVisible(true);
    bottone[bottoneConferma].setVisible(false);
}

void Ambkpdf::mostracartella()
{
    Label4.setCaption(vb::trim(Dir1.path()));
}

void Ambkpdf::sceglisfondo(int riga)
{
    // Resetting the name to the pattern lets a leftover '*' show that no file was picked.
    CMDialog1.fileName = "*.pdf";
    const bool scelto = CMDialog1.showOpen();
    const std::string nome = vb::trim(CMDialog1.fileName);
    // Cancelling is also the way to remove a background: "Yes" empties the caption, any other
    // answer keeps it.
    if (!scelto || nome.find('*') != std::string::npos) {
        if (program_.app().msgBox("Eliminare il file da usare come sfondo al documento PDF?",
                                  forms::MsgStyle::YesNo | forms::MsgIcon::Question,
                                  forms::titleAttenzione) == forms::MsgResult::Yes)
            perifer[riga + 8].setCaption("");
        return;
    }
    // Only a PDF document can lie under the pages, whatever its name says.
    if (!documentoPdf(nome)) {
        program_.app().msgBox("Il file " + nome +
                                  " non è un documento PDF: lo sfondo non è stato cambiato",
                              forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                              forms::titleAttenzione);
        return;
    }
    perifer[riga + 8].setCaption(nome);
}

void Ambkpdf::bottone_Click(int index)
{
    switch (index) {
    case bottoneEsci:
        program_.endProgram();
        break;
    case bottoneSalva:
        // The kit ends only once the settings are written, so a failed save loses no edits.
        if (salvaimpostazionipdf())
            program_.endProgram();
        break;
    case bottoneConferma:
        confermacartella();
        break;
    default:
        break;
    }
}

} // namespace ambkpdf
