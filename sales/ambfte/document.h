#pragma once
// The open document of the issued-invoice program: the one place where the invoice, credit
// note or fee note being entered or changed lives while its windows hand it to each other.
// The windows show it and write what the user changes back into it; the save, the rows-file
// writer and reader, the ledger proposal and the prints read it from here and nowhere else.
//
//     Documento& doc = program.documento();
//     doc.nuovo(numcliente, 0);                  // a new invoice: everything empty
//     doc.righe.setCell(0, colonnaDescrizione, "Viti");
//     doc.fattura.link;                          // rows-file link, 0 none, -1 to be numbered

#include "common/docedit/fee_note.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"

#include <array>
#include <string>
#include <vector>

namespace ambfte {

// A table of text cells, rows x columns, every cell empty at the start: the rows of a
// document as the rows windows hand them over (row r holds row r + 1 of the document).
class TabellaRighe
{
public:
    TabellaRighe(int rows, int cols);
    int rows() const { return rows_; }
    int cols() const { return cols_; }
    // Cells outside the table read as empty and are not written.
    const std::string& cell(int row, int col) const;
    void setCell(int row, int col, std::string text);
    // Empties every cell.
    void clear();
    // True when every cell of the row is blank.
    bool rowEmpty(int row) const;

private:
    int rows_;
    int cols_;
    std::vector<std::string> cells_;
};

// The invoice rows: 500 rows of 10 columns.
inline constexpr int righeFattura = 500;
inline constexpr int colonneFattura = 10;
enum ColonnaFattura : int {
    colonnaNumart = 0,      // article record number, 0 for a free row
    colonnaCodice2 = 1,     // second code, carried through unchanged
    colonnaCodice = 2,      // article code
    colonnaDescrizione = 3, // description
    colonnaUm = 4,          // unit of measure
    colonnaSconto1 = 5,     // first discount percent
    colonnaSconto2 = 6,     // second discount percent
    colonnaIva = 7,         // VAT code 1 .. 24
    colonnaQuantita = 8,    // quantity
    colonnaPrezzo = 9,      // unit price
};
// The fee-note rows: 200 rows of 5 columns.
inline constexpr int righeParcella = 200;
inline constexpr int colonneParcella = 5;
enum ColonnaParcella : int {
    colonnaData = 0,         // date of the service
    colonnaDescrizioneP = 1, // description
    colonnaSpese = 2,        // expenses
    colonnaAnticipazioni = 3,
    colonnaOnorari = 4,
};

// Who carries the goods (`sped`): none chosen is written as the carrier.
enum class Spedizione : int { Nessuna = -1, Mittente = 0, Destinatario = 1, Vettore = 2 };

// The header values of the header window that the document keeps.
struct Testata
{
    static constexpr int campiCliente = 42;
    // The customer boxes `Text2`(0 .. 41) as shown (name, addresses, accounts...).
    std::array<std::string, campiCliente> cliente{};
    // Shipping boxes `Text3`(0 .. 5): DDT, order, packages, weight, start date, start time.
    std::array<std::string, 6> trasporto{};
    int causale = -1; // `Combo3` position, -1 none
    int aspetto = -1; // `Combo2` position, -1 none
    Spedizione sped = Spedizione::Nessuna;
    // Fee-note boxes: the case description `Text4`(0 .. 3), the VAT regimes of advances,
    // expenses and fees (list positions from 0, position k standing for code k + 1).
    std::array<std::string, 4> pratica{};
    int ivaant = 0;
    int ivaspe = 0;
    int ivaono = 0;
};

// The editor keeps twelve VAT lines in the two records: lines 1 .. 8 in `fattura`, 9 .. 12
// in `fattura2`. The exempt amount of line n belongs to exemption code n.
inline constexpr int lineeIva = 12;
enum class ImportoIva { Imponibile, Imposta, Esente };

// One of the four withholding lines (`raimpo`, `raimp`, `rascad`, `ravers`).
struct RigaRitenuta
{
    std::string imponibile; // box texts, plain numbers
    std::string importo;
    std::string scadenza;   // "dd/mm/yyyy" or blank
    std::string versamento;
};
inline constexpr int lineeRitenuta = 4;

struct Documento
{
    Documento();

    // Record number in the invoice archives, 0 for a new document.
    long numreg = 0;
    // Record number of its customer.
    long numcliente = 0;
    // 0 invoice, 1 credit note.
    int tipodoc = 0;
    // 1 when the open stored document is a fee note.
    int parcella = 0;
    // FatturaPA progressive, 0 none.
    double progressivopa = 0;

    // The two records (`fattura`, `fattura2`) and the customer (`cliente`).
    amb::records::RecFattura fattura;
    amb::records::RecFattura2 fattura2;
    amb::records::RecCliente cliente;
    // The two records as read from the archives or last written, against which a save tells
    // the editor's changes from another program's (a collection recorded meanwhile).
    amb::records::RecFattura fatturaCaricata;
    amb::records::RecFattura2 fattura2Caricata;
    // The two records as the editor would write them with nothing typed (its own rewriting of
    // the loaded values), so that a save tells what the person changed from that rewriting.
    amb::records::RecFattura fatturaMostrata;
    amb::records::RecFattura2 fattura2Mostrata;

    Testata testata;

    // The editor's number box and date pickers ("dd/mm/yyyy").
    std::string numero;
    std::string dataEmissione;
    std::string dataRegistrazione;

    std::array<RigaRitenuta, lineeRitenuta> ritenute{};

    // Prices include VAT (`scorporo` of the rows window).
    bool scorporo = false;
    // The invoice rows.
    TabellaRighe righe{righeFattura, colonneFattura};
    // The fee-note rows.
    TabellaRighe righeNota{righeParcella, colonneParcella};

    // Forgets everything: a new document of kind `tipo` for customer record `cliente`,
    // with empty records, header values, rows, VAT lines, link 0 and `scorporo` off.
    void nuovo(long clienteRecord, int tipo);
    // Empties everything but the record numbers (used before a stored document is loaded).
    void svuota();
    // An amount of VAT line `linea` (1 .. 12) in the records; 0 for a line outside.
    double importoIva(int linea, ImportoIva quale) const;
    void setImportoIva(int linea, ImportoIva quale, double valore);
    // Empties the twelve VAT lines.
    void azzeraIva();

    // The fee-note rows as the fee arithmetic and the print read them: date and description cut
    // to 10 and 50 characters, the amounts read by their number.
    std::vector<amb::docedit::RigaParcella> righeparcella() const;

    bool nuovoDocumento() const { return numreg == 0; }
    bool notaParcella() const { return fattura.flagparcella != 0; }
};

} // namespace ambfte
