/*
 * Runs the window that lists a period's cash entries from the journal and stores, changes or
 * annuls one of them. Form_Load opens the archives and loads the code tables first, because the
 * drop-down lists are built from those tables. numero_ and letto_ tie the boxes to a stored entry:
 * caricamovimento sets them, nuovomovimento resets them, and memorizza and elimina hand them to
 * the payments functions. After a successful write the form is emptied and the list is read again
 * from the journal.
 */
#include "accounting/ambcas/ambcas.h"

#include "accounting/ambcas/program.h"
#include "common/archives/code_tables.h"
#include "common/archives/rows_file.h"
#include "common/payments/cash_book.h"
#include "common/printing/number_format.h"
#include "common/records/journal.h"
#include "platform/forms/application.h"
#include "platform/forms/bound_texts.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/date.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"

namespace ambcas {

using amb::payments::AppendStatus;
using amb::payments::MovimentoCassa;
using amb::records::CounterSlot;
using amb::records::RecMovimento;

namespace {

constexpr const char* titolo = "Gestione prima nota";
constexpr int16_t cassa = static_cast<int16_t>(amb::records::TipoMovimentoContabile::Cassa);

void avviso(forms::Application& app, const std::string& text)
{
    app.msgBox(text, forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, "Attenzione");
}

std::string tre(long n)
{
    return vb::zeroPad(n, 3);
}

// The number after the four-digit prefix of a cash entry's code ("51010003" is 3); "9999", a
// blank or no number is 0, the generic counter-part or cash.
int numeroDopo(const std::string& conto)
{
    // mid counts from 1, so position 5 starts just after the prefix: "25010002" gives "0002",
    // hence 2, the item data of bank 2 in the means list.
    const long n = static_cast<long>(vb::val(vb::mid(conto, 5, 4)));
    return n == 9999 || n < 0 ? 0 : static_cast<int>(n);
}

} // namespace

Ambcas::Ambcas(Program& program)
    : forms::Form(program.app(), "ambcas", {0, 0, 11970, 8520}, titolo), program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    Label1.setCaption("Dalla data");
    Label2.setCaption("Alla data");
    Label3.setCaption("Data movimento");
    Label4.setCaption("Descrizione");
    Label5.setCaption("Documento");
    Label6.setCaption("Importo");
    Label7.setCaption("Contropartita");
    Label8.setCaption("Incasso/pagamento");
    entrata.setCaption("Entrata");
    uscita.setCaption("Uscita");
    // Stored trimmed into the journal entry's fields: bound for their length.
    (void)forms::bind<&amb::records::RecMovimento::descrizione>(descrizione);
    (void)forms::bind<&amb::records::RecMovimento::documento>(documento);
    importo.setAlignment(forms::Alignment::Right);
    static const char* const captions[5] = {"Fine lavoro", "Nuovo", "Salva", "Elimina", "Elenco"};
    for (int i = 0; i < 5; ++i)
        bottone[i].setCaption(captions[i]);
    forms::pressedLook(bottone, 8010, 8030);

    elenco.setCols(5);
    elenco.setRows(2);
    elenco.setFixedRows(1);
    elenco.setFixedCols(0);
    static const char* const titoli[5] = {"Numero", "Data", "Descrizione", "Importo", "Tipo"};
    static constexpr int larghezze[5] = {900, 1200, 5400, 1800, 1200};
    for (int c = 0; c < 5; ++c) {
        elenco.setTextMatrix(0, c, titoli[c]);
        elenco.setColWidth(c, larghezze[c]);
    }

    Load = [this] { Form_Load(); };
    forms::closeBoxAsks(
        *this, [this] { return typed_.typed(); }, [this] { program_.endProgram(); });
    bottone.Click = [this](int i) { bottone_Click(i); };
    elenco.Click = [this] { caricamovimento(elenco.row()); };
    // Receipts and payments number different texts, so a switch refills the list and falls back to
    // the generic item: 3 as a revenue is not 3 as a cost.
    entrata.Click = [this] { caricacontropartite(true, 0); };
    uscita.Click = [this] { caricacontropartite(false, 0); };
}

void Ambcas::Form_Load()
{
    centre();
    if (!program_.avvia())
        return;
    if (!program_.openArchives())
        return;
    // Must precede the bank loop and nuovomovimento, which both read these tables.
    program_.caricatabelle();
    mezzo.clear();
    mezzo.addItem("000 Cassa");
    mezzo.setItemData(0, 0);
    for (int b = 1; b <= 30; ++b) {
        // Unnamed banks are skipped, so an item's position is not its bank number: with banks 1
        // and 3 named, bank 3 sits at index 2. The number travels in the item data instead.
        const std::string nome = vb::trim(program_.tabelle().bank(b).descrizione);
        if (nome.empty())
            continue;
        mezzo.addItem(tre(b) + " " + nome);
        mezzo.setItemData(mezzo.listCount() - 1, b);
    }
    const vb::Date oggi = vb::today(program_.install());
    // The period starts as the whole year of the working date: 15/05/2024 gives 01/01/2024 to
    // 31/12/2024.
    text1[0].setValue(forms::Date::fromVb(vb::Date::fromDmy(1, 1, oggi.year())));
    text1[1].setValue(forms::Date::fromVb(vb::Date::fromDmy(31, 12, oggi.year())));
    nuovomovimento();
    caricaelenco();
}

void Ambcas::caricacontropartite(bool diEntrata, int scelta)
{
    const amb::archives::CodeTables& t = program_.tabelle();
    contropartita.clear();
    contropartita.addItem("000 Contropartita generica");
    contropartita.setItemData(0, 0);
    for (int n = 1; n <= 100; ++n) {
        const std::string testo =
            vb::trim(diEntrata ? t.revenueType(n) : vb::left(t.costType(n).descrizione, 95));
        if (testo.empty())
            continue;
        contropartita.addItem(tre(n) + " " + testo);
        contropartita.setItemData(contropartita.listCount() - 1, n);
    }
    scegli(contropartita, scelta);
}

// Selects by item data, not by position. A number without an item, such as a position whose text
// is blank, selects the first item, so the list must already hold one.
void Ambcas::scegli(forms::ComboBox& list, long item)
{
    for (int i = 0; i < list.listCount(); ++i)
        if (list.itemData(i) == item) {
            list.setListIndex(i);
            return;
        }
    list.setListIndex(0);
}

void Ambcas::caricaelenco()
{
    numeri_.clear();
    CasFiles& f = program_.files();
    amb::records::RecContatore count;
    if (f.tot.read(CounterSlot::MovimentiContabili, count) == vb::ReadStatus::Failed) {
        avviso(program_.app(), "Impossibile leggere il file " + f.tot.err().file());
        return;
    }
    // Both limits are year-first text, which sorts in date order, and both days are included. The
    // comparison relies on entries dated in the same form, as memorizza does with ymd().
    const std::string dal = text1[0].value().toVb().ymd();
    const std::string al = text1[1].value().toVb().ymd();
    struct Riga
    {
        long n;
        std::string data, descrizione;
        double importo;
        bool entrata;
    };
    // Gathered first because the grid must be sized before its cells are written.
    std::vector<Riga> righe;
    vb::scan(f.gio, 1, count.count, [&](long n, vb::RecordBytes<RecMovimento> m) {
        if (m.get<&RecMovimento::tipo>() != cassa || m.get<&RecMovimento::annullato>() != 0)
            return;
        const std::string d = m.get<&RecMovimento::data>();
        if (d < dal || d > al)
            return;
        // A first row with sign 1 marks a receipt; a payment has 0 there.
        righe.push_back({n, d, vb::trim(m.get<&RecMovimento::descrizione>()),
                         m.get<&RecMovimento::importo1>(), m.get<&RecMovimento::segno1>() == 1});
    });
    if (f.gio.file().err()) {
        avviso(program_.app(), "Impossibile leggere il file " + f.gio.file().err().file() +
                                   ": l'elenco dei movimenti non è completo");
        f.gio.file().err().dismiss("the incomplete list has been told");
    }
    // Heading plus one row per movement, and at least one body row: three movements make 4 rows,
    // none makes 2.
    elenco.setRows(std::max<int>(2, static_cast<int>(righe.size()) + 1));
    // With no movements the loop below writes nothing, so row 1 must be cleared of what an earlier
    // fill left.
    for (int c = 0; c < 5; ++c)
        elenco.setTextMatrix(1, c, "");
    int r = 0;
    for (const Riga& x : righe) {
        ++r;
        // Grows in step with r, so grid row r is numeri_[r - 1], as caricamovimento reads it.
        numeri_.push_back(x.n);
        elenco.setTextMatrix(r, 0, std::to_string(x.n));
        elenco.setTextMatrix(r, 1, vb::Date::parseYmd(x.data).format());
        elenco.setTextMatrix(r, 2, x.descrizione);
        elenco.setTextMatrix(r, 3, amb::printing::formimporto(program_.settings(), x.importo));
        elenco.setTextMatrix(r, 4, x.entrata ? "Entrata" : "Uscita");
    }
}

void Ambcas::nuovomovimento()
{
    // Zero makes the next memorizza register a new entry instead of changing one, and makes
    // elimina ask for a choice.
    numero_ = 0;
    letto_ = RecMovimento{};
    data.setValue(forms::Date::fromVb(vb::today(program_.install())));
    descrizione.setText("");
    documento.setText("");
    importo.setText("");
    entrata.setValue(true);
    caricacontropartite(true, 0);
    scegli(mezzo, 0);
    Label9.setCaption("Nuovo movimento");
    // Last, after the boxes are set: values set later would count as typed work and the close box
    // would ask about them.
    typed_.take();
}

void Ambcas::caricamovimento(int row)
{
    if (row < 1 || row > static_cast<int>(numeri_.size()))
        return;
    const long n = numeri_[static_cast<size_t>(row - 1)];
    RecMovimento m;
    CasFiles& f = program_.files();
    if (f.gio.read(n, m) != vb::ReadStatus::Found) {
        avviso(program_.app(), "Impossibile leggere il movimento " + std::to_string(n) +
                                   " dal file " + f.gio.path());
        if (f.gio.file().err())
            f.gio.file().err().dismiss("the failed read has been told naming the journal");
        return;
    }
    // The list may be out of date: an entry annulled meanwhile is refused and the list rebuilt
    // without it.
    if (m.tipo != cassa || m.annullato != 0) {
        avviso(program_.app(),
               "Il movimento " + std::to_string(n) + " non è più un movimento di cassa in vigore");
        caricaelenco();
        return;
    }
    // Set only after the checks, so a refused click leaves the form on the movement it held.
    numero_ = n;
    letto_ = m;
    const vb::Date d = vb::Date::parseYmd(m.data);
    if (d.isValid())
        data.setValue(forms::Date::fromVb(d));
    descrizione.setText(vb::trim(m.descrizione));
    documento.setText(vb::trim(m.documento));
    importo.setText(amb::printing::formimporto(program_.settings(), m.importo1));
    const bool diEntrata = m.segno1 == 1;
    if (diEntrata)
        entrata.setValue(true);
    else
        uscita.setValue(true);
    // Done after the option is set, so this list and choice stand even if setting it ran its Click
    // handler, which selects item 0. A receipt with conto1 "51010003" selects item 3 of the
    // revenue texts.
    caricacontropartite(diEntrata, numeroDopo(m.conto1));
    scegli(mezzo, numeroDopo(m.conto2));
    Label9.setCaption("Movimento n. " + std::to_string(n));
    typed_.take();
}

bool Ambcas::memorizza()
{
    MovimentoCassa m;
    m.data = data.value().toVb().ymd();
    m.descrizione = vb::trim(descrizione.text());
    m.documento = vb::trim(documento.text());
    m.entrata = entrata.value();
    m.uscita = uscita.value();
    // No selection is a negative index, which has no item data and counts as 0, the generic
    // counter-part; the means below likewise falls back to cash.
    const int cp = contropartita.listIndex();
    m.contropartita = cp < 0 ? 0 : static_cast<int>(contropartita.itemData(cp));
    const int mz = mezzo.listIndex();
    m.mezzo = mz < 0 ? 0 : static_cast<int>(mezzo.itemData(mz));
    // The typed text may use a decimal comma ("150,00" is 150); text without a number, such as
    // "abc", is left for the payments function to refuse.
    m.importo =
        amb::printing::arrotimporto(program_.settings(), amb::archives::valvirgola(importo.text()));
    CasFiles& f = program_.files();
    // numero_ alone decides between a new entry and a change; a change also gets letto_, the entry
    // as it was when loaded.
    const amb::payments::AppendResult r =
        numero_ == 0
            ? amb::payments::registraMovimentoCassa(f.tot, f.con, f.gio, m)
            : amb::payments::modificaMovimentoCassa(f.tot, f.con, f.gio, numero_, letto_, m);
    if (!r) {
        if (program_.err())
            program_.err().dismiss("the refusal names the file that failed");
        avviso(program_.app(), r.message("il movimento non è stato memorizzato"));
        return false;
    }
    program_.app().msgBox("Movimento n. " + std::to_string(r.numero) + " memorizzato",
                          forms::MsgStyle::OkOnly | forms::MsgIcon::Information, titolo);
    nuovomovimento();
    caricaelenco();
    return true;
}

bool Ambcas::elimina()
{
    if (numero_ == 0) {
        avviso(program_.app(), "Scegliere nell'elenco il movimento da eliminare");
        return false;
    }
    if (program_.app().msgBox(
            "Confermi l'eliminazione del movimento n. " + std::to_string(numero_) + "?",
            forms::MsgStyle::YesNo | forms::MsgIcon::Question, titolo) != forms::MsgResult::Yes)
        return false;
    CasFiles& f = program_.files();
    // The entry stays in the journal under its number with annullato set, and caricaelenco passes
    // over it; the numbers of later entries do not move.
    const amb::payments::AppendResult r =
        amb::payments::eliminaMovimentoCassa(f.tot, f.con, f.gio, numero_, letto_);
    if (!r) {
        if (program_.err())
            program_.err().dismiss("the refusal names the file that failed");
        avviso(program_.app(), r.message("il movimento non è stato eliminato"));
        return false;
    }
    nuovomovimento();
    caricaelenco();
    return true;
}

void Ambcas::bottone_Click(int index)
{
    switch (index) {
    case bottoneFine:
        program_.endProgram();
        break;
    case bottoneNuovo:
        nuovomovimento();
        break;
    case bottoneSalva:
        memorizza();
        break;
    case bottoneElimina:
        elimina();
        break;
    case bottoneElenco:
        caricaelenco();
        break;
    default:
        break;
    }
}

} // namespace ambcas
