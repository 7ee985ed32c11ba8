/*
 * Holds the demo's fixed material as compile-time tables and hands it out read-only; nothing here
 * opens or writes a file. Rows refer to one another by position, code or name instead of by
 * pointer: articles to categories, VAT codes and suppliers, agents to customers, banks and default
 * accounts to accounts. Moving or renaming a row can therefore change what other rows mean, and
 * the static asserts guard only the VAT numbering. Two functions derive something from the tables:
 * the agent code of a customer and the archive record of an article.
 */
#include "shell/ambdemo/demo_data.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace ambdemo {

using amb::archives::DefaultAccount;
using amb::archives::PostingDescription;
using amb::archives::TipoIvaAcquisti;
using amb::archives::TipoOperazione;
using amb::archives::TipoPagamento;
using amb::records::Regione;

namespace {

// The values are matched to the fields by position alone. The tax code and the VAT number are the
// same digits here, so the two equal strings do not show which field is which. The communication's
// front page and the annual VAT entries take the company's identity from this row, so a change
// here reaches them too.
constexpr DemoCompany company{"AZIENDA DIMOSTRATIVA SRL",
                              "VIA DELLE INDUSTRIE 10",
                              "20100 MILANO (MI)",
                              "02 1234567",
                              "info@aziendademo.example",
                              "04827310154",
                              "04827310154",
                              "MI-1734521",
                              "MILANO"};

// The accounts the default accounts and the banks point to, under the ledgers of the standard
// chart, and the accounts of the year end: the profit and loss under 26.03 "Utili" (a
// balance-sheet account, so that the year's result is closed and opened with the balance
// sheet), the balance-sheet closing and opening under group 99. The standard chart's own seven
// accounts come first. Then the positions the cash book posts to, which the journal holds
// beside the ledger's entries: its means under 25.01 (bank n as 2501000n, cash as 25019999),
// its generic counter-parts 51019999 and 52019999, and the cost position the chart lacks (the
// revenue and cost positions n post to 5101000n and 5201000n).
constexpr std::array<DemoAccount, 20> accounts{{
    {"02030002", "Erario c/iva a credito differita"},
    {"02040001", "Erario c/ritenute subite"},
    {"02050001", "Credito Cooperativo Lombardo c/c"},
    {"02050002", "Banca del Nord c/c"},
    {"28030002", "Erario c/iva a debito differita"},
    {"28040001", "Erario c/ritenute da versare"},
    {"51010003", "Ricavi esenti e non imponibili"},
    {"51030001", "Contributo integrativo cassa previdenza"},
    {"51030002", "Rivalsa contributi previdenziali"},
    {"52010003", "Acquisti esenti e non imponibili"},
    {"52020001", "Spese per servizi"},
    {contoProfittiPerdite, "Profitti e perdite"},
    {contoBilancioChiusura, "Bilancio di chiusura"},
    {contoBilancioApertura, "Bilancio di apertura"},
    {"25010001", "Prima nota: Credito Coop. Lombardo"},
    {"25010002", "Prima nota: Banca del Nord"},
    {"25019999", "Prima nota: cassa"},
    {"51019999", "Prima nota: entrate generiche"},
    {"52019999", "Prima nota: uscite generiche"},
    {"52010004", "Carburanti e lubrificanti"},
}};

// The names the standard chart lacks: the group and the ledgers of the year-end accounts, and
// those of the cash book's means.
constexpr std::array<amb::archives::ChartName, 5> chartNames{{
    {25, 0, "Prima nota"},
    {25, 1, "Cassa e banche della prima nota"},
    {99, 0, "Conti di chiusura e di apertura"},
    {99, 1, "Bilancio di chiusura"},
    {99, 2, "Bilancio di apertura"},
}};

// The first two values are four-digit ledgers, the others eight-digit accounts whose first four
// digits are their ledger: 28030002 lies under 28.03. Eight of these accounts, such as 51010003
// and 02040001, are declared in `accounts` above, so a changed code has to change there too.
// Removing a row without lowering the 15 still compiles and leaves a last pair with a null text.
constexpr std::array<std::pair<DefaultAccount, const char*>, 15> defaultAccounts{{
    {DefaultAccount::MastroClienti, "0202"},
    {DefaultAccount::MastroFornitori, "2802"},
    {DefaultAccount::Ricavi, "51010001"},
    {DefaultAccount::Costi, "52010001"},
    {DefaultAccount::IvaDebito, "28030001"},
    {DefaultAccount::IvaCredito, "02030001"},
    {DefaultAccount::EsentiVendite, "51010003"},
    {DefaultAccount::EsentiAcquisti, "52010003"},
    {DefaultAccount::RitenutaVendite, "02040001"},
    {DefaultAccount::RitenutaAcquisti, "28040001"},
    {DefaultAccount::ContributoIntegrativo, "51030001"},
    {DefaultAccount::RivalsaContributi, "51030002"},
    {DefaultAccount::IvaDebitoDifferita, "28030002"},
    {DefaultAccount::IvaCreditoDifferita, "02030002"},
    {DefaultAccount::Cassa, "02060001"},
}};

// The $ markers are stored as written; nothing in this code replaces them. $P occurs only in the
// two texts for received documents and $N only in the four for collections and payments. The
// withholding text has no marker, so it reads the same for each posting.
constexpr std::array<std::pair<PostingDescription, const char*>, 11> postingDescriptions{{
    {PostingDescription::FatturaEmessa, "Fattura emessa n. $D del $G"},
    {PostingDescription::NotaCreditoEmessa, "Nota di credito emessa n. $D del $G"},
    {PostingDescription::FatturaRicevuta, "Fattura ricevuta n. $D prot. $P"},
    {PostingDescription::NotaCreditoRicevuta, "Nota di credito ricevuta n. $D prot. $P"},
    {PostingDescription::IncassoFatturaEmessa, "Incasso fattura n. $D da $N"},
    {PostingDescription::PagamentoNotaCreditoEmessa, "Pagamento nota di credito n. $D a $N"},
    {PostingDescription::PagamentoFatturaRicevuta, "Pagamento fattura n. $D a $N"},
    {PostingDescription::IncassoNotaCreditoRicevuta, "Incasso nota di credito n. $D da $N"},
    {PostingDescription::ChiusuraCorrispettivi, "Chiusura corrispettivi del $G"},
    {PostingDescription::EmissioneRicevuteBancarie, "Emissione ricevute bancarie del $G"},
    {PostingDescription::VersamentoRitenute, "Versamento ritenute d'acconto"},
}};

// Codes 1 .. 4 are the ordinary, reduced and super-reduced rates on both sides. On issued
// invoices codes 5 and 6 are the ordinary rate of professionals' fees, with the withholding
// and with the withholding and the integrative contribution; on received invoices they are
// the reverse-charge and the intra-EU purchases.
constexpr std::array<DemoVatCode, 6> vatCodes{{
    {"22", "", "", "100", TipoIvaAcquisti::Normale, "Iva 22% ordinaria", "Iva 22% ordinaria"},
    {"10", "", "", "100", TipoIvaAcquisti::Normale, "Iva 10% ridotta", "Iva 10% ridotta"},
    {"5", "", "", "100", TipoIvaAcquisti::Normale, "Iva 5% ridotta", "Iva 5% ridotta"},
    {"4", "", "", "100", TipoIvaAcquisti::Normale, "Iva 4% minima", "Iva 4% minima"},
    {"22", "20", "", "100", TipoIvaAcquisti::ReverseCharge, "Iva 22% con rit.",
     "Iva 22% inversione"},
    {"22", "20", "4", "100", TipoIvaAcquisti::Intra, "Iva 22% rit.+cassa", "Iva 22% intra UE"},
}};
// VAT codes count from one: the six rows are codes 1 to 6 and the next code, 7, belongs to a
// special rate on each side, `codiceDetraibileParziale` for purchases and `codiceAgricolo` for
// sales. The exemptions therefore start at 8 on both sides. A seventh row would stop the build
// here until both constants move, instead of silently shifting the exemption codes.
static_assert(vatCodes.size() + 1 == codiceDetraibileParziale);
static_assert(vatCodes.size() + 1 == codiceAgricolo);

// Nine exemptions after the issued side's seven rates fill its sixteen codes.
constexpr std::array<DemoExemption, 9> exemptionsIssued{{
    {"Art. 15 DPR 633/72", "Escluso art. 15 DPR 633/72", TipoOperazione::EsclusoArt15},
    {"Art. 2 DPR 633/72", "Fuori campo iva art. 2 DPR 633/72", TipoOperazione::NonSoggetto},
    {"Art. 8 c.1 lett. a DPR 633/72", "Non imponibile esportazione art. 8",
     TipoOperazione::NonImponibile},
    {"Art. 8 c.1 lett. c DPR 633/72", "Non imponibile lettera d'intento",
     TipoOperazione::NonImponibile},
    {"Art. 41 DL 331/93", "Non imponibile cessione intracomunitaria",
     TipoOperazione::NonImponibile},
    {"Art. 10 DPR 633/72", "Esente art. 10 DPR 633/72", TipoOperazione::Esente},
    {"Art. 17 c.6 DPR 633/72", "Inversione contabile art. 17 c.6", TipoOperazione::NonSoggetto},
    {"Art. 1 c.54-89 L. 190/2014", "Regime forfettario L. 190/2014", TipoOperazione::NonSoggetto},
    {"Art. 36 DL 41/95", "Regime del margine art. 36 DL 41/95", TipoOperazione::RegimeMargine},
}};

// Six exemptions take the received side's codes 8 to 13. The numbering is separate from the issued
// side: art. 10 is code 11 here but 13 there, so a code cannot be carried from one side to the
// other. Art. 15 has to stay first in both tables, because the operations communication excludes
// the first code after each side's rates.
constexpr std::array<DemoExemption, 6> exemptionsReceived{{
    {"Art. 15 DPR 633/72", "Escluso art. 15 DPR 633/72", TipoOperazione::EsclusoArt15},
    {"Art. 2 DPR 633/72", "Fuori campo iva art. 2 DPR 633/72", TipoOperazione::NonSoggetto},
    {"Art. 8 c.1 lett. c DPR 633/72", "Non imponibile con lettera d'intento",
     TipoOperazione::NonImponibile},
    {"Art. 10 DPR 633/72", "Esente art. 10 DPR 633/72", TipoOperazione::Esente},
    {"Art. 1 c.54-89 L. 190/2014", "Fornitore in regime forfettario", TipoOperazione::NonSoggetto},
    {"Art. 36 DL 41/95", "Regime del margine art. 36 DL 41/95", TipoOperazione::RegimeMargine},
}};

// The exempt article's code is "Esente art. 10", the sixth exemption after the rates.
static_assert(codiceAgricolo + 6 == codiceEsenteDemo);
// Index 5 is the sixth row, hence code 7 + 6 = 13. The assert above checks only the arithmetic;
// this one catches an exemption inserted or moved before the exempt row, which would give the
// exempt article another kind of operation.
static_assert(exemptionsIssued[5].tipo == TipoOperazione::Esente);
// 7 + 9 = 16: the issued side has no free code left, so a further exemption has to replace one of
// these.
static_assert(codiceAgricolo + exemptionsIssued.size() == 16);
// The three numbers are the instalments in months, with zero for an unused one: "30/60/90 GG" is
// {1, 2, 3}, "60 GG" is {2, 0, 0}, and direct remittance has none. The flag is true exactly on the
// terms whose text ends in "D.F.F.M.". Counted from one, terms 5 to 8 are the RI.BA. ones, which
// matters for the customers below.
constexpr std::array<DemoPaymentTerm, 8> paymentTerms{{
    {"RIMESSA DIRETTA", {0, 0, 0}, false, TipoPagamento::Contanti},
    {"BONIFICO 30 GG D.F.", {1, 0, 0}, false, TipoPagamento::Bonifico},
    {"BONIFICO 30 GG D.F.F.M.", {1, 0, 0}, true, TipoPagamento::Bonifico},
    {"BONIFICO 60 GG D.F.F.M.", {2, 0, 0}, true, TipoPagamento::Bonifico},
    {"RI.BA. 30 GG D.F.F.M.", {1, 0, 0}, true, TipoPagamento::Riba},
    {"RI.BA. 60 GG D.F.F.M.", {2, 0, 0}, true, TipoPagamento::Riba},
    {"RI.BA. 30/60 GG D.F.F.M.", {1, 2, 0}, true, TipoPagamento::Riba},
    {"RI.BA. 30/60/90 GG D.F.F.M.", {1, 2, 3}, true, TipoPagamento::Riba},
}};

// The order counts: the first bank goes with the cash book position 25010001 and the second with
// 25010002, both named after their bank in `accounts`. The last value is the bank's own ledger
// account, also declared there. Swapping or adding a bank means changing those rows as well.
constexpr std::array<DemoBank, 2> banks{{
    {"CREDITO COOPERATIVO LOMBARDO - AG. 3 MILANO", "IT46Y0103002800000003318746", "02050001"},
    {"BANCA DEL NORD - SEDE DI MILANO", "IT34L0538712900000000817264", "02050002"},
}};

// The number after the mail address matches a row of `paymentTerms` counted from one. The four
// customers with 5 to 8, the RI.BA. terms, are also the four with a bank of their own, so a change
// of term may need bank details too. Only the last row, the public administration, fills the final
// code. Other demo steps refer to customer 1 by number, so new rows belong at the end.
constexpr std::array<DemoCustomer, 12> customers{{
    {"ROSSI MARIO", "VIA ROMA 1", "20121", "MILANO (MI)", Regione::Lombardia, "RSSMRA71E15F205S",
     "07319460155", "02 8765432", "mario.rossi@posta.example", 1, "", "", ""},
    {"BIANCHI SRL", "CORSO ITALIA 12", "10121", "TORINO (TO)", Regione::Piemonte, "09254180012",
     "09254180012", "011 5432109", "amministrazione@bianchisrl.example", 5,
     "BANCA SUBALPINA - AG. TORINO CENTRO", "IT98U0306901600000012345678", ""},
    {"VERDI & FIGLI SNC", "PIAZZA GARIBALDI 3", "80142", "NAPOLI (NA)", Regione::Campania,
     "06182730637", "06182730637", "081 2345678", "info@verdiefigli.example", 4, "", "", ""},
    {"FERRARI LUCIA", "VIA DANTE 45", "40125", "BOLOGNA (BO)", Regione::EmiliaRomagna,
     "FRRLCU78M52A944F", "03551720372", "051 3456789", "lucia.ferrari@posta.example", 6,
     "CASSA RISPARMIO EMILIANA - BOLOGNA", "IT27B0503411701000000004521", ""},
    {"COSTA PAOLA", "SAN MARCO 1234", "30124", "VENEZIA (VE)", Regione::Veneto, "CSTPLA82T61F839P",
     "01947360275", "041 5678901", "paola.costa@posta.example", 3, "", "", ""},
    {"MARINO GIANLUCA", "VIA DEI SERVI 8", "50122", "FIRENZE (FI)", Regione::Toscana,
     "MRNGLC90H08D612S", "02763810484", "055 6789012", "gianluca.marino@posta.example", 2, "", "",
     ""},
    {"GRECO SARA", "VIA APPIA NUOVA 210", "00183", "ROMA (RM)", Regione::Lazio, "GRCSRA85A45H501V",
     "08412950589", "06 7890123", "sara.greco@posta.example", 1, "", "", ""},
    {"BIANCO GIOVANNI", "CORSO GARIBALDI 77", "60121", "ANCONA (AN)", Regione::Marche,
     "BNCGNN65C12L219W", "05638190420", "071 8901234", "giovanni.bianco@posta.example", 3, "", "",
     ""},
    {"TECNOSERVIZI ADRIATICA SRL", "VIA SPARANO 15", "70121", "BARI (BA)", Regione::Puglia,
     "07126450720", "07126450720", "080 9012345", "info@tecnoservizi.example", 7,
     "BANCA DEL LEVANTE - AG. BARI", "IT36W0311104000000000056789", ""},
    {"CASEIFICIO PARMENSE SRL", "STRADA FARNESE 40", "43121", "PARMA (PR)", Regione::EmiliaRomagna,
     "04281570343", "04281570343", "0521 123456", "ordini@caseificioparmense.example", 8,
     "BANCA AGRICOLA PADANA - AG. PARMA", "IT21Z0200801633000104872391", ""},
    {"ALBERGO DELLE DOLOMITI SRL", "VIA DEI PORTICI 30", "39100", "BOLZANO (BZ)", Regione::Bolzano,
     "03872640218", "03872640218", "0471 234567", "info@albergodolomiti.example", 3, "", "", ""},
    {"COMUNE DI VALLEVERDE", "PIAZZA DEL MUNICIPIO 1", "00060", "VALLEVERDE (RM)", Regione::Lazio,
     "01593720582", "01593720582", "06 9123456", "protocollo@comune.valleverde.example", 2, "", "",
     "UFK7P3"},
}};

// The last list names the agent's customers, with null in the unused places; each name has to
// equal a customer's `ragsoc` character for character, since `demoAgentCode` looks it up by text.
// The third agent has no customers. The first agent's tax code also serves as the legal
// representative's in the annual VAT entries, so the first row has a second use.
constexpr std::array<DemoAgent, 3> agents{{
    {"VERDI LUCA",
     "VIA PO 3",
     "10124",
     "TORINO (TO)",
     "VRDLCU80A01L219Y",
     "04862310150",
     "011 8123456",
     "luca.verdi@posta.example",
     "1",
     "5",
     {"BIANCHI SRL", "ROSSI MARIO", "FERRARI LUCIA", nullptr}},
    {"NERI CARLO",
     "VIA TOLEDO 90",
     "80134",
     "NAPOLI (NA)",
     "NRECRL75D10F205R",
     "05291740487",
     "081 5123456",
     "carlo.neri@posta.example",
     "2",
     "4,5",
     {"VERDI & FIGLI SNC", "TECNOSERVIZI ADRIATICA SRL", nullptr, nullptr}},
    {"GALLI ANNA",
     "VIA NAZIONALE 5",
     "00184",
     "ROMA (RM)",
     "GLLNNA82M41H501W",
     "03625180587",
     "06 4123456",
     "anna.galli@posta.example",
     "3",
     "6",
     {nullptr, nullptr, nullptr, nullptr}},
}};

} // namespace

const DemoCompany& demoCompany()
{
    return company;
}

// The span views a constant table that lives as long as the program, so a caller may keep it. The
// same holds for the other span accessors below.
std::span<const DemoAccount> demoAccounts()
{
    return accounts;
}

std::span<const amb::archives::ChartName> demoChartNames()
{
    return chartNames;
}

std::span<const std::pair<DefaultAccount, const char*>> demoDefaultAccounts()
{
    return defaultAccounts;
}

std::span<const std::pair<PostingDescription, const char*>> demoPostingDescriptions()
{
    return postingDescriptions;
}

// Articles refer to these by index from zero, so 3 is "Servizi"; inserting a category before the
// end moves the articles that follow it to another one.
constexpr std::array<const char*, 4> categories{{"Bulloneria", "Utensili", "Vernici", "Servizi"}};

// The selling price is typed in, not computed, and has to agree with purchase price and markup: 89
// plus 35% is 120.15, and 0.12 plus 60% is 0.192, entered as 0.19. Articles with a zero purchase
// price have an empty markup. The two integers after the unit are the category, from zero, and the
// issued side's VAT code, from one. The strings in the last braces, such as "0003", are supplier
// numbers counted from one in `suppliers`. Documents refer to articles by position, so new rows go
// at the end.
constexpr std::array<DemoArticle, 11> articles{{
    {"BUL-M8X40",
     "Bullone testa esagonale M8x40 zincato",
     "PZ",
     0,
     1,
     0.12,
     "60",
     0.19,
     500,
     true,
     50,
     nullptr,
     {{"0001", "0002", "0004"}}},
    {"DAD-M8",
     "Dado esagonale M8 zincato",
     "PZ",
     0,
     1,
     0.03,
     "60",
     0.05,
     1000,
     true,
     100,
     nullptr,
     {{"0002", "", ""}}},
    {"TRAP-18V", "Trapano avvitatore 18 V con due batterie", "PZ", 1, 1, 89, "35", 120.15, 4, true},
    {"CHI-SET12", "Set 12 chiavi combinate", "CF", 1, 1, 21.5, "40", 30.1, 10, true, 1,
     "Misure da 6 a 22 mm, in astuccio"},
    {"VER-BIA-25", "Smalto bianco lucido 2,5 l", "PZ", 2, 1, 18, "45", 26.1, 0, false},
    {"MANUT", "Intervento di manutenzione (ora)", "HH", 3, 1, 0, "", 35, 0, false},
    // Last, so that the documents' article numbers stay: the drill's case of minuteria.
    {"VAL-MIN", "Valigetta con minuteria per trapano", "PZ", 1, 1, 0, "", 15.9, 2, false, 5},
    // One article for each of the other VAT kinds: the reduced rates and an exemption, each
    // with three suppliers.
    {"PEL-15",
     "Pellet di faggio sacco 15 kg",
     "SC",
     2,
     2,
     4.2,
     "30",
     5.46,
     40,
     false,
     10,
     nullptr,
     {{"0003", "0001", "0002"}}},
    {"MAS-FFP2",
     "Mascherine FFP2 confezione da 10",
     "CF",
     1,
     3,
     3.5,
     "50",
     5.25,
     20,
     false,
     1,
     nullptr,
     {{"0002", "0003", "0004"}}},
    {"MAN-ELE",
     "Manuale dell'impiantista elettrico",
     "PZ",
     1,
     4,
     18,
     "30",
     23.4,
     6,
     false,
     1,
     nullptr,
     {{"0004", "0001", "0003"}}},
    {"COR-SIC",
     "Corso di formazione sulla sicurezza (ora)",
     "HH",
     3,
     codiceEsenteDemo,
     0,
     "",
     40,
     0,
     false,
     1,
     nullptr,
     {{"0004", "0002", "0001"}}},
}};

std::span<const char* const> demoCategories()
{
    return categories;
}

std::span<const DemoArticle> demoArticles()
{
    return articles;
}

constexpr std::array<const char*, 4> transportReasons{
    {"VENDITA", "CONTO VISIONE", "RESO", "RIPARAZIONE"}};
constexpr std::array<const char*, 4> goodsAppearances{{"SCATOLE", "PACCHI", "BANCALE", "SFUSO"}};
// The third line joins postcode and town, as the demo company's address does, while customers,
// suppliers and agents keep the two apart.
constexpr std::array<DemoCarrier, 2> carriers{
    {{"CORRIERE ESPRESSO LOMBARDO SRL", "VIA DEI TRASPORTI 5", "20090 SEGRATE (MI)"},
     {"AUTOTRASPORTI BRAMBILLA SNC", "VIA PER MONZA 120", "20861 BRUGHERIO (MB)"}}};

std::span<const char* const> demoTransportReasons()
{
    return transportReasons;
}

std::span<const char* const> demoGoodsAppearances()
{
    return goodsAppearances;
}

std::span<const DemoCarrier> demoCarriers()
{
    return carriers;
}

// Row i is VAT code i + 1, and one row serves both sides with a description for each. Rows 5 and 6
// differ in meaning between sales and purchases.
std::span<const DemoVatCode> demoVatCodes()
{
    return vatCodes;
}

std::span<const DemoExemption> demoExemptionsIssued()
{
    return exemptionsIssued;
}

std::span<const DemoExemption> demoExemptionsReceived()
{
    return exemptionsReceived;
}

// Suppliers of goods and services, each with a VAT number of right check digit.
constexpr std::array<DemoSupplier, 4> suppliers{{
    {"FORNITURE ELETTRICHE LOMBARDE SPA", "VIA DEI MILLE 8", "20125", "MILANO (MI)", "02814550154",
     "02 6612345", "ordini@fel.example", 3},
    {"CARTOTECNICA VENETA SRL", "VIA DELL'INDUSTRIA 21", "35129", "PADOVA (PD)", "03946120163",
     "049 8070123", "vendite@cartoveneta.example", 2},
    {"TRASPORTI ROSSI & C. SNC", "STRADA STATALE 9 KM 12", "40012", "CALDERARA (BO)", "01728040484",
     "051 722001", "", 1},
    {"STUDIO INFORMATICO BERGAMASCO", "VIA SAN BERNARDINO 70", "24122", "BERGAMO (BG)",
     "04653210288", "035 221199", "assistenza@sib.example", 2},
}};

std::span<const DemoPaymentTerm> demoPaymentTerms()
{
    return paymentTerms;
}

std::span<const DemoBank> demoBanks()
{
    return banks;
}

std::span<const DemoCustomer> demoCustomers()
{
    return customers;
}

std::span<const DemoSupplier> demoSuppliers()
{
    return suppliers;
}

std::span<const DemoAgent> demoAgents()
{
    return agents;
}

// Searches the agents' customer lists for the customer's name and returns the code of the first
// agent that has it, so a customer listed twice would go to the earlier agent. The comparison is
// on the whole text and case-sensitive.
int16_t demoAgentCode(const DemoCustomer& customer)
{
    // The null test has to come before the `string_view`, which cannot be built from a null
    // pointer; the unused places of each list are null. Comparing through the view compares
    // characters, not addresses.
    for (const DemoAgent& a : agents)
        for (const char* name : a.clienti)
            if (name && std::string_view(name) == customer.ragsoc)
                return static_cast<int16_t>(std::stoi(a.collegamento));
    // Zero means no agent: "COMUNE DI VALLEVERDE", for instance, is in no list. A name misspelt in
    // a list also ends here, without any error.
    return 0;
}

// Builds the archive record from a table row without writing it. The stock quantity, the note and
// the supplier codes are not copied, so a caller that needs them takes them from the row.
amb::records::RecArticolo demoArticleRecord(const DemoArticle& d)
{
    amb::records::RecArticolo r;
    r.codice = d.codice;
    r.descrizione = d.descrizione;
    r.um = d.um;
    // The category is stored as text and keeps its count from zero: "Utensili" becomes "1".
    r.categoria = std::to_string(d.categoria);
    r.codiceiva = static_cast<int16_t>(d.codiceiva);
    r.prezzoacquisto = d.prezzoacquisto;
    r.ricarico1 = d.ricarico1;
    r.prezzo1 = d.prezzo1;
    // The average value of the stock its "Carico iniziale" loads at the purchase price: an
    // article without stock has none, as the stock recalculation rebuilds it from the loads.
    r.valoremedio = d.giacenza > 0 ? d.prezzoacquisto : 0;
    // The drill, with 4 pieces in stock, gets an average value of 89; the white enamel, bought at
    // 18 but with no stock, gets 0.
    return r;
}

} // namespace ambdemo
