// The import window and its preview list. The field map and the field values live in the
// program (ImportState), so that they survive closing and reopening the window; everything
// else starts afresh at each opening.
//
// An import run reads and checks the whole file first (readImportFile) and writes only
// then, under the lock of the customers' counters slot (amb::masters::appendImported): a
// write that fails leaves the accounts and the count as they were, so a run adds all the
// records it lists or none.

#include "masters/ambcli/ambclii.h"

#include "common/archives/chart.h"
#include "masters/ambcli/ambcli.h"
#include "masters/ambcli/customer_files.h"
#include "masters/ambcli/program.h"
#include "platform/forms/application.h"
#include "platform/vb/archive.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <optional>

namespace ambcli {

using amb::records::CounterSlot;

namespace {

// The file, the record length and the replacement values.
constexpr forms::Rect fileBoxes[5] = {{2300, 390, 7200, 315},
                                      {3300, 4560, 1200, 315},
                                      {6660, 1740, 2400, 315},
                                      {6660, 2580, 2400, 315},
                                      {6660, 3420, 2400, 315}};

const amb::masters::ImportWords words{"Importazione clienti", "Test importazione clienti",
                                      "cliente", "clienti"};

} // namespace

Ambclii::Ambclii(Program& program)
    : forms::Form(program.app(), "ambclii", {0, 0, 10700, 6400}, "Importazione clienti"),
      ImportHead(*this, 10320),
      ImportFile(
          *this, "text2", 5, [](int i) { return fileBoxes[i]; }, {9600, 345, 480, 315}, "..."),
      ImportRecordBoxes(static_cast<forms::Form&>(*this)),
      CustomerImportScroll(static_cast<forms::Form&>(*this)), ImportChecks(*this, 3900),
      program_(program), window_({*this, *this, *this, VScroll1[0], msg, bottone, buttonTop}, words,
                                 {program.importState.map.start, program.importState.map.length,
                                  [](int n) { return vb::trim(importFieldLabel(n)); }, 25})
{
    static const char* const replacements[4] = {
        "Sostituisci il campo CODICE AGENTE con il valore",
        "Sostituisci il campo SCONTO 1 con il valore",
        "Sostituisci il campo SCONTO 2 con il valore",
        "Sostituisci il campo FORMA DI PAGAMENTO con il valore"};
    for (int i = 0; i < 4; ++i) {
        Label6[i].setCaption(replacements[i]);
        Label6[i].setWordWrap(true);
    }
    for (int i = 1; i < 5; ++i)
        text2[i].setMaxLength(40);

    Load = [this] { Form_Load(); };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.ambcli().show(); };
    text2.KeyPress = [this](int i, int& key) {
        if (key == 13 && i < 4) {
            key = 0;
            text2[i + 1].setFocus();
        }
    };
    VScroll1.Change = [this](int) { window_.scrolled(); };
    bottone.Click = [this](int i) {
        if (i == 0) {
            program_.ambclie().unload();
            unload();
        } else {
            importaclienti(i == 1 ? ImportMode::Import : ImportMode::Test);
        }
    };
}

void Ambclii::Form_Load()
{
    centre();
    msg.setCaption("");
    caricamappa();
    contatore_ = program_.files().tot.read(CounterSlot::Clienti);
}

void Ambclii::caricamappa()
{
    Combo1.clear();
    Combo1.addItem("Non sostituire");
    // The tables are read afresh at each opening.
    CustomerTables fresh = CustomerTables::read(program_.companyFile("ambrelo.tab"));
    for (const std::string& p : fresh.pagamenti)
        Combo1.addItem(p);
    for (int n = 1; n <= 4; ++n)
        defaultAccounts_[static_cast<size_t>(n - 1)] =
            fresh.contidefault[static_cast<size_t>(n)][0];
    Combo1.setListIndex(0);
    window_.firstRows();
}

void Ambclii::importaclienti(ImportMode mode)
{
    const bool test = mode == ImportMode::Test;
    const std::optional<amb::masters::ImportStart> start = window_.begin(test);
    if (!start)
        return;
    ImportSettings s;
    s.recordLength = start->recordLength;
    s.partial = start->partial;
    s.crlf = cr.value() == 1;
    s.skipFirst = elimina.value() == 1;
    s.agente = text2[2].text();
    s.sconto1 = text2[3].text();
    s.sconto2 = text2[4].text();
    s.pagamento = Combo1.listIndex() > 0 ? Combo1.listIndex() : 0;
    s.defaultAccounts = defaultAccounts_;

    const std::optional<std::string> bytes = window_.readFile(start->file);
    if (!bytes)
        return;
    ImportState& state = program_.importState;
    state.written = 0;
    ImportReading reading = readImportFile(*bytes, s, state);
    if (reading.wrongEncoding)
        return window_.refuseEncoding();
    CustomerFiles& f = program_.files();

    // The account of each customer: the first free number in the default customers' ledger,
    // which the accounts created by this run fill in turn.
    auto proposeAccounts = [&](amb::records::RecCliente& r) {
        std::string ledger = vb::trim(s.defaultAccounts[0]);
        long number = firstFreeAccount(f, static_cast<long>(vb::val(vb::mid(ledger, 1, 2))),
                                       static_cast<long>(vb::val(vb::mid(ledger, 3, 2))));
        r.contocliente = vb::left(ledger + vb::zeroPad(number, 4), 8);
        r.contoricavi = s.defaultAccounts[1];
        r.contoiva = s.defaultAccounts[2];
        r.contoesenti = s.defaultAccounts[3];
    };
    auto prepare = [&](amb::records::RecCliente& r) {
        proposeAccounts(r);
        window_.progress(" Leggo cliente " + vb::trim(r.ragsoc1));
    };
    auto account = [&](const amb::records::RecCliente& r, long at) {
        return amb::archives::creacontocli(f.tot, f.con, r, at).inChart();
    };
    auto showList = [this] { window_.reopen(program_.ambclie()); };
    const auto counter = window_.runMaster<amb::archives::CustomerMaster>(
        test, program_.install().programFile("ambrelo.$$$"), f.tot, f.cli, f.src, f.con,
        reading.customers, reading.problems, state.written, prepare, account, showList);
    if (counter)
        contatore_ = *counter;
}

Ambclie::Ambclie(Program& program)
    : forms::Form(program.app(), "ambclie", {0, 0, 9400, 6000}, "Elenco clienti da importare"),
      program_(program)
{
    Load = [this] {
        centre();
        elenco.setCols(5);
        elenco.setRows(2);
        static const char* const headings[] = {"Nome", "Indirizzo", "CAP", "Città", ""};
        static const int widths[] = {4500, 4200, 940, 9000 - 340 - 4500 - 4200 - 940};
        for (int c = 0; c < 5; ++c)
            elenco.setTextMatrix(0, c, headings[c]);
        for (int c = 0; c < 4; ++c)
            elenco.setColWidth(c, widths[c]);
        caricaimportati();
    };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.ambclii().show(); };
    bottone.Click = [this](int) { unload(); };
}

void Ambclie::caricaimportati()
{
    amb::masters::listImported(elenco, program_.install().programFile("ambrelo.$$$"),
                               program_.importState.written, &amb::records::RecCliente::ragsoc1);
}

} // namespace ambcli
