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
#include "common/masters/import_run.h"
#include "masters/ambcli/ambcli.h"
#include "masters/ambcli/customer_files.h"
#include "masters/ambcli/program.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/archive.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <fstream>
#include <sstream>

namespace ambcli {

using amb::records::CounterSlot;
using forms::MsgIcon;
using forms::MsgResult;
using forms::MsgStyle;

namespace {

constexpr const char* title = "Importazione clienti";

std::string numberBox(double v)
{
    if (v == 0)
        return {};
    return vb::trim(vb::str(v));
}

bool readWholeFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    bytes = s.str();
    return !in.bad();
}

} // namespace

Ambclii::Ambclii(Program& program)
    : forms::Form(program.app(), "ambclii", {0, 0, 10700, 6400}, "Importazione clienti"),
      program_(program)
{
    Label3.setCaption("Posizione di\ninizio (bytes)");
    Label4.setCaption("Lunghezza del\ncampo (bytes)");
    Label3.setAlignment(forms::Alignment::Center);
    Label4.setAlignment(forms::Alignment::Center);
    static const char* const replacements[4] = {
        "Sostituisci il campo CODICE AGENTE con il valore",
        "Sostituisci il campo SCONTO 1 con il valore",
        "Sostituisci il campo SCONTO 2 con il valore",
        "Sostituisci il campo FORMA DI PAGAMENTO con il valore"};
    for (int i = 0; i < 4; ++i) {
        Label6[i].setCaption(replacements[i]);
        Label6[i].setWordWrap(true);
    }
    msg.setAlignment(forms::Alignment::Center);
    msg.setForeColor(forms::colorWhite);
    msg.setTransparent(true);
    static const char* const captions[3] = {"Esci", "Importa", "Test"};
    for (int i = 0; i < 3; ++i)
        bottone[i].setCaption(captions[i]);
    for (int i = 0; i < 7; ++i)
        voce[i].setLocked(true);
    for (int i = 1; i < 5; ++i)
        text2[i].setMaxLength(40);
    VScroll1[0].setMin(1);
    VScroll1[0].setMax(25);
    VScroll1[0].setValue(1);

    Load = [this] { Form_Load(); };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.ambcli().show(); };
    command1.Click = [this] { command1_Click(); };
    forms::pressedLook(command1, 345, 365);
    text2.GotFocus = [this](int i) {
        if (i == 0)
            mot[0].setFocus();
    };
    text2.KeyPress = [this](int i, int& key) {
        if (key == 13 && i < 4) {
            key = 0;
            text2[i + 1].setFocus();
        }
    };
    voce.GotFocus = [this](int i) { mot[i].setFocus(); };
    mot.Change = [this](int i) {
        if (!showing_)
            program_.importState.map.start[static_cast<size_t>(i + offset_)] =
                vb::val(mot[i].text());
    };
    mot.KeyPress = [this](int i, int& key) {
        if (key == 13) {
            key = 0;
            cred[i].setFocus();
        }
    };
    cred.Change = [this](int i) {
        if (!showing_)
            program_.importState.map.length[static_cast<size_t>(i + offset_)] =
                vb::val(cred[i].text());
    };
    cred.KeyPress = [this](int i, int& key) { cred_KeyPress(i, key); };
    VScroll1.Change = [this](int) {
        offset_ = VScroll1[0].value();
        visvoci();
    };
    bottone.Click = [this](int i) {
        if (i == 0) {
            program_.ambclie().unload();
            unload();
        } else {
            importaclienti(i == 1 ? ImportMode::Import : ImportMode::Test);
        }
    };
    forms::pressedLook(bottone, buttonTop, buttonTop + 20);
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
    offset_ = 1;
    visvoci();
}

void Ambclii::visvoci()
{
    const FieldMap& m = program_.importState.map;
    showing_ = true;
    for (int r = 0; r < 7; ++r) {
        int n = r + offset_;
        voce[r].setText(vb::trim(importFieldLabel(n)));
        mot[r].setText(n <= importFields ? numberBox(m.start[static_cast<size_t>(n)]) : "");
        cred[r].setText(n <= importFields ? numberBox(m.length[static_cast<size_t>(n)]) : "");
    }
    showing_ = false;
}

void Ambclii::command1_Click()
{
    CMDialog1.filter = "";
    CMDialog1.fileName = "*.txt";
    if (CMDialog1.showOpen() && vb::instr(vb::trim(CMDialog1.fileName), "*") == 0)
        text2[0].setText(vb::trim(CMDialog1.fileName));
}

void Ambclii::cred_KeyPress(int index, int& keyAscii)
{
    if (keyAscii != 13)
        return;
    keyAscii = 0;
    if (index < 6) {
        mot[index + 1].setFocus();
    } else if (VScroll1[0].value() < VScroll1[0].max()) {
        VScroll1[0].setValue(VScroll1[0].value() + 1);
        mot[6].setFocus();
    }
}

void Ambclii::importaclienti(ImportMode mode)
{
    auto error = [this](const std::string& text) {
        app().msgBox(text, MsgStyle::OkOnly | MsgIcon::Critical, title);
    };
    const std::string file = vb::trim(text2[0].text());
    if (file.empty())
        return error("Non è stato specificato il nome del file");
    ImportSettings s;
    s.recordLength = vb::val(text2[1].text());
    if (s.recordLength < 1)
        return error("Non è stata specificata la lunghezza del record");
    if (s.recordLength > maxImportRecordLength)
        return error("La lunghezza del record è superiore a 1024 bytes");
    if (mode == ImportMode::Test)
        s.partial = app().msgBox("Test completo?", MsgStyle::YesNo | MsgIcon::Question,
                                 "Test importazione clienti") == MsgResult::No;
    if (app().msgBox(mode == ImportMode::Import ? "Iniziare l'importazione?" : "Iniziare il test?",
                     MsgStyle::YesNo | MsgIcon::Question, title) != MsgResult::Yes)
        return;
    app().setMousePointer(forms::MousePointer::Hourglass);
    s.crlf = cr.value() == 1;
    s.skipFirst = elimina.value() == 1;
    s.agente = text2[2].text();
    s.sconto1 = text2[3].text();
    s.sconto2 = text2[4].text();
    s.pagamento = Combo1.listIndex() > 0 ? Combo1.listIndex() : 0;
    s.defaultAccounts = defaultAccounts_;

    std::string bytes;
    if (!readWholeFile(file, bytes)) {
        app().setMousePointer(forms::MousePointer::Default);
        return error("Non è possibile aprire il file selezionato");
    }
    ImportState& state = program_.importState;
    state.written = 0;
    ImportReading reading = readImportFile(bytes, s, state);
    if (reading.wrongEncoding) {
        app().setMousePointer(forms::MousePointer::Default);
        return error("Il file selezionato non è un file di testo Windows-1252 (è scritto in "
                     "un'altra codifica): nessun cliente è stato importato");
    }
    CustomerFiles& f = program_.files();
    for (int i = 0; i < 3; ++i)
        bottone[i].setVisible(false);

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
        msg.setCaption(" Leggo cliente " + vb::trim(r.ragsoc1));
        app().doEvents();
    };

    bool failed = false;
    bool tooMany = false;
    vb::Err testErr;
    if (mode == ImportMode::Test) {
        vb::Archive<amb::records::RecCliente> test(testErr);
        if (!test.open(program_.install().programFile("ambrelo.$$$"))) {
            app().setMousePointer(forms::MousePointer::Default);
            for (int i = 0; i < 3; ++i)
                bottone[i].setVisible(true);
            return error("Non è possibile aprire il file selezionato");
        }
        for (auto& r : reading.customers) {
            prepare(r);
            ++state.written;
            if (!test.put(state.written, r)) {
                failed = true;
                break;
            }
        }
        test.close();
    } else {
        auto account = [&](const amb::records::RecCliente& r, long at) {
            const auto added = amb::archives::creacontocli(f.tot, f.con, r, at).status;
            return added != amb::archives::AccountInsert::ChartFull &&
                   added != amb::archives::AccountInsert::Failed;
        };
        const auto wrote = amb::masters::appendImported<amb::archives::CustomerMaster>(
            f.tot, f.cli, f.src, f.con, reading.customers, prepare, account);
        contatore_ = wrote.counter;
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
            return error("L'archivio clienti non può contenere più di 32767 clienti: nessun "
                         "cliente è stato importato");
        if (failed)
            return error("Errore di scrittura negli archivi: nessun cliente è stato importato");
        std::string text = "Operazione completata";
        if (!skipped.empty())
            text += "\nRecord non importati:" + skipped;
        app().msgBox(text, MsgStyle::OkOnly | MsgIcon::Information, title);
    } else if (!skipped.empty()) {
        app().msgBox("Record che non saranno importati:" + skipped,
                     MsgStyle::OkOnly | MsgIcon::Exclamation, "Test importazione clienti");
    }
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
    app().setMousePointer(forms::MousePointer::Hourglass);
    elenco.setVisible(false);
    long n = std::min<long>(program_.importState.written, 31999);
    elenco.setRows(static_cast<int>(std::max<long>(n + 1, 28)));
    vb::Err err;
    vb::Archive<amb::records::RecCliente> test(err);
    test.open(program_.install().programFile("ambrelo.$$$"));
    for (long k = 1; k <= n; ++k) {
        auto r = test.get(k);
        int row = static_cast<int>(k);
        elenco.setTextMatrix(row, 0, r.ragsoc1);
        elenco.setTextMatrix(row, 1, r.indirizzo);
        elenco.setTextMatrix(row, 2, r.cap);
        elenco.setTextMatrix(row, 3, r.citta);
        elenco.setTextMatrix(row, 4, std::to_string(k));
    }
    elenco.setVisible(true);
    app().setMousePointer(forms::MousePointer::Default);
}

} // namespace ambcli
