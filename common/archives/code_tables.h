#pragma once
// The company's code tables file `ambrelo.tab` and its companion `ambrelo.ilm`: the one reader
// and the one writer every program uses.
//
//     amb::archives::CodeTables tables;
//     if (tables.leggitabelle(install.companyFile(code, "ambrelo.tab")) ==
//         CodeTables::ReadStatus::Ok) ...
//     auto term = tables.paymentTerm(3);         // description and instalment rule
//     tables.setPaymentTerm(3, term);            // changes only the two lines of row 3
//     if (!tables.scrivitabelle(path, err)) ...  // 930 lines, every other line as read
//
// The file has no header and no keys: a line's meaning is its position. The cells are held
// exactly as read (blanks included) and written back unchanged unless a setter changed them,
// so a program that edits one table leaves every other line byte for byte as it was. Packed
// columns (exemption kinds, payment rules, bank coordinates, cost types, carriers' data) are
// unpacked by the typed getters and packed by the typed setters.

#include "platform/vb/error.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace amb::archives {

// Kind of operation of an exemption code, stored as one digit after the description.
enum class TipoOperazione : int {
    EsclusoArt15 = 0,
    NonSoggetto = 1,
    NonImponibile = 2,
    Esente = 3,
    RegimeMargine = 4,
};

// Kind of a purchase VAT code, one digit per code in G4 row 0 (a blank counts as Normale).
enum class TipoIvaAcquisti : int {
    Normale = 0,
    ReverseCharge = 1,
    Intra = 2,
};

// Kind of payment of a payment term, the digit at character 23 of its rule.
enum class TipoPagamento : int {
    Riba = 0,
    Bonifico = 1,
    Contanti = 2,
    Rid = 3,
    Altro = 4,
};

// A VAT code of issued invoices (G1), each rate as the user typed it.
struct VatCodeIssued
{
    std::string iva; // "%Iva"
    std::string ra;  // "%RA" withholding rate
    std::string ci;  // "%CI" integrative contribution
    std::string cp;  // "%CP" pension fund contribution
    std::string agr; // "%Agr" agricultural compensation, from `ambrelo.ilm`
};

// A VAT code of received invoices (G2 and the kind in G4 row 0).
struct VatCodeReceived
{
    std::string iva;  // "%Iva"
    std::string detr; // "%Detr" deductible percentage
    TipoIvaAcquisti tipo = TipoIvaAcquisti::Normale;
};

// An exemption code (G3 or G4 rows 1 .. 16).
struct ExemptionCode
{
    std::string articolo;               // law reference, column 0 as stored
    std::string descrizione;            // VAT register description, trimmed
    std::optional<TipoOperazione> tipo; // none: no kind chosen (or an older entry)
    char tipoCarattere = ' ';           // the stored kind character, blank when none
};

// The instalment rule of a payment term (G5 column 1), 23 characters once built.
struct PaymentRule
{
    std::array<int, 6> mesi{}; // months by which instalments 1 .. 6 are deferred
    bool fineMese = false;     // "F": due dates move to the end of the month
    int giorni = 0;            // days after the end of the month
    TipoPagamento tipo = TipoPagamento::Riba;
    char tipoCarattere = '0'; // the stored kind digit (a damaged file may hold another)
};

struct PaymentTerm
{
    std::string descrizione;
    std::string regola; // the stored rule without the shift settings of rows 1 and 2
};

// Move of due dates falling in August (row 1) or December (row 2) to a day of the next month.
struct DueDateShift
{
    bool attivo = false;
    std::string giorno; // the day as typed
};

// One bank row (G9).
struct Bank
{
    std::string descrizione; // column 0
    std::string abi;         // column 1, characters 1-5
    std::string sia;         // 6-10
    std::string ib;          // 11-12
    std::string cin;         // 13
    std::string cab;         // column 2
    std::string gruppo;      // column 3, characters 1-2
    std::string mastro;      // 3-4
    std::string conto;       // 5-8
    std::string numeroConto; // column 4 (row 1 without the creditor's fiscal code)
};

// A cost type of received invoices (G8), packed as 95 + 5 characters.
struct CostType
{
    std::string descrizione;
    std::string detraibilita;
};

// The carrier's identification for public-administration invoices (G10 column 5).
struct CarrierTaxData
{
    std::string idStato;       // characters 2-3
    std::string codice;        // 4-19
    std::string codiceFiscale; // 20-35
};

// A cell of the default accounts table (G6 rows 1 .. 9). The slot gives row, column and the
// characters it occupies in that cell.
enum class DefaultAccount : int {
    MastroClienti,   // group and ledger of new customer accounts, 4 characters
    MastroFornitori, // group and ledger of new supplier accounts, 4 characters
    Ricavi,
    Costi,
    IvaDebito,
    IvaCredito,
    EsentiVendite,
    EsentiAcquisti,
    RitenutaVendite,
    RitenutaAcquisti,
    ContributoIntegrativo,
    RivalsaContributi,
    IvaDebitoDifferita,
    IvaCreditoDifferita,
    Cassa,
};

// The posting descriptions of automatically generated entries, numbered as the table shows.
enum class PostingDescription : int {
    FatturaEmessa = 1,
    NotaCreditoEmessa = 2,
    FatturaRicevuta = 3,
    NotaCreditoRicevuta = 4,
    IncassoFatturaEmessa = 5,
    PagamentoNotaCreditoEmessa = 6,
    PagamentoFatturaRicevuta = 7,
    IncassoNotaCreditoRicevuta = 8,
    ChiusuraCorrispettivi = 9,
    EmissioneRicevuteBancarie = 10,
    VersamentoRitenute = 11,
};

class CodeTables
{
public:
    static constexpr int fileLines = 930;
    static constexpr int firstPartLines = 640;
    static constexpr int firstContentPadLines = 5000;

    enum class ReadStatus {
        Ok,         // read; a short file leaves the cells after its end empty
        Missing,    // no file: every cell empty
        Unreadable, // exists but could not be read: the copy must not be written back
    };

    // Reads `ambrelo.tab`: every cell is one whole line, in the file's fixed line order.
    // Lines after line 930 are ignored. Cells not read stay as they were (empty in a new
    // object).
    ReadStatus leggitabelle(const std::string& path);
    // The same from the bytes of a file already read (Windows-1252).
    void readFileBytes(std::string_view bytes);

    // Rewrites the file whole as 930 lines (CR LF, Windows-1252), through a temporary file
    // so that a failed write leaves the old file. Refuses (returns false, writes nothing)
    // after a read that found the file unreadable. A failed write is recorded in `err`.
    [[nodiscard]] bool scrivitabelle(const std::string& path, vb::Err& err) const;
    // How saveChanges went.
    enum class SaveStatus {
        Written,  // the lines changed here are in the file, every other as the file held it
        Conflict, // a line changed here was changed otherwise in the file meanwhile
        Failed,   // the lock, the read or the write failed (in `err`), or these tables or the
                  // file were not read whole: nothing written
    };
    // Writes over the file at `path`, read again under its lock (vb::lockFileAt: every program
    // that saves tables it read earlier takes it), the lines these tables hold otherwise than
    // `read`, the tables as this copy was read from the file; every other line keeps what the
    // file holds now, so that a line another program saved meanwhile is never written back as
    // it was read. A line this copy changes that the file now holds otherwise than `read` and
    // than this copy is a Conflict: nothing is written.
    [[nodiscard]] SaveStatus saveChanges(const std::string& path, const CodeTables& read,
                                         vb::Err& err) const;
    // The text scrivitabelle writes (UTF-8, every line ended by CR LF).
    std::string fileText() const;
    // Every cell the same (and both read or both refused): the two write the same file.
    bool operator==(const CodeTables&) const = default;
    // Every cell emptied in place and the last read's refusal forgotten: the same as new
    // tables, with the cells' room kept for the next read.
    void clear();

    // The companion file `ambrelo.ilm`: line 1 the interest rate of quarterly settlements,
    // lines 2 .. 17 the "%Agr" rate of VAT codes 1 .. 16.
    ReadStatus readIlm(const std::string& path);
    [[nodiscard]] bool writeIlm(const std::string& path, vb::Err& err) const;

    // The file a new company gets: the first part with only G6 rows 1 .. 9 filled with their
    // defaults, then 5000 empty lines in place of the second part (5640 lines).
    static std::vector<std::string> firstContent();

    // Raw cells, exactly as stored. Groups are numbered 1 .. 10 as in the file's layout;
    // G7 is column 0 and G8 column 1 of the shared invoice types table. Out-of-range
    // addresses give an empty text (get) or are ignored (set).
    std::string cell(int group, int row, int column) const;
    void setCell(int group, int row, int column, std::string value);

    // VAT codes of issued invoices, 1 .. 16.
    VatCodeIssued vatCodeIssued(int code) const;
    void setVatCodeIssued(int code, const VatCodeIssued& value);
    // VAT codes of received invoices, 1 .. 16.
    VatCodeReceived vatCodeReceived(int code) const;
    void setVatCodeReceived(int code, const VatCodeReceived& value);
    // Exemption codes of issued (G3) and received (G4) invoices, 1 .. 16.
    ExemptionCode exemptionIssued(int code) const;
    ExemptionCode exemptionReceived(int code) const;
    // Stores the description packed with its kind: 100 characters, the kind digit (or a
    // blank), 99 blanks and "*".
    void setExemptionIssued(int code, const ExemptionCode& value);
    void setExemptionReceived(int code, const ExemptionCode& value);
    // Company-wide VAT switches of G3 row 0.
    std::string integrativeContributionDescription() const;
    void setIntegrativeContributionDescription(const std::string& text);
    bool applicaIva() const;
    bool ivaDifferita() const;
    void setVatSwitches(bool applicaIva, bool ivaDifferita);
    // Interest rate of quarterly VAT settlements (line 1 of `ambrelo.ilm`).
    std::string interestRate() const;
    void setInterestRate(const std::string& text);

    // Payment terms, 1 .. 60. The rule of rows 1 and 2 carries the due-date shifts after its
    // 23rd character; paymentTerm() leaves them out and setPaymentTerm() keeps them.
    PaymentTerm paymentTerm(int row) const;
    void setPaymentTerm(int row, const PaymentTerm& value);
    DueDateShift augustShift() const;
    DueDateShift decemberShift() const;
    void setDueDateShifts(const DueDateShift& august, const DueDateShift& december);

    // Reads a stored rule; a rule of 12 to 21 characters is in the older four-instalment
    // layout and is widened first. A rule shorter than 12 characters reads as all zeros.
    static PaymentRule parseRule(const std::string& stored);
    // The 23 characters of a rule.
    static std::string formatRule(const PaymentRule& rule);
    // Widens an older rule (12 to 21 characters) by six blanks after character 12; any
    // other rule is returned unchanged.
    static std::string widenLegacyRule(const std::string& stored);

    // Default accounts and posting descriptions (G6 rows 1 .. 9).
    std::string defaultAccount(DefaultAccount which) const;
    void setDefaultAccount(DefaultAccount which, const std::string& code);
    std::string postingDescription(PostingDescription which) const;
    void setPostingDescription(PostingDescription which, const std::string& text);

    // Invoice types: revenue types (G7) and cost types (G8), 1 .. 100.
    std::string revenueType(int row) const;
    void setRevenueType(int row, const std::string& text);
    CostType costType(int row) const;
    void setCostType(int row, const CostType& value);

    // Banks, 1 .. 30, and the creditor's fiscal code kept after "*" in row 1.
    Bank bank(int row) const;
    void setBank(int row, const Bank& value);
    std::string creditorFiscalCode() const;
    void setCreditorFiscalCode(const std::string& code);

    // Transport table, 1 .. 40.
    std::string warehouseReason(int row) const;
    std::string goodsAppearance(int row) const;
    std::string carrierName(int row) const;
    std::string carrierLine1(int row) const;
    std::string carrierLine2(int row) const;
    CarrierTaxData carrierTaxData(int row) const;
    void setWarehouseReason(int row, const std::string& text);
    void setGoodsAppearance(int row, const std::string& text);
    void setCarrier(int row, const std::string& name, const std::string& line1,
                    const std::string& line2);
    void setCarrierTaxData(int row, const CarrierTaxData& value);

private:
    bool unreadable = false;
    std::array<std::array<std::string, 5>, 17> g1;
    std::array<std::array<std::string, 3>, 17> g2;
    std::array<std::array<std::string, 2>, 17> g3;
    std::array<std::array<std::string, 2>, 17> g4;
    std::array<std::array<std::string, 2>, 61> g5;
    std::array<std::array<std::string, 2>, 21> g6;
    std::array<std::array<std::string, 2>, 101> g78;
    std::array<std::array<std::string, 5>, 31> g9;
    std::array<std::array<std::string, 6>, 41> g10;

    std::string* cellPointer(int group, int row, int column);
    const std::string* cellPointer(int group, int row, int column) const;
};

// The 24 entries of an article's VAT list: VAT codes 1 .. 12 as their rate followed by "%"
// (empty when the rate does not read above 0), then the exemptions 1 .. 12 (codes 13 .. 24).
std::vector<std::string> vociIvaArticoli(const CodeTables& tables);

} // namespace amb::archives
