// Every step writes through the reader or writer that the programs themselves use, and stops
// the installation at the first write that fails, naming the file: a half-made demo company is
// reported, never passed off as complete.

#include "shell/ambdemo/demo_installation.h"

#include "common/ambnote/ambnote.h"
#include "common/ambnote/rtf_file.h"
#include "common/archives/category_table.h"
#include "common/archives/chart.h"
#include "common/archives/code_tables.h"
#include "common/archives/companies.h"
#include "common/archives/company_creation.h"
#include "common/archives/counters_file.h"
#include "common/archives/master_archive.h"
#include "common/archives/product_sheets.h"
#include "common/archives/standard_chart.h"
#include "common/articles/article_store.h"
#include "common/articles/barcode.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "shell/ambdemo/demo_annual_vat.h"
#include "shell/ambdemo/demo_communication.h"
#include "shell/ambdemo/demo_data.h"
#include "shell/ambdemo/demo_deposits.h"
#include "shell/ambdemo/demo_f24.h"
#include "shell/ambdemo/demo_failures.h"
#include "shell/ambdemo/demo_forms.h"
#include "shell/ambdemo/demo_goods.h"
#include "shell/ambdemo/demo_goods_granted.h"
#include "shell/ambdemo/demo_invoices.h"
#include "shell/ambdemo/demo_journal.h"
#include "shell/ambdemo/demo_journal_book.h"
#include "shell/ambdemo/demo_orders.h"
#include "shell/ambdemo/demo_processing.h"
#include "shell/ambdemo/demo_quotes.h"
#include "shell/ambdemo/demo_receipts.h"
#include "shell/ambdemo/demo_received.h"
#include "shell/ambdemo/demo_service.h"
#include "shell/ambdemo/demo_users.h"
#include "shell/ambdemo/demo_vat.h"

#include <optional>
#include <string_view>

namespace ambdemo {

namespace {

using amb::archives::CodeTables;

// The pieces of an Italian IBAN: country and check digits, CIN, ABI, CAB, account number.
struct IbanParts
{
    std::string paese, cin, abi, cab, conto;
};

IbanParts splitIban(const std::string& iban)
{
    return {vb::mid(iban, 1, 4), vb::mid(iban, 5, 1), vb::mid(iban, 6, 5), vb::mid(iban, 11, 5),
            vb::mid(iban, 16, 12)};
}

// The archives of the chart and of the customers, open together for the whole filling.
class CompanyArchives
{
    const vb::Installation& install_;
    int company_;

public:
    CompanyArchives(const vb::Installation& install, int company)
        : install_(install), company_(company), tot(err), con(err), mas(err), cli(err), src(err),
          fornitori(err), srf(err), age(err), srg(err), customers(cli, src, tot),
          suppliers(fornitori, srf, tot), agents(age, srg, tot)
    {
    }

    // Opens every archive; the failure names the first that could not be opened.
    std::optional<std::string> open()
    {
        if (!tot.open(path("ambrelo.tot")))
            return cannotWrite(err, path("ambrelo.tot"));
        if (!con.open(path("ambrelo.con")))
            return cannotWrite(err, path("ambrelo.con"));
        if (!mas.open(path("ambrelo.mas")))
            return cannotWrite(err, path("ambrelo.mas"));
        if (!cli.open(path("ambrelo.cli")))
            return cannotWrite(err, path("ambrelo.cli"));
        if (!src.open(path("ambrelo.src")))
            return cannotWrite(err, path("ambrelo.src"));
        if (!fornitori.open(path("ambrelo.for")))
            return cannotWrite(err, path("ambrelo.for"));
        if (!srf.open(path("ambrelo.srf")))
            return cannotWrite(err, path("ambrelo.srf"));
        if (!age.open(path("ambrelo.age")))
            return cannotWrite(err, path("ambrelo.age"));
        if (!srg.open(path("ambrelo.srg")))
            return cannotWrite(err, path("ambrelo.srg"));
        return std::nullopt;
    }
    std::string path(const char* name) const { return install_.companyFile(company_, name); }

    vb::Err err;
    amb::archives::CountersFile tot;
    vb::Archive<amb::records::RecConto> con;
    vb::Archive<amb::records::RecMastro> mas;
    vb::Archive<amb::records::RecCliente> cli;
    vb::Archive<amb::records::RecIndice> src;
    vb::Archive<amb::records::RecFornitore> fornitori;
    vb::Archive<amb::records::RecIndice> srf;
    vb::Archive<amb::records::RecAgente> age;
    vb::Archive<amb::records::RecIndice> srg;
    amb::archives::MasterArchive<amb::archives::CustomerMaster> customers;
    amb::archives::MasterArchive<amb::archives::SupplierMaster> suppliers;
    amb::archives::MasterArchive<amb::archives::AgentMaster> agents;
};

amb::archives::CompanyHeader demoHeader(const vb::Date& today)
{
    using H = amb::archives::CompanyHeader;
    const DemoCompany& c = demoCompany();
    H header;
    header.lines[H::Denominazione] = c.denominazione;
    header.lines[H::SedeIndirizzo] = c.indirizzo;
    header.lines[H::SedeCitta] = c.citta;
    header.lines[H::AmministrativaIndirizzo] = c.indirizzo;
    header.lines[H::AmministrativaCitta] = c.citta;
    header.lines[H::Telefono] = c.telefono;
    header.lines[H::Email] = c.email;
    header.lines[H::CodiceFiscale] = c.codiceFiscale;
    header.lines[H::PartitaIva] = c.partitaIva;
    header.lines[H::Cciaa] = c.cciaa;
    header.lines[H::Tribunale] = c.tribunale;
    header.anno = std::to_string(today.year());
    return header;
}

// The standard chart's groups, ledgers and accounts, then the demo's own names, the accounts of
// the default accounts and of the banks and those of the year end.
std::optional<std::string> writeChart(CompanyArchives& a)
{
    if (auto failed = amb::archives::insertStandardChart(a.tot, a.con, a.mas))
        return failed;
    for (const amb::archives::ChartName& n : demoChartNames())
        if (amb::archives::writeChartName(a.mas, n.group, n.ledger, n.nome) !=
            amb::archives::ChartNameWrite::Written)
            return cannotWrite(a.err, a.path("ambrelo.mas"));
    auto insert = [&a](const char* code, const char* description) {
        amb::records::RecConto account;
        account.codice = code;
        account.descrizione = description;
        const auto added = amb::archives::insertAccount(a.tot, a.con, account);
        return added.status == amb::archives::AccountInsert::Created ||
               added.status == amb::archives::AccountInsert::Existed;
    };
    for (const DemoAccount& account : demoAccounts())
        if (!insert(account.codice, account.descrizione))
            return cannotWrite(a.err, a.path("ambrelo.con"));
    return std::nullopt;
}

void fillCodeTables(CodeTables& t)
{
    int code = 0;
    for (const DemoVatCode& v : demoVatCodes()) {
        ++code;
        t.setVatCodeIssued(code, {v.iva, v.ra, v.ci, "", ""});
        t.setVatCodeReceived(code, {v.iva, v.detr, v.tipo});
        // A rate's register description stands in its row of the exemption columns, with
        // neither law reference nor kind of operation.
        t.setExemptionIssued(code, {"", v.registroVendite, std::nullopt, ' '});
        t.setExemptionReceived(code, {"", v.registroAcquisti, std::nullopt, ' '});
    }
    t.setVatSwitches(true, false);
    t.setInterestRate(demoInterestRate);
    // On each side a code is either a rate or an exemption: the exemptions take the codes after
    // that side's rates.
    const int rates = code;
    t.setVatCodeIssued(++code, {ivaAgricola.iva, ivaAgricola.ra, ivaAgricola.ci, "", ""});
    t.setExemptionIssued(code, {"", ivaAgricola.registroVendite, std::nullopt, ' '});
    for (const DemoExemption& e : demoExemptionsIssued())
        t.setExemptionIssued(++code, {e.articolo, e.descrizione, e.tipo, ' '});
    code = rates;
    t.setVatCodeReceived(++code, {ivaDetraibileParziale.iva, ivaDetraibileParziale.detr,
                                  ivaDetraibileParziale.tipo});
    t.setExemptionReceived(code, {"", ivaDetraibileParziale.registroAcquisti, std::nullopt, ' '});
    for (const DemoExemption& e : demoExemptionsReceived())
        t.setExemptionReceived(++code, {e.articolo, e.descrizione, e.tipo, ' '});

    int row = 0;
    for (const DemoPaymentTerm& p : demoPaymentTerms()) {
        amb::archives::PaymentRule rule;
        for (int i = 0; i < 3; ++i)
            rule.mesi[static_cast<size_t>(i)] = p.mesi[i];
        rule.fineMese = p.fineMese;
        rule.tipo = p.tipo;
        t.setPaymentTerm(++row, {p.descrizione, CodeTables::formatRule(rule)});
    }
    t.setDueDateShifts({false, ""}, {false, ""});

    for (const auto& [which, account] : demoDefaultAccounts())
        t.setDefaultAccount(which, account);
    for (const auto& [which, text] : demoPostingDescriptions())
        t.setPostingDescription(which, text);

    row = 0;
    for (const DemoBank& b : demoBanks()) {
        const IbanParts iban = splitIban(b.iban);
        const std::string account = b.conto;
        // Without a SIA code of its own the bank's ABI stands in for it; a blank IB heads
        // the bank-receipts file with "RB".
        t.setBank(++row, {b.descrizione, iban.abi, iban.abi, "", iban.cin, iban.cab,
                          vb::mid(account, 1, 2), vb::mid(account, 3, 2), vb::mid(account, 5, 4),
                          iban.conto});
    }
    t.setCreditorFiscalCode(demoCompany().codiceFiscale);

    row = 0;
    for (const char* reason : demoTransportReasons())
        t.setWarehouseReason(++row, reason);
    row = 0;
    for (const char* appearance : demoGoodsAppearances())
        t.setGoodsAppearance(++row, appearance);
    row = 0;
    for (const DemoCarrier& c : demoCarriers())
        t.setCarrier(++row, c.nome, c.riga1, c.riga2);
    // The revenue positions of the simplified statement, which the demo's invoices carry; the
    // cost positions come with the received invoices.
    row = 0;
    for (const char* revenue : {"Vendita di merci", "Prestazioni di servizi", "Consulenze tecniche"})
        t.setRevenueType(++row, revenue);
}

std::optional<std::string> writeCodeTables(const vb::Installation& install, int company)
{
    const std::string tab = install.companyFile(company, "ambrelo.tab");
    const std::string ilm = install.companyFile(company, "ambrelo.ilm");
    CodeTables tables;
    if (tables.leggitabelle(tab) != CodeTables::ReadStatus::Ok)
        return "Non è stato possibile leggere il file " + tab;
    fillCodeTables(tables);
    vb::Err err;
    if (!tables.scrivitabelle(tab, err))
        return cannotWrite(err, tab);
    if (!tables.writeIlm(ilm, err))
        return cannotWrite(err, ilm);
    return std::nullopt;
}

amb::records::RecCliente demoCustomerRecord(const DemoCustomer& d, long accountNumber)
{
    amb::records::RecCliente r;
    r.ragsoc1 = d.ragsoc;
    r.indirizzo = d.indirizzo;
    r.cap = d.cap;
    r.citta = d.citta;
    r.regione = static_cast<int16_t>(d.regione);
    r.codicefiscale = d.codiceFiscale;
    r.suffissoiva = "IT";
    r.partitaiva = d.partitaIva;
    r.telefono1 = d.telefono;
    r.email = d.email;
    r.pagamento = static_cast<int16_t>(d.pagamento);
    const DemoPaymentTerm& term = demoPaymentTerms()[static_cast<size_t>(d.pagamento - 1)];
    r.riba = term.tipo == amb::archives::TipoPagamento::Riba ? 1 : 0;
    r.banca = d.banca;
    if (*d.iban) {
        const IbanParts iban = splitIban(d.iban);
        r.ibanpaese = iban.paese;
        r.cin = iban.cin;
        r.abi = iban.abi;
        r.cab = iban.cab;
        r.contocorrente = iban.conto;
    }
    r.contocliente = "0202" + vb::right("0000" + std::to_string(accountNumber), 4);
    r.contoricavi = "51010001";
    r.contoiva = "28030001";
    r.contoesenti = "51010003";
    r.pa = *d.codiceUfficio ? "1" : "0";
    r.codiceufficio = d.codiceUfficio;
    r.nondifferibile = "0";
    r.soggiva = "1";
    r.spesometro = "1";
    r.consumatore = std::string_view(d.ragsoc) == consumatoreFinaleDemo ? "1" : "0";
    r.indrib = "0";
    r.postael = "0";
    r.indeti = "0";
    // The company's second customer takes its goods at its warehouse and wants its labels
    // there.
    if (std::string_view(d.ragsoc) == "BIANCHI SRL") {
        r.nomesec1 = "BIANCHI SRL";
        r.nomesec2 = "MAGAZZINO RICEVIMENTO MERCI";
        r.indirizzosec = "STRADA DEL DROSSO 40";
        r.capsec = "10135";
        r.cittasec = "TORINO (TO)";
        r.indeti = "1";
    }
    r.prezzo = "0";
    return r;
}

// Each customer through the customers' add protocol, then its ledger account as the customer
// program makes it on storing; the index is sorted afterwards.
std::optional<std::string> addCustomers(CompanyArchives& a)
{
    long accountNumber = 0;
    for (const DemoCustomer& d : demoCustomers()) {
        amb::records::RecCliente r = demoCustomerRecord(d, ++accountNumber);
        r.agente = demoAgentCode(d);
        const auto place = a.customers.add(r);
        if (!place)
            return cannotWrite(a.err, a.path("ambrelo.cli"));
        const auto account = amb::archives::creacontocli(a.tot, a.con, r, place->recordNumber);
        if (account.status == amb::archives::AccountInsert::ChartFull ||
            account.status == amb::archives::AccountInsert::Failed)
            return cannotWrite(a.err, a.path("ambrelo.con"));
    }
    // Sorted as the customer program's exit would: the programs that search by name read a
    // sorted index.
    // A false sort is a failure only with a.err set (otherwise nothing to sort): start clean.
    a.err.clear();
    if (!a.customers.ordinaindice() && a.err)
        return cannotWrite(a.err, a.path("ambrelo.src"));
    return std::nullopt;
}

amb::records::RecFornitore demoSupplierRecord(const DemoSupplier& d, long accountNumber)
{
    amb::records::RecFornitore r;
    r.nome = d.nome;
    r.indirizzo = d.indirizzo;
    r.cap = d.cap;
    r.citta = d.citta;
    r.nazione = "IT";
    r.partitaiva = d.partitaIva;
    r.telefono1 = d.telefono;
    r.email = d.email;
    r.pagamento = std::to_string(d.pagamento);
    r.contofornitore = "2802" + vb::right("0000" + std::to_string(accountNumber), 4);
    r.contocosti = "52010001";
    r.contoiva = "02030001";
    r.contoesenti = "52010003";
    r.etichettesecondario = "0";
    r.postaelettronica = "0";
    r.spesometro = "1";
    r.soggettoiva = "1";
    r.ivanondifferibile = "0";
    // The first supplier's documents propose sale price 2.
    r.tipoprezzo = accountNumber == 1 ? "1" : "2";
    return r;
}

// Each supplier through the suppliers' add protocol, then its ledger account as the supplier
// program makes it on storing.
std::optional<std::string> addSuppliers(CompanyArchives& a)
{
    long accountNumber = 0;
    for (const DemoSupplier& d : demoSuppliers()) {
        const amb::records::RecFornitore r = demoSupplierRecord(d, ++accountNumber);
        const auto place = a.suppliers.add(r);
        if (!place)
            return cannotWrite(a.err, a.path("ambrelo.for"));
        const auto account = amb::archives::creacontofor(a.tot, a.con, r, place->recordNumber);
        if (account.status == amb::archives::AccountInsert::ChartFull ||
            account.status == amb::archives::AccountInsert::Failed)
            return cannotWrite(a.err, a.path("ambrelo.con"));
    }
    // Sorted as the supplier program's exit would: the supplier header of the received
    // invoices searches a sorted index by name.
    // A false sort is a failure only with a.err set (otherwise nothing to sort): start clean.
    a.err.clear();
    if (!a.suppliers.ordinaindice() && a.err)
        return cannotWrite(a.err, a.path("ambrelo.srf"));
    return std::nullopt;
}

// The category table, then each article as the article window stores it: its barcode from
// the internal series, its initial load dated today.
std::optional<std::string> addArticles(CompanyArchives& a, const vb::Date& today)
{
    amb::archives::CategoryTable table;
    for (size_t i = 0; i < demoCategories().size(); ++i)
        table.lines[i] = demoCategories()[i];
    vb::Err err;
    if (!table.write(err, a.path("ambrelo.tb2")))
        return cannotWrite(err, a.path("ambrelo.tb2"));
    vb::Archive<amb::records::RecArticolo> art(a.err);
    vb::Archive<amb::records::RecIndiceCod> sra(a.err);
    vb::Archive<amb::records::RecDescrizione> prx(a.err);
    vb::Archive<amb::records::RecMovMag> mag(a.err);
    for (auto [archive, name] :
         {std::pair<vb::RandomFile*, const char*>{&art.file(), "ambrelo.art"},
          {&sra.file(), "ambrelo.sra"},
          {&prx.file(), "ambrelo.prx"},
          {&mag.file(), "ambrelo.mag"}})
        if (!archive->open(a.path(name)))
            return cannotWrite(a.err, a.path(name));
    amb::archives::MasterArchive<amb::archives::ArticleMaster> master(art, sra, a.tot);
    const amb::articles::ArticleArchives archives{master, prx, mag, a.tot};
    for (const DemoArticle& d : demoArticles()) {
        amb::records::RecArticolo r = demoArticleRecord(d);
        r.disponibile = d.giacenza;
        r.scortaminima = 1;
        r.pezziconfezione = d.pezziconfezione;
        r.codfornitore1 = d.fornitori[0];
        r.codfornitore2 = d.fornitori[1];
        r.codfornitore3 = d.fornitori[2];
        if (d.barcode) {
            const auto code =
                amb::articles::internalBarcode(a.tot, "", amb::articles::Ean::Ean13, true);
            if (!code)
                return cannotWrite(a.err, a.path("ambrelo.tot"));
            r.codicebarre = *code;
        }
        amb::records::RecDescrizione description;
        description.marcatore = amb::records::RecDescrizione::present;
        if (d.estesa)
            description.riga1 = d.estesa;
        const auto stored = amb::articles::storeNewArticle(archives, r, description, today);
        if (!stored || !stored->descriptionWritten)
            return cannotWrite(a.err, a.path("ambrelo.art"));
        if (!stored->movementWritten)
            return cannotWrite(a.err, a.path("ambrelo.mag"));
    }
    if (!master.ordinaindice() && master.needsSort())
        return cannotWrite(a.err, a.path("ambrelo.sra"));
    return std::nullopt;
}

// The product sheets, stored as the composition sheet editor stores them: the drill made of
// ten bolts and ten nuts at their purchase prices, a text line and the case of minuteria, with
// labour at 10 %; then the case, made of bolts and nuts.
std::optional<std::string> addProductSheet(CompanyArchives& a, const DemoProductSheet& demo)
{
    vb::Archive<amb::records::RecArticolo> art(a.err);
    vb::Archive<amb::records::RecIndiceCod> sra(a.err);
    vb::Archive<amb::records::RecProdotto> pro(a.err);
    for (auto [archive, name] :
         {std::pair<vb::RandomFile*, const char*>{&art.file(), "ambrelo.art"},
          {&sra.file(), "ambrelo.sra"},
          {&pro.file(), "ambrelo.pro"}})
        if (!archive->open(a.path(name)))
            return cannotWrite(a.err, a.path(name));
    amb::archives::MasterArchive<amb::archives::ArticleMaster> master(art, sra, a.tot);
    std::optional<std::string> unread; // an index entry or article that cannot be read
    auto record = [&](const char* code) -> int16_t {
        const long at = master.search(code);
        amb::records::RecIndiceCod entry;
        if (at > 0)
            unread = readDemoRecord(sra, at, entry);
        return unread ? 0 : entry.record;
    };
    const int16_t product = record(demo.product);
    if (unread)
        return unread;
    amb::archives::ProductSheet sheet;
    size_t i = 0;
    for (const DemoSheetLine& l : demo.lines) {
        const int16_t c = l.component ? record(l.component) : 0;
        amb::records::RecArticolo component; // no record 0 to read
        if (c > 0 && !unread)
            unread = readDemoRecord(art, c, component);
        if (unread)
            return unread;
        sheet.righe[i++] = {c, l.quantity, c ? component.prezzoacquisto : 0,
                            c ? component.descrizione : l.text};
    }
    sheet.manodopera = {demo.labourPercent != 0, demo.labourPercent};
    amb::archives::ProductSheets sheets(pro, art, a.tot);
    const int32_t n = product > 0 ? sheets.allocate() : 0;
    if (n == 0)
        return cannotWrite(a.err, a.path("ambrelo.tot"));
    if (!sheets.store(n, product, sheet))
        return cannotWrite(a.err.file().empty() ? a.path("ambrelo.pro") : a.err.file());
    return std::nullopt;
}

// Each agent through the agents' add protocol, as the agent program stores it; the index is
// sorted afterwards, as the program's exit would.
std::optional<std::string> addAgents(CompanyArchives& a)
{
    for (const DemoAgent& d : demoAgents()) {
        amb::records::RecAgente r;
        r.nome = d.nome;
        r.indirizzo = d.indirizzo;
        r.cap = d.cap;
        r.citta = d.citta;
        r.codicefiscale = d.codiceFiscale;
        r.nazione = "IT";
        r.partitaiva = d.partitaIva;
        r.telefono1 = d.telefono;
        r.email = d.email;
        r.linkCode = d.collegamento;
        r.commissionPercent = d.provvigione;
        if (!a.agents.add(r))
            return cannotWrite(a.err, a.path("ambrelo.age"));
    }
    // A false sort is a failure only with a.err set (otherwise nothing to sort): start clean.
    a.err.clear();
    if (!a.agents.ordinaindice() && a.err)
        return cannotWrite(a.err, a.path("ambrelo.srg"));
    return std::nullopt;
}

// A page of notes of the first customer and of the first agent, as their notes window stores
// it.
std::optional<std::string> addNotes(const vb::Installation& install, int company)
{
    using amb::ambnote::Archivio;
    struct Page
    {
        Archivio archivio;
        const char* text;
    };
    for (const Page& p : {Page{Archivio::Clienti, "Consegne solo al mattino.\nChiedere di Marta."},
                          Page{Archivio::Agenti, "Zona: Marche e Abruzzo.\nVisite il martedì."}}) {
        forms::RichText page(p.text);
        page.changeFormat(0, 5, [](forms::CharFormat& f) { f.bold = true; });
        const std::string file = amb::ambnote::filenote(install, company, 1, p.archivio);
        vb::Err err;
        if (!amb::ambnote::scriviprospetto(err, file, page)) {
            err.dismiss("said, naming the file");
            return cannotWrite(file);
        }
    }
    return std::nullopt;
}

// The previous year kept as a company of its own, named by the demo company as its
// previous-year company; the company in use stays the demo company.
std::optional<std::string> addPreviousYear(const vb::Installation& install, int company,
                                           const vb::Date& today)
{
    const vb::Date lastYear = vb::Date::fromDmy(31, 12, today.year() - 1);
    const auto code = amb::archives::createCompany(install, demoHeader(lastYear), lastYear,
                                                   vb::TimeOfDay::systemNow());
    if (!code)
        return "Non è stato possibile creare l'azienda dell'anno precedente in " +
               install.programFolder();
    if (!amb::archives::writeCompanyInUse(install.programFile("ambrelo.uso"), company))
        return cannotWrite(install.programFile("ambrelo.uso"));
    // The year before kept the same code tables.
    if (auto failed = writeCodeTables(install, *code))
        return failed;
    if (auto failed = addDemoPreviousYear(install, company, *code, lastYear))
        return failed;
    if (auto failed = addDemoAnnualVat(install, company, *code, today))
        return failed;
    if (auto failed = closeDemoPreviousYear(install, company, *code, lastYear))
        return failed;
    if (auto failed = addDemoPreviousYearSales(install, *code, lastYear))
        return failed;
    if (auto failed = openDemoYear(install, company, *code, today))
        return failed;
    return addDemoPreviousYearCollection(install, company, *code, today);
}

} // namespace

DemoOutcome makeDemoInstallation(const vb::Installation& install)
{
    if (vb::fileExists(install.programFile("ambrelo.azi")))
        return {DemoResult::AlreadyThere, {}};
    vb::Err err;
    if (!vb::makeFolders(err, install.programFolder())) {
        err.dismiss("said, naming the folder");
        return {DemoResult::Failed,
                "Non è stato possibile creare la cartella " + install.programFolder()};
    }
    const vb::Date today = vb::today(install);
    const auto code =
        amb::archives::createCompany(install, demoHeader(today), today, vb::TimeOfDay::systemNow());
    if (!code)
        return {DemoResult::Failed, "Non è stato possibile creare l'azienda dimostrativa in " +
                                        install.programFolder()};
    CompanyArchives archives(install, *code);
    std::optional<std::string> failure = archives.open();
    if (!failure)
        failure = writeChart(archives);
    if (!failure)
        failure = writeCodeTables(install, *code);
    if (!failure)
        failure = addCustomers(archives);
    if (!failure)
        failure = addSuppliers(archives);
    if (!failure)
        failure = addArticles(archives, today);
    if (!failure)
        failure = addAgents(archives);
    if (!failure)
        failure = addNotes(install, *code);
    if (!failure)
        failure = addProductSheet(archives, demoProductSheet);
    if (!failure)
        failure = addProductSheet(archives, demoSubProductSheet);
    if (!failure)
        failure = addDemoInvoices(install, *code, today);
    if (!failure)
        failure = addDemoGoodsDocuments(install, *code, today);
    if (!failure)
        failure = addDemoDeposits(install, *code, today);
    if (!failure)
        failure = addDemoProcessing(install, *code, today);
    if (!failure)
        failure = addDemoReceipts(install, *code, today);
    if (!failure)
        failure = addDemoWarehouse(install, *code, today);
    if (!failure)
        failure = addDemoForms(install, *code);
    if (!failure)
        failure = addDemoQuotes(install, *code, today);
    if (!failure)
        failure = addDemoOrders(install, *code, today);
    if (!failure)
        failure = addDemoCollections(install, *code, today);
    if (!failure)
        failure = addDemoInstalmentCollections(install, *code, today);
    if (!failure)
        failure = addDemoCreditNoteRefund(install, *code, today);
    if (!failure)
        failure = addDemoReceivedInvoices(install, *code, today);
    if (!failure)
        failure = addDemoReceivedDocuments(install, *code, today);
    if (!failure)
        failure = addDemoWithholdingInvoice(install, *code, today);
    if (!failure)
        failure = addDemoWithholdingPayments(install, *code, today);
    if (!failure)
        failure = addDemoReceivedTables(install, *code);
    if (!failure)
        failure = addDemoJournal(install, *code, today);
    if (!failure)
        failure = addDemoJournalBook(install, *code, today);
    if (!failure)
        failure = addDemoVat(install, *code, today);
    if (!failure)
        failure = addDemoCommunication(install, *code, today);
    if (!failure)
        failure = addDemoGoodsGranted(install, *code);
    if (!failure)
        failure = addPreviousYear(install, *code, today);
    // Once every document and takings day is stored: the F24 pays the settlement they give.
    if (!failure)
        failure = addDemoF24(install, *code, today);
    // Once every entry is posted: the journal book runs in date order from the year's opening.
    if (!failure)
        failure = putDemoJournalInDateOrder(install, *code);
    if (!failure)
        failure = addDemoUsers(install);
    if (!failure)
        failure = addDemoToolbar(install);
    if (!failure)
        failure = addDemoService(install);
    if (failure)
        return {DemoResult::Failed, *failure};
    return {DemoResult::Created, {}};
}

} // namespace ambdemo
