// The year's figures over hand-made archives: what each kind of document adds to which box.
#include "tax/ambdiva/tests/diva_fixture.h"

#include "platform/testing/cent_amounts.h"
#include "tax/ambiva/settlement_totals.h"

#include <cmath>
#include <filesystem>
#include <functional>

namespace {

using namespace ambdiva;
using ambtest::DivaProgram;
using ambtest::fattura;
using ambtest::seconda;

// Sales and purchase code 1 at 22 %, purchases 40 % deductible; code 2 at 10 % fully deductible.
TabelleIva tabelle()
{
    TabelleIva t;
    t.aliquote[1] = 22;
    t.aliquote[2] = 10;
    t.detraibilita[1] = 40;
    t.detraibilita[2] = 100;
    // Exemption code 1 non-taxable, 2 exempt, 3 neither, on both sides; rate code 2 capital
    // goods on both sides; code 3 flagged "2", which is not a capital-goods flag.
    for (int lato = 0; lato < 2; ++lato) {
        t.flag.flagesenzioni[1][static_cast<std::size_t>(lato)] = "2";
        t.flag.flagesenzioni[2][static_cast<std::size_t>(lato)] = "1";
        t.flag.flagesenzioni[3][static_cast<std::size_t>(lato)] = "0";
    }
    t.flag.flagaliquote[2][2] = "1";
    t.flag.flagaliquote[2][3] = "1";
    t.flag.flagaliquote[3][2] = "2";
    t.flag.flagaliquote[3][3] = "2";
    return t;
}

struct Atteso
{
    Importo box;
    std::string valore;
};

// A deferred invoice registered on `data` with its collected shares {VAT, "mmyyyy"} and the
// expiry month of its deferral (blank: the issue month a year later), on VAT line `riga`.
struct Differita
{
    amb::records::RecFattura h;
    amb::records::RecFattura2 h2;
};
Differita differita(const std::string& data, double imponibile, double iva,
                    const std::vector<std::pair<double, std::string>>& quote,
                    const std::string& termine = "", int riga = 1)
{
    Differita d{fattura(data, imponibile, iva, riga), seconda()};
    d.h.ivadifferita = "1";
    for (std::size_t j = 0; j < quote.size(); ++j) {
        d.h2.ivacompetenza[j] = quote[j].first;
        d.h2.periodoiva[j] = quote[j].second;
    }
    d.h2.termineiva = termine;
    return d;
}

TEST_F(DivaProgram, EachDocumentCountsInItsBoxesByItsKindAndTheCodesSettings)
{
    using R = amb::records::RecFattura;
    using R2 = amb::records::RecFattura2;
    struct Case
    {
        const char* nome;
        std::function<void(DivaProgram&)> metti;
        std::vector<Atteso> attesi;
    };
    const std::vector<Case> cases = {
        {"fattura emessa",
         [](DivaProgram& t) { t.putDoc("fte", 1, fattura("20140310", 100, 22)); },
         {{totaleattive, "100"}, {ivaesigibile, "22"}, {ivadebito, "22"}}},
        {"nota di credito emessa",
         [](DivaProgram& t) {
             R h = fattura("20140310", 100, 22);
             h.notacredito = 1;
             t.putDoc("fte", 1, h);
         },
         {{totaleattive, "-100"}, {ivaesigibile, "-22"}, {ivacredito, "22"}}},
        {"nota di credito ricevuta",
         [](DivaProgram& t) {
             R h = fattura("20140310", 100, 22, 2);
             h.notacredito = 1;
             t.putDoc("ftr", 1, h);
         },
         {{totalepassive, "-100"},
          {ivadetratta, "-22"},
          {acquististrumentali, "-100"},
          {ivadebito, "22"}}},
        {"fattura eliminata",
         [](DivaProgram& t) {
             R h = fattura("20140310", 100, 22);
             h.eliminata = 1;
             t.putDoc("fte", 1, h);
             R r = fattura("20140310", 50, 11);
             r.eliminata = 2;
             t.putDoc("ftr", 1, r);
         },
         {{totaleattive, "0"}, {totalepassive, "0"}, {ivaesigibile, "0"}, {ivadetratta, "0"}}},
        {"registrata nell'anno prima",
         [](DivaProgram& t) { t.putDoc("fte", 1, fattura("20131231", 100, 22)); },
         {{totaleattive, "0"}, {ivaesigibile, "0"}}},
        {"T e N 10,3: il totale arrotonda la somma",
         [](DivaProgram& t) {
             R h = fattura("20140310", 10.3, 0);
             h.esente[0] = 10.3;
             t.putDoc("fte", 1, h);
         },
         {{totaleattive, "21"}, {attivenonimponibili, "10"}, {attiveesenti, "0"}}},
        {"esenti, non imponibili e classe 0",
         [](DivaProgram& t) {
             R h = fattura("20140310", 0, 0);
             h.esente[0] = 30;
             h.esente[1] = 20;
             h.esente[2] = 1000;
             t.putDoc("fte", 1, h);
             t.putDoc("ftr", 1, h);
         },
         {{totaleattive, "50"},
          {attivenonimponibili, "30"},
          {attiveesenti, "20"},
          {totalepassive, "50"},
          {passivenonimponibili, "30"},
          {passiveesenti, "20"}}},
        {"beni strumentali solo con la spunta 1",
         [](DivaProgram& t) {
             R h = fattura("20140310", 200, 20, 2);
             h.imponibile[2] = 300;
             t.putDoc("fte", 1, h);
         },
         {{totaleattive, "500"},
          {cessionistrumentali, "200"},
          {ivaesigibile, "20"},
          {ivadebito, "20"}}},
        {"iva ricevuta detraibile al 40 %",
         [](DivaProgram& t) { t.putDoc("ftr", 1, fattura("20140310", 100, 22)); },
         // D = 22 - 8.80 = 13.20, deducted 8.80 rounds to 9.
         {{totalepassive, "100"}, {ivadetratta, "9"}, {ivacredito, "9"}}},
        {"fattura differita: imponibile nell'anno, iva dalle quote",
         [](DivaProgram& t) {
             const Differita d = differita("20140310", 100, 22, {{10, "062014"}, {12, "012015"}});
             t.putDoc("fte", 1, d.h, d.h2);
         },
         {{totaleattive, "100"}, {ivaesigibile, "10"}, {ivadebito, "10"}}},
        {"differita del 2013 incassata a marzo 2014",
         [](DivaProgram& t) {
             const Differita d = differita("20131110", 200, 40, {{40, "032014"}});
             t.putDoc("fte", 1, d.h, d.h2);
         },
         {{totaleattive, "0"}, {ivaesigibile, "40"}, {ivadebito, "40"}}},
        // The deferral expires in the year (issue month a year later, or the month set): a
        // settlement takes the unpaid rest there, the communication only the shares.
        {"differita del 2013 in scadenza a novembre 2014, incassata in parte",
         [](DivaProgram& t) {
             const Differita e = differita("20131110", 200, 40, {{15, "032014"}});
             t.putDoc("fte", 1, e.h, e.h2);
             const Differita r = differita("20131201", 100, 22, {{10, "022014"}}, "062014");
             t.putDoc("ftr", 1, r.h, r.h2);
         },
         // The received 10 of 22 at the 40 % code: 13.20 / 22 x 10 = 6 non-deductible.
         {{ivaesigibile, "15"}, {ivadetratta, "4"}, {ivadebito, "11"}}},
        {"ricevuta differita al 40 %: detratta la parte detraibile della quota",
         [](DivaProgram& t) {
             const Differita d = differita("20140310", 100, 22, {{22, "052014"}});
             t.putDoc("ftr", 1, d.h, d.h2);
         },
         {{totalepassive, "100"}, {ivadetratta, "9"}, {ivacredito, "9"}}},
        {"seconda parte mai inizializzata",
         [](DivaProgram& t) {
             R2 h2;
             h2.imponibile[0] = 999;
             h2.imposta[0] = 99;
             t.putDoc("fte", 1, fattura("20140310", 100, 22), h2);
         },
         {{totaleattive, "100"}, {ivaesigibile, "22"}, {ivadebito, "22"}}},
        {"corrispettivi 122 e 100 al 22 %",
         [](DivaProgram& t) {
             t.putTakings(true, 1, 5, 1, 122);
             t.putTakings(true, 2, 30, 1, 100); // a day that does not exist counts all the same
             t.putTakings(false, 12, 31, 1, 7);
         },
         // VAT 22 + 18.03, taxable 100 + 81.97, non-taxable 7.
         {{totaleattive, "189"},
          {attivenonimponibili, "7"},
          {ivaesigibile, "40"},
          {ivadebito, "40"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        azzera();
        c.metti(*this);
        const Cifre cifre = figures(tabelle());
        std::array<std::string, numeroImporti> attesi;
        for (int i : {0, 1, 2, 4, 5, 6, 7, 9, 14, 15})
            attesi[static_cast<std::size_t>(i)] = "0";
        for (const Atteso& a : c.attesi)
            attesi[static_cast<std::size_t>(a.box)] = a.valore;
        EXPECT_EQ(cifre.importi, attesi);
    }
}

// The sums behind the boxes, to the cent: a rounded box would hide a VAT part or a deductible
// share a cent off.
TEST_F(DivaProgram, TheSidesSumTheVatPartsAndTheNonDeductibleVatToTheCent)
{
    struct Case
    {
        const char* nome;
        std::function<void(DivaProgram&)> metti;
        Totali attive, passive;
        const char* detratta; // the box: 8.80 rounds to 9
    };
    const std::vector<Case> cases = {
        {"iva ricevuta 22 detraibile al 40 %: 13,20 indetraibile, 8,80 detratta",
         [](DivaProgram& t) { t.putDoc("ftr", 1, fattura("20140310", 100, 22)); },
         {},
         {.T = 100, .V = 22, .D = 13.20},
         "9"},
        {"iva ricevuta 10 al 100 %: tutta detraibile",
         [](DivaProgram& t) { t.putDoc("ftr", 1, fattura("20140310", 100, 10, 2)); },
         {},
         {.T = 100, .S = 100, .V = 10, .D = 0},
         "10"},
        {"ricevuta differita al 40 %, incassata tutta: 13,20 indetraibile",
         [](DivaProgram& t) {
             const Differita d = differita("20140310", 100, 22, {{22, "052014"}});
             t.putDoc("ftr", 1, d.h, d.h2);
         },
         {},
         {.T = 100, .V = 22, .D = 13.20},
         "9"},
        {"ricevuta differita al 40 %, incassata 11 su 33: indetraibile 19,80 / 33 x 11",
         [](DivaProgram& t) {
             const Differita d = differita("20140310", 150, 33, {{11, "052014"}, {22, "032015"}});
             t.putDoc("ftr", 1, d.h, d.h2);
         },
         {},
         {.T = 150, .V = 11, .D = 6.60},
         "4"},
        {"corrispettivo 122 al 22 %: iva 22",
         [](DivaProgram& t) { t.putTakings(true, 1, 5, 1, 122); },
         {.T = 100, .V = 22},
         {},
         "0"},
        {"corrispettivo 100 al 22 %: iva 18,03",
         [](DivaProgram& t) { t.putTakings(true, 1, 5, 1, 100); },
         {.T = 81.97, .V = 18.03},
         {},
         "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        azzera();
        c.metti(*this);
        const Cifre cifre = figures(tabelle());
        for (const auto& [fatto, atteso] :
             {std::pair{cifre.attive, c.attive}, std::pair{cifre.passive, c.passive}}) {
            EXPECT_NEAR(fatto.T, atteso.T, 1e-9);
            EXPECT_NEAR(fatto.N, atteso.N, 1e-9);
            EXPECT_NEAR(fatto.E, atteso.E, 1e-9);
            EXPECT_NEAR(fatto.S, atteso.S, 1e-9);
            EXPECT_NEAR(fatto.V, atteso.V, 1e-9);
            EXPECT_NEAR(fatto.D, atteso.D, 1e-9);
        }
        EXPECT_EQ(cifre.importi[ivadetratta], c.detratta);
    }
}

TEST_F(DivaProgram, TheComparisonCompanyAddsOnlyTheVatOfItsDeferredDocumentsDueInTheYear)
{
    installation().addCompany(1, "ANNO PRECEDENTE");
    amb::records::RecFattura h = fattura("20131110", 200, 40);
    h.ivadifferita = "1";
    amb::records::RecFattura2 h2 = seconda();
    h2.ivacompetenza[0] = 40;
    h2.periodoiva[0] = "032014";
    putDoc("fte", 1, h, h2, 1);
    // An immediate invoice of the comparison company, registered in the year, adds nothing.
    putDoc("fte", 2, fattura("20140310", 100, 22), seconda(), 1);
    amb::records::RecFattura r = fattura("20131120", 100, 22);
    r.ivadifferita = "1";
    amb::records::RecFattura2 r2 = seconda();
    r2.ivacompetenza[0] = 22;
    r2.periodoiva[0] = "022014";
    putDoc("ftr", 1, r, r2, 1);
    const Cifre senza = figures(tabelle());
    EXPECT_EQ(senza.importi[ivaesigibile], "0");
    const Cifre con = figures(tabelle(), 1);
    EXPECT_EQ(con.importi[totaleattive], "0");
    EXPECT_EQ(con.importi[ivaesigibile], "40");
    // 22 at the 40 % code: 8.80 deducted, as the settlement joining that company deducts.
    EXPECT_EQ(con.importi[ivadetratta], "9");
    EXPECT_EQ(con.importi[ivadebito], "31");
    EXPECT_NEAR(con.passive.D, 13.20, 1e-9);
}

// The VAT the year's settlements deducted, in cents: the twelve monthly or the four quarterly
// ones over the company's archives, as the VAT program works them out.
long long detrattaDalleLiquidazioni(const vb::Installation& install, const TabelleIva& t,
                                    bool mensile)
{
    vb::Err err;
    ambiva::VatFiles files(err);
    files.open(install, 0);
    amb::printing::Settings settings(install, 0);
    settings.caricaconfig();
    ambiva::TabelleLiquidazione tab;
    tab.aliquote = t.aliquote;
    tab.detraibilita = t.detraibilita;
    long long detratta = 0;
    for (int p = 0; p < (mensile ? 12 : 4); ++p) {
        const ambiva::Totali q = ambiva::calcolaliquidazione(
            settings, files, install, 0, mensile ? amb::vat::primoMese + p : p, "2014", tab);
        EXPECT_FALSE(q.errore) << q.errore.description();
        detratta += ambtest::inCents(q.ivaacquisti - q.ivanondetraibile);
    }
    files.close();
    return detratta;
}

// The deducted VAT of the year is what the four quarterly settlements over the same invoices
// deducted: immediate and deferred purchases at a 40 % and a 100 % deductible code.
TEST_F(DivaProgram, TheDeductedVatIsWhatTheFourQuarterlySettlementsDeducted)
{
    struct Case
    {
        const char* nome;
        std::function<void(DivaProgram&)> metti;
        long long centesimi; // the deducted VAT worked out by hand
        const char* detratta;
    };
    const std::vector<Case> cases = {
        {"differita 100 + 22 al 40 %, 22 incassati a maggio: 8,80",
         [](DivaProgram& t) {
             const Differita d = differita("20140310", 100, 22, {{22, "052014"}});
             t.putDoc("ftr", 1, d.h, d.h2);
         },
         880, "9"},
        {"un anno misto: 8,80 + 8,80 + 10 + 20 + 13,20",
         [](DivaProgram& t) {
             t.putDoc("ftr", 1, fattura("20140310", 100, 22)); // 40 %: 8.80 in the first quarter
             const Differita b = differita("20140310", 100, 22, {{22, "052014"}});
             t.putDoc("ftr", 2, b.h, b.h2);
             t.putDoc("ftr", 3, fattura("20140815", 100, 10, 2)); // 100 %
             const Differita d =
                 differita("20140620", 200, 20, {{10, "072014"}, {10, "112014"}}, "", 2);
             t.putDoc("ftr", 4, d.h, d.h2);
             // 40 % of 33 collected in two quarters: 4.40 in the first, 8.80 in the fourth.
             const Differita e = differita("20140115", 150, 33, {{11, "022014"}, {22, "102014"}});
             t.putDoc("ftr", 5, e.h, e.h2);
         },
         6080, "61"},
        // Per quarter: 0.64 / 1.07 x 0.51 = 0.305 and x 0.56 = 0.335 round up to 0.31 and 0.34,
        // so 0.42 is deducted where the proportion of the year's 1.07 would give 0.43.
        {"differita 1,07 al 40 %, incassata 0,51 a febbraio e 0,56 a settembre",
         [](DivaProgram& t) {
             const Differita d =
                 differita("20140115", 4.86, 1.07, {{0.51, "022014"}, {0.56, "092014"}});
             t.putDoc("ftr", 1, d.h, d.h2);
         },
         42, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        azzera();
        c.metti(*this);
        const TabelleIva t = tabelle();
        const Cifre cifre = figures(t);
        EXPECT_EQ(detrattaDalleLiquidazioni(install(), t, false), c.centesimi);
        EXPECT_EQ(std::llround((cifre.passive.V - cifre.passive.D) * 100), c.centesimi);
        EXPECT_EQ(cifre.importi[ivadetratta], c.detratta);
    }
}

// A monthly taxpayer's settlements round a deferred purchase's non-deductible part per month, a
// quarterly one's per quarter: the year deducts what the company's own settlements deducted.
TEST_F(DivaProgram, TheDeductedVatIsWhatTheSettlementsOfTheCompanysPeriodDeducted)
{
    struct Case
    {
        const char* nome;
        std::vector<std::pair<double, std::string>> quote; // of 1,07 at the 40 % code
        bool mensile;
        long long centesimi; // the deducted VAT worked out by hand
    };
    // The non-deductible part of 1,07 at 40 % is 0,64: of 0,51 it is 0,305 (0,31), of 0,56
    // 0,335 (0,34).
    const std::vector<Case> cases = {
        {"January and February, quarterly: 1,07 - 0,64",
         {{0.51, "012014"}, {0.56, "022014"}},
         false,
         43},
        {"January and February, monthly: 1,07 - 0,31 - 0,34",
         {{0.51, "012014"}, {0.56, "022014"}},
         true,
         42},
        {"February and September, quarterly", {{0.51, "022014"}, {0.56, "092014"}}, false, 42},
        {"February and September, monthly", {{0.51, "022014"}, {0.56, "092014"}}, true, 42},
        {"all in December, monthly", {{1.07, "122014"}}, true, 43},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        azzera();
        const Differita d = differita("20140115", 4.86, 1.07, c.quote);
        putDoc("ftr", 1, d.h, d.h2);
        // An immediate purchase of March counts once, whatever the periods: 22 - 13,20.
        putDoc("ftr", 2, fattura("20140310", 100, 22));
        const TabelleIva t = tabelle();
        const Cifre cifre = figures(t, -1, c.mensile);
        EXPECT_EQ(detrattaDalleLiquidazioni(install(), t, c.mensile), c.centesimi + 880);
        EXPECT_EQ(ambtest::inCents(cifre.passive.V - cifre.passive.D), c.centesimi + 880);
        EXPECT_EQ(ambtest::inCents(cifre.passive.V), 107 + 2200);
    }
}

// The runs' memory the archives keep from one computation to the next: over archives held open,
// a computation after the documents and their count changed gives the figures of the archives as
// they are then, as over archives opened afresh; the documents span more than one run.
TEST_F(DivaProgram, ArchivesHeldOpenGiveTheFiguresOfTheDocumentsAsTheyAreAtEachComputation)
{
    installation().addCompany(1, "ANNO PRECEDENTE");
    using amb::records::CounterSlot;
    // Invoices 1 .. count of both sides of both companies, one in three deferred, the amounts
    // `scala` times the invoice's number; the counts set to `count`.
    const auto put = [&](long count, double scala) {
        for (int company : {0, 1}) {
            vb::Err err;
            for (const char* ext : {"e", "r"}) {
                vb::Archive<amb::records::RecFattura> a(err);
                vb::Archive<amb::records::RecFattura2> b(err);
                ASSERT_TRUE(
                    a.open(install().companyFile(company, std::string("ambrelo.ft") + ext)));
                ASSERT_TRUE(
                    b.open(install().companyFile(company, std::string("ambrelo.f2") + ext)));
                for (long n = 1; n <= count; ++n) {
                    const double v = scala * static_cast<double>(n);
                    const Differita d = differita(company == 0 ? "20140310" : "20131110", v,
                                                  0.22 * v, {{0.1 * v, "052014"}});
                    const bool rinviata = n % 3 == 0;
                    ASSERT_TRUE(
                        a.put(n, rinviata ? d.h : fattura(d.h.dataregistrazione, v, 0.22 * v)));
                    ASSERT_TRUE(b.put(n, rinviata ? d.h2 : seconda()));
                }
            }
            amb::archives::CountersFile tot(err);
            ASSERT_TRUE(tot.open(install().companyFile(company, "ambrelo.tot")));
            for (CounterSlot slot : {CounterSlot::FattureEmesse, CounterSlot::FattureRicevute}) {
                amb::records::RecContatore c = tot.read(slot);
                c.count = static_cast<int16_t>(count);
                ASSERT_TRUE(tot.write(slot, c));
            }
        }
    };
    vb::Err err;
    amb::vat::InvoiceArchives corrente(err), confronto(err);
    corrente.open(install(), 0);
    confronto.open(install(), 1);
    amb::printing::Settings settings(install(), 0);
    settings.caricaconfig();
    const TabelleIva t = tabelle();
    const Fonti in{settings, corrente, &confronto, install(), 0, "2014", t};
    std::vector<Cifre> tenute;
    for (const auto& [count, scala] : {std::pair{1100L, 1.0}, std::pair{1030L, 3.0}}) {
        put(count, scala);
        Cifre c;
        ASSERT_TRUE(calcolaimporti(err, in, c)) << err.description();
        EXPECT_EQ(c.importi, figures(t, 1).importi) << count << " documents";
        tenute.push_back(c);
    }
    EXPECT_NE(tenute[0].importi[totaleattive], tenute[1].importi[totaleattive]);
    EXPECT_NE(tenute[0].importi[ivaesigibile], tenute[1].importi[ivaesigibile]);
}

TEST_F(DivaProgram, AnUnreadableTakingsFileStopsTheFiguresNamingIt)
{
    std::filesystem::create_directories(companyFile("amb2014.cor"));
    vb::Err err;
    amb::vat::InvoiceArchives corrente(err);
    corrente.open(install(), 0);
    amb::printing::Settings settings(install(), 0);
    const TabelleIva t = tabelle();
    const Fonti in{settings, corrente, nullptr, install(), 0, "2014", t};
    Cifre c;
    EXPECT_FALSE(calcolaimporti(err, in, c));
    EXPECT_NE(err.file().find("amb2014.cor"), std::string::npos);
    EXPECT_EQ(c.importi[totaleattive], "");
}

} // namespace

#include "platform/testing/outside_tools.h"

namespace {

// A year of mixed documents, the boxes worked out again by an outside decimal computation.
TEST_F(DivaProgram, TheBoxesEqualAnOutsideDecimalComputationOverTheArchives)
{
    AMB_NEED_TOOLS("python3");
    using R = amb::records::RecFattura;
    using R2 = amb::records::RecFattura2;
    long n = 0;
    for (int i = 1; i <= 40; ++i) {
        R h = fattura(i % 7 == 0 ? "20131215" : "20140" + std::to_string(1 + i % 9) + "15",
                      100.37 * i, 22.08 * i, 1 + i % 3);
        h.esente[static_cast<std::size_t>(i % 4)] = 3.33 * i;
        h.notacredito = i % 5 == 0 ? 1 : 0;
        h.eliminata = i % 11 == 0 ? 1 : 0;
        R2 h2 = seconda();
        h2.imponibile[1] = 7.77 * i; // code 10
        h2.imposta[1] = 0.71 * i;
        if (i % 6 == 0) {
            h.ivadifferita = "1";
            h2.ivacompetenza[0] = 5.55 * i;
            h2.periodoiva[0] = i % 12 == 0 ? "032015" : "042014";
            h2.ivacompetenza[1] = 1.01 * i;
            h2.periodoiva[1] = "112014";
            // Half of them expire in the year with VAT still unpaid: only the shares count.
            if (i % 12 == 6)
                h2.termineiva = "122014";
        }
        putDoc("fte", ++n, h, h2);
        putDoc("ftr", n, h, h2);
    }
    for (int m = 1; m <= 12; ++m) {
        putTakings(true, m, 3, 1, 122.45 * m);
        putTakings(true, m, 4, 2, 99.99 + m);
        putTakings(false, m, 5, 1 + m % 3, 13.13 * m);
    }
    TabelleIva t = tabelle();
    t.detraibilita[3] = 50;
    t.detraibilita[10] = 75;
    const Cifre c = figures(t);

    const std::string json = root() + "/tabelle.json";
    writeBytes(json, R"({"aliquote": {"1": 22, "2": 10}, "detraibilita": {"1": 40, "2": 100,
        "3": 50, "10": 75}, "classi": {"0": {"1": 2, "2": 1, "3": 0}, "1": {"1": 2, "2": 1,
        "3": 0}}, "strumentali": {"0": [2], "1": [2]}})");
    const std::string folder = companyFile("ambrelo.tot").substr(0, companyFile("ambrelo.tot").rfind('/'));
    const ambtest::CommandOutput out = ambtest::runCommand(
        "python3 '" + std::string(AMBDIVA_TEST_DATA) + "/check_figures.py' '" + folder + "' 2014 '" +
        json + "'");
    ASSERT_EQ(out.status, 0);
    ASSERT_EQ(out.lines.size(), 18u);
    for (int i = 0; i < numeroImporti; ++i)
        EXPECT_EQ(c.importi[static_cast<std::size_t>(i)], out.lines[static_cast<std::size_t>(i)])
            << "box " << i;
}

} // namespace
