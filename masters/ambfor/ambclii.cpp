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
#include "common/masters/import_run.h"
#include "common/masters/list_grid.h"
#include "masters/ambfor/ambfor.h"
#include "masters/ambfor/program.h"
#include "masters/ambfor/supplier_import.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/archive.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <algorithm>

namespace ambfor {

using amb::records::CounterSlot;
using amb::records::RecFornitore;
using forms::MsgIcon;
using forms::MsgResult;
using forms::MsgStyle;

namespace {

constexpr const char* title = "Importazione fornitori";

std::string numberBox(double v)
{
    return v == 0 ? std::string() : vb::trim(vb::str(v));
}

} // namespace

Ambclii::Ambclii(Program& program)
    : forms::Form(program.app(), "ambclii", {0, 0, 10700, 6400}, "Importazione fornitori"),
      program_(program)
{
    Label3.setCaption("Posizione di\ninizio (bytes)");
    Label4.setCaption("Lunghezza del\ncampo (bytes)");
    Label3.setAlignment(forms::Alignment::Center);
    Label4.setAlignment(forms::Alignment::Center);
    Label6.setWordWrap(true);
    msg.setAlignment(forms::Alignment::Center);
    msg.setForeColor(forms::colorWhite);
    msg.setTransparent(true);
    static const char* const captions[3] = {"Esci", "Importa", "Test"};
    for (int i = 0; i < 3; ++i)
        bottone[i].setCaption(captions[i]);
    for (int i = 0; i < 7; ++i)
        voce[i].setLocked(true);
    VScroll1.setMin(1);
    VScroll1.setMax(importFields - 6);
    VScroll1.setValue(1);

    Load = [this] { Form_Load(); };
    QueryUnload = [this](bool&, forms::UnloadMode) {
        program_.ambclie().unload();
        program_.ambfor().show();
    };
    command1.Click = [this] { command1_Click(); };
    forms::pressedLook(command1, 345, 365);
    Text2.GotFocus = [this](int i) {
        if (i == 0)
            mot[0].setFocus();
    };
    voce.GotFocus = [this](int i) { mot[i].setFocus(); };
    ImportState& state = program_.importState;
    mot.Change = [this, &state](int i) {
        if (!showing_ && i + offset_ <= importFields)
            state.start[static_cast<size_t>(i + offset_)] = vb::val(mot[i].text());
    };
    mot.KeyPress = [this](int i, int& key) {
        if (key == 13) {
            key = 0;
            cred[i].setFocus();
        }
    };
    cred.Change = [this, &state](int i) {
        if (!showing_ && i + offset_ <= importFields)
            state.length[static_cast<size_t>(i + offset_)] = vb::val(cred[i].text());
    };
    cred.KeyPress = [this](int i, int& key) { cred_KeyPress(i, key); };
    VScroll1.Change = [this] {
        offset_ = VScroll1.value();
        visvoci();
    };
    bottone.Click = [this](int i) {
        if (i == 0) {
            program_.ambclie().unload();
            unload();
            program_.ambfor().show();
        } else {
            importafornitori(i == 1 ? ImportMode::Import : ImportMode::Test);
        }
    };
    forms::pressedLook(bottone, buttonTop, buttonTop + 20);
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
    offset_ = 1;
    VScroll1.setValue(1);
    visvoci();
}

void Ambclii::visvoci()
{
    const ImportState& m = program_.importState;
    showing_ = true;
    for (int r = 0; r < 7; ++r) {
        const int n = r + offset_;
        const bool inMap = n <= importFields;
        voce[r].setText(importFieldLabel(n));
        mot[r].setText(inMap ? numberBox(m.start[static_cast<size_t>(n)]) : "");
        cred[r].setText(inMap ? numberBox(m.length[static_cast<size_t>(n)]) : "");
    }
    showing_ = false;
}

void Ambclii::command1_Click()
{
    CMDialog1.filter = "";
    CMDialog1.fileName = "*.txt";
    if (CMDialog1.showOpen() && vb::instr(vb::trim(CMDialog1.fileName), "*") == 0)
        Text2[0].setText(vb::trim(CMDialog1.fileName));
}

void Ambclii::cred_KeyPress(int index, int& keyAscii)
{
    if (keyAscii != 13)
        return;
    keyAscii = 0;
    if (index < 6) {
        mot[index + 1].setFocus();
    } else if (VScroll1.value() < VScroll1.max()) {
        VScroll1.setValue(VScroll1.value() + 1);
        mot[6].setFocus();
    }
}

void Ambclii::importafornitori(ImportMode mode)
{
    auto error = [this](const std::string& text) {
        app().msgBox(text, MsgStyle::OkOnly | MsgIcon::Critical, title);
    };
    const std::string file = vb::trim(Text2[0].text());
    if (file.empty())
        return error("Non è stato specificato il nome del file");
    ImportSettings s;
    s.layout.recordLength = vb::val(Text2[1].text());
    if (s.layout.recordLength < 1)
        return error("Non è stata specificata la lunghezza del record");
    if (s.layout.recordLength > amb::masters::maxImportRecordLength)
        return error("La lunghezza del record è superiore a 1024 bytes");
    if (mode == ImportMode::Test)
        s.layout.partial = app().msgBox("Test completo?", MsgStyle::YesNo | MsgIcon::Question,
                                        "Test importazione fornitori") == MsgResult::No;
    if (app().msgBox(mode == ImportMode::Import ? "Iniziare l'importazione?" : "Iniziare il test?",
                     MsgStyle::YesNo | MsgIcon::Question, title) != MsgResult::Yes)
        return;
    app().setMousePointer(forms::MousePointer::Hourglass);
    s.layout.crlf = cr.value() == 1;
    s.layout.skipFirst = elimina.value() == 1;
    s.pagamento = std::max(Combo1.listIndex(), 0);

    vb::Err readErr;
    const std::string bytes = vb::readFile(readErr, file);
    if (readErr) {
        app().setMousePointer(forms::MousePointer::Default);
        return error("Non è possibile aprire il file selezionato");
    }
    ImportState& state = program_.importState;
    state.written = 0;
    auto reading = readImportFile(bytes, s, state);
    if (reading.wrongEncoding) {
        app().setMousePointer(forms::MousePointer::Default);
        return error("Il file selezionato non è un file di testo Windows-1252 (è scritto in "
                     "un'altra codifica): nessun fornitore è stato importato");
    }
    SupplierFiles& f = program_.files();
    for (int i = 0; i < 3; ++i)
        bottone[i].setVisible(false);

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
        msg.setCaption(" Leggo fornitore " + vb::trim(r.nome));
        app().doEvents();
    };

    bool failed = false;
    bool tooMany = false;
    vb::Err testErr;
    if (mode == ImportMode::Test) {
        vb::Archive<RecFornitore> test(testErr);
        if (!test.open(program_.install().programFile("ambrelo.$$$"))) {
            app().setMousePointer(forms::MousePointer::Default);
            for (int i = 0; i < 3; ++i)
                bottone[i].setVisible(true);
            return error("Non è possibile aprire il file selezionato");
        }
        for (auto& r : reading.records) {
            prepare(r);
            ++state.written;
            if (!test.put(state.written, r)) {
                failed = true;
                break;
            }
        }
        test.close();
    } else {
        auto account = [&](const RecFornitore& r, long at) {
            const auto added = amb::archives::creacontofor(f.tot, f.con, r, at).status;
            return added != amb::archives::AccountInsert::ChartFull &&
                   added != amb::archives::AccountInsert::Failed;
        };
        const auto wrote = amb::masters::appendImported<amb::archives::SupplierMaster>(
            f.tot, f.fornitori, f.srf, f.con, reading.records, prepare, account);
        state.written = wrote.written;
        tooMany = wrote.outcome == amb::masters::ImportOutcome::TooMany;
        failed = wrote.outcome != amb::masters::ImportOutcome::Written;
    }
    app().setMousePointer(forms::MousePointer::Default);
    if (mode == ImportMode::Test && !failed) {
        program_.ambclie().unload();
        program_.ambclie().show();
    }
    msg.setCaption("");
    for (int i = 0; i < 3; ++i)
        bottone[i].setVisible(true);
    if (mode == ImportMode::Test && failed) {
        forms::showFileError(app(), testErr);
        return;
    }

    std::string skipped;
    for (const std::string& p : reading.problems)
        skipped += "\n" + p;
    if (mode == ImportMode::Import) {
        if (tooMany)
            return error("L'archivio fornitori non può contenere più di 32767 fornitori: nessun "
                         "fornitore è stato importato");
        if (failed)
            return error("Errore di scrittura negli archivi: nessun fornitore è stato importato");
        std::string text = "Operazione completata";
        if (!skipped.empty())
            text += "\nRecord non importati:" + skipped;
        app().msgBox(text, MsgStyle::OkOnly | MsgIcon::Information, title);
    } else if (!skipped.empty()) {
        app().msgBox("Record che non saranno importati:" + skipped,
                     MsgStyle::OkOnly | MsgIcon::Exclamation, "Test importazione fornitori");
    }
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
    app().setMousePointer(forms::MousePointer::Hourglass);
    elenco.setVisible(false);
    const long n = std::min<long>(program_.importState.written, 31999);
    elenco.setRows(static_cast<int>(std::max<long>(n + 1, 28)));
    vb::Err err;
    vb::Archive<RecFornitore> test(err);
    test.open(program_.install().programFile("ambrelo.$$$"));
    for (long k = 1; k <= n; ++k) {
        const auto r = test.get(k);
        const int row = static_cast<int>(k);
        elenco.setTextMatrix(row, 0, r.nome);
        elenco.setTextMatrix(row, 1, r.indirizzo);
        elenco.setTextMatrix(row, 2, r.cap);
        elenco.setTextMatrix(row, 3, r.citta);
        elenco.setTextMatrix(row, 4, std::to_string(k));
    }
    elenco.setVisible(true);
    app().setMousePointer(forms::MousePointer::Default);
}

} // namespace ambfor
