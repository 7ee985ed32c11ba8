// The editor's window: its load and first activation for the open document, the panels, the
// VAT lines with their totals, the due dates and instalments, and the command bar. The boxes
// show the program's open document (FatturaAperta); the VAT amounts are kept in its records as
// they are typed, every other box is read back by the save.

#include "purchases/ambftr/ambftea.h"

#include "common/archives/installed_programs.h"
#include "common/archives/received_rows.h"
#include "common/archives/rows_file.h"
#include "common/archives/tribute_codes.h"
#include "common/docedit/line_editor.h"
#include "common/docedit/window_behaviour.h"
#include "common/invoices/due_dates.h"
#include "common/printing/number_format.h"
#include "common/printing/settings_load.h"
#include "common/program/skeleton.h"
#include "common/records/invoice.h"
#include "platform/forms/application.h"
#include "platform/forms/bound_texts.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/record_read.h"
#include "platform/forms/typed_work.h"
#include "platform/vb/date.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"
#include "platform/vb/working_date.h"
#include "purchases/ambftr/ambftem.h"
#include "purchases/ambftr/ambftex.h"
#include "purchases/ambftr/ambftr.h"
#include "purchases/ambftr/program.h"
#include "purchases/ambftr/received_posting.h"
#include "purchases/ambftr/received_save.h"

namespace ambftr {

using amb::records::CounterSlot;
using forms::MsgIcon;
using forms::MsgStyle;

namespace {

// The plain text of a number: "12.5", ".5", "-1".
std::string semplice(double x)
{
    return amb::archives::cellNumber(x);
}

// The plain text of an amount, empty for 0.
std::string sempliceVuoto(double x)
{
    return x == 0 ? std::string() : semplice(x);
}

} // namespace

// Builds the window in two steps: first the fixed captions, limits and visibility, then the event
// handlers. The open document is not read here; Form_Load fills the lists, and the first
// Form_Activate brings in the document.
Ambftea::Ambftea(Program& program)
    : forms::Form(program.app(), "ambftea", {0, 0, 14910, 8520}, "Memorizzazione fattura ricevuta"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    setBackColor(forms::Color{0x00B1703A});
    static const char* const etichette[5] = {"Numero del documento", "Data del documento",
                                             "Data di registrazione", "Numero registro iva",
                                             "Numero di protocollo personalizzato"};
    for (int i = 0; i < 5; ++i)
        etichetta[i].setCaption(etichette[i]);
    // Boxes 1, 2 and 4 stay hidden: the two dates are shown by text3, and only the boxes given a
    // place below are seen.
    for (int i = 0; i < 7; ++i) {
        Text2[i].setContainer(i < 5 ? &Frame1 : &Frame3);
        Text2[i].setVisible(i == 0 || i == 3 || i == 5 || i == 6);
    }
    Text2[0].setRect({2580, 240, 1800, 315});
    // The number goes into the invoice's number field through the header's boxes: bound for
    // its length alone.
    (void)forms::bind<&amb::records::RecFattura::numero>(Text2[0]);
    Text2[3].setRect({3060, 960, 1500, 315});
    Text2[5].setRect({7900, 640, 1600, 315});
    Text2[6].setRect({7900, 1040, 1600, 315});
    text3[0].setVisible(false);
    static const char* const nomiVoci[3] = {"Tipo di documento (voce di costo principale)",
                                            "Scorpora e attribusci l'importo alla diversa voce",
                                            "Scorpora e attribusci l'importo alla diversa voce"};
    for (int i = 0; i < 3; ++i)
        voci[i].setCaption(nomiVoci[i]);
    for (int k = 0; k < rate; ++k) {
        rata[k].setCaption(std::to_string(k + 1) + "' rata");
        dsca[k].setMaxLength(10);
        sca[k].setMaxLength(40);
        sca[k].setAlignment(forms::Alignment::Right);
    }
    static const char* const intestazioniIva[6] = {"Codice iva", "Imponibile", "Imposta",
                                                   "Tipo",       "Esenzione",  "Esente"};
    for (int i = 0; i < 6; ++i)
        colonnaIva[i].setCaption(intestazioniIva[i]);
    colonnaScadenze[0].setCaption("Data scadenza");
    colonnaScadenze[1].setCaption("Importo");
    colonnaScadenze[2].setCaption("Modalità di pagamento");
    for (int i = 0; i < righeIva; ++i) {
        impon[i].setMaxLength(10);
        ivai[i].setMaxLength(10);
        esent[i].setMaxLength(10);
        // Black reads on the red of a reverse-charge code and on the orange of an intra one,
        // where white does not.
        part[i].setForeColor(forms::colorBlack);
        part[i].setAlignment(forms::Alignment::Center);
    }
    static const char* const flags[5] = {
        "Riporta il documento nello spesometro", "Documento riepilogativo",
        "Documento con iva non esposta in fattura", "Autofattura", "Operazioni in reverse charge"};
    for (int i = 0; i < 5; ++i)
        xxiva[i].setCaption(flags[i]);
    // All the panel switches start hidden. mostrapannello then shows the three that belong to the
    // panel on view.
    for (auto* a : {&comando1, &comando2, &comando5})
        for (int i = 0; i < a->count(); ++i)
            (*a)[i].setVisible(false);
    for (int i = 0; i < comando4.count(); ++i)
        comando4[i].setVisible(false);
    for (int i = 0; i < 3; ++i) {
        comando1[i].setCaption("Iva differita");
        comando2[i].setCaption("Dettaglio imponibili");
        comando5[i].setCaption("Spesometro");
    }
    for (int i = 0; i < comando4.count(); ++i)
        comando4[i].setCaption("Ritenute d'acconto");
    static const char* const captions[6] = {"Esci",      "Memorizza", "PDF",
                                            "Fornitore", "Elimina",   "Righe"};
    for (int i = 0; i < 6; ++i)
        bottone[i].setCaption(captions[i]);
    static const char* const pdfCaptions[4] = {"...", "Apri", "N", "X"};
    for (int i = 0; i < 4; ++i)
        command3d2[i].setCaption(pdfCaptions[i]);
    command3d2[2].setContainer(nullptr);
    for (int i : {0, 1, 3})
        command3d2[i].setVisible(false);
    Label2.setVisible(false);
    pdf.setVisible(false);
    pdf.setForeColor(forms::rgb(128, 0, 0));
    VScroll1.setMin(1);
    VScroll1.setMax(5);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    // The close box asks, as "Esci" does, before it drops what was typed.
    forms::closeBoxAsks(
        *this, [this] { return datiDigitati(); }, [this] { program_.ambftr().show(); });
    VScroll1.Change = [this] { VScroll1_Change(); };
    impon.Change = [this](int i) { impon_Change(i); };
    ivai.Change = [this](int i) { ivai_Change(i); };
    esent.Change = [this](int i) { esent_Change(i); };
    text3.Change = [this](int i) { text3_Change(i); };
    esig.Click = [this] { esig_Click(); };
    // The dates come first: calcrate empties the amounts of the instalments the chosen mode does
    // not have, then calcrateftr writes the shares of those it has.
    Combo1.Click = [this] {
        calcrate();
        calcrateftr();
    };
    dsca.Change = [this](int k) { dsca_Change(k); };
    dsca.LostFocus = [this](int k) { dsca_LostFocus(k); };
    // The picker writes its date into the box when its list closes, not whenever its value
    // changes. dsca_Change sets the picker to today for an empty box, and a picker that wrote back
    // on each change would turn that emptiness into a due date.
    ddsca.CloseUp = [this](int k) { dsca[k].setText(ddsca[k].text()); };
    rascad.Change = [this](int k) { datiRitenuta_Change(rascad, rrascad, k); };
    ravers.Change = [this](int k) { datiRitenuta_Change(ravers, rravers, k); };
    rrascad.CloseUp = [this](int k) { rascad[k].setText(rrascad[k].text()); };
    rravers.CloseUp = [this](int k) { ravers[k].setText(rravers[k].text()); };
    rascad.LostFocus = [this](int k) { forms::leaveDateBox(rascad[k]); };
    ravers.LostFocus = [this](int k) { forms::leaveDateBox(ravers[k]); };
    comando1.Click = [this](int) { comando1_Click(); };
    comando2.Click = [this](int) { mostrapannello(Pannello::Imponibili); };
    comando4.Click = [this](int) { mostrapannello(Pannello::Ritenute); };
    comando5.Click = [this](int) { mostrapannello(Pannello::Spesometro); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    command3d2.Click = [this](int i) { command3d2_Click(i); };
    forms::pressedLook(bottone, 8010, 8030);
    forms::pressedLook(command3d2, 240, 250);
    for (auto* a : {&comando1, &comando2, &comando4, &comando5})
        forms::pressedLook(*a, 360, 370);
    tasti();
}

const amb::records::RecFattura& Ambftea::fattura() const
{
    return program_.fatturaAperta().fattura;
}

const amb::records::RecFattura2& Ambftea::fattura2() const
{
    return program_.fatturaAperta().fattura2;
}

// Loads what every document shares, the settings and the tables. The settings are needed later to
// format the totals and to compute VAT and instalments.
void Ambftea::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    amb::printing::caricaconfig(app(), program_.settings());
    caricatabftr();
}

// Fills the lists from the code tables. A list position stands for a code, entry 0 being code 1,
// so entries with a blank description are added too: leaving one out would shift all the codes
// after it.
void Ambftea::caricatabftr()
{
    program_.caricatabelle();
    const amb::archives::CodeTables& t = program_.tabelle();
    Combo5.clear();
    for (int i = 1; i <= 10; ++i)
        Combo5.addItem(std::to_string(i));
    Combo1.clear();
    for (int m = 1; m <= 60; ++m)
        Combo1.addItem(t.paymentTerm(m).descrizione);
    Combo2.clear();
    Combo3.clear();
    Combo4.clear();
    for (int k = 1; k <= 100; ++k) {
        const std::string voce = vb::trim(t.costType(k).descrizione);
        Combo2.addItem(voce);
        Combo3.addItem(voce);
        Combo4.addItem(voce);
    }
    vb::Err err;
    // No table: ten empty entries. One that cannot be read gives them too, and is said, so
    // that a withholding is not recorded without its tribute code unknowingly.
    const std::string tributiPath = program_.companyFile(amb::archives::TributeCodes::fileName);
    const auto tributi = amb::archives::TributeCodes::read(err, tributiPath);
    if (!tributi)
        forms::showFileError(app(), err, tributiPath);
    tabelle.tributi = tributi ? tributi->righe : amb::archives::TributeCodes{}.righe;
    Combo6.clear();
    for (const std::string& r : tabelle.tributi)
        Combo6.addItem(r);
    const auto installed =
        amb::archives::InstalledPrograms::read(program_.install().programFile("ambrelo.prg"));
    tabelle.contattiva = installed.has("=PIA") ? 1 : 0;
}

// The window is activated again whenever it comes back to the front, for instance from the rows
// form, and a second load would drop what was typed. The mark is set before loading, so an
// activation raised during the load finds it and returns.
void Ambftea::Form_Activate()
{
    if (program_.fatturacaricata != 0)
        return;
    program_.fatturacaricata = 1;
    righeaperte = 0;
    impostafattura();
}

// Shows one of the four panels and remembers it for esig_Click. Each switch array leads to one
// fixed panel: comando1 to the deferred VAT, comando2 to the taxable amounts, comando4 to the
// withholdings, comando5 to the spesometro. The index only tells on which panel that button sits.
void Ambftea::mostrapannello(Pannello p)
{
    pannello_ = p;
    Frame4.setVisible(p == Pannello::Imponibili);
    Frame5.setVisible(p == Pannello::Ritenute);
    ivadiff.setVisible(p == Pannello::IvaDifferita);
    Frame6.setVisible(p == Pannello::Spesometro);
    // The switches of the panel shown: to each of the three others.
    const bool f4 = p == Pannello::Imponibili, f5 = p == Pannello::Ritenute;
    const bool iv = p == Pannello::IvaDifferita, f6 = p == Pannello::Spesometro;
    comando5[0].setVisible(f4);
    comando4[0].setVisible(f4);
    comando1[0].setVisible(f4);
    comando5[2].setVisible(f5);
    comando2[1].setVisible(f5);
    comando1[1].setVisible(f5);
    comando5[1].setVisible(iv);
    comando4[1].setVisible(iv);
    comando2[0].setVisible(iv);
    comando2[2].setVisible(f6);
    comando4[5].setVisible(f6);
    comando1[2].setVisible(f6);
    // The first box of each panel, in the order of Pannello.
    forms::Control* const primi[4] = {&impon[0], &raimpo[0], &tmese[0], &xxiva[0]};
    // The panel's enum value is the index here, so a change in the order of Pannello needs the
    // same change in this array.
    primi[static_cast<int>(p)]->setFocus();
}

// When deferred VAT is not admitted, the panel on view stays.
void Ambftea::comando1_Click()
{
    if (amb::docedit::ivaDifferitaAmmessa(app(), esig))
        mostrapannello(Pannello::IvaDifferita);
}

// Unticking the deferral while its own panel is open goes back to the taxable amounts, so that the
// deferral data are not left on view for a document without deferral. From any other panel nothing
// moves.
void Ambftea::esig_Click()
{
    if (esig.value() != forms::CheckBox::Checked && pannello_ == Pannello::IvaDifferita)
        mostrapannello(Pannello::Imponibili);
}

// Prepares the window for the open document. With modifica at 0 the boxes are cleared and filled
// from a new or a stored document; with any other value they keep their contents, and only the
// panel, the deferral tick, the supplier's name and the pickers are refreshed.
void Ambftea::impostafattura()
{
    mostrapannello(Pannello::Imponibili);
    // The tables decide the starting tick. nuovaFattura may still remove it for a supplier whose
    // VAT cannot be deferred, so this has to come first.
    const bool differita = program_.tabelle().ivaDifferita();
    esig.setVisible(differita);
    esig.setValue(differita ? forms::CheckBox::Checked : forms::CheckBox::Unchecked);
    if (program_.modifica == 0) {
        caricando = 1; // the lists' first entries compute nothing yet
        for (auto* c : {&Combo1, &Combo2, &Combo3, &Combo4, &Combo5, &Combo6})
            c->setListIndex(0);
        caricando = 0;
        // The ninth pair, index 8, is filled by text3_Change from the document's date. The
        // clearing therefore comes before the document is loaded and that date is set.
        for (int i = 0; i < 9; ++i) {
            tmese[i].setText("");
            tanno[i].setText("");
        }
        for (int i = 0; i < 8; ++i) {
            timp[i].setText("");
            tiva[i].setText("");
        }
        for (int i = 0; i < 4; ++i) {
            raimpo[i].setText("");
            raimp[i].setText("");
            rascad[i].setText("");
            ravers[i].setText("");
        }
        for (int i = 0; i < 5; ++i)
            xxiva[i].setValue(forms::CheckBox::Unchecked);
        // Registration number 0 asks for a new document, any other for the stored record of that
        // number. Both methods return false when a record could not be read.
        if (program_.numregistrazione == 0 ? !nuovaFattura() : !fatturaMemorizzata()) {
            // Said: back to the register.
            unload();
            return;
        }
    }
    fornitore.setCaption(vb::trim(program_.fatturaAperta().fornitore.nome));
    // A valid due date has already moved its picker through dsca_Change. The others are put on
    // today, while their boxes stay as they are.
    for (int k = 0; k < 4; ++k)
        if (!vb::Date::parse(vb::trim(dsca[k].text())).isValid())
            ddsca[k].setValue(forms::Date::fromVb(vb::today(program_.install())));
    Text2[0].setFocus();
}

// Opens an empty document for the chosen supplier. The supplier is read first, so a failed read
// leaves the open document as it was. The order after that matters: dates and totals before the
// payment mode, and the comparison copies last of all.
bool Ambftea::nuovaFattura()
{
    FatturaAperta& doc = program_.fatturaAperta();
    amb::records::RecFornitore fornitore;
    if (!leggifornitore(program_.numfornitore, fornitore))
        return false;
    doc.nuova(program_.numfornitore, fornitore, program_.notacredito);
    ReceivedFiles& f = program_.files();
    if (vb::trim(doc.fornitore.ivanondifferibile) == "1")
        esig.setValue(forms::CheckBox::Unchecked);
    command3d2[2].setVisible(true);
    setCaption(program_.notacredito == 1 ? "Memorizzazione nota di credito ricevuta"
                                         : "Memorizzazione fattura ricevuta");
    // With mostrando_ at 1 the amount handlers return at once. Without it, each emptied taxable
    // box would write a computed VAT into the box beside it and add up the totals again.
    mostrando_ = 1;
    for (int i = 0; i < righeIva; ++i) {
        impon[i].setText("");
        ivai[i].setText("");
        esent[i].setText("");
    }
    mostrando_ = 0;
    Text2[0].setText("");
    caricando = 1; // the date boxes take their texts before the payment mode is chosen
    text3[1].setValue(forms::Date::fromVb(vb::today(program_.install())));
    text3[2].setText(program_.datalavoro);
    caricando = 0;
    // A proposal only: the counter is read here and not raised, so with a count of 41 the box
    // shows 42 and nothing is reserved.
    Text2[3].setText(std::to_string(f.tot.read(CounterSlot::FattureRicevute).count + 1));
    Text2[5].setText("");
    Text2[6].setText("");
    // Only "0" in the supplier's record clears the tick; a blank field leaves the document ticked.
    xxiva[0].setValue(vb::trim(doc.fornitore.spesometro) == "0" ? forms::CheckBox::Unchecked
                                                                : forms::CheckBox::Checked);
    prendilink();
    // Brings totaledoc_ to the new document's total before a payment mode is chosen. The choice
    // runs calcrateftr, which would otherwise share out the total of the document shown before.
    totaliivaftr();
    // The supplier's own payment mode; one that is none of the 60 leaves the first.
    const auto modo = vb::cint(vb::val(doc.fornitore.pagamento));
    const std::string testo = vb::trim(doc.fornitore.pagamento);
    if (!testo.empty() && modo && *modo >= 0 && *modo <= 60)
        Combo1.setListIndex(*modo - 1);
    // The date set above computed no due dates, because caricando was 1. This call gives them also
    // when the payment mode stays on the first entry.
    calcrate();
    // A new document has nothing stored to delete; fatturaMemorizzata shows the button again.
    bottone[4].setVisible(false);
    pdf.setCaption("");
    VScroll1.setValue(1);
    // The direct call fills the first page whether or not the bar had to move.
    VScroll1_Change();
    // What the boxes give with nothing typed yet: "Esci" asks before dropping anything more.
    doc.mostrata = doc.fattura;
    doc.mostrata2 = doc.fattura2;
    compilaRecord(program_, doc.mostrata, doc.mostrata2);
    return true;
}

// A number below 1 means no supplier: it gives an empty record and counts as success. Only a real
// read that fails returns false.
bool Ambftea::leggifornitore(long n, amb::records::RecFornitore& s)
{
    s = {};
    return n < 1 || forms::readRecord(app(), program_.files().forn, n, s);
}

// Compiles the boxes onto copies of the records and compares the encoded bytes with the copies
// made at loading. Those were compiled in the same way, so whatever compilaRecord does to a value
// is on both sides, and a difference means a change since then. The open document itself is not
// altered.
bool Ambftea::datiDigitati()
{
    const FatturaAperta& doc = program_.fatturaAperta();
    amb::records::RecFattura f = doc.fattura;
    amb::records::RecFattura2 f2 = doc.fattura2;
    compilaRecord(program_, f, f2);
    return vb::encodeRecord(f) != vb::encodeRecord(doc.mostrata) ||
           vb::encodeRecord(f2) != vb::encodeRecord(doc.mostrata2);
}

// Opens the stored document numbered numregistrazione. Both records and the supplier are read into
// locals first, so a failure in any of them leaves the open document untouched.
bool Ambftea::fatturaMemorizzata()
{
    FatturaAperta& doc = program_.fatturaAperta();
    ReceivedFiles& f = program_.files();
    const long n = program_.numregistrazione;
    // Both records are written back at saving: neither may be taken for an empty one.
    amb::records::RecFattura r;
    amb::records::RecFattura2 r2;
    if (!forms::readRecord(app(), f.ftr, n, r) || !forms::readRecord(app(), f.f2r, n, r2))
        return false;
    amb::records::RecFornitore fornitore;
    if (!leggifornitore(r.numcli, fornitore))
        return false;
    doc.memorizzata(n, r, r2, fornitore);
    command3d2[2].setVisible(false);
    program_.numfornitore = r.numcli;
    setCaption(r.notacredito == 1 ? "Modifica dati nota di credito ricevuta"
                                  : "Modifica dati fattura ricevuta");
    // A stored document with link 0 receives one now, before the comparison copies are made, so
    // the new link does not count as something typed.
    if (doc.fattura.link == 0)
        prendilink();
    program_.notacredito = r.notacredito;
    // While caricando is 1, calcrate and calcrateftr return at once. The changes raised by filling
    // the boxes therefore cannot replace the stored instalments with computed ones.
    caricando = 1;
    caricafatftr();
    caricando = 0;
    doc.mostrata = doc.fattura;
    doc.mostrata2 = doc.fattura2;
    compilaRecord(program_, doc.mostrata, doc.mostrata2);
    bottone[4].setVisible(true);
    return true;
}

void Ambftea::prendilink()
{
    // The serial of counters slot 10, raised under its lock; past 16,777,216 it starts again
    // at 1, and a link whose rows file is already in the folder is passed over.
    ReceivedFiles& f = program_.files();
    float link = 0;
    // The raised serial is written to the counter at once, so a document given up later leaves a
    // gap in the serials. A float holds every whole number only up to 16,777,216, which is why the
    // serial must start again there.
    const bool preso = f.tot.update(CounterSlot::FattureRicevute, [&](auto& c) {
        float s = c.serial;
        // The loop has an upper bound, so a folder full of rows files cannot keep the counter
        // locked for ever.
        for (long giri = 0; giri <= amb::archives::maxCount; ++giri) {
            s = amb::archives::nextSerial(s);
            if (!vb::fileExists(program_.companyFile(amb::archives::receivedRowsFile(s))))
                break;
        }
        c.serial = s;
        link = s;
        return true;
    });
    // When the counter cannot be updated the error is shown and the document keeps the link it
    // had.
    if (!preso) {
        forms::showFileError(app(), f.tot.err(), f.tot.path());
        return;
    }
    program_.fatturaAperta().fattura.link = link;
}

double& Ambftea::imponibile(int linea)
{
    FatturaAperta& d = program_.fatturaAperta();
    return linea <= 8 ? d.fattura.imponibile[linea - 1] : d.fattura2.imponibile[linea - 9];
}
double& Ambftea::imposta(int linea)
{
    FatturaAperta& d = program_.fatturaAperta();
    return linea <= 8 ? d.fattura.imposta[linea - 1] : d.fattura2.imposta[linea - 9];
}
double& Ambftea::esente(int linea)
{
    FatturaAperta& d = program_.fatturaAperta();
    return linea <= 8 ? d.fattura.esente[linea - 1] : d.fattura2.esente[linea - 9];
}

// A code with a blank rate reads as 0.
double Ambftea::aliquota(int linea) const
{
    return vb::val(program_.tabelle().vatCodeReceived(linea).iva);
}

// Fills the rows with the lines that start at the bar's value. Nothing needs to be read back from
// the rows shown before, since the amounts went into the document as they were typed. The bar
// already stands at its new value, so the handlers raised by the refill write to the new lines.
void Ambftea::VScroll1_Change()
{
    const int v = VScroll1.value();
    const amb::archives::CodeTables& t = program_.tabelle();
    // A working copy: refilling a taxable box writes a recomputed VAT, which the copy's VAT
    // then overwrites, so a VAT corrected by hand survives the page change.
    std::array<std::array<double, 3>, lineeIva + 1> copia{};
    for (int n = 1; n <= lineeIva; ++n)
        copia[n] = {imponibile(n), imposta(n), esente(n)};
    // One digit per VAT code, in code order; a code beyond the end of the text counts as 0. With
    // "012", code 2 is marked RC and code 3 INT.
    const std::string tipi = t.cell(4, 0, 0);
    for (int i = 0; i < righeIva; ++i) {
        const int n = v + i;
        if (n > lineeIva)
            break;
        const int tipo = n <= static_cast<int>(tipi.size())
                             ? static_cast<int>(vb::val(tipi.substr(n - 1, 1)))
                             : 0;
        part[i].setCaption(tipo == 1 ? "RC" : tipo == 2 ? "INT" : "");
        part[i].setBackColor(tipo == 1   ? forms::rgb(255, 0, 0)
                             : tipo == 2 ? forms::rgb(255, 128, 0)
                                         : forms::rgb(255, 255, 255));
        // The register description: the code's description line without its kind and end.
        const std::string descrizione = t.exemptionReceived(n).descrizione;
        const amb::archives::VatCodeReceived codice = t.vatCodeReceived(n);
        const std::string rate = vb::trim(codice.iva);
        std::string etichettaIva;
        // A description of at least two characters is shown as it is. Otherwise the label is made
        // from the rate: rate 22 with detr 50 gives "Aliquota iva 22% Detr 50%", and with detr 100
        // the second part is left out.
        if (vb::trim(descrizione).size() >= 2) {
            etichettaIva = descrizione;
        } else if (rate.empty()) {
            etichettaIva = "Non definito";
        } else {
            etichettaIva = "Aliquota iva " + rate + "%";
            const double detr = vb::val(codice.detr);
            if (detr != 100)
                etichettaIva += " Detr " + semplice(detr) + "%";
        }
        iv[i].setCaption(etichettaIva);
        es[i].setCaption(t.cell(4, n, 0));
        // The three boxes must be filled in this order. If the document holds a hand-corrected VAT
        // of 21.99, filling the taxable box first replaces it with the computed VAT, and the next
        // line puts 21.99 back.
        impon[i].setText(sempliceVuoto(copia[n][0]));
        ivai[i].setText(sempliceVuoto(copia[n][1]));
        esent[i].setText(sempliceVuoto(copia[n][2]));
    }
}

// Adds up all the VAT lines, not just those on view, and then shares the new total among the
// instalments. The total is the taxable amounts plus VAT plus exempt amounts: 100, 22 and 5 make
// 127.
void Ambftea::totaliivaftr()
{
    double t[3] = {0, 0, 0};
    for (int linea = 1; linea <= lineeIva; ++linea) {
        t[0] += imponibile(linea);
        t[1] += imposta(linea);
        t[2] += esente(linea);
    }
    const amb::printing::Settings& s = program_.settings();
    for (int i = 0; i < 3; ++i)
        total[i].setCaption(amb::printing::formimporto(s, t[i]) + " ");
    totaledoc_ = t[1] + t[0] + t[2];
    total[3].setCaption(amb::printing::formimporto(s, totaledoc_) + " ");
    calcrateftr();
}

// Runs at each change of the text, so the VAT follows while the amount is being typed, and a VAT
// corrected by hand is replaced when the taxable amount changes again. Writing the VAT box runs
// ivai_Change, which stores it.
void Ambftea::impon_Change(int index)
{
    const int linea = VScroll1.value() + index;
    // On the last pages some rows may lie beyond the last VAT line; their boxes have no place in
    // the records.
    if (mostrando_ == 1 || linea > lineeIva)
        return;
    // A typed amount reads the Italian way: "12,50" is 12.5.
    imponibile(linea) = amb::archives::valvirgola(impon[index].text());
    const double iva =
        amb::printing::calcpercsup(program_.settings(), imponibile(linea), aliquota(linea));
    ivai[index].setText(semplice(iva));
    // Needed even though ivai_Change adds up too: with a rate of 0 the VAT text can stay the same
    // while the taxable amount has changed.
    totaliivaftr();
}

// Stores the VAT alone and leaves the taxable amount as it is, which is what lets a rounding
// difference be corrected by hand.
void Ambftea::ivai_Change(int index)
{
    const int linea = VScroll1.value() + index;
    if (mostrando_ == 1 || linea > lineeIva)
        return;
    imposta(linea) = amb::archives::valvirgola(ivai[index].text());
    totaliivaftr();
}

void Ambftea::esent_Change(int index)
{
    const int linea = VScroll1.value() + index;
    if (mostrando_ == 1 || linea > lineeIva)
        return;
    esente(linea) = amb::archives::valvirgola(esent[index].text());
    totaliivaftr();
}

// A date still half typed does not parse and changes nothing. A valid document date moves the due
// dates; their amounts depend on the total and stay.
void Ambftea::text3_Change(int index)
{
    const std::string testo = vb::trim(text3[index].text());
    const vb::Date data = vb::Date::parse(testo);
    if (!data.isValid())
        return;
    if (index == 1) {
        calcrate();
        // For a document dated 15/03/2024 the ninth pair becomes month "03" and year "2025", the
        // same month one year later.
        tmese[8].setText(testo.substr(3, 2));
        tanno[8].setText(std::to_string(data.year() + 1));
    } else if (index == 2) {
        // A valid registration date becomes the working date.
        program_.datalavoro = data.format();
    }
}

// The rule text of the chosen payment mode, list entry 0 being mode 1. With no entry selected the
// rule is empty.
std::string Ambftea::codifica() const
{
    const int modo = Combo1.listIndex() + 1;
    if (modo < 1 || modo > 60)
        return {};
    return vb::trim(program_.tabelle().paymentTerm(modo).regola);
}

// The due date counts from the document's date; if that is not valid, from the working date, and
// if that is not valid either, from today. An instalment date can thus be computed while the
// document's date is still missing.
std::string Ambftea::calcscadftr(int mesi, int fineMese, int giorno) const
{
    vb::Date base = vb::Date::parse(vb::trim(text3[1].text()));
    if (!base.isValid())
        base = vb::Date::parse(program_.datalavoro);
    if (!base.isValid())
        base = vb::today(program_.install());
    return amb::invoices::calcscad(base.day(), base.month(), base.year(), mesi, fineMese != 0,
                                   giorno, amb::invoices::spostamenti(program_.tabelle()));
}

// Rewrites the due dates from the payment rule. An instalment after the first exists only if its
// months are above 0; with months 1, 2, 0, 0 the first two get a date and the others lose both
// date and amount. The first has a date even with 0 months.
void Ambftea::calcrate()
{
    if (caricando == 1)
        return;
    const auto rule = amb::archives::CodeTables::parseRule(codifica());
    for (int k = rate - 1; k >= 1; --k) {
        const int mesi = rule.mesi[static_cast<size_t>(k)];
        if (mesi > 0) {
            dsca[k].setText(calcscadftr(mesi, rule.fineMese ? 1 : 0, rule.giorni));
        } else {
            dsca[k].setText("");
            sca[k].setText("");
        }
    }
    dsca[0].setText(calcscadftr(rule.mesi[0], rule.fineMese ? 1 : 0, rule.giorni));
}

// Writes the shares of the document's total. An instalment without a share keeps its box as it is,
// so emptying it is left to calcrate. Amounts typed by hand are replaced here when the total or
// the payment mode changes.
void Ambftea::calcrateftr()
{
    if (caricando == 1)
        return;
    const auto rule = amb::archives::CodeTables::parseRule(codifica());
    const auto quote = amb::invoices::rate(program_.settings(), totaledoc_, rule);
    for (int k = rate - 1; k >= 0; --k)
        if (quote[static_cast<size_t>(k)])
            sca[k].setText(semplice(*quote[static_cast<size_t>(k)]));
}

// Keeps the picker in step with the typed date. A text that is no date puts the picker on today
// but leaves the box alone; datiRitenuta_Change does the same for the two dates of a withholding.
void Ambftea::dsca_Change(int k)
{
    const vb::Date d = vb::Date::parse(vb::trim(dsca[k].text()));
    ddsca[k].setValue(forms::Date::fromVb(d.isValid() ? d : vb::today(program_.install())));
}

void Ambftea::datiRitenuta_Change(forms::ControlArray<forms::TextBox>& box,
                                  forms::ControlArray<forms::DatePicker>& picker, int k)
{
    const vb::Date d = vb::Date::parse(vb::trim(box[k].text()));
    picker[k].setValue(forms::Date::fromVb(d.isValid() ? d : vb::today(program_.install())));
}

void Ambftea::dsca_LostFocus(int k)
{
    forms::leaveDateBox(dsca[k]);
}

// Enter walks through the boxes as the data are entered: taxable, VAT and exempt amount of each
// row, then date and amount of each instalment, and last Text2[5]. The key is set to 0 so that the
// box being left does not handle it as well.
void Ambftea::tasti()
{
    auto invio = [](forms::Control& prossimo, int& k) {
        if (k != forms::Key::Enter)
            return;
        k = 0;
        prossimo.setFocus();
    };
    impon.KeyPress = [this, invio](int i, int& k) { invio(ivai[i], k); };
    ivai.KeyPress = [this, invio](int i, int& k) { invio(esent[i], k); };
    esent.KeyPress = [this, invio](int i, int& k) {
        // After the last row on view, Enter goes on to the first due date; it does not scroll to
        // further VAT lines.
        if (i < righeIva - 1)
            invio(impon[i + 1], k);
        else
            invio(dsca[0], k);
    };
    dsca.KeyPress = [this, invio](int i, int& k) { invio(sca[i], k); };
    sca.KeyPress = [this, invio](int i, int& k) {
        if (i < 3)
            invio(dsca[i + 1], k);
        else
            invio(Text2[5], k);
    };
    text3.KeyDown = [this](int i, int& key, int) {
        if (key != forms::Key::Enter)
            return;
        key = 0;
        if (i == 1)
            text3[2].setFocus();
        else if (i == 2)
            Text2[3].setFocus();
    };
}

// The index follows the order of the captions given in the constructor, from "Esci" at 0 to
// "Righe" at 5.
void Ambftea::bottone_Click(int index)
{
    switch (index) {
    case 0:
        app().setMousePointer(forms::MousePointer::Default);
        if (datiDigitati() && !forms::uscireSenzaMemorizzare(app()))
            return;
        unload();
        // Back to 0 so that the next activation loads a document again.
        program_.fatturacaricata = 0;
        program_.ambftr().show();
        break;
    case 1:
        salvafatftr(program_);
        program_.aggiornaelenco = 1;
        break;
    case 2:
        // The PDF controls take the place of the command bar and of the document's total.
        for (int i = 0; i < 6; ++i)
            bottone[i].setVisible(false);
        importodoc.setVisible(false);
        total[3].setVisible(false);
        Label2.setVisible(true);
        pdf.setVisible(true);
        for (int i : {0, 1, 3})
            command3d2[i].setVisible(true);
        break;
    case 3:
        program_.modifica = 1;
        program_.ambftem().mostra();
        break;
    case 4: {
        // The stored document is marked deleted as it was read: what was typed is dropped.
        FatturaAperta& doc = program_.fatturaAperta();
        amb::records::RecFattura header = doc.caricata;
        // On false the editor stays open with everything typed. The header is a copy, so
        // doc.caricata is not the record handed over for changing.
        if (!eliminafatftr(program_, doc.numreg, doc.caricata, header))
            break;
        unload();
        program_.fatturacaricata = 0;
        program_.ambftr().show();
        break;
    }
    case 5:
        // The rows form over the editor, which keeps its data; the save then moves stock.
        righeaperte = 1;
        program_.modifica = 1;
        program_.ordinescelto = 0;
        // The link identifies the document's rows file. vb::str puts a space before a positive
        // number, so the trim turns " 7" into "7".
        program_.ambftex().numfat.setCaption(
            vb::trim(vb::str(static_cast<double>(program_.fatturaAperta().fattura.link))));
        program_.ambftex().apri();
        break;
    default:
        break;
    }
}

} // namespace ambftr
