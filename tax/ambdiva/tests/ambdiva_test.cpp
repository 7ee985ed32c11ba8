// The window over the headless host: start-up and first activation, the comparison company,
// the data pages and their saved entries, the telematic file into a chosen folder, the prints.
#include "tax/ambdiva/tests/diva_fixture.h"

#include "common/ambivai/ambivai.h"
#include "common/archives/annual_vat_entries.h"
#include "common/program/telematic_output.h"
#include "common/report/print_file.h"
#include "common/report/testing/print_expectation.h"
#include "platform/vb/codepage.h"
#include "tax/ambdiva/telematic_file.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

using namespace ambdiva;
using ambtest::DivaProgram;
using ambtest::fattura;
using forms::MsgResult;

class DivaWindow : public DivaProgram
{
protected:
    void SetUp() override
    {
        putCodes({{1, "22", "40"}});
        putDoc("fte", 1, fattura("20140310", 1000, 220));
        putDoc("ftr", 1, fattura("20140415", 500, 110));
    }
    // The telematic page filled with valid codes.
    void compila()
    {
        form().bottone[bottoneFornitore].click();
        form().Text2[cffornitore].type(ambtest::cfPersona);
        form().bottone[bottoneIndietro].click();
        form().bottone[bottoneTelematico].click();
        form().Text3[contrcodicefiscale].type(ambtest::pivaA);
        form().Text3[contrdenominazione].type("ROSSI SRL");
        form().bottone[bottoneIndietro].click();
    }
    std::string cartella() const { return root() + "/uscita"; }
    // The folder of the telematic file chosen on the folder page.
    void scegliCartella()
    {
        std::filesystem::create_directories(cartella());
        host.answerFolder(cartella());
        form().xbottone[0].click();
        form().bottone[bottoneIndietro].click();
    }
};

TEST_F(DivaWindow, TheFirstActivationShowsTheYearAndTheFiguresOnce)
{
    startProgram();
    EXPECT_EQ(form().caption(),
              "Comunicazione annuale dati iva 2015 - contabilità 2014 (provvisiorio)");
    EXPECT_EQ(form().anno.text(), "2014");
    // VAT received 110 at 40 % deductible: 44 deducted.
    EXPECT_EQ(boxes(), (std::vector<std::string>{"1000", "0", "0", "", "0", "500", "0", "0", "",
                                                 "0", "", "", "", "", "220", "44", "176", ""}));
    // A typed amount stays when the window is activated again (back from the settings).
    form().Text1[ivadetratta].setText("");
    form().Text1[ivadetratta].type("300");
    form().Text1[ivadetratta].setFocus();
    form().Text1[0].setFocus();
    EXPECT_EQ(form().Text1[ivacredito].text(), "80");
    form().bottone[bottoneImpostazioni].click();
    EXPECT_TRUE(program->ambivai().visible());
    program->ambivai().bottone[amb::ambivai::bottoneChiudi].click();
    EXPECT_TRUE(form().visible());
    EXPECT_EQ(form().Text1[ivadetratta].text(), "300");
    // "Aggiorna lista" computes again.
    form().bottone[bottoneAggiorna].click();
    EXPECT_EQ(form().Text1[ivadetratta].text(), "44");
}

TEST_F(DivaWindow, TheComparisonCompanyIsTakenOnlyWhenItIsAnother)
{
    installation().addCompany(1, "ANNO PRECEDENTE");
    amb::records::RecFattura h = fattura("20131110", 200, 40);
    h.ivadifferita = "1";
    amb::records::RecFattura2 h2 = ambtest::seconda();
    h2.ivacompetenza[0] = 40;
    h2.periodoiva[0] = "032014";
    putDoc("fte", 1, h, h2, 1);
    startProgram();
    EXPECT_EQ(form().Text1[ivaesigibile].text(), "220");
    form().Combo1.userSelect(0); // the company in use: nothing until prec is ticked
    host.answerNext(MsgResult::Ok, "Selezionare una azienda diversa da quella in uso. Se non "
                                   "disponibile non abilitare questa casella");
    form().prec.click();
    EXPECT_EQ(form().prec.value(), 0);
    EXPECT_FALSE(program->files().seconda);
    EXPECT_EQ(form().Text1[ivaesigibile].text(), "220");
    form().Combo1.userSelect(1);
    form().prec.click();
    EXPECT_EQ(program->files().seconda, std::optional<int>(1));
    EXPECT_EQ(form().Text1[ivaesigibile].text(), "260");
    form().prec.click();
    EXPECT_FALSE(program->files().seconda);
    EXPECT_EQ(form().Text1[ivaesigibile].text(), "220");
    // With prec ticked, choosing the company in use in the list is refused the same way.
    form().prec.click();
    EXPECT_EQ(form().Text1[ivaesigibile].text(), "260");
    host.answerNext(MsgResult::Ok, "Selezionare una azienda diversa da quella in uso. Se non "
                                   "disponibile non abilitare questa casella");
    form().Combo1.userSelect(0);
    EXPECT_EQ(form().prec.value(), 0);
    EXPECT_FALSE(program->files().seconda);
    EXPECT_EQ(form().Text1[ivaesigibile].text(), "220");
}

// What a person sees of the data pages and the command row: the captions, the commitment and
// signature boxes, the sex, the boxes' lengths, the buttons shown and the folder row.
TEST_F(DivaWindow, TheDataPagesShowTheirCaptionsBoxesAndCommandRow)
{
    startProgram();
    for (forms::Control* pagina :
         {static_cast<forms::Control*>(&form().visfor[0]),
          static_cast<forms::Control*>(&form().visfor[1]),
          static_cast<forms::Control*>(&form().acro), static_cast<forms::Control*>(&form().pan)})
        EXPECT_FALSE(pagina->visible());
    EXPECT_FALSE(form().bottone[bottoneIndietro].visible());
    EXPECT_EQ(form().bottone[bottoneTelematico].caption(), "Telematico");
    EXPECT_EQ(form().xbottone[0].caption(), "Sfoglia");
    EXPECT_EQ(form().Label3[0].caption(), "Crea il file telematico sull'unità");
    EXPECT_EQ(form().Label3[1].caption(), "C:\\");
    EXPECT_EQ(form().Label1[21].caption().rfind("Le caselle vuote dopo il calcolo", 0), 0u);
    form().bottone[bottoneTelematico].click();
    EXPECT_EQ(form().Label5[0].caption(), "Dati contribuente");
    EXPECT_FALSE(form().Label5[14].visible());
    EXPECT_EQ(form().flag[12].caption(), "Firma");
    EXPECT_EQ(form().flag[14].caption(),
              "Impegno a trasmettere la dichiarazione predisposta dal contribuente");
    EXPECT_FALSE(form().flag[2].visible());
    EXPECT_EQ(form().Text3[0].maxLength(), 60);
    EXPECT_EQ(form().Text3[11].maxLength(), 10);
    form().bottone[bottoneIndietro].click();
    form().bottone[bottoneFornitore].click();
    EXPECT_EQ(form().Label4[0].caption(), "Tipo fornitore");
    EXPECT_EQ(form().sessofor[0].caption(), "Maschio");
    EXPECT_EQ(form().sessofor[1].caption(), "Femmina");
    EXPECT_EQ(form().Text2[8].maxLength(), 355);
}

TEST_F(DivaWindow, TheDataPagesAreSavedWhenLeftAndReadBackWhenOpened)
{
    startProgram();
    const std::string tlm = companyFile(amb::archives::fileDatiComunicazioneIva);
    EXPECT_FALSE(exists(tlm));
    form().bottone[bottoneTelematico].click();
    form().Text3[contrcognome].setText(" Rossi ");
    form().flag[eventieccezionali].click();
    form().bottone[bottoneIndietro].click();
    std::vector<std::string> righe = readText(tlm);
    ASSERT_EQ(righe.size(), 53u);
    EXPECT_EQ(righe[4], " 1 ");
    EXPECT_EQ(righe[2], " 0 ");
    EXPECT_EQ(righe[36], " Rossi ");
    EXPECT_EQ(righe[49], amb::archives::modelloPredefinito);
    // Opening a page reads the whole file again, the blanks typed around a text going.
    form().bottone[bottoneModello].click();
    form().text4[0].type("2");
    form().bottone[bottoneIndietro].click();
    righe = readText(tlm);
    ASSERT_EQ(righe.size(), 53u);
    EXPECT_EQ(righe[36], "Rossi");
    EXPECT_EQ(righe[50], "2");
    form().bottone[bottoneTelematico].click();
    EXPECT_EQ(form().Text3[contrcognome].text(), "Rossi");
    EXPECT_EQ(form().flag[eventieccezionali].value(), 1);
    form().bottone[bottoneIndietro].click();
    // Leaving the folder page writes nothing.
    std::filesystem::remove(tlm);
    host.cancelNextDialog();
    form().xbottone[0].click();
    form().bottone[bottoneIndietro].click();
    EXPECT_FALSE(exists(tlm));
}

TEST_F(DivaWindow, ASaveThatFailsIsToldNamingTheFileAndThePageStaysOpen)
{
    startProgram();
    const std::string tlm = companyFile(amb::archives::fileDatiComunicazioneIva);
    std::filesystem::create_directories(tlm + "/occupato");
    form().bottone[bottoneFornitore].click();
    form().Text2[cffornitore].type("DATI DA TENERE");
    host.answerNext(MsgResult::Ok);
    form().bottone[bottoneIndietro].click();
    EXPECT_NE(host.lastMessage().text.find("ambrelo.tlm"), std::string::npos);
    EXPECT_TRUE(form().visfor[0].visible());
    EXPECT_EQ(form().Text2[cffornitore].text(), "DATI DA TENERE");
}

TEST_F(DivaWindow, CreaFileRefusesAWrongTaxCodeThenWritesIntoTheChosenFolder)
{
    startProgram();
    scegliCartella();
    EXPECT_EQ(form().Label3[1].caption(), cartella() + "/");
    // No tax codes yet: refused naming the field, nothing written.
    host.answerNext(MsgResult::Ok, "Il campo Codice fiscale fornitore non è stato compilato "
                                   "correttamente oppure è in conflitto con quanto definito "
                                   "per altri campi.");
    form().bottone[bottoneCreaFile].click();
    EXPECT_FALSE(exists(cartella() + "/ambrelo.txt"));
    compila();
    host.answerNext(MsgResult::Yes, "Confermi la creazione del file per la presentazione "
                                    "telematica della comunicazione annuale dati iva?");
    host.answerNext(MsgResult::Ok);
    form().bottone[bottoneCreaFile].click();
    EXPECT_EQ(readBytes(cartella() + "/ambrelo.txt"),
              creafiletelematico(form().comunicazione(), ""));
    EXPECT_NE(host.lastMessage().text.find("Operazione eseguita"), std::string::npos);
    // The goods-granted file of the same name is replaced only after Yes.
    writeBytes(cartella() + "/ambrelo.txt", "BIG00");
    host.answerNext(MsgResult::Yes);
    host.answerNext(MsgResult::No,
                    amb::program::domandaSostituzione(cartella() + "/ambrelo.txt"));
    form().bottone[bottoneCreaFile].click();
    EXPECT_EQ(readBytes(cartella() + "/ambrelo.txt"), "BIG00");
}

TEST_F(DivaWindow, TheOfficialModelPrintsTheValuesAtTheirShiftedPlaces)
{
    startProgram();
    compila();
    form().bottone[bottoneModello].click();
    form().text4[0].type("-4");
    form().bottone[bottoneIndietro].click();
    // No to starting the print: nothing printed, the pointer as it was.
    host.answerNext(MsgResult::Yes);
    host.answerNext(MsgResult::No, "Iniziare la stampa?");
    form().bottone[bottoneStampa].click();
    EXPECT_TRUE(host.printJobs().empty());
    EXPECT_EQ(form().app().mousePointer(), forms::MousePointer::Default);
    host.answerNext(MsgResult::Yes, "Stampare la comunicazione iva su modello ministeriale "
                                    "(clic su SI) oppure su carta bianca (clic su NO)?");
    host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
    form().bottone[bottoneStampa].click();
    ASSERT_EQ(host.printJobs().size(), 1u);
    const forms::PrintJob& job = host.printJobs()[0];
    ASSERT_EQ(job.pages.size(), 1u);
    std::vector<std::pair<std::string, std::pair<long, long>>> testi;
    for (const forms::PrintOp& op : job.pages[0].ops)
        if (const auto* t = std::get_if<forms::TextOp>(&op))
            testi.push_back({t->text, {std::lround(t->x / 56.6929), std::lround(t->y / 56.6929)}});
    ASSERT_FALSE(testi.empty());
    // The name at 87 - 4 mm, 25 mm; the first character of the VAT number at 51 - 4, 63.
    EXPECT_EQ(testi[0], (std::pair<std::string, std::pair<long, long>>{"ROSSI SRL", {83, 25}}));
    EXPECT_NE(std::find(testi.begin(), testi.end(),
                        std::pair<std::string, std::pair<long, long>>{"2", {53, 51}}),
              testi.end());
}

TEST_F(DivaWindow, ThePlainPaperPdfIsToldOnlyOnceThePdfProgramMadeIt)
{
    // The VAT registers' heading lines head every page.
    amb::archives::IntestazioneIva itv;
    itv.righe = {"ROSSI SRL", "Via Roma 1 - 20100 Milano", "Partita iva 01234567897"};
    vb::Err err;
    ASSERT_TRUE(itv.scrivi(err, companyFile("ambrelo.itv")));
    startProgram();
    form().bottone[bottoneCreaPdf].click();
    ASSERT_EQ(pdfLines.size(), 1u);
    EXPECT_NE(pdfLines[0].find("comunicazioneiva.pdf"), std::string::npos);
    // The fake PDF program made no file: no success is told.
    for (const std::string& m : shown())
        EXPECT_EQ(m.find("creato all'interno"), std::string::npos) << m;
    EXPECT_EQ(host.lastMessage().text, "Il file comunicazioneiva.pdf non è stato creato.");
    EXPECT_NE(pdfLines[0].find("ambxpdf ***,c:\\ambdoc.rto,C:\\comunicazioneiva.pdf, ***"),
              std::string::npos)
        << pdfLines[0];
    // The print file holds the 30 rows under the title, the amounts in the Italian form.
    const std::string rto = readBytes(amb::report::printFilePath(install()));
    for (const char* shown :
         {"Comunicazione iva -  ", "Descrizione", "Valore", "Dati generali", "Anno di imposta",
          "2014", "Contabilità separata", "NO", "Totale operazioni attive", "1.000,00",
          "- di cui cessioni beni strumentali        ", "Iva detratta", "44,00", "Iva dovuta",
          "176,00", "Iva a credito"})
        EXPECT_NE(rto.find(vb::toCp1252(shown)), std::string::npos) << shown;
    // The whole print file, byte for byte, against the records written by hand: the 30 rows
    // at their columns' places, the page's frame, title, heading lines and footer.
    EXPECT_EQ(rto, ambtest::expectedFile(AMBDIVA_TEST_DATA, "carta_bianca_print.txt"));
}

TEST_F(DivaWindow, ThePlainPaperOnThePrinterAsksFirstAndPrintsEveryRow)
{
    startProgram();
    host.answerNext(MsgResult::No, "Stampare la comunicazione iva su modello ministeriale "
                                   "(clic su SI) oppure su carta bianca (clic su NO)?");
    host.answerNext(MsgResult::No, "Iniziare la stampa?");
    form().bottone[bottoneStampa].click();
    EXPECT_TRUE(host.printJobs().empty());
    host.answerNext(MsgResult::No);
    host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
    form().bottone[bottoneStampa].click();
    ASSERT_EQ(host.printJobs().size(), 1u);
    std::string testi;
    for (const forms::PrintPage& page : host.printJobs()[0].pages)
        for (const forms::PrintOp& op : page.ops)
            if (const auto* t = std::get_if<forms::TextOp>(&op))
                testi += t->text + "|";
    for (const char* shown : {"Dati generali", "Iva esigibile", "220,00", "Iva a credito"})
        EXPECT_NE(testi.find(shown), std::string::npos) << shown;
}

} // namespace

namespace {

TEST_F(DivaWindow, TheTaxYearIsTheInstallationsSettingBesideTheDataYear)
{
    writeText(programFile("ambdope.cfg"), {"2013", "01234567897", "2015"});
    putDoc("fte", 2, fattura("20150110", 300, 66));
    startProgram();
    EXPECT_EQ(form().caption(),
              "Comunicazione annuale dati iva 2016 - contabilità 2015 (provvisiorio)");
    EXPECT_EQ(form().anno.text(), "2015");
    EXPECT_EQ(form().Text1[totaleattive].text(), "300");
    EXPECT_EQ(program->impostazioni.annodati, "2013");
    // The year cannot be typed: the focus passes on to the first amount.
    form().anno.setFocus();
    EXPECT_EQ(form().app().focusedControl(), &form().Text1[0]);
}

TEST_F(DivaWindow, FlagsSavedDuringTheRunReachTheFiguresAtTheNextStart)
{
    putDoc("fte", 2, fattura("20140110", 0, 0));
    {
        vb::Err err;
        vb::Archive<amb::records::RecFattura> fte(err);
        ASSERT_TRUE(fte.open(companyFile("ambrelo.fte")));
        amb::records::RecFattura h = fte.get(2);
        h.esente[0] = 50;
        ASSERT_TRUE(fte.put(2, h));
    }
    startProgram();
    EXPECT_EQ(form().Text1[attivenonimponibili].text(), "0");
    // Sales exemption code 1 made "Non imponibile" in the settings window and saved there.
    form().bottone[bottoneImpostazioni].click();
    amb::ambivai::Ambivai& impostazioni = program->ambivai();
    ASSERT_TRUE(impostazioni.visible());
    impostazioni.nonimpo[0].click();
    impostazioni.bottone[amb::ambivai::bottoneSalva].click();
    EXPECT_FALSE(impostazioni.visible());
    EXPECT_TRUE(form().visible());
    {
        amb::archives::FlagCodiciIva saved;
        vb::Err err;
        ASSERT_TRUE(saved.leggi(err, companyFile("ambrelo.ilx")));
        EXPECT_EQ(saved.flagesenzioni[1][0], "2");
    }
    form().bottone[bottoneAggiorna].click();
    EXPECT_EQ(form().Text1[attivenonimponibili].text(), "0");
    program.reset();
    startProgram();
    EXPECT_EQ(form().Text1[attivenonimponibili].text(), "50");
}

} // namespace

namespace {

// The entries typed into the three pages as a person would, each page left with "Indietro":
// the file is the hand-made saved-entries file of the entries' reader and writer.
TEST_F(DivaWindow, ThePagesTypedAndLeftWriteTheHandMadeSavedEntriesFile)
{
    startProgram();
    form().bottone[bottoneFornitore].click();
    form().tipofor[tipoIntermediario].click();
    form().sessofor[1].click();
    const char* const fornitore[] = {"RSSMRA80A01H501U", "ROSSI", "MARIO", "01/01/1980", "FORLÌ",
                                     "FC", "ROMA", "RM", "VIA ROMA 1", "00100"};
    for (int i = 0; i < 10; ++i)
        form().Text2[i].type(fornitore[i]);
    form().bottone[bottoneIndietro].click();
    form().bottone[bottoneTelematico].click();
    const std::pair<Contribuente, const char*> contribuente[] = {
        {contrdenominazione, "ROSSI SRL"}, {contrpartitaiva, "01234567897"},
        {contrcodicefiscale, "01234567897"}, {codiceattivita, "471100"},
        {cfdichiarante, "RSSMRA80A01H501U"}, {codicecarica, "1"},
        {iscrizionecaf, "123"}, {dataimpegno, "05/03/2015"}};
    for (const auto& [box, text] : contribuente)
        form().Text3[box].type(text);
    for (Flag f : {confermata, eventieccezionali, firmaintermediario, impegnocontribuente,
                   firmaresponsabile, cfnonregistrato})
        form().flag[f].click();
    form().bottone[bottoneIndietro].click();
    form().bottone[bottoneModello].click();
    form().text4[0].type("-4");
    form().text4[1].type("2");
    form().bottone[bottoneIndietro].click();
    // The reader's and writer's own hand-made file, in the shared archives' test data.
    EXPECT_EQ(readBytes(companyFile(amb::archives::fileDatiComunicazioneIva)),
              readBytes(std::string(AMBDIVA_TEST_DATA) +
                        "/../../../../common/archives/tests/data/comunicazione.tlm"));
}

// Enter moves on to the next box of the same array and stays in the last one.
TEST_F(DivaWindow, EnterMovesToTheNextBoxOfItsArrayAndNotPastTheLast)
{
    startProgram();
    struct Case
    {
        int pagina; // the button that opens the page, -1 the home page
        forms::ControlArray<forms::TextBox>* boxes;
        int from;
        int to; // the box with the focus afterwards
    };
    const Case cases[] = {{-1, &form().Text1, 0, 1},
                          {-1, &form().Text1, 16, 17},
                          {-1, &form().Text1, 17, 17},
                          {bottoneFornitore, &form().Text2, 3, 4},
                          {bottoneFornitore, &form().Text2, 22, 22},
                          {bottoneTelematico, &form().Text3, 11, 12},
                          {bottoneTelematico, &form().Text3, 12, 12},
                          {bottoneModello, &form().text4, 0, 1},
                          {bottoneModello, &form().text4, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pagina) + " " + std::to_string(c.from));
        if (c.pagina >= 0)
            form().bottone[c.pagina].click();
        (*c.boxes)[c.from].setFocus();
        const std::string before = (*c.boxes)[c.from].text();
        (*c.boxes)[c.from].pressKey(forms::Key::Enter);
        EXPECT_EQ(form().app().focusedControl(), &(*c.boxes)[c.to]);
        EXPECT_EQ((*c.boxes)[c.from].text(), before); // the Enter is swallowed
        if (c.pagina >= 0)
            form().bottone[bottoneIndietro].click();
    }
}

} // namespace

namespace {

// A capital-goods flag stored as "2" shows ticked in the settings window but the figures take
// only a flag of 1.
TEST_F(DivaWindow, ACapitalGoodsFlagOfTwoShowsTickedButOnlyOneCounts)
{
    amb::archives::FlagCodiciIva f;
    f.flagaliquote[1][amb::archives::FlagCodiciIva::beniStrumentaliVendite] = "2";
    f.flagaliquote[1][amb::archives::FlagCodiciIva::beniStrumentaliAcquisti] = "1";
    putFlags(f);
    startProgram();
    EXPECT_EQ(form().Text1[cessionistrumentali].text(), "0");
    EXPECT_EQ(form().Text1[acquististrumentali].text(), "500");
    form().bottone[bottoneImpostazioni].click();
    // Code 1's row: sales capital goods box 32, purchases box 40.
    EXPECT_EQ(program->ambivai().esente[32].value(), 1);
    EXPECT_EQ(program->ambivai().esente[40].value(), 1);
    program->ambivai().bottone[amb::ambivai::bottoneChiudi].click();
}

// A folder that is gone when "Crea file" runs: the failure names the file and none is left.
TEST_F(DivaWindow, CreaFileIntoAFolderThatIsGoneNamesTheFileAndLeavesNone)
{
    startProgram();
    scegliCartella();
    compila();
    std::filesystem::remove_all(cartella());
    host.answerNext(MsgResult::Yes, "Confermi la creazione del file per la presentazione "
                                    "telematica della comunicazione annuale dati iva?");
    host.answerNext(MsgResult::Ok);
    form().bottone[bottoneCreaFile].click();
    EXPECT_NE(host.lastMessage().text.find(cartella() + "/ambrelo.txt"), std::string::npos)
        << host.lastMessage().text;
    for (const std::string& m : shown())
        EXPECT_EQ(m.find("Operazione eseguita"), std::string::npos) << m;
    EXPECT_FALSE(exists(cartella()));
}

} // namespace

namespace {

// The launch line is checked before anything is read: a wrong one ends the program without a
// word, the older program's one says why; neither leaves a file or a window behind.
TEST_F(DivaWindow, AWrongLaunchLineEndsTheProgramAndAnOlderOneSaysWhy)
{
    ambtest::startModule(program, host, install(), "XXXXXX0000");
    EXPECT_TRUE(program->app().quitting());
    EXPECT_TRUE(host.messages().empty());
    EXPECT_FALSE(form().visible());
    const amb::launch::Tokens t = amb::launch::readTokens(install());
    program.reset();
    host.answerNext(MsgResult::Ok);
    ambtest::startModule(program, host, install(), t.older + "0000");
    EXPECT_TRUE(program->app().quitting());
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().text,
              "Questo modulo non è compatibile con la versione di Ambrelo in esecuzione");
    EXPECT_FALSE(exists(companyFile(amb::archives::fileDatiComunicazioneIva)));
}

} // namespace

namespace {

// "Imposta" sets up the printer; the plain-paper PDF then follows the orientation chosen.
TEST_F(DivaWindow, ThePrinterSetUpChoosesTheOrientationThePdfFollows)
{
    startProgram();
    forms::PrinterSetup landscape = form().app().printer().setup();
    landscape.orientation = forms::Orientation::Landscape;
    host.answerPrinter(landscape);
    form().bottone[bottoneImposta].click();
    EXPECT_EQ(form().app().printer().setup().orientation, forms::Orientation::Landscape);
    host.answerNext(MsgResult::Ok);
    form().bottone[bottoneCreaPdf].click();
    ASSERT_EQ(pdfLines.size(), 1u);
    const std::string rto = readBytes(amb::report::printFilePath(install()));
    EXPECT_EQ(rto.rfind("#FILEFORMAT=ZUL-RTO-O\r\n", 0), 0u) << rto.substr(0, 40);
}

} // namespace
