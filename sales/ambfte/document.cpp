/*
 * Keeps the open document's cells and amounts in memory for the windows, the save and the prints.
 * Each cell table is one flat vector stored row after row, and the twelve VAT lines are spread
 * over two records behind a single 1-based numbering. Positions out of range read as empty or 0
 * and writes to them are ignored, so callers need no checks of their own.
 */
#include "sales/ambfte/document.h"

#include "common/archives/rows_file.h"
#include "platform/vb/strings.h"

namespace ambfte {

namespace {
// `cell` returns a reference, so the empty text for outside positions has to outlive the call.
const std::string noText;
}

TabellaRighe::TabellaRighe(int rows, int cols)
    : rows_(rows), cols_(cols), cells_(static_cast<size_t>(rows) * static_cast<size_t>(cols))
{
}

const std::string& TabellaRighe::cell(int row, int col) const
{
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_)
        return noText;
    // In a table of 10 columns, row 2, column 3 is element 2 * 10 + 3 = 23.
    return cells_[static_cast<size_t>(row) * static_cast<size_t>(cols_) + static_cast<size_t>(col)];
}

void TabellaRighe::setCell(int row, int col, std::string text)
{
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_)
        return;
    cells_[static_cast<size_t>(row) * static_cast<size_t>(cols_) + static_cast<size_t>(col)] =
        std::move(text);
}

void TabellaRighe::clear()
{
    for (auto& c : cells_)
        c.clear();
}

// A row outside the table counts as empty too, since its cells read as empty.
bool TabellaRighe::rowEmpty(int row) const
{
    for (int c = 0; c < cols_; ++c)
        if (!vb::trim(cell(row, c)).empty())
            return false;
    return true;
}

Documento::Documento() = default;

void Documento::svuota()
{
    parcella = 0;
    progressivopa = 0;
    fattura = {};
    fattura2 = {};
    // The comparison copies go as well; otherwise a save would measure the new document against
    // the previous one's records.
    fatturaCaricata = {};
    fattura2Caricata = {};
    fatturaMostrata = {};
    fattura2Mostrata = {};
    cliente = {};
    testata = {};
    numero.clear();
    dataEmissione.clear();
    dataRegistrazione.clear();
    ritenute = {};
    scorporo = false;
    righe.clear();
    righeNota.clear();
}

namespace {
// The return type follows `Rec`, so one body serves both records, const or not. `i` counts from 0
// and is not checked: the callers below keep it in range.
template <class Rec> auto lineOf(Rec& r, ImportoIva quale, int i) -> decltype(&r.imponibile[0])
{
    switch (quale) {
    case ImportoIva::Imponibile:
        return &r.imponibile[static_cast<size_t>(i)];
    case ImportoIva::Imposta:
        return &r.imposta[static_cast<size_t>(i)];
    case ImportoIva::Esente:
        return &r.esente[static_cast<size_t>(i)];
    }
    return nullptr;
}
} // namespace

double Documento::importoIva(int linea, ImportoIva quale) const
{
    if (linea >= 1 && linea <= 8)
        return *lineOf(fattura, quale, linea - 1);
    if (linea >= 9 && linea <= lineeIva)
        return *lineOf(fattura2, quale, linea - 9);
    return 0;
}

void Documento::setImportoIva(int linea, ImportoIva quale, double valore)
{
    if (linea >= 1 && linea <= 8)
        *lineOf(fattura, quale, linea - 1) = valore;
    else if (linea >= 9 && linea <= lineeIva)
        *lineOf(fattura2, quale, linea - 9) = valore;
}

void Documento::azzeraIva()
{
    fattura.imponibile = {};
    fattura.imposta = {};
    fattura.esente = {};
    fattura2.imponibile = {};
    fattura2.imposta = {};
    fattura2.esente = {};
}

void Documento::nuovo(long clienteRecord, int tipo)
{
    svuota();
    numreg = 0;
    numcliente = clienteRecord;
    tipodoc = tipo;
}

// The result has 200 entries even when rows are blank, so entry r matches table row r. Texts are
// trimmed before the cut, so leading blanks do not use up the length.
std::vector<amb::docedit::RigaParcella> Documento::righeparcella() const
{
    std::vector<amb::docedit::RigaParcella> out(righeParcella);
    for (int r = 0; r < righeParcella; ++r) {
        amb::docedit::RigaParcella& x = out[static_cast<size_t>(r)];
        x.data = vb::left(vb::trim(righeNota.cell(r, colonnaData)), 10);
        x.descrizione = vb::left(vb::trim(righeNota.cell(r, colonnaDescrizioneP)), 50);
        x.spese = amb::archives::valvirgola(righeNota.cell(r, colonnaSpese));
        x.anticipazioni = amb::archives::valvirgola(righeNota.cell(r, colonnaAnticipazioni));
        x.onorari = amb::archives::valvirgola(righeNota.cell(r, colonnaOnorari));
    }
    return out;
}

} // namespace ambfte
