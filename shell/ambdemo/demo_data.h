#pragma once
// What the demo company holds: its header, chart accounts, code tables and customers. The
// tax codes, VAT numbers and IBANs are made up but carry right check characters, so the
// suite's checks accept them.

#include "common/archives/code_tables.h"
#include "common/archives/standard_chart.h"
#include "common/records/article.h"
#include "common/records/customer.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

namespace ambdemo {

struct DemoCompany
{
    const char* denominazione;
    const char* indirizzo;
    const char* citta;
    const char* telefono;
    const char* email;
    const char* codiceFiscale;
    const char* partitaIva;
    const char* cciaa;
    const char* tribunale;
};

// An account of the chart besides those of the standard chart and of the customers.
struct DemoAccount
{
    const char* codice;
    const char* descrizione;
};

struct DemoVatCode
{
    const char* iva;
    const char* ra;   // withholding rate of issued invoices
    const char* ci;   // integrative contribution rate of issued invoices
    const char* detr; // deductible percentage of received invoices
    amb::archives::TipoIvaAcquisti tipo;
    // The code's name in the VAT registers and their summaries, on each side: at most 18
    // characters, all that the registers' description column shows.
    const char* registroVendite;
    const char* registroAcquisti;
};

struct DemoExemption
{
    const char* articolo;
    const char* descrizione;
    amb::archives::TipoOperazione tipo;
};

struct DemoPaymentTerm
{
    const char* descrizione;
    int mesi[3]; // months of instalments 1 .. 3, 0 for none after the first
    bool fineMese;
    amb::archives::TipoPagamento tipo;
};

struct DemoBank
{
    const char* descrizione;
    const char* iban;
    const char* conto; // posting account, eight digits
};

// A sales agent and the names of the demo customers linked to it by its link code.
struct DemoAgent
{
    const char* nome;
    const char* indirizzo;
    const char* cap;
    const char* citta;
    const char* codiceFiscale;
    const char* partitaIva;
    const char* telefono;
    const char* email;
    const char* collegamento; // link code, the number the customers carry as agent code
    const char* provvigione;  // standard commission percentage as typed
    const char* clienti[4];   // names of its customers; null past the last
};

struct DemoCustomer
{
    const char* ragsoc;
    const char* indirizzo;
    const char* cap;
    const char* citta;
    amb::records::Regione regione;
    const char* codiceFiscale;
    const char* partitaIva;
    const char* telefono;
    const char* email;
    int pagamento;     // payment term row
    const char* banca; // the customer's bank for bank receipts, empty when none
    const char* iban;
    const char* codiceUfficio; // public administration only
};

struct DemoSupplier
{
    const char* nome;
    const char* indirizzo;
    const char* cap;
    const char* citta;
    const char* partitaIva;
    const char* telefono;
    const char* email;
    int pagamento; // payment term row
};

struct DemoArticle
{
    const char* codice;
    const char* descrizione;
    const char* um;
    int categoria; // line of the category table less one
    int codiceiva; // 1 .. 12 VAT codes, 13 .. 24 exemptions
    double prezzoacquisto;
    const char* ricarico1; // mark-up of sale price 1 on the purchase price
    double prezzo1;
    double giacenza; // the stock loaded by the "Carico iniziale"
    bool barcode;    // an EAN-13 of the internal series
    double pezziconfezione = 1;
    const char* estesa = nullptr; // the first line of its extended description, if any
    // The codes of up to three suppliers of the article (empty: none).
    std::array<const char*, 3> fornitori{{"", "", ""}};
};

const DemoCompany& demoCompany();
std::span<const DemoAccount> demoAccounts();
// The group and ledger names the demo's accounts need besides the standard chart's.
std::span<const amb::archives::ChartName> demoChartNames();
// The default accounts of the code tables, each an account of the chart (or a ledger of it).
std::span<const std::pair<amb::archives::DefaultAccount, const char*>> demoDefaultAccounts();
std::span<const std::pair<amb::archives::PostingDescription, const char*>>
demoPostingDescriptions();
std::span<const DemoVatCode> demoVatCodes();
// Each side has one rate more, after the rates of both sides and before its exemptions. The
// issued side's is the 4 % of the special agricultural regime (the produce of the company's
// own farm), the only code that carries a flat-rate percentage: an ordinary 4 % sale lowers no
// VAT by it.
inline constexpr int codiceAgricolo = 7;
inline constexpr DemoVatCode ivaAgricola{
    "4", "", "", "", amb::archives::TipoIvaAcquisti::Normale, "Iva 4% reg. agric.", ""};
// The received side's is the ordinary rate deductible at 40 % (the running costs of a company
// car).
inline constexpr int codiceDetraibileParziale = 7;
inline constexpr DemoVatCode ivaDetraibileParziale{
    "22", "", "", "40", amb::archives::TipoIvaAcquisti::Normale, "", "Iva 22% detr. 40%"};
std::span<const DemoExemption> demoExemptionsIssued();
std::span<const DemoExemption> demoExemptionsReceived();
std::span<const DemoPaymentTerm> demoPaymentTerms();
std::span<const DemoBank> demoBanks();
std::span<const DemoCustomer> demoCustomers();
std::span<const DemoSupplier> demoSuppliers();
// The product categories, lines 1 .. n of the category table.
std::span<const char* const> demoCategories();
// The transport tables of the DDT: the transport reasons and the goods appearances, rows 1 .. n
// of their tables, and the carriers (name, two address lines).
std::span<const char* const> demoTransportReasons();
std::span<const char* const> demoGoodsAppearances();
struct DemoCarrier
{
    const char* nome;
    const char* riga1;
    const char* riga2;
};
std::span<const DemoCarrier> demoCarriers();
std::span<const DemoArticle> demoArticles();
// The VAT code of the demo's exempt article: the sixth exemption of the issued side
// ("Esente art. 10 DPR 633/72"), after its seven rates.
inline constexpr int codiceEsenteDemo = 13;
// The article record of a demo article as its card fills it: code, description, unit, category,
// VAT code, purchase price, mark-up and sale price 1, its average value the purchase price.
amb::records::RecArticolo demoArticleRecord(const DemoArticle& d);
std::span<const DemoAgent> demoAgents();
// The agent code of a demo customer: the link code of the agent that names it, 0 for none.
int16_t demoAgentCode(const DemoCustomer& customer);
// The demo customer who buys as a final consumer (frame VT counts his sales by his region).
inline constexpr const char* consumatoreFinaleDemo = "ROSSI MARIO";

// The product sheet of the demo: a product article, its lines (a component article by code
// with its quantity, or a text line) and labour as a percentage.
struct DemoSheetLine
{
    const char* component; // null: a text line
    double quantity;
    const char* text;
};
struct DemoProductSheet
{
    const char* product;
    std::span<const DemoSheetLine> lines;
    double labourPercent;
};
inline constexpr DemoSheetLine demoSheetLines[] = {
    {"BUL-M8X40", 10, ""},
    {"DAD-M8", 10, ""},
    {nullptr, 0, "Confezione in valigetta con minuteria"},
    {"VAL-MIN", 1, ""},
};
inline constexpr DemoProductSheet demoProductSheet{"TRAP-18V", demoSheetLines, 10};
// The case of minuteria is itself a product: the second level of the drill's structure.
inline constexpr DemoSheetLine demoSubSheetLines[] = {
    {"BUL-M8X40", 6, ""},
    {"DAD-M8", 12, ""},
};
inline constexpr DemoProductSheet demoSubProductSheet{"VAL-MIN", demoSubSheetLines, 0};

// The year-end accounts of the demo's chart: the profit and loss the income statement closes
// into, and the accounts the balance sheet closes into and opens from.
inline constexpr const char* contoProfittiPerdite = "26030001";
inline constexpr const char* contoBilancioChiusura = "99010001";
inline constexpr const char* contoBilancioApertura = "99020001";

// The interest rate on the VAT of quarterly settlements.
inline constexpr const char* demoInterestRate = "1";

} // namespace ambdemo
