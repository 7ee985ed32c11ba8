/*
 * Runs the export window: it fills the archive list, keeps a mark for each field of the chosen
 * archive and turns the state of the controls into a request for esporta. Choosing an archive
 * rebuilds campi through caricacampi; mostracampi then paints seven rows of it from primocampo on,
 * and ticks travel back through expo.Click. Form_Load has to copy the code tables into tabelle
 * before an export, since the VAT and payment texts come from there.
 */
#include "kits/ambkexp/ambkexp.h"

#include "common/archives/code_tables.h"
#include "kits/ambkexp/program.h"
#include "platform/forms/application.h"
#include "platform/forms/file_written.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <filesystem>

namespace ambkexp {

namespace {

constexpr const char* titolo = "Kit esportazione archivi";

const char* const etichetteCaratteri[5] = {"Carattere da anteporre a ciascun campo di testo",
                                           "Carattere da postporre a ciascun campo di testo",
                                           "Carattere da anteporre a ciascun campo di numerico",
                                           "Carattere da postporre a ciascun campo di numerico",
                                           "Carattere di separazione tra un campo e l'altro"};

} // namespace

Ambkexp::Ambkexp(Program& program)
    : forms::Form(program.app(), "ambkexp", {0, 0, 9600, 8880}, titolo), program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    setBackColor(0x00B1703A);
    forms::Font font;
    font.name = "MS Sans Serif";
    font.size = 8.25;
    font.bold = true;
    setFont(font);

    Frame1.setCaption("Selezione archivio da esportare");
    Label1.setCaption("Archivio da esportare");
    Label2.setCaption("Nome del file da creare");
    Text2[0].setContainer(&Frame1);
    bottone[bottoneFile].setContainer(&Frame1);
    Frame2.setCaption("Tipologia di file da creare");
    tipofile[0].setCaption(
        "Campi separati dal simbolo virgola \",\" e terminatore di record CR+LF");
    tipofile[1].setCaption(
        "Campi separati da spazi con lunghezza fissa e terminatore di record CR+LF");
    tipofile[2].setCaption("Formato personalizzato");
    tipofile[0].setValue(true);
    opz.setCaption("Campi a lunghezza fissa");
    for (int i = 0; i < 5; ++i) {
        Label3[i].setCaption(etichetteCaratteri[i]);
        // Text2[0] holds the file name, so the five character boxes are 1 to 5, one above the
        // index of their label.
        Text2[i + 1].setText(" ");
    }
    Frame3.setCaption("Selezione campi da esportare");
    for (int i = 0; i < righeCampi; ++i) {
        voce[i].setCaption(".");
        expo[i].setCaption("Esporta");
    }
    VScroll1.setMin(1);
    VScroll1.setMax(14);
    VScroll1.setValue(1);
    xx_versione.setCaption("Dez. U.15.1");
    bottone[bottoneEsci].setCaption("Esci");
    bottone[bottoneEsporta].setCaption("Esporta");
    bottone[bottoneFile].setCaption("Sfoglia");
    // The file button moves by its own amount.
    bottone.MouseDown = [this](int i, int, int, int, int) {
        bottone[i].setTop(i == bottoneFile ? 650 : 8030);
    };
    bottone.MouseUp = [this](int i, int, int, int, int) {
        // The released positions repeat the tops given in the class, 640 and 8010; moving a button
        // there means changing both handlers here.
        bottone[i].setTop(i == bottoneFile ? 640 : 8010);
    };

    Load = [this] { Form_Load(); };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.endProgram(); };
    Combo1.Click = [this] { caricacampi(); };
    VScroll1.Change = [this] {
        primocampo = VScroll1.value();
        mostracampi();
    };
    expo.Click = [this](int i) {
        // Setting a box in mostracampi must not be written back to campi as if it were a choice.
        if (aggiornamentorighe)
            return;
        // With primocampo 8, row 2 stands for campi[9], which is field 10. Rows below the end of a
        // short catalogue are stopped by the size test.
        const auto k = static_cast<std::size_t>(primocampo + i - 1);
        if (k < campi.size())
            campi[k].esporta = expo[i].value() == forms::CheckBox::Checked ? "1" : "0";
    };
    bottone.Click = [this](int i) { bottone_Click(i); };
    Text2.KeyPress = [this](int i, int& key) {
        if (key != 13)
            return;
        // Zeroing the key swallows Enter, also in box 5, where the focus has no next box to go to.
        key = 0;
        if (i < 5)
            Text2[i + 1].setFocus();
    };
}

void Ambkexp::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    if (!program_.avvia())
        return;
    // The code tables: a missing or short file leaves the texts empty.
    program_.caricatabelle();
    tabelle = caricatabexp(program_.tabelle());
    Combo1.clear();
    for (const char* nome : nomiArchivi)
        Combo1.addItem(nome);
    Combo1.setListIndex(0);
}

void Ambkexp::caricacampi()
{
    campi.clear();
    // The empty mark reads as 0, so a newly chosen archive starts with nothing ticked and the
    // ticks of the one before are lost.
    for (const VoceCatalogo& v : catalogo(Combo1.listIndex()))
        campi.push_back({v.etichetta, "", v.larghezza});
    primocampo = 1;
    const int n = static_cast<int>(campi.size());
    // The highest first row that still fills all seven: 30 fields give 24, which shows fields 24
    // to 30. With seven fields or fewer the result is 1 and the bar has no room to move.
    VScroll1.setMax(n - 6 < 1 ? 1 : n - 6);
    // The rows start again from entry 1 (the bar back at its top).
    VScroll1.setValue(1);
    // Drawn directly, because the bar may already stand at 1 and then has no change to report.
    mostracampi();
}

void Ambkexp::mostracampi()
{
    aggiornamentorighe = true;
    for (int i = 0; i < righeCampi; ++i) {
        const auto k = static_cast<std::size_t>(primocampo + i - 1);
        const bool c = k < campi.size();
        voce[i].setCaption(c ? vb::trim(campi[k].etichetta) : "");
        expo[i].setValue(c && vb::val(campi[k].esporta) != 0 ? forms::CheckBox::Checked
                                                             : forms::CheckBox::Unchecked);
    }
    aggiornamentorighe = false;
}

void Ambkexp::esportaarchivio()
{
    auto errore = [this](const std::string& testo) {
        program_.app().msgBox(testo, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                              forms::titleAttenzione);
    };
    const std::string nome = vb::trim(Text2[0].text());
    if (nome.empty()) {
        errore("Non è stato impostato il nome del file da creare");
        Text2[0].setFocus();
        return;
    }
    Esportazione richiesta;
    richiesta.archivio = Combo1.listIndex();
    richiesta.file = nome;
    // The sum of the widths doubles as the test that something is selected. The two unnamed
    // entries of the chart of accounts have width 0, so ticking those alone still counts as no
    // selection.
    int larghezze = 0;
    for (std::size_t k = 0; k < campi.size(); ++k)
        if (vb::val(campi[k].esporta) == 1) {
            // Requests number the fields from 1, so entry 0 goes in as field 1.
            richiesta.campi.push_back(static_cast<int>(k + 1));
            larghezze += campi[k].larghezza;
        }
    if (larghezze == 0) {
        errore("Non è stato selezionato alcun campo da esportare");
        Text2[0].setFocus();
        return;
    }
    for (int i = 0; i < 3; ++i)
        if (tipofile[i].value())
            richiesta.formato.tipo = static_cast<TipoFile>(i);
    richiesta.formato.lunghezzaFissa = opz.value() == forms::CheckBox::Checked;
    for (int i = 0; i < 5; ++i)
        richiesta.formato.caratteri[static_cast<std::size_t>(i)] = Text2[i + 1].text();

    program_.app().setMousePointer(forms::MousePointer::Hourglass);
    const EsitoEsportazione esito =
        esporta(program_.install(), program_.company, tabelle, richiesta);
    // Put back before either message, so that the hourglass does not stay up while a message box
    // waits.
    program_.app().setMousePointer(forms::MousePointer::Default);
    if (!esito.riuscita) {
        errore(esito.messaggio);
        return;
    }
    // A success: the information icon, not the warning one.
    program_.app().msgBox(
        forms::fileCreato(std::filesystem::absolute(richiesta.file).string(), "correttamente") +
            ".",
                          forms::MsgStyle::OkOnly | forms::MsgIcon::Information,
                          "Esportazione dati");
}

void Ambkexp::sceglifile()
{
    CMDialog1.showOpen();
    Text2[0].setText(CMDialog1.fileName);
}

void Ambkexp::bottone_Click(int index)
{
    switch (index) {
    case bottoneEsci:
        program_.endProgram();
        break;
    case bottoneEsporta:
        esportaarchivio();
        break;
    case bottoneFile:
        sceglifile();
        break;
    default:
        break;
    }
}

} // namespace ambkexp
