/*
 * Takes invoices from their rows to a written FatturaPA file and checks what comes out.
 * preparafatturapa turns rows, customer, code tables and choices into a DocumentoPa and also
 * stores results in the record f; creafatturapa then writes that document as XML, so the calls
 * must come in this order. The checks look at f, at the prepared document, and at the XML either
 * as text fragments or as amounts read back from it. The fixture holds the shared input, and the
 * table-driven tests call SetUp again before each case because they change or fill that input as
 * they go.
 */
#include "common/fatturapa/invoice_input.h"

#include "common/fatturapa/testing/fatturapa_check.h"
#include "common/printing/settings.h"
#include "platform/testing/fixture.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <functional>

using namespace amb;
using namespace amb::fatturapa;
using R = records::RecFatturaPA;

namespace {

// Ends the last line with CR LF too, so a fragment built here matches only whole consecutive lines
// of the file, in that order and with that indentation. A changed indent or an element slipped in
// between makes the search fail.
std::string crlf(std::initializer_list<std::string_view> lines)
{
    std::string out;
    for (std::string_view l : lines)
        out.append(l).append("\r\n");
    return out;
}

// The iva argument is a code, not a rate: 1 to 12 pick a VAT code and 13 picks exemption 1, as the
// mixed-rate case shows. Discounts are whole percentages applied one after the other, and 0 means
// none.
docedit::RigaDoc riga(const char* descrizione, int16_t iva, double quantita, double prezzo,
                      int16_t sconto1 = 0, int16_t sconto2 = 0)
{
    docedit::RigaDoc r;
    r.descrizione = descrizione;
    r.iva = iva;
    r.quantita = quantita;
    r.prezzo = prezzo;
    r.sconto1 = sconto1;
    r.sconto2 = sconto2;
    return r;
}

// One invoice to a public administration assembled from its rows, customer, code tables and
// choices as both invoicing programs hand them over, and written.
class InvoiceInput : public ambtest::InstallationTest
{
public:
    // Runs more than once per test, since the loops call it for every case. It restores only the
    // fields it assigns: whatever else a case or preparafatturapa put into s, f or c stays, so a
    // case that alters another field must have that field reset here.
    void SetUp() override
    {
        AMB_NEED_TOOLS("xmllint");
        printSettings.config[1] = "1"; // euro
        // The first value is the rate and the second the withholding percentage. The four rates
        // must stay distinct, because scrivi finds the code of a VAT summary by its rate.
        tabelle.setVatCodeIssued(1, {"22", "0", "", "", ""});
        tabelle.setVatCodeIssued(2, {"10", "", "", "", ""});
        tabelle.setVatCodeIssued(3, {"5", "", "", "", ""});
        tabelle.setVatCodeIssued(4, {"4", "", "", "", ""});
        tabelle.setExemptionIssued(
            1, {"Art. 10 DPR 633/72", "Esenti", archives::TipoOperazione::NonSoggetto, '1'});
        tabelle.setCarrier(1, "TRASPORTI VELOCI SRL", "VIA PO 1", "TORINO");
        tabelle.setCarrierTaxData(1, {"IT", "02123450674", "02123450674"});
        tabelle.setCarrier(2, "PADRONCINO", "VIA PO 2", "TORINO"); // no tax data

        s.set(R::marca, "999");
        s.set(R::idPaese, "IT");
        s.set(R::idCodice, "00743110157");
        s.set(R::partitaIva, "00743110157");
        s.set(R::codiceFiscale, "00743110157");
        s.set(R::regimeFiscale, "0");
        s.set(R::denominazione, "AMBRELO PROVA SRL");
        s.set(R::sedeIndirizzo, "VIA GARIBALDI 12");
        s.set(R::sedeCap, "20121");
        s.set(R::sedeComune, "MILANO");
        // The record names the output folder as a Windows path, while the folder itself is made
        // under the installation root at the end of SetUp. The two names have to change together.
        s.set(R::cartellaXml, "C:\\fatture");
        f.set(R::codiceDestinatario, "UFX9Z2");
        f.set(R::dataDocumento, "05/03/2026");
        f.set(R::numeroDocumento, "15");
        f.set(R::progressivoInvio, "1");

        c.ragsoc1 = "COMUNE DI PRATO";
        c.indirizzo = "PIAZZA DEL COMUNE 2";
        c.cap = "59100";
        c.citta = "PRATO";
        // Both tax identifiers are filled with the same digits. The customer cases blank one of
        // them and look for what is left, so these lines are also what brings the blanked one back
        // for the next case.
        c.partitaiva = "01234560504";
        c.codicefiscale = "01234560504";
        c.codiceufficio = "UFX9Z2";
        vb::Err err;
        // When SetUp is called from a test body, a failure here leaves only SetUp; the calling
        // loop carries on with its case.
        ASSERT_TRUE(vb::makeFolders(err, root() + "/fatture"));
    }

    // Assembles and writes the invoice; the file's text, checked as the exchange system would.
    std::string scrivi(const std::vector<docedit::RigaDoc>& righe, bool scorporo, int vettore)
    {
        FatturaPa invoice{righe, scorporo, {}};
        // The totals are needed before the document is prepared, because the single instalment
        // below must equal them. The same rows, scorporo flag and tables go into both calls, which
        // is what makes the later comparison of taxes meaningful.
        const TotaliFatturaPa t = totalifatturapa(righe, scorporo, tabelle, printSettings);
        double totale = 0;
        // Index 0 is not used: the slots run from 1 to 12 for taxable amounts, taxes and exempt
        // amounts alike. The exempt row with code 13 is counted through esenti.
        for (size_t k = 1; k <= 12; ++k)
            totale += t.totali.imponibili[k] + t.totali.imposte[k] + t.totali.esenti[k];
        // One instalment pays the whole total. No withholding is taken off, so this helper suits
        // rows whose VAT code has none, as with the codes SetUp defines.
        invoice.rate = {{xmlimporto(totale), "04/04/2026"}};
        const SceltePa scelte{"TD01 Fattura",  "RT01", "A",   "TP02 Pagamento completo",
                              "MP05 Bonifico", false,  false, vettore};
        const DocumentoPa doc = preparafatturapa(s, f, c, invoice, scelte, tabelle, printSettings);
        const EsitoPa e = creafatturapa(install(), 0, printSettings, doc, 1);
        // A non-fatal check, because googletest's ASSERT macros return without a value and cannot
        // be used in a function that returns a string. After a failure the lines below still run
        // on e.path.
        EXPECT_TRUE(e.ok) << e.message;
        ambtest::expectAcceptedFatturaPa(e.path);
        const std::string xml = readBytes(e.path);
        // The VAT of each summary is the one the invoice stores for its code.
        for (const ambtest::RiepilogoLetto& r : ambtest::leggiFatturaPa(xml).riepiloghi) {
            // A summary with a Natura is an exempt one: it has no VAT code to compare with.
            if (!r.natura.empty())
                continue;
            for (size_t k = 1; k <= 12; ++k) {
                // The rate is formatted like the file's before comparing, so the stored "22" meets
                // "22.00". A rate shared by two codes would compare one summary with both taxes.
                if (xmlimporto(tabelle.vatCodeIssued(static_cast<int>(k)).iva) == r.aliquota) {
                    // Both sides go through xmlimporto, so they are compared as written amounts
                    // and not as raw floating-point values.
                    EXPECT_EQ(xmlimporto(r.imposta), xmlimporto(t.totali.imposte[k])) << r.aliquota;
                }
            }
        }
        return xml;
    }

    printing::Settings printSettings{install(), 0};
    archives::CodeTables tabelle;
    // Two records of the same type with different roles: SetUp puts the issuer's data into s and
    // the document's data into f. preparafatturapa takes both and leaves its results in f.
    R s;
    R f;
    records::RecCliente c;
};

// Each case gives rows and choices together with fragments the XML must contain and fragments it
// must not. The absent ones catch elements written when they should be left out, such as a
// rounding on an invoice that needs none.
TEST_F(InvoiceInput, LinesCustomersAndCarriersAsTheExchangeSystemTakesThem)
{
    struct Case
    {
        const char* name;
        std::vector<docedit::RigaDoc> righe;
        // True when the prices include VAT, so that the net is worked out from them: 122.00 at 22
        // % gives 100.00 net and 22.00 tax.
        bool scorporo = false;
        // Changes the customer after SetUp has filled it; an empty function leaves the customer as
        // it is.
        std::function<void(records::RecCliente&)> cliente;
        // Number of a carrier in the code tables, with 0 for none. SetUp defines 1 with tax data
        // and 2 without.
        int vettore = 0;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const std::string vettore =
        crlf({"      <DatiTrasporto>", "        <DatiAnagraficiVettore>",
              "          <IdFiscaleIVA>", "            <IdPaese>IT</IdPaese>",
              "            <IdCodice>02123450674</IdCodice>", "          </IdFiscaleIVA>",
              "          <CodiceFiscale>02123450674</CodiceFiscale>", "          <Anagrafica>",
              "            <Denominazione>TRASPORTI VELOCI SRL</Denominazione>"});
    // Three gross rows of 10.00 show the rounding: each net is 8.19672131, written as 8.20, and
    // the rows add up to 24.60, but 30.00 / 1.22 is 24.59, hence the -0.01. In the gross case with
    // two discounts, 30.00 becomes 27.00 and then 25.65, whose net is 21.02. The tax there is
    // 4.63, which brings the sum back to 25.65; 22 % of the rounded 21.02 would give 4.62. In the
    // mixed case, net amounts of 115.30 and taxes of 9.95 make 125.25.
    const Case cases[] = {
        {"one VAT-inclusive row of 122.00 at 22 %",
         {riga("Servizio", 1, 1, 122)},
         true,
         {},
         0,
         {"<PrezzoUnitario>100.00000000</PrezzoUnitario>", "<PrezzoTotale>100.00</PrezzoTotale>",
          "<ImponibileImporto>100.00</ImponibileImporto>", "<Imposta>22.00</Imposta>",
          "<ImportoTotaleDocumento>122.00</ImportoTotaleDocumento>"},
         {"Arrotondamento", "122.00000000"}},
        {"three VAT-inclusive rows of 10.00: the cent of the net goes into the rounding",
         {riga("Uno", 1, 1, 10), riga("Due", 1, 1, 10), riga("Tre", 1, 1, 10)},
         true,
         {},
         0,
         {"<PrezzoUnitario>8.19672131</PrezzoUnitario>", "<PrezzoTotale>8.20</PrezzoTotale>",
          crlf({"        <AliquotaIVA>22.00</AliquotaIVA>",
                "        <Arrotondamento>-0.01</Arrotondamento>",
                "        <ImponibileImporto>24.59</ImponibileImporto>",
                "        <Imposta>5.41</Imposta>"})},
         {}},
        {"3 x 10.00 with 10 % and 5 %: two percentages on the unit price",
         {riga("Risma", 1, 3, 10, 10, 5)},
         false,
         {},
         0,
         {crlf({"        <PrezzoUnitario>10.00000000</PrezzoUnitario>",
                "        <ScontoMaggiorazione>", "          <Tipo>SC</Tipo>",
                "          <Percentuale>10.00</Percentuale>", "        </ScontoMaggiorazione>",
                "        <ScontoMaggiorazione>", "          <Tipo>SC</Tipo>",
                "          <Percentuale>5.00</Percentuale>", "        </ScontoMaggiorazione>",
                "        <PrezzoTotale>25.65</PrezzoTotale>"})},
         {"<Importo>", "Arrotondamento"}},
        {"VAT-inclusive 3 x 10.00 with 10 % and 5 %",
         {riga("Risma", 1, 3, 10, 10, 5)},
         true,
         {},
         0,
         {"<Quantita>3.00</Quantita>", "<PrezzoUnitario>8.19672131</PrezzoUnitario>",
          "<PrezzoTotale>21.02</PrezzoTotale>", "<ImponibileImporto>21.02</ImponibileImporto>",
          "<Imposta>4.63</Imposta>"},
         {"<Importo>"}},
        {"quantity 0: the price once, less its discount, without a quantity",
         {riga("Canone", 1, 0, 7, 10)},
         false,
         {},
         0,
         {"<PrezzoUnitario>7.00000000</PrezzoUnitario>", "<PrezzoTotale>6.30</PrezzoTotale>",
          "<ImponibileImporto>6.30</ImponibileImporto>"},
         {"<Quantita>"}},
        {"a customer with only a VAT number",
         {riga("Servizio", 1, 1, 100)},
         false,
         [](records::RecCliente& k) { k.codicefiscale = " "; },
         0,
         {crlf({"          <IdCodice>01234560504</IdCodice>", "        </IdFiscaleIVA>",
                "        <Anagrafica>",
                "          <Denominazione>COMUNE DI PRATO</Denominazione>"})},
         {"<CodiceFiscale>01234560504</CodiceFiscale>"}},
        {"a public administration with only a fiscal code",
         {riga("Servizio", 1, 1, 100)},
         false,
         [](records::RecCliente& k) {
             // Emptied here, while the case before uses a single space for the missing fiscal
             // code: either form has to count as absent.
             k.partitaiva = "";
             k.codicefiscale = "RSSMRA85T10A562S";
         },
         0,
         {crlf({"    <CessionarioCommittente>", "      <DatiAnagrafici>",
                "        <CodiceFiscale>RSSMRA85T10A562S</CodiceFiscale>"})},
         {"01234560504"}},
        {"a carrier with its tax data", {riga("Servizio", 1, 1, 100)}, false, {}, 1, {vettore}, {}},
        {"a carrier without tax data is not named",
         {riga("Servizio", 1, 1, 100)},
         false,
         {},
         2,
         {},
         {"DatiTrasporto", "PADRONCINO"}},
        {"no carrier", {riga("Servizio", 1, 1, 100)}, false, {}, 0, {}, {"DatiTrasporto"}},
        {"rates 22, 10, 5, 4 and an exemption in one invoice",
         {riga("A", 1, 2, 10.5), riga("B", 2, 1, 33.33), riga("C", 3, 3, 1.99),
          riga("D", 4, 1, 50, 15), riga("E", 13, 1, 12.5)},
         false,
         {},
         0,
         {crlf({"        <AliquotaIVA>22.00</AliquotaIVA>",
                "        <ImponibileImporto>21.00</ImponibileImporto>",
                "        <Imposta>4.62</Imposta>"}),
          crlf({"        <AliquotaIVA>10.00</AliquotaIVA>",
                "        <ImponibileImporto>33.33</ImponibileImporto>",
                "        <Imposta>3.33</Imposta>"}),
          crlf({"        <AliquotaIVA>5.00</AliquotaIVA>",
                "        <ImponibileImporto>5.97</ImponibileImporto>",
                "        <Imposta>0.30</Imposta>"}),
          crlf({"        <AliquotaIVA>4.00</AliquotaIVA>",
                "        <ImponibileImporto>42.50</ImponibileImporto>",
                "        <Imposta>1.70</Imposta>"}),
          crlf({"        <AliquotaIVA>00.00</AliquotaIVA>", "        <Natura>N2</Natura>",
                "        <ImponibileImporto>12.50</ImponibileImporto>",
                "        <Imposta>0.00</Imposta>", "        <EsigibilitaIVA>I</EsigibilitaIVA>",
                "        <RiferimentoNormativo>Art. 10 DPR 633/72</RiferimentoNormativo>"}),
          "<ImportoTotaleDocumento>125.25</ImportoTotaleDocumento>"},
         {"Arrotondamento"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // googletest has already run SetUp once for the test; this call undoes the customer
        // changes of the case before.
        SetUp();
        if (k.cliente)
            k.cliente(c);
        const std::string xml = scrivi(k.righe, k.scorporo, k.vettore);
        for (const std::string& p : k.present)
            EXPECT_NE(xml.find(p), std::string::npos) << p;
        for (const std::string& a : k.absent)
            EXPECT_EQ(xml.find(a), std::string::npos) << a;
    }
}

TEST_F(InvoiceInput, TheChoicesWithholdingAndCarrierGoIntoTheInvoiceRecord)
{
    // Redefines code 2 with a 20 % withholding beside its 10 % VAT. On a net of 171 that gives
    // 17.1 of tax and 34.2 withheld.
    tabelle.setVatCodeIssued(2, {"10", "20", "", "", ""});
    const std::vector<docedit::RigaDoc> righe = {riga("Parcella", 2, 1, 171)};
    // No instalments are given, so the payment terms expected below are simply the chosen ones.
    const FatturaPa invoice{righe, false, {}};
    const SceltePa scelte{"TD06 Parcella",
                          "RT01 Ritenuta persone fisiche",
                          "A prestazioni di lavoro autonomo",
                          "TP01 Pagamento a rate",
                          "MP12 RIBA",
                          true,
                          true,
                          1};
    const DocumentoPa doc = preparafatturapa(s, f, c, invoice, scelte, tabelle, printSettings);
    // The choices are texts with a code in front, and the record keeps the code alone: "TD06
    // Parcella" becomes "TD06". Ticked choices are stored as "1", and the withheld amount has a
    // decimal point and no trailing zero.
    const std::pair<records::FieldAt, const char*> attesi[] = {
        {R::tipoDocumento, "TD06"},
        {R::tipoRitenuta, "RT01"},
        {R::importoRitenuta, "34.2"},
        {R::aliquotaRitenuta, "20"},
        {R::causalePagamento, "A"},
        {R::condizioniPagamento, "TP01"},
        {R::modalitaPagamento, "MP12"},
        {R::documentoArt73, "1"},
        {R::esigibilitaDifferita, "1"},
        {R::idPaeseVettore, "IT"},
        {R::idCodiceVettore, "02123450674"},
        {R::denominazioneVettore, "TRASPORTI VELOCI SRL"},
        {R::tipoCassa, ""},
    };
    // Reads f and not doc, because this test is about what preparafatturapa leaves in the record
    // it was handed. Trimming keeps blanks around a value from counting.
    for (const auto& [field, value] : attesi)
        EXPECT_EQ(vb::trim(f.get(field)), value) << value;
    EXPECT_EQ(doc.totali.imponibili[2], 171);
    EXPECT_EQ(doc.totali.imposte[2], 17.1);
    EXPECT_EQ(doc.iva[2].ritenuta, "20");
    EXPECT_EQ(doc.esenzioni[1].natura, "1");
    EXPECT_EQ(doc.righe.size(), 1u);
    // Without a carrier its fields are emptied, whatever they held.
    preparafatturapa(s, f, c, invoice, SceltePa{}, tabelle, printSettings);
    // f still held the carrier from the first call, so an empty field shows that the second call
    // cleared it.
    EXPECT_EQ(vb::trim(f.get(R::idCodiceVettore)), "");
    EXPECT_EQ(vb::trim(f.get(R::denominazioneVettore)), "");
    // The rows still carry a withholding: its amount stays, its type is what was chosen.
    EXPECT_EQ(vb::trim(f.get(R::importoRitenuta)), "34.2");
    EXPECT_EQ(vb::trim(f.get(R::tipoRitenuta)), "");
}

} // namespace

// Six instalments of an invoice with a withholding: the file's four pay the total less the
// withholding, the fourth carrying the last three on the last due date.
TEST_F(InvoiceInput, EveryInstalmentReachesTheFileWithinItsFour)
{
    AMB_NEED_TOOLS("xmllint");
    tabelle.setVatCodeIssued(2, {"10", "20", "", "", ""});
    // 171 plus 17.10 of VAT less 34.20 withheld leaves 153.90 to pay, which is six times 25.65.
    const std::vector<docedit::RigaDoc> righe = {riga("Parcella", 2, 1, 171)};
    FatturaPa invoice{righe, false, {}};
    for (int m = 1; m <= 6; ++m)
        invoice.rate.push_back({"25.65", "10/0" + std::to_string(m) + "/2026"});
    const SceltePa scelte{"TD06 Parcella",
                          "RT01 Ritenuta persone fisiche",
                          "A prestazioni di lavoro autonomo",
                          "TP01 Pagamento a rate",
                          "MP12 RIBA",
                          false,
                          false,
                          0};
    const DocumentoPa doc = preparafatturapa(s, f, c, invoice, scelte, tabelle, printSettings);
    // The merging already shows in the prepared document, before anything is written. Indexes
    // start at 0, so rate[3] is the fourth instalment: 3 x 25.65 = 76.95, due on the date of the
    // sixth.
    EXPECT_EQ(doc.rate[2].importo, "25.65");
    EXPECT_EQ(doc.rate[3].importo, "76.95");
    EXPECT_EQ(doc.rate[3].scadenza, "10/06/2026");
    const EsitoPa e = creafatturapa(install(), 0, printSettings, doc, 1);
    ASSERT_TRUE(e.ok) << e.message;
    ambtest::expectAcceptedFatturaPa(e.path);
    const ambtest::FatturaLetta letta = ambtest::leggiFatturaPa(readBytes(e.path));
    EXPECT_EQ(letta.pagamenti, (std::vector<double>{25.65, 25.65, 25.65, 76.95}));
    EXPECT_EQ(letta.ritenuta, 34.20);
}

namespace {

// Rows of 610 at 22 %, due 744.20.
std::vector<docedit::RigaDoc> righeDa744()
{
    return {riga("Servizio", 1, 1, 610)};
}

// Gives each amount a due date on the 5th of successive months, starting in March. The zero before
// the month is fixed text, so a list may hold at most seven amounts, the last falling in
// September.
std::vector<RataPa> mensili(std::initializer_list<const char*> importi)
{
    std::vector<RataPa> rate;
    int mese = 3;
    for (const char* importo : importi) {
        rate.push_back({importo, "05/0" + std::to_string(mese) + "/2026"});
        ++mese;
    }
    return rate;
}

} // namespace

// The instalment boxes hold what a person typed, with the decimal comma and thousands points,
// or what the window proposed, with the point: each counts whole, so the file's instalments
// pay the amount due and nothing is asked.
TEST_F(InvoiceInput, InstalmentBoxesAreReadWithTheDecimalComma)
{
    struct Case
    {
        const char* name;
        std::vector<RataPa> rate;
        std::vector<double> pagamenti;
    };
    // Every list adds up to the 744.20 due: 2 x 372.10, or 124.05 + 5 x 124.03. Losing the
    // decimals after the comma would turn the first list into 744, short by 0.20. With six boxes
    // the fourth payment is 3 x 124.03 = 372.09.
    const Case cases[] = {
        {"two typed", mensili({"372,10", "372,10"}), {372.10, 372.10}},
        {"one proposed", mensili({"744.2"}), {744.20}},
        {"six typed, the last three into the fourth",
         mensili({"124,05", "124,03", "124,03", "124,03", "124,03", "124,03"}),
         {124.05, 124.03, 124.03, 372.09}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        const std::vector<docedit::RigaDoc> righe = righeDa744();
        const FatturaPa invoice{righe, false, k.rate};
        const SceltePa scelte{"TD01 Fattura", "", "", "TP02 Pagamento completo", "MP05 Bonifico"};
        const DocumentoPa doc = preparafatturapa(s, f, c, invoice, scelte, tabelle, printSettings);
        const EsitoPa e =
            creafatturapa(install(), 0, printSettings, doc, 1, [](const std::string& domanda) {
                // Any question creafatturapa asks fails the test and shows its text. ADD_FAILURE
                // does not return, so it can be used in a lambda that has to give back a bool.
                ADD_FAILURE() << "asked: " << domanda;
                return false;
            });
        // Fatal for the whole test: after a failure here the remaining cases do not run.
        ASSERT_TRUE(e.ok) << e.message;
        ambtest::expectAcceptedFatturaPa(e.path);
        EXPECT_EQ(ambtest::leggiFatturaPa(readBytes(e.path)).pagamenti, k.pagamenti);
    }
}

// The payment terms are those of the instalments the file carries: in instalments for more
// than one, in full for one, an advance chosen an advance whatever they are, the chosen ones
// without any; the invoice record stores what the file says.
TEST_F(InvoiceInput, ThePaymentTermsFollowTheInstalmentsTheFileCarries)
{
    struct Case
    {
        const char* scelta;
        std::vector<RataPa> rate;
        const char* attese;
    };
    // What counts is the instalments that reach the file, not the boxes. Six boxes become four
    // payments and give TP01; "744.20" with "0" is a single payment and gives TP02 although TP01
    // was chosen. Two empty boxes carry nothing, so the chosen TP01 stays. TP03 is kept with one
    // payment or with two.
    const Case cases[] = {
        {"TP02 Pagamento completo",
         mensili({"124.05", "124.03", "124.03", "124.03", "124.03", "124.03"}), "TP01"},
        {"TP02 Pagamento completo", mensili({"372.10", "372.10"}), "TP01"},
        {"TP03 Anticipo", mensili({"372.10", "372.10"}), "TP03"},
        {"TP01 Pagamento a rate", mensili({"744.20", "0"}), "TP02"},
        {"TP02 Pagamento completo", mensili({"744.20"}), "TP02"},
        {"TP03 Anticipo", mensili({"744.20"}), "TP03"},
        {"TP01 Pagamento a rate", mensili({"", ""}), "TP01"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.scelta) + ", " + std::to_string(k.rate.size()));
        SetUp();
        const std::vector<docedit::RigaDoc> righe = righeDa744();
        const FatturaPa invoice{righe, false, k.rate};
        const SceltePa scelte{"TD01 Fattura", "", "", k.scelta, "MP05 Bonifico"};
        const DocumentoPa doc = preparafatturapa(s, f, c, invoice, scelte, tabelle, printSettings);
        // SetUp does not reset this field, so it still holds the previous case's terms until
        // preparafatturapa writes it. Neighbouring cases that expect different terms therefore
        // also show that it is overwritten.
        EXPECT_EQ(vb::trim(f.get(R::condizioniPagamento)), k.attese);
        const EsitoPa e = creafatturapa(install(), 0, printSettings, doc, 1);
        ASSERT_TRUE(e.ok) << e.message;
        ambtest::expectAcceptedFatturaPa(e.path);
        const std::string xml = readBytes(e.path);
        const bool blocco = xml.find("<DatiPagamento>") != std::string::npos;
        // The payment block is expected exactly when the first box holds a positive amount;
        // vb::val reads an empty text as 0. This fits the table because no case leaves the first
        // box empty and fills a later one, and new cases must keep to that.
        EXPECT_EQ(blocco, vb::val(k.rate[0].importo) > 0);
        if (blocco) {
            // The "<" after the code is the start of the closing tag, so the element must hold the
            // code and nothing after it.
            EXPECT_NE(xml.find(std::string("<CondizioniPagamento>") + k.attese + "<"),
                      std::string::npos);
        }
    }
}
