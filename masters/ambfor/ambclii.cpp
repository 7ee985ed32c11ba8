// The import window and its preview list. The field map and the field values live in the
// program (ImportState), so that they survive closing and reopening the window.
//
// An import run reads and checks the whole file first (readImportFile) and writes only
// then, after the count read under the lock of the suppliers' counters slot
// (amb::masters::appendImported), so suppliers stored by another program while the window
// was open are neither overwritten nor lost; a write that fails leaves the accounts and the
// count as they were, so a run adds all the records it lists or none.

#include "masters/ambfor/ambclii.h"

#include "common/archives/chart.h"
#include "common/masters/list_grid.h"
#include "masters/ambfor/ambfor.h"
#include "masters/ambfor/program.h"
#include "masters/ambfor/supplier_import.h"
#include "platform/forms/application.h"
#include "platform/vb/archive.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <optional>

namespace ambfor {

using amb::records::CounterSlot;
using amb::records::RecFornitore;

namespace {

// The file and the record length.
constexpr forms::Rect fileBoxes[2] = {{2300, 390, 7200, 315}, {3300, 4560, 1200, 315}};

const amb::masters::ImportWords words{"Importazione fornitori", "Test importazione fornitori",
                                      "fornitore", "fornitori"};

} // namespace

Ambclii::Ambclii(Program& program)
    : forms::Form(program.app(), "ambclii", {0, 0, 10700, 6400}, "Importazione fornitori"),
      ImportBases(
          *this, 10320, "Text2", 2, [](int i) { return fileBoxes[i]; }, {9600, 345, 480, 315},
          "...", 3900),
      program_(program), window_({*this, *this, *this, VScroll1, msg, bottone, buttonTop}, words,
                                 {program.importState.start, program.importState.length,
                                  importFieldLabel, importFields - 6})
{
    Label6.setWordWrap(true);

    Load = [this] { Form_Load(); };
    QueryUnload = [this](bool&, forms::UnloadMode) {
        program_.ambclie().unload();
        program_.ambfor().show();
    };
    VScroll1.Change = [this] { window_.scrolled(); };
    bottone.Click = [this](int i) {
        if (i == 0) {
            program_.ambclie().unload();
            unload();
            program_.ambfor().show();
        } else {
            importafornitori(i == 1 ? ImportMode::Import : ImportMode::Test);
        }
    };
}

void Ambclii::Form_Load()
{
    centre();
    msg.setCaption("");
    caricamappa();
}

void Ambclii::caricamappa()
{
    Combo1.clear();
    Combo1.addItem("Non sostituire");
    const SupplierTables tables = SupplierTables::read(program_.companyFile("ambrelo.tab"));
    for (const std::string& p : tables.pagamenti)
        Combo1.addItem(p);
    defaultAccounts_ = tables.contidefault;
    Combo1.setListIndex(0);
    window_.firstRows();
}

void Ambclii::importafornitori(ImportMode mode)
{
    const bool test = mode == ImportMode::Test;
    const std::optional<amb::masters::ImportStart> start = window_.begin(test);
    if (!start)
        return;
    ImportSettings s;
    s.layout.recordLength = start->recordLength;
    s.layout.partial = start->partial;
    s.layout.crlf = cr.value() == 1;
    s.layout.skipFirst = elimina.value() == 1;
    s.pagamento = std::max(Combo1.listIndex(), 0);

    const std::optional<std::string> bytes = window_.readFile(start->file);
    if (!bytes)
        return;
    ImportState& state = program_.importState;
    state.written = 0;
    auto reading = readImportFile(*bytes, s, state);
    if (reading.wrongEncoding)
        return window_.refuseEncoding();
    SupplierFiles& f = program_.files();

    // The account of each supplier: the first free number in the default suppliers' ledger,
    // which the accounts created by this run fill in turn.
    const std::string ledger = vb::trim(defaultAccounts_[1]);
    auto prepare = [&](RecFornitore& r) {
        const long number =
            amb::archives::firstFreeAccount(f.con, f.tot.read(CounterSlot::Conti).count,
                                            static_cast<long>(vb::val(vb::mid(ledger, 1, 2))),
                                            static_cast<long>(vb::val(vb::mid(ledger, 3, 2))));
        r.contofornitore = vb::left(ledger + vb::zeroPad(number, 4), 8);
        r.contocosti = defaultAccounts_[2];
        r.contoiva = defaultAccounts_[3];
        r.contoesenti = defaultAccounts_[4];
        window_.progress(" Leggo fornitore " + vb::trim(r.nome));
    };
    auto account = [&](const RecFornitore& r, long at) {
        return amb::archives::creacontofor(f.tot, f.con, r, at).inChart();
    };
    auto showList = [this] { window_.reopen(program_.ambclie()); };
    window_.runMaster<amb::archives::SupplierMaster>(
        test, program_.install().programFile("ambrelo.$$$"), f.tot, f.fornitori, f.srf, f.con,
        reading.records, reading.problems, state.written, prepare, account, showList);
}

Ambclie::Ambclie(Program& program)
    : forms::Form(program.app(), "ambclie", {0, 0, 9400, 6000}, "Elenco fornitori da importare"),
      program_(program)
{
    Load = [this] {
        centre();
        static const char* const headings[] = {"Nome", "Indirizzo", "CAP", "Città"};
        static const int widths[] = {3000, 3000, 700};
        using A = forms::Alignment;
        static const A align[] = {A::Left, A::Left, A::Left, A::Left};
        amb::masters::impostacolonne(elenco, headings, widths, align);
        // The record number in the test file, beyond the visible width.
        elenco.setCols(5);
        elenco.setColHidden(4, true);
        caricaimportati();
    };
    bottone.Click = [this] { unload(); };
}

void Ambclie::caricaimportati()
{
    amb::masters::listImported(elenco, program_.install().programFile("ambrelo.$$$"),
                               program_.importState.written, &RecFornitore::nome);
}

} // namespace ambfor
