// The electronic-invoice window of a stored invoice to a public administration: what it
// proposes and reloads, its boxes, the XML file it has written and what it refuses.

#include "common/fatturapa/testing/fatturapa_check.h"
#include "platform/testing/close_box_check.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/layout_check.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/unreadable_file.h"
#include "sales/ambfte/tests/ambftepa_fixture.h"

#include <filesystem>
#include <optional>

namespace {

using namespace patest;
using PaForm = PaFormOn<ambtest::HeadlessHost>;

TEST_F(PaForm, ProposesTheInvoicesDataAndShowsTheCustomer)
{
    open();
    ASSERT_TRUE(form().visible());
    EXPECT_FALSE(editor().visible());
    EXPECT_EQ(form().caption(), "Fattura elettronica PA");
    const std::pair<int, const char*> shown[] = {{20, "COMUNE DI VALLEVERDE"},
                                                 {21, "UFFICIO TECNICO"},
                                                 {22, "PIAZZA DEL MUNICIPIO 1"},
                                                 {23, "00060"},
                                                 {24, "VALLEVERDE (RM)"},
                                                 {18, "01593720582"},
                                                 {17, "IT"},
                                                 {19, "01593720582"}};
    for (const auto& [box, text] : shown)
        EXPECT_EQ(form().Text2[box].text(), text) << box;

    EXPECT_EQ(form().Text2[0].text(), "15/A");
    EXPECT_EQ(form().dsca[0].text(), "05/03/2026");
    EXPECT_EQ(form().Text2[1].text(), "4");
    EXPECT_EQ(form().Text2[2].text(), "ORD 7");
    EXPECT_EQ(form().Combo7[0].text(), "TD01 Fattura");
    EXPECT_EQ(form().Combo7[1].listIndex(), 0);
    EXPECT_EQ(form().Combo7[2].text(), "RT00 Ritenuta non applicata");
    EXPECT_EQ(form().Combo7[3].text(), "TP02 Pagamento completo");
    EXPECT_EQ(form().Combo7[4].text(), "MP05 Bonifico");
    EXPECT_EQ(form().art73.value(), forms::CheckBox::Unchecked);
    // No data file for progressive 5: the invoice counts as having none, and the sending
    // progressive follows the company's last one (none yet).
    EXPECT_EQ(doc().progressivopa, 0);
    EXPECT_EQ(form().Text2[16].text(), "1");
    // What the boxes show is in the invoice's data.
    const R& f = form().fatturapa();
    EXPECT_EQ(trimmed(f, R::numeroDocumento), "15/A");
    EXPECT_EQ(trimmed(f, R::dataDocumento), "05/03/2026");
    EXPECT_EQ(trimmed(f, R::numeroOrdine), "ORD 7");
    EXPECT_EQ(trimmed(f, R::codiceDestinatario), "UFK7P3");
    EXPECT_EQ(form().Text2[0].hasFocus(), true);

    // The rows through the shared totals routine: 2 x 50 at 22 %, 200 less 10 % and 5 % at
    // 10 % with a 20 % withholding.
    const amb::fatturapa::TotaliPa& t = form().totalipa();
    EXPECT_DOUBLE_EQ(t.imponibili[1], 100);
    EXPECT_DOUBLE_EQ(t.imposte[1], 22);
    EXPECT_DOUBLE_EQ(t.imponibili[2], 171);
    EXPECT_DOUBLE_EQ(t.imposte[2], 17.1);
    EXPECT_DOUBLE_EQ(form().importoritenutapa(), 34.2);
    EXPECT_DOUBLE_EQ(form().aliquotaritenutapa(), 20);
}

TEST_F(PaForm, DocumentTypeAndPaymentProposalsFollowKindInstalmentsAndPaymentTerm)
{
    struct Case
    {
        int16_t kind;
        int term;           // payment choice of the editor, 0 none
        const char* second; // second instalment box
        const char* type;
        const char* terms;
        const char* mode;
    };
    const Case cases[] = {
        {0, 1, "", "TD01 Fattura", "TP02 Pagamento completo", "MP05 Bonifico"},
        {1, 2, "50", "TD04 Nota di credito", "TP01 Pagamento a rate", "MP02 Assegno"},
        {7, 3, "0", "TD01 Fattura", "TP02 Pagamento completo", "MP09 RID"},
        {0, 4, "", "TD01 Fattura", "TP02 Pagamento completo", "MP12 RIBA"},
        {0, 5, "", "TD01 Fattura", "TP02 Pagamento completo", "MP01 Contanti"},
        {0, 0, "", "TD01 Fattura", "TP02 Pagamento completo", "MP12 RIBA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " term " + std::to_string(c.term));
        program.reset();
        fattura.notacredito = c.kind;
        open([&] {
            editor().Combo1.setListIndex(c.term - 1);
            editor().sca[1].setText(c.second);
        });
        EXPECT_EQ(form().Combo7[0].text(), c.type);
        EXPECT_EQ(form().Combo7[3].text(), c.terms);
        EXPECT_EQ(form().Combo7[4].text(), c.mode);
    }
}

TEST_F(PaForm, ReloadsTheStoredDataOfItsProgressive)
{
    R stored;
    const std::pair<amb::records::FieldAt, const char*> fields[] = {
        {R::tipoDocumento, "TD05"},       {R::numeroDocumento, "15/A bis"},
        {R::dataDocumento, "01/02/2026"}, {R::numeroOrdine, "ORD-9"},
        {R::dataOrdine, "15/01/2026"},    {R::itemOrdine, "IT1"},
        {R::commessaContratto, "C7"},     {R::numeroRicezione, "R3"},
        {R::codiceCig, "Z1A2B3C4D5"},     {R::progressivoInvio, "00042"},
        {R::tipoRitenuta, "RT01"},        {R::causalePagamento, "Z"},
        {R::condizioniPagamento, "TP03"}, {R::modalitaPagamento, "MP16"},
        {R::documentoArt73, "1"},         {R::codiceDestinatario, "OLD123"},
    };
    for (const auto& [field, value] : fields)
        stored.set(field, value);
    vb::Err err;
    ASSERT_TRUE(amb::fatturapa::scrivifpa(err, datiFpa(3), stored));
    fattura2.numeropa = 3;
    open();
    EXPECT_EQ(doc().progressivopa, 3);
    EXPECT_EQ(form().Combo7[0].text(), "TD05 Nota di debito");
    EXPECT_EQ(vb::left(form().Combo7[1].text(), 1), "Z");
    EXPECT_EQ(form().Combo7[2].text(), "RT01 Ritenuta persone fisiche");
    EXPECT_EQ(form().Combo7[3].text(), "TP03 Anticipo");
    EXPECT_EQ(form().Combo7[4].text(), "MP16 Domiciliazione bancaria");
    EXPECT_EQ(form().art73.value(), forms::CheckBox::Checked);
    EXPECT_EQ(form().Text2[0].text(), "15/A bis");
    EXPECT_EQ(form().dsca[0].text(), "01/02/2026");
    EXPECT_EQ(form().Text2[2].text(), "ORD-9");
    EXPECT_EQ(form().dsca[2].text(), "15/01/2026");
    EXPECT_EQ(form().Text2[3].text(), "IT1");
    EXPECT_EQ(form().Text2[7].text(), "C7");
    EXPECT_EQ(form().Text2[11].text(), "R3");
    EXPECT_EQ(form().Text2[15].text(), "Z1A2B3C4D5");
    EXPECT_EQ(form().Text2[16].text(), "00042");
    EXPECT_EQ(form().Text2[1].text(), ""); // the stored data had no transport document
    EXPECT_EQ(trimmed(form().fatturapa(), R::numeroDocumento), "15/A bis");
    EXPECT_EQ(trimmed(form().fatturapa(), R::codiceCig), "Z1A2B3C4D5");
    // The office is the customer's, not the one stored.
    EXPECT_EQ(trimmed(form().fatturapa(), R::codiceDestinatario), "UFK7P3");
}

TEST_F(PaForm, AnUnreadableDataFileStopsWithAMessageNamingIt)
{
    vb::Err err;
    ASSERT_TRUE(vb::makeFolders(err, datiFpa(5))); // something there that is not a file
    setCount(Slot::FatturaPA, 7, 3);
    open();
    const ambtest::ShownMessage& m = host.lastMessage();
    EXPECT_EQ(m.title, "Attenzione");
    EXPECT_EQ(m.text.rfind("Impossibile leggere il file " + datiFpa(5), 0), 0u) << m.text;
    EXPECT_FALSE(form().visible());
    // The invoice keeps its progressive and the counter does not move.
    EXPECT_EQ(doc().progressivopa, 5);
    EXPECT_EQ(counter(Slot::FatturaPA).count, 7);
    EXPECT_TRUE(xmlFiles().empty());
}

// The window shows the customer and makes the file out of it: a customer that cannot be read
// when it opens is said naming its file and the window does not open (nothing to create from);
// readable again, it opens on the customer.
TEST_F(PaForm, ACustomerThatCannotBeReadIsSaidAndTheWindowDoesNotOpen)
{
    setCount(Slot::FatturaPA, 7);
    open({}, false);
    vb::RandomFile& cli = program->files().cli.file();
    ambtest::failReads(cli);
    host.clearMessages();
    editor().bottone[10].click();
    EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.cli")));
    EXPECT_FALSE(form().visible());
    EXPECT_TRUE(editor().visible());
    EXPECT_TRUE(xmlFiles().empty());
    EXPECT_EQ(counter(Slot::FatturaPA).count, 7);

    ASSERT_TRUE(cli.open(cli.path())); // reads again
    host.clearMessages();
    editor().bottone[10].click();
    EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
    ASSERT_TRUE(form().visible());
    EXPECT_EQ(form().Text2[20].text(), "COMUNE DI VALLEVERDE");
}

TEST_F(PaForm, AStoredCausalReloadsAsItsEntryTheEmptyOneOrTheLast)
{
    struct Case
    {
        const char* stored;
        int position;
    };
    for (const Case& c : {Case{"", 0}, Case{"A", 1}, Case{"Z", 23}, Case{"F", 23}}) {
        SCOPED_TRACE(c.stored);
        program.reset();
        R stored;
        stored.set(R::causalePagamento, c.stored);
        vb::Err err;
        ASSERT_TRUE(amb::fatturapa::scrivifpa(err, datiFpa(3), stored));
        fattura2.numeropa = 3;
        open();
        EXPECT_EQ(form().Combo7[1].listIndex(), c.position);
    }
}

TEST_F(PaForm, BoxesStoreTheirTextCutToTheFieldAndDatesOnlyWhenValid)
{
    open();
    form().Text2[16].userEdit("12345678901234567890");
    form().Text2[3].userEdit("ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(form().fatturapa().get(R::progressivoInvio), "123456");
    EXPECT_EQ(form().fatturapa().get(R::itemOrdine), "ABCDEFGHIJ");

    // Entering an empty date box fills it with today, which the data take.
    const std::string oggi = vb::today(install()).format();
    form().dsca[3].userFocus();
    EXPECT_EQ(form().dsca[3].text(), oggi);
    EXPECT_EQ(trimmed(form().fatturapa(), R::dataContratto), oggi);
    form().dsca[3].userEdit("31/02/2026");
    EXPECT_EQ(trimmed(form().fatturapa(), R::dataContratto), oggi);
    form().dsca[3].userEdit("28/02/2026");
    EXPECT_EQ(trimmed(form().fatturapa(), R::dataContratto), "28/02/2026");
    EXPECT_EQ(form().ddsca[3].text(), "28/02/2026");
    // A day picked in the calendar goes into the box and the data.
    form().ddsca[3].userPick({2026, 3, 9});
    EXPECT_EQ(form().dsca[3].text(), "09/03/2026");
    EXPECT_EQ(trimmed(form().fatturapa(), R::dataContratto), "09/03/2026");
    // An emptied box empties the date.
    form().dsca[3].userEdit("");
    EXPECT_EQ(trimmed(form().fatturapa(), R::dataContratto), "");

    // The customer's boxes send the focus back to the first box.
    form().Text2[20].userFocus();
    EXPECT_TRUE(form().Text2[0].hasFocus());
}

TEST_F(PaForm, EnterWalksTheBoxesInTheirOrderAndStopsAtTheLast)
{
    open();
    const std::vector<std::string> expected = {
        "Text2(0)", "dsca(0)",   "Text2(16)", "Text2(1)",  "dsca(1)",   "Text2(2)",
        "dsca(2)",  "Text2(3)",  "Text2(4)",  "Text2(5)",  "dsca(3)",   "Text2(6)",
        "Text2(7)", "Text2(8)",  "dsca(4)",   "Text2(9)",  "Text2(10)", "Text2(11)",
        "dsca(5)",  "Text2(12)", "Text2(13)", "Text2(14)", "Text2(15)", "Text2(15)"};
    std::vector<std::string> walked;
    form().Text2[0].userFocus();
    for (size_t k = 0; k < expected.size(); ++k) {
        forms::Control* c = program->app().focusedControl();
        ASSERT_NE(c, nullptr);
        walked.push_back(c->name() + "(" + std::to_string(c->index()) + ")");
        c->pressKey(13);
    }
    EXPECT_EQ(walked, expected);
}

TEST_F(PaForm, TheCarrierOfTheHeaderGoesIntoTheData)
{
    open([&] {
        editor().bottone[6].click();
        header().Combo4.userSelect(0);
        header().bottone[1].click();
    });
    const R& f = form().fatturapa();
    EXPECT_EQ(form().Combo1.listIndex(), 0);
    EXPECT_EQ(trimmed(f, R::denominazioneVettore), "TRASPORTI VELOCI SRL");
    EXPECT_EQ(trimmed(f, R::idPaeseVettore), "IT");
    EXPECT_EQ(trimmed(f, R::idCodiceVettore), "01234567890");
    EXPECT_EQ(trimmed(f, R::codiceFiscaleVettore), "01234567890");
    form().Combo1.userSelect(1); // a carrier whose name is "*"
    EXPECT_EQ(form().Combo1.list(1), "");
    EXPECT_EQ(trimmed(form().fatturapa(), R::denominazioneVettore), "");
    EXPECT_EQ(trimmed(form().fatturapa(), R::idCodiceVettore), "");
    // No carrier chosen: no carrier data.
    form().Combo1.userSelect(0);
    form().Combo1.setListIndex(-1);
    EXPECT_EQ(trimmed(form().fatturapa(), R::denominazioneVettore), "");
    EXPECT_EQ(trimmed(form().fatturapa(), R::idPaeseVettore), "");
}

TEST_F(PaForm, CreateWritesTheFileGivesOneProgressiveAndTheEditorSavesIt)
{
    AMB_NEED_TOOLS("xmllint");
    setCount(Slot::FatturaPA, 7, 3);
    fattura.rata[0] = 275.90; // 310.10 less the withholding of 34.20 chosen below
    open();
    form().Combo7[2].userSelect(1);
    form().Combo7[1].userSelect(1);
    form().Text2[15].userEdit("Z1A2B3C4D5");
    form().dsca[1].userEdit("04/03/2026"); // the transport document needs its date
    form().comando[1].click();

    const ambtest::ShownMessage& m = host.lastMessage();
    EXPECT_EQ(m.title, "Fattura elettronica PA");
    EXPECT_EQ(m.text, std::string("Il file ") + nomeFile +
                          " è stato creato all'interno della cartella " +
                          std::filesystem::path(fileXml()).parent_path().string());
    ASSERT_TRUE(exists(fileXml()));
    EXPECT_EQ(form().filexml(), fileXml());
    ambtest::expectWellFormedXml(fileXml());
    ambtest::expectAcceptedFatturaPa(fileXml());
    const std::string xml = readBytes(fileXml());
    for (const char* part :
         {"<CodiceDestinatario>UFK7P3</CodiceDestinatario>",
          "<ProgressivoInvio>8</ProgressivoInvio>", "<Numero>15/A</Numero>",
          "<TipoRitenuta>RT01</TipoRitenuta>", "<ImportoRitenuta>34.20</ImportoRitenuta>",
          "<CausalePagamento>A</CausalePagamento>",
          "<Descrizione>Consulenza &amp; progetto</Descrizione>",
          "<Descrizione>Carta A4 EUR 5</Descrizione>",
          "<ImponibileImporto>171.00</ImponibileImporto>", "<Imposta>17.10</Imposta>",
          "<NumeroDDT>4</NumeroDDT>", "<DataDDT>2026-03-04</DataDDT>",
          "<ModalitaPagamento>MP05</ModalitaPagamento>",
          "<ImportoPagamento>275.90</ImportoPagamento>"})
        EXPECT_NE(xml.find(part), std::string::npos) << part;
    EXPECT_EQ(counter(Slot::FatturaPA).count, 8);
    EXPECT_EQ(doc().progressivopa, 8);
    const R stored = datiSalvati(8);
    EXPECT_EQ(trimmed(stored, R::tipoDocumento), "TD01");
    EXPECT_EQ(trimmed(stored, R::tipoRitenuta), "RT01");
    EXPECT_EQ(trimmed(stored, R::importoRitenuta), "34.2");
    EXPECT_EQ(trimmed(stored, R::aliquotaRitenuta), "20");
    EXPECT_EQ(trimmed(stored, R::causalePagamento), "A");
    EXPECT_EQ(trimmed(stored, R::condizioniPagamento), "TP02");
    EXPECT_EQ(trimmed(stored, R::modalitaPagamento), "MP05");
    EXPECT_EQ(trimmed(stored, R::documentoArt73), "0");
    EXPECT_EQ(trimmed(stored, R::codiceDestinatario), "UFK7P3");
    EXPECT_EQ(trimmed(stored, R::codiceCig), "Z1A2B3C4D5");
    // One progressive for the file and its data file, counted in slot 5; the settings file is
    // left as it was.
    EXPECT_EQ(trimmed(stored, R::progressivoInvio), "8");
    EXPECT_EQ(readBytes(companyFile("ambrelo.fpa")), impostazioni.bytes);

    // Again: the same progressive, file and data file.
    form().comando[1].click();
    EXPECT_EQ(host.lastMessage().title, "Fattura elettronica PA");
    EXPECT_EQ(counter(Slot::FatturaPA).count, 8);
    EXPECT_EQ(doc().progressivopa, 8);
    EXPECT_FALSE(exists(datiFpa(9)));

    // Closing shows the editor, whose save stores the progressive with the invoice.
    form().comando[4].click();
    EXPECT_FALSE(form().visible());
    ASSERT_TRUE(editor().visible());
    EXPECT_EQ(readRecord<RecFattura2>("ambrelo.f2e", 1).numeropa, 5);
    host.answerNext(forms::MsgResult::No); // no ledger entry to update
    editor().bottone[1].click();
    EXPECT_EQ(readRecord<RecFattura2>("ambrelo.f2e", 1).numeropa, 8);
}

// The sending progressive is taken as the file is made, from the last one given then: another
// desk gave progressive 3 after this window opened proposing 1 (counted in slot 5, or kept in the
// settings by a window of an earlier version). A progressive above the last one given is kept;
// the proposal another desk took, or one typed below the last, makes no file and proposes the
// next free one, which the next create takes; one that is not a whole number is refused. The
// invoice's own progressive (its data file's) is kept when its file is made again, the last one
// staying; past 32767 none is left.
TEST_F(PaForm, TheProgressiveTypedIsKeptWhenFreeElseTheNextFreeOneIsProposed)
{
    struct Case
    {
        const char* typed; // "" keeps the proposal of the opening
        bool inSettings;   // the other desk's 3 is the settings', not slot 5's
        std::string refusal;
        const char* taken; // the progressive of the file made, after the refusal if any
    };
    const std::string taken = " è già stato dato a un'altra fattura elettronica: si propone il "
                              "progressivo 4. Il file XML non è stato creato";
    const Case cases[] = {
        {"", false, "Il progressivo invio 1" + taken, "4"},
        {"2", true, "Il progressivo invio 2" + taken, "4"},
        {"10", false, "", "10"},
        {"1A", false,
         "Il progressivo invio \"1A\" non è valido (da 1 a 32767): il file XML non è stato "
         "creato",
         "4"},
    };
    const std::string fpa = companyFile("ambrelo.fpa");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        program.reset();
        std::filesystem::remove(fileXml());
        setCount(Slot::FatturaPA, 0);
        open();
        ASSERT_EQ(form().Text2[16].text(), "1");
        form().dsca[1].userEdit("04/03/2026"); // the transport document needs its date
        // Another desk's progressive 3, given meanwhile.
        vb::Err err;
        if (c.inSettings) {
            R other = impostazioni;
            other.set(R::progressivoInvio, "3");
            ASSERT_TRUE(amb::fatturapa::scrivifpa(err, fpa, other));
        } else {
            setCount(Slot::FatturaPA, 3);
        }
        if (*c.typed != '\0')
            form().Text2[16].userEdit(c.typed);
        host.clearMessages();
        form().comando[1].click();
        if (!c.refusal.empty()) {
            EXPECT_EQ(host.lastMessage().text, c.refusal);
            EXPECT_FALSE(exists(fileXml()));
            EXPECT_EQ(counter(Slot::FatturaPA).count, c.inSettings ? 0 : 3);
            if (c.refusal.find("non è valido") != std::string::npos)
                form().Text2[16].userEdit("4");
            EXPECT_EQ(form().Text2[16].text(), "4");
            form().comando[1].click();
        }
        EXPECT_EQ(host.lastMessage().title, "Fattura elettronica PA") << host.lastMessage().text;
        EXPECT_NE(readBytes(fileXml()).find(std::string("<ProgressivoInvio>") + c.taken +
                                            "</ProgressivoInvio>"),
                  std::string::npos);
        EXPECT_EQ(std::to_string(counter(Slot::FatturaPA).count), c.taken);
        EXPECT_EQ(std::to_string(static_cast<int>(doc().progressivopa)), c.taken);
    }

    // Opened again on the invoice, whose data file now holds 4 under a last one of 10: its own
    // 4 is kept.
    RecFattura2 own = fattura2;
    own.numeropa = static_cast<int16_t>(doc().progressivopa);
    program.reset();
    putInvoice(1, fattura, own);
    setCount(Slot::FatturaPA, 10);
    openStored();
    ASSERT_EQ(form().Text2[16].text(), "4");
    host.clearMessages();
    form().dsca[1].userEdit("04/03/2026");
    form().comando[1].click();
    EXPECT_EQ(host.lastMessage().title, "Fattura elettronica PA") << host.lastMessage().text;
    EXPECT_NE(readBytes(fileXml()).find("<ProgressivoInvio>4</ProgressivoInvio>"),
              std::string::npos);
    EXPECT_EQ(counter(Slot::FatturaPA).count, 10);

    // Past the last progressive slot 5 counts, none is left to propose.
    setCount(Slot::FatturaPA, 32767);
    form().Text2[16].userEdit("5");
    form().comando[1].click();
    EXPECT_EQ(host.lastMessage().text, "I progressivi delle fatture elettroniche sono esauriti "
                                       "(32767): il file XML non è stato creato");
    EXPECT_EQ(counter(Slot::FatturaPA).count, 32767);
}

// The instalment boxes as a person types them, with the decimal comma: instalments that pay the
// 310,10 due write the file at once; 300,10 is put to the person with both amounts, No proposed,
// and the file is written on Yes alone.
TEST_F(PaForm, InstalmentsTypedWithTheCommaThatDoNotAddUpAreWrittenOnlyOnYes)
{
    AMB_NEED_TOOLS("xmllint");
    const std::string domanda =
        "Le rate della fattura (in tutto 300,10 euro) non corrispondono all'importo dovuto di "
        "310,10 euro (totale del documento). Creare comunque il file?";
    setCount(Slot::FatturaPA, 7);
    open([&] { editor().sca[0].userEdit("300,10"); });
    host.clearMessages();
    host.answerNext(forms::MsgResult::No, domanda);
    form().comando[1].click();
    ASSERT_EQ(host.messages().size(), 1u) << host.lastMessage().text;
    EXPECT_EQ(host.lastMessage().buttons, forms::MsgStyle::YesNo);
    EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Question);
    EXPECT_EQ(host.lastMessage().defaultButton, 1);
    EXPECT_TRUE(xmlFiles().empty());
    EXPECT_EQ(counter(Slot::FatturaPA).count, 7);
    EXPECT_FALSE(exists(datiFpa(8)));
    EXPECT_TRUE(form().visible());

    host.clearMessages();
    host.answerNext(forms::MsgResult::Yes, domanda);
    form().comando[1].click();
    ASSERT_EQ(host.messages().size(), 2u);
    EXPECT_EQ(host.lastMessage().title, "Fattura elettronica PA");
    ASSERT_TRUE(exists(fileXml()));
    ambtest::expectSchemaValidFatturaPa(fileXml());
    EXPECT_NE(readBytes(fileXml()).find("<ImportoPagamento>300.10</ImportoPagamento>"),
              std::string::npos);
    EXPECT_EQ(counter(Slot::FatturaPA).count, 8);

    // Typed to pay the whole amount due: nothing is asked.
    program.reset();
    std::filesystem::remove(fileXml());
    open([&] { editor().sca[0].userEdit("310,10"); });
    host.clearMessages();
    form().comando[1].click();
    ASSERT_EQ(host.messages().size(), 1u) << host.lastMessage().text;
    EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Information) << host.lastMessage().text;
    ASSERT_TRUE(exists(fileXml()));
    ambtest::expectAcceptedFatturaPa(fileXml());
    EXPECT_NE(readBytes(fileXml()).find("<ImportoPagamento>310.10</ImportoPagamento>"),
              std::string::npos);
}

TEST_F(PaForm, WithoutWithholdingRowsTheWithholdingIsStoredEmpty)
{
    AMB_NEED_TOOLS("xmllint");
    righe.righe[1] = {"0", "", "", "Consulenza", "", "0", "0", "1", "1", "200"};
    fattura.rata[0] = 366; // 300 at 22 %, nothing withheld
    open();
    form().Combo7[2].userSelect(2);
    form().Combo7[1].userSelect(3);
    form().comando[1].click();
    ASSERT_TRUE(exists(fileXml()));
    const R stored = datiSalvati(1);
    for (auto field : {R::tipoRitenuta, R::importoRitenuta, R::aliquotaRitenuta,
                       R::causalePagamento, R::tipoCassa, R::importoCassa})
        EXPECT_EQ(trimmed(stored, field), "");
    EXPECT_EQ(readBytes(fileXml()).find("DatiRitenuta"), std::string::npos);
    ambtest::expectAcceptedFatturaPa(fileXml());
}

TEST_F(PaForm, RefusalsWriteNothingAndLeaveTheCounter)
{
    struct Case
    {
        const char* what;
        std::function<void(PaForm&)> change;
        std::string message;
    };
    const std::string no = ": il file XML non è stato creato";
    const Case cases[] = {
        {"no VAT number nor fiscal code",
         [](PaForm& t) {
             RecCliente c = t.readRecord<RecCliente>("ambrelo.cli", 1);
             c.partitaiva = "";
             c.codicefiscale = "";
             t.writeRecord("ambrelo.cli", 1, c);
         },
         "Il cliente non ha né partita iva né codice fiscale" + no},
        {"no office code",
         [](PaForm& t) {
             RecCliente c = t.readRecord<RecCliente>("ambrelo.cli", 1);
             c.codiceufficio = "";
             t.writeRecord("ambrelo.cli", 1, c);
         },
         "Il cliente non ha il Codice Ufficio" + no},
        {"no rows",
         [](PaForm& t) {
             for (auto& r : t.righe.righe)
                 r = {"0", "", "", "", "", "0", "0", "0", "0", "0"};
         },
         "La fattura non ha righe da scrivere" + no},
        {"no folder", [](PaForm& t) { t.impostazioni.set(R::cartellaXml, ""); },
         "La cartella dei file XML non è indicata nelle impostazioni della fattura "
         "elettronica" +
             no},
        {"a number that cannot name a file",
         [](PaForm& t) {
             t.fattura.numero = "15:A";
             t.righe.numero = "15:A";
         },
         "Il numero del documento \"15:A\" non può dare il nome del file XML" + no},
        {"no progressive left", [](PaForm& t) { t.setCount(Slot::FatturaPA, 32767); },
         "I progressivi delle fatture elettroniche sono esauriti (32767)" + no},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        program.reset();
        SetUp();
        vb::Err err;
        for (const std::string& name : xmlFiles())
            ASSERT_TRUE(vb::deleteFile(err, fatture() + "/" + name));
        setCount(Slot::FatturaPA, 7);
        c.change(*this);
        const int before = counter(Slot::FatturaPA).count;
        open();
        form().comando[1].click();
        EXPECT_EQ(host.lastMessage().text, c.message);
        EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Exclamation);
        EXPECT_EQ(counter(Slot::FatturaPA).count, before);
        EXPECT_EQ(doc().progressivopa, 0);
        EXPECT_TRUE(xmlFiles().empty());
        EXPECT_FALSE(exists(datiFpa(before + 1)));
        EXPECT_TRUE(form().visible());
    }
}

TEST_F(PaForm, AFileThatCannotBeCreatedIsReportedAndNothingElseWritten)
{
    setCount(Slot::FatturaPA, 7);
    open();
    // A folder in place of the file.
    vb::Err err;
    ASSERT_TRUE(vb::makeFolders(err, fileXml()));
    form().comando[1].click();
    EXPECT_EQ(host.lastMessage().text.rfind("Impossibile creare il file " + fileXml(), 0), 0u)
        << host.lastMessage().text;
    EXPECT_EQ(counter(Slot::FatturaPA).count, 7);
    EXPECT_FALSE(exists(datiFpa(8)));
}

TEST_F(PaForm, WithoutTheCompanySettingsTheWindowSaysSoAndCloses)
{
    for (bool written : {false, true}) {
        SCOPED_TRACE(written ? "settings never completed" : "no settings file");
        program.reset();
        scriviImpostazioni = written;
        impostazioni.set(R::marca, "");
        open();
        EXPECT_EQ(host.lastMessage().title, "Attenzione");
        EXPECT_NE(host.lastMessage().text.find("fattura elettronica"), std::string::npos);
        EXPECT_FALSE(form().visible());
        EXPECT_TRUE(editor().visible());
        EXPECT_FALSE(exists(datiFpa(1)));
        EXPECT_TRUE(xmlFiles().empty());
    }
}

TEST_F(PaForm, CompanySettingsThereButUnreadableAreSaidAndNeverWrittenOver)
{
    const std::string fpa = companyFile("ambrelo.fpa");
    std::optional<ambtest::FolderInPlace> folder;
    open([&] { folder.emplace(fpa); });
    // The file named, not the "not filled in yet" message of settings never completed.
    EXPECT_TRUE(ambtest::saidOnceNaming(host, fpa));
    EXPECT_EQ(host.lastMessage().text.find("non sono ancora state compilate"), std::string::npos);
    EXPECT_FALSE(form().visible());
    EXPECT_TRUE(editor().visible());
    folder->restore();
    vb::Err err;
    const std::optional<R> kept = amb::fatturapa::leggifpa(err, fpa);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->bytes, impostazioni.bytes);
    EXPECT_FALSE(exists(datiFpa(1)));
    EXPECT_TRUE(xmlFiles().empty());
}

TEST_F(PaForm, TheWindowIsLaidOut)
{
    open();
    ASSERT_TRUE(form().visible());
    EXPECT_EQ(ambtest::layoutFaults(form()), std::vector<std::string>{});
}

// The close box goes back to the record editor, asking first while the data were changed since
// the window proposed them; unasked when nothing was changed, or once the file was made of them.
TEST_F(PaForm, TheCloseBoxAsksBeforeItDropsTheDataTyped)
{
    open();
    ASSERT_TRUE(form().visible());
    EXPECT_EQ(ambtest::closeBoxFaults(form(), form().Text2[15], editor(), host),
              std::vector<std::string>{});

    const auto reopen = [&] {
        ASSERT_TRUE(editor().visible());
        editor().bottone[10].click();
        ASSERT_TRUE(form().visible());
    };
    const auto closesUnasked = [&](const char* when) {
        const size_t asked = host.messages().size();
        form().userClose();
        EXPECT_EQ(host.messages().size(), asked) << when;
        EXPECT_FALSE(form().visible()) << when;
        EXPECT_TRUE(editor().visible()) << when;
    };
    reopen();
    closesUnasked("nothing changed");

    reopen();
    form().Text2[15].userEdit("Z1A2B3C4D5");
    form().dsca[1].userEdit("04/03/2026"); // the transport document needs its date
    form().comando[1].click();
    ASSERT_EQ(host.lastMessage().title, "Fattura elettronica PA");
    ASSERT_TRUE(exists(fileXml()));
    closesUnasked("the file made");
}

} // namespace
