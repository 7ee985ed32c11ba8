// The goods issue: the kind from the hand-over file, the issue posted with its DDT in one go,
// the stock question, a DDT without stock, the number typed by hand, the print and the PDF.

#include "sales/ambbol/tests/ambbol_fixture.h"

#include "common/layouts/default_grids.h"
#include "common/layouts/document_layout.h"
#include "common/report/print_file.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/unreadable_file.h"
#include "platform/testing/hand_bytes.h"
#include "platform/vb/date.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using forms::MsgResult;

namespace {

constexpr const char* stampare = "Stampare il documento di trasporto?";

struct KindCase
{
    const char* line;
    const char* caption;
    int16_t kind; // movements' progressives and the DDT's invoicing status
    double qtavenduta, impvendite;
};

const KindCase kindCases[] = {
    {"1", "Scarico di magazzino (scarico per vendita)", 1, 5, 42.75},
    {"0", "Scarico di magazzino (scarico diverso dalla vendita)", 0, 0, 0},
};

class IssueKinds : public IssueProgram, public ::testing::WithParamInterface<KindCase>
{
};

} // namespace

TEST_P(IssueKinds, PostsTheIssueAndRegistersItsDdtByKind)
{
    const KindCase& c = GetParam();
    putCustomer(1, "ROSSI SRL");
    putArticle(1, "VITE", 8);
    startProgram(c.line);
    EXPECT_EQ(start().caption(), c.caption);
    EXPECT_EQ(start().Text3[ambbol::casellaNumeroDdt].text(), "1");
    start().bottone[ambbol::bottoneContinua].click();
    ASSERT_TRUE(rows().visible());
    EXPECT_EQ(rows().caption(), c.caption);
    EXPECT_EQ(rows().Text1[1].text(), "DDT n.1");
    enterRow(0, "vi", "5", "10", "5");
    EXPECT_EQ(rows().righe.righe[1].prezzo, 10);
    host.answerWhenShown(stampare, MsgResult::No);
    confirm();
    EXPECT_FALSE(rows().visible());
    EXPECT_TRUE(start().visible());

    ASSERT_EQ(counter(Slot::MovimentiMagazzino).count, 1);
    const amb::records::RecMovMag m = movement(1);
    EXPECT_EQ(m.tipo, 1);
    EXPECT_EQ(m.progressivi, c.kind);
    EXPECT_DOUBLE_EQ(m.prezzo, 8.55);
    EXPECT_EQ(m.quantita, 5);
    EXPECT_EQ(m.anagrafica, 1);
    EXPECT_NE(m.marcatempo, 0);
    const amb::records::RecArticolo a = article(1);
    EXPECT_DOUBLE_EQ(a.disponibile, 3);
    EXPECT_DOUBLE_EQ(a.qtavenduta, c.qtavenduta);
    EXPECT_DOUBLE_EQ(a.importovendite, c.impvendite);

    ASSERT_EQ(counter(Slot::DocumentiTrasporto).count, 1);
    const amb::records::RecDdt d = ddt(1);
    EXPECT_EQ(d.numero, 1);
    EXPECT_EQ(d.fatturare, c.kind);
    EXPECT_EQ(d.marcatempo, m.marcatempo);
    EXPECT_EQ(d.cliente, 1);
    EXPECT_EQ(d.noscarico, 0);
    // The start window proposes the next number.
    EXPECT_EQ(start().Text3[ambbol::casellaNumeroDdt].text(), "2");
}

INSTANTIATE_TEST_SUITE_P(Kinds, IssueKinds, ::testing::ValuesIn(kindCases),
                         [](const auto& info) { return std::string(info.param.line); });

// The kind is the start's own: the shared hand-over file, whatever it holds, is not read.
TEST_F(IssueProgram, WithoutAKindOnItsStartTheIssueOnlyMovesStock)
{
    putCustomer(1, "ROSSI SRL");
    writeText(programFile("ambrelo.cmd"), {"1"});
    startProgram(std::nullopt);
    EXPECT_EQ(start().caption(), "Scarico di magazzino (scarico diverso dalla vendita)");
    EXPECT_FALSE(program->vendita());
}

TEST_F(IssueProgram, ADdtWithoutStockIsRegisteredEvenWhenItsPrintIsDeclined)
{
    putCustomer(1, "ROSSI SRL");
    putArticle(1, "VITE", 8);
    startProgram();
    start().Text3[ambbol::casellaNumeroDdt].setText("7");
    start().bottone[ambbol::bottoneContinua].click();
    enterRow(0, "vi", "5");
    rows().scarica.setValue(forms::CheckBox::Unchecked);
    host.answerWhenShown(stampare, MsgResult::No);
    confirm();
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 0);
    EXPECT_DOUBLE_EQ(article(1).disponibile, 8);
    ASSERT_EQ(counter(Slot::DocumentiTrasporto).count, 1);
    EXPECT_EQ(counter(Slot::DocumentiTrasporto).lastNumber, 7);
    const amb::records::RecDdt d = ddt(1);
    EXPECT_EQ(d.numero, 7);
    EXPECT_EQ(d.noscarico, 1);
    EXPECT_EQ(d.marcatempo, 0);
    EXPECT_EQ(start().Text3[ambbol::casellaNumeroDdt].text(), "8");
}

TEST_F(IssueProgram, ARowRefusedAtTheStockQuestionPostsNothing)
{
    putCustomer(1, "ROSSI SRL");
    putArticle(1, "VITE", 8);
    putArticle(2, "DADO", 8);
    startProgram();
    start().bottone[ambbol::bottoneContinua].click();
    // Two rows of the same article: the second finds the stock the first left.
    enterRow(0, "vi", "5");
    enterRow(1, "vi", "5");
    enterRow(2, "da", "9");
    host.answerNext(MsgResult::Yes, "La giacenza dell' articolo VITE Articolo VITE è "
                                    "insufficiente. Lo si deve scaricare ugualmente?");
    host.answerNext(MsgResult::No, "La giacenza dell' articolo DADO Articolo DADO è "
                                   "insufficiente. Lo si deve scaricare ugualmente?");
    host.answerWhenShown(stampare, MsgResult::No);
    confirm();
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 2);
    EXPECT_DOUBLE_EQ(article(1).disponibile, -2);
    EXPECT_DOUBLE_EQ(article(2).disponibile, 8);
}

TEST_F(IssueProgram, APrintedDdtIsHandedToThePdfProgram)
{
    putCustomer(1, "ROSSI SRL");
    putArticle(1, "VITE", 8);
    startProgram();
    start().bottone[ambbol::bottoneContinua].click();
    enterRow(0, "vi", "2");
    std::vector<std::string> started;
    program->runProgram = program->startProgram = [&](const std::string& line) {
        started.push_back(line);
        return vb::ProcessStatus{};
    };
    host.answerWhenShown(stampare, MsgResult::Yes);
    host.answerWhenShown("Iniziare la stampa?", MsgResult::Yes);
    host.answerWhenShown("Stampa altra copia?", MsgResult::No);
    host.answerWhenShown(
        "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?",
        MsgResult::Yes);
    confirm();
    EXPECT_TRUE(std::filesystem::exists(amb::report::printFilePath(install())));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find("\\bll1.pdf"), std::string::npos) << started[0];
    EXPECT_NE(started[0].find("ambrelo.lxb"), std::string::npos) << started[0];
    EXPECT_NE(started[0].find("***"), std::string::npos) << started[0];
}

TEST_F(IssueProgram, APrintDeclinedOffersNoPdf)
{
    putCustomer(1, "ROSSI SRL");
    putArticle(1, "VITE", 8);
    startProgram();
    start().bottone[ambbol::bottoneContinua].click();
    enterRow(0, "vi", "2");
    std::vector<std::string> started;
    program->runProgram = program->startProgram = [&](const std::string& line) {
        started.push_back(line);
        return vb::ProcessStatus{};
    };
    host.answerWhenShown(stampare, MsgResult::Yes);
    host.answerWhenShown("Iniziare la stampa?", MsgResult::No);
    confirm();
    EXPECT_FALSE(std::filesystem::exists(amb::report::printFilePath(install())));
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(counter(Slot::DocumentiTrasporto).count, 1);
}

TEST_F(IssueProgram, TheCustomersPriceListAndVatCodeGoIntoTheRows)
{
    putCustomer(1, "ROSSI SRL", [](amb::records::RecCliente& c) {
        c.prezzo = "1";
        c.sostituzioneiva = 13;
    });
    putArticle(1, "VITE", 8);
    startProgram();
    start().bottone[ambbol::bottoneContinua].click();
    EXPECT_TRUE(rows().prezz[1].value());
    enterRow(0, "vi", "1");
    EXPECT_EQ(rows().righe.righe[1].iva, 13);
    EXPECT_EQ(rows().righe.righe[1].prezzo, 0); // the article has no sale price 2
}

// A customer that cannot be read when the rows open is said naming its file and the rows are
// not opened (a DDT begun for an empty customer); the start window, shown again, cannot read its
// first customer either: it says so and shows none, and "Continua" reads it again, saying it
// while it still cannot be read. Readable again, the next "Continua" sets the rows up for the
// customer.
TEST_F(IssueProgram, ACustomerThatCannotBeReadIsSaidAndTheRowsDoNotOpen)
{
    putCustomer(1, "ROSSI SRL", [](amb::records::RecCliente& c) { c.prezzo = "1"; });
    startProgram();
    EXPECT_EQ(start().Text2[0].text(), "ROSSI SRL");
    vb::RandomFile& cli = program->files().cli.file();
    ambtest::failReads(cli);
    host.clearMessages();
    host.setAutoAcknowledge(true);
    start().bottone[ambbol::bottoneContinua].click();
    // The rows' read and the start window's read of its first customer, each said.
    ASSERT_EQ(host.messages().size(), 2u);
    for (const auto& m : host.messages())
        EXPECT_NE(m.text.find(companyFile("ambrelo.cli")), std::string::npos) << m.text;
    EXPECT_FALSE(rows().visible());
    EXPECT_TRUE(start().visible());
    EXPECT_EQ(start().Text2[0].text(), "");
    EXPECT_EQ(start().numerocliente(), 0);
    host.clearMessages();
    start().bottone[ambbol::bottoneContinua].click();
    EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.cli")));
    EXPECT_FALSE(rows().visible());
    ASSERT_TRUE(cli.open(cli.path())); // reads again
    host.clearMessages();
    start().bottone[ambbol::bottoneContinua].click();
    EXPECT_TRUE(host.messages().empty());
    ASSERT_TRUE(rows().visible());
    EXPECT_EQ(start().Text2[0].text(), "ROSSI SRL");
    EXPECT_TRUE(rows().prezz[1].value());
}

// Each date box of the transport data has its calendar: a date typed in the box moves the
// calendar to it (today for a text that is no date), a day picked in the calendar goes into
// the box; the other boxes leave the calendars alone.
TEST_F(IssueProgram, EachTransportDateHasItsCalendar)
{
    putCustomer(1, "ROSSI SRL");
    startProgram();
    ambbol::Ambbol& s = start();
    const std::string oggi = s.Text3[ambbol::casellaData].text();
    struct Case
    {
        int box;
        int calendar;
    };
    for (const Case c : {Case{ambbol::casellaData, 0}, Case{ambbol::casellaInizio, 1}}) {
        SCOPED_TRACE(c.box);
        forms::DatePicker& cal = s.text5[c.calendar];
        EXPECT_TRUE(cal.visible());
        EXPECT_EQ(cal.text(), oggi);
        s.Text3[c.box].setText("05/03/2015");
        EXPECT_EQ(cal.text(), "05/03/2015");
        s.Text3[c.box].setText("05/03");
        EXPECT_EQ(cal.text(), oggi);
        cal.userPick(forms::Date{2016, 1, 10});
        EXPECT_EQ(s.Text3[c.box].text(), "10/01/2016");
    }
    // Neither the packages nor the other date move a calendar that is not theirs.
    s.Text3[ambbol::casellaColli].setText("12/12/2012");
    s.Text3[ambbol::casellaData].setText("01/02/2013");
    EXPECT_EQ(s.text5[1].text(), "10/01/2016");
    EXPECT_EQ(s.Text3[ambbol::casellaInizio].text(), "10/01/2016");
    EXPECT_EQ(s.Text3[ambbol::casellaColli].text(), "12/12/2012");
}

TEST_F(IssueProgram, ContinueAndFineLavoroStandAtTheBottomRight)
{
    startProgram();
    const forms::Control& continua = start().bottone[ambbol::bottoneContinua];
    const forms::Control& fine = start().bottone[ambbol::bottoneFine];
    // "Fine lavoro" ends where the frames above end, "Continua" just before it.
    EXPECT_EQ(fine.left() + fine.width(), start().Frame2.left() + start().Frame2.width());
    EXPECT_EQ(fine.left(), continua.left() + continua.width() + 60);
    EXPECT_EQ(fine.top(), continua.top());
}

// The DDT prints with the company's layout and form grid only when their files are whole: a
// missing or short file gives the DDT's defaults, never the part that was read.
TEST_F(IssueProgram, AMissingOrShortLayoutOrGridFilePrintsWithTheDefaults)
{
    putCustomer(1, "ROSSI SRL");
    putArticle(1, "VITE", 8);
    startProgram();
    vb::Err err;
    const std::string lyb = companyFile("ambrelo.lyb");
    const std::string lkb = companyFile("ambrelo.lkb");
    const amb::layouts::Layout predefinito = amb::layouts::caricalayout(lyb, 5);
    // Every field elsewhere, and the grid printed under the document.
    amb::layouts::Layout altrove = predefinito;
    for (int n = 1; n <= amb::layouts::layoutRecords; ++n)
        altrove.record(n)[0] = "111111";
    altrove.record(amb::layouts::printGridRecord)[0] = "1";
    amb::layouts::Layout conGriglia = predefinito;
    conGriglia.record(amb::layouts::printGridRecord)[0] = "1";
    const amb::layouts::Grid griglia = amb::layouts::defaultGrid(5).value();

    auto layout = [&](const amb::layouts::Layout& l) {
        ASSERT_TRUE(amb::layouts::writeLayout(err, lyb, l));
    };
    auto grid = [&] {
        ASSERT_TRUE(amb::layouts::writeGrid(err, lkb, griglia, amb::layouts::NumberForm::Window));
    };
    // The file cut after half its lines.
    auto halve = [&](const std::string& path) {
        std::vector<std::string> lines = readText(path);
        lines.resize(lines.size() / 2);
        writeText(path, lines);
    };
    // Each DDT printed as number 7, at the same time of day.
    host.answerWhenShown("Il numero DDT 7 è già stato utilizzato: registrarlo ugualmente?",
                         MsgResult::Yes);
    host.answerWhenShown(stampare, MsgResult::Yes);
    host.answerWhenShown("Iniziare la stampa?", MsgResult::Yes);
    host.answerWhenShown("Stampa altra copia?", MsgResult::No);
    host.answerWhenShown(
        "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?", MsgResult::No);
    auto printed = [&] {
        std::filesystem::remove(amb::report::printFilePath(install()));
        start().Text3[ambbol::casellaNumeroDdt].setText("7");
        start().Text3[ambbol::casellaOra].setText("10:00");
        start().bottone[ambbol::bottoneContinua].click();
        enterRow(0, "vi", "1");
        confirm();
        return readBytes(amb::report::printFilePath(install()));
    };

    layout(predefinito);
    const std::string senzaGriglia = printed();
    ASSERT_FALSE(senzaGriglia.empty());
    layout(conGriglia);
    grid();
    const std::string griglia1 = printed();
    layout(altrove);
    const std::string spostato = printed();
    // Whole files print as they are: the grid and the places of the fields show.
    ASSERT_NE(senzaGriglia, griglia1);
    ASSERT_NE(spostato, griglia1);

    std::filesystem::remove(lyb);
    EXPECT_EQ(printed(), senzaGriglia) << "no layout";
    layout(altrove);
    halve(lyb);
    EXPECT_EQ(printed(), senzaGriglia) << "short layout";
    layout(conGriglia);
    halve(lkb);
    EXPECT_EQ(printed(), griglia1) << "short grid";
    std::filesystem::remove(lkb);
    EXPECT_EQ(printed(), griglia1) << "no grid";
}

// A sale of 5 at 10 less 10 and 5 on stock 8, byte for byte at the owners' offsets: the
// movement, the article (stock, sold quantity and sales amount only), the DDT record and
// counters slots 11 and 12.
TEST_F(IssueProgram, ASaleIsWrittenByteForByte)
{
    using ambtest::f32;
    using ambtest::f64;
    using ambtest::i16;
    using ambtest::pad;
    putCustomer(1, "ROSSI SRL");
    putArticle(1, "VITE", 8);
    startProgram("1");
    host.answerWhenShown(stampare, MsgResult::No);
    start().bottone[ambbol::bottoneContinua].click();
    rows().Text1[0].setText("Vendita banco");
    enterRow(0, "vi", "5", "10", "5");
    const std::string shown = rows().text.text();
    const std::string data = shown.substr(6, 4) + shown.substr(3, 2) + shown.substr(0, 2);
    const std::string articleBefore = readBytes(companyFile("ambrelo.art"));
    confirm();
    ASSERT_FALSE(rows().visible());

    const std::string mag = readBytes(companyFile("ambrelo.mag"));
    ASSERT_EQ(mag.size(), 94u);
    // The batch's stamp, today's day serial and a time, is the DDT's link to its movements.
    const std::string stamp = mag.substr(62, 8);
    double when = 0;
    std::memcpy(&when, stamp.data(), sizeof when);
    EXPECT_EQ(static_cast<long>(when), vb::Date::parse(shown).serial());
    // 10 less 1.00 is 9, less 0.45 is 8.55.
    const double net = 9 - 0.45;
    EXPECT_EQ(mag, data + pad("Vendita banco", 40) + i16(1) + pad("DDT n.1", 12) + stamp + i16(1) +
                       i16(1) + f64(5) + f64(net) + i16(1) + i16(0));

    std::string article = articleBefore;
    article.replace(123, 8, f64(3));
    article.replace(179, 8, f64(5));
    article.replace(195, 8, f64(net * 5));
    EXPECT_EQ(readBytes(companyFile("ambrelo.art")), article);

    const std::string ddt = i16(1) + data + i16(0) + std::string(15, ' ') + std::string(36, ' ') +
                            f32(1) + f64(0) + stamp + i16(1) + "  " + i16(1) + i16(0) + i16(0) +
                            i16(0) + i16(0);
    ASSERT_EQ(ddt.size(), 97u);
    EXPECT_EQ(readBytes(companyFile("ambrelo.bol")), ddt);

    const std::string tot = readBytes(companyFile("ambrelo.tot"));
    ASSERT_GE(tot.size(), 12u * 12u);
    EXPECT_EQ(tot.substr(10 * 12, 12), i16(1) + i16(1) + i16(0) + i16(0) + f32(0));
    EXPECT_EQ(tot.substr(11 * 12, 12), i16(1) + i16(0) + i16(0) + i16(1) + f32(1));
}
