/*
 * Edits one issued invoice or credit note: its number and dates, VAT lines, instalments,
 * withholding tax, deferred VAT and PDF path. Activating the window sets up the document named in
 * the shared Program, either a new one with proposed values or a stored one copied into the boxes.
 * From then on the Change handlers carry typed text into the document, and a changed amount runs
 * on through the VAT, the totals and the commission to the instalments. A loading flag holds back
 * the last two steps while stored values are being shown. Saving, deleting, rows, header and
 * FatturaPA are reached through the button row.
 */
#include "sales/ambfte/ambftea.h"

#include "common/ambinc/date_boxes.h"
#include "common/archives/pdf_settings.h"
#include "common/archives/rows_file.h"
#include "common/docedit/header_filling.h"
#include "common/docedit/window_behaviour.h"
#include "common/invoices/agent_lookup.h"
#include "common/invoices/due_dates.h"
#include "common/payments/collection.h"
#include "common/printing/number_format.h"
#include "common/records/counters.h"
#include "common/records/invoice.h"
#include "platform/forms/application.h"
#include "platform/forms/bound_texts.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/record_read.h"
#include "platform/forms/typed_work.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"
#include "platform/vb/working_date.h"
#include "sales/ambfte/ambfte.h"
#include "sales/ambfte/ambftek.h"
#include "sales/ambfte/ambftem.h"
#include "sales/ambfte/ambftepa.h"
#include "sales/ambfte/ambftex.h"
#include "sales/ambfte/invoice_save.h"
#include "sales/ambfte/program.h"

namespace ambfte {

using amb::records::CounterSlot;
using forms::MsgIcon;
using forms::MsgStyle;

namespace {

constexpr int rowPitch = 390;

// Amounts in the boxes: plain decimal text, empty for 0.
std::string testoImporto(double v)
{
    // The trim removes the blank that str puts in front of a positive number: 12.5 becomes "12.5".
    return v == 0 ? std::string() : vb::trim(vb::str(v));
}

std::string testoNumero(double v)
{
    // Unlike testoImporto it writes a zero, as "0", so a computed commission or instalment of
    // nothing stays visible in its box.
    return vb::trim(vb::str(v));
}

// The number a person typed in a box, the Italian way or the plain way.
double valore(const std::string& text)
{
    return amb::archives::valvirgola(text);
}

// A stored "ddmmyyyy" as the box shows it, blank when there is none.
std::string mostraScadenza(const std::string& ddmmyyyy)
{
    return vb::trim(ddmmyyyy).empty() ? std::string() : vb::shownFromDmy(ddmmyyyy);
}

const char* const pannelli[4] = {"Dettaglio imponibili", "Prospetto iva differita",
                                 "Prospetto ritenute d'acconto", "Prospetto spesometro"};

} // namespace

// Places the controls first and assigns the event handlers afterwards. VScroll1, for one, gets its
// range and value while it has no Change handler, so mostrarigheiva does not run on a half-built
// window.
Ambftea::Ambftea(Program& program)
    : forms::Form(program.app(), "ambftea", {0, 0, 12000, 8700}, "Memorizzazione fattura emessa"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);

    // Number, dates, protocol in the first frame; revenue amounts in the third.
    static const char* const captions[12] = {"Numero del documento",
                                             "Data di emissione",
                                             "Data di registrazione",
                                             "Numero di protocollo personalizzato",
                                             "Numero registro iva",
                                             "Modalità di pagamento",
                                             "Provvigione agente",
                                             "Aliquota",
                                             "Importo",
                                             "Tipo di documento (voce di ricavo principale)",
                                             "Scorpora e attribusci l'importo alla diversa voce",
                                             "Codice tributo"};
    // Captions, rectangles and frames are three parallel tables read with the same index, and each
    // rectangle is measured inside its own frame. A label added to one table has to be added to
    // the others and to the loop's limit.
    static const forms::Rect labelRects[12] = {
        {120, 270, 1800, 300},  {120, 600, 1800, 300},   {120, 930, 1800, 300},
        {120, 1260, 2700, 300}, {3540, 930, 2100, 300},  {120, 2040, 3600, 255},
        {120, 2700, 1800, 255}, {120, 3000, 700, 300},   {1560, 3000, 700, 300},
        {120, 60, 5520, 240},   {120, 420, 5520, 240},   {120, 2040, 3000, 255}};
    forms::Control* const labelFrames[12] = {&Frame1, &Frame1, &Frame1, &Frame1,
                                             &Frame1, &Frame2, &Frame2, &Frame2,
                                             &Frame2, &Frame3, &Frame3, &pannello[2]};
    for (int i = 0; i < 12; ++i) {
        etichetta[i].setContainer(labelFrames[i]);
        etichetta[i].setRect(labelRects[i]);
        etichetta[i].setCaption(captions[i]);
    }
    etichetta[9].setVisible(false);
    etichetta[10].setVisible(false);
    for (int i = 0; i < 7; ++i) {
        // Boxes 0 to 4 belong to the first frame and 5 and 6 to the third. Shown are the number
        // (0), the protocol (3) and the amounts of the two further revenue items (5 and 6).
        Text2[i].setContainer(i < 5 ? &Frame1 : &Frame3);
        Text2[i].setVisible(i == 0 || i == 3 || i == 5 || i == 6);
    }
    Text2[0].setRect({1920, 270, 1500, 300});
    // The number goes into the invoice's number field through the header's boxes: bound for
    // its length alone.
    (void)forms::bind<&amb::records::RecFattura::numero>(Text2[0]);
    Text2[3].setRect({2880, 1260, 1500, 300});
    Text2[5].setRect({4200, 600, 1440, 300});
    Text2[6].setRect({4200, 960, 1440, 300});
    text3[0].setVisible(false);
    for (int i = 1; i <= 2; ++i) {
        text3[i].setContainer(&Frame1);
        // Gives 600 for box 1 and 930 for box 2, the heights of the labels for the issue date and
        // the registration date.
        text3[i].setRect({1920, 270 + i * 330, 1500, 300});
    }
    Label3.setVisible(false);
    Label3.setCaption("Fattura integrata operazione reverse charge");
    // Instalments 5 and 6 are kept and stored, never shown.
    for (int i = 0; i < 6; ++i) {
        // Three instalments to a row: i = 2 stands at x 3920, y 300, while i = 3 starts the second
        // row at x 120, y 1140.
        const int x = 120 + (i % 3) * 1900;
        const int y = 300 + (i / 3) * 840;
        dsca[i].setContainer(&Frame2);
        dsca[i].setRect({x, y, 1200, 300});
        dsca[i].setMaxLength(10);
        ddsca[i].setContainer(&Frame2);
        ddsca[i].setRect({x + 1230, y, 300, 300});
        sca[i].setContainer(&Frame2);
        sca[i].setRect({x, y + 360, 1200, 300});
        sca[i].setAlignment(forms::Alignment::Right);
        for (forms::Control* c : {static_cast<forms::Control*>(&dsca[i]),
                                  static_cast<forms::Control*>(&ddsca[i]),
                                  static_cast<forms::Control*>(&sca[i])})
            c->setVisible(i < 4);
    }
    quartariga.place();
    for (int i = 0; i < 2; ++i) {
        pro[i].setContainer(&Frame2);
        pro[i].setRect({840 + i * 1440, 3000, i == 0 ? 700 : 1500, 300});
    }

    for (int p = 0; p < 4; ++p) {
        pannello[p].setCaption(pannelli[p]);
        pannello[p].setVisible(p == 0);
    }
    static const char* const colonne[3] = {"Imponibile", "Imposta", "Importi in esenzione iva"};
    static const forms::Rect colonneRect[3] = {
        {2640, 270, 1560, 240}, {4320, 270, 1440, 240}, {5880, 270, 2640, 240}};
    for (int k = 0; k < 3; ++k) {
        colonna[k].setContainer(&pannello[0]);
        colonna[k].setRect(colonneRect[k]);
        colonna[k].setCaption(colonne[k]);
    }
    // The headings of the deferred VAT's columns and of the withholding tax's, over rows that
    // start under them as the taxable amounts' do.
    static const char* const colonnePannelli[7] = {
        "Periodo di competenza iva differita", "Importo pagato", "Quota iva di competenza",
        "Imponibile rit.acconto", "Importo rit.acconto", "Scadenza versamento",
        "Data versamento"};
    static const forms::Rect colonnePannelliRect[7] = {
        {120, 270, 3000, 240},  {3180, 270, 1600, 240}, {4860, 270, 1900, 240},
        {120, 270, 1620, 240},  {1800, 270, 1620, 240}, {3480, 270, 1900, 240},
        {5460, 270, 1560, 240}};
    for (int k = 0; k < 7; ++k) {
        // The first three headings go to the deferred-VAT panel, the other four to the
        // withholding-tax panel; this is why the x positions start again at 120.
        colonnaPannelli[k].setContainer(&pannello[k < 3 ? 1 : 2]);
        colonnaPannelli[k].setRect(colonnePannelliRect[k]);
        colonnaPannelli[k].setCaption(colonnePannelli[k]);
    }
    for (int i = 0; i < righeVisibili; ++i) {
        const int y = 540 + i * rowPitch;
        aliquota[i].setContainer(&pannello[0]);
        aliquota[i].setRect({120, y, 2400, 300});
        impon[i].setContainer(&pannello[0]);
        impon[i].setRect({2640, y, 1560, 300});
        ivai[i].setContainer(&pannello[0]);
        ivai[i].setRect({4320, y, 1440, 300});
        esent[i].setContainer(&pannello[0]);
        esent[i].setRect({5880, y, 1560, 300});
        es[i].setContainer(&pannello[0]);
        es[i].setRect({7920, y, 1560, 300});
    }
    VScroll1.setContainer(&pannello[0]);
    VScroll1.setMin(1);
    VScroll1.setMax(5);
    VScroll1.setValue(1);
    // The deadline of the deferred VAT stands apart, under its caption.
    termine.setContainer(&pannello[1]);
    termine.setRect({6840, 300, 2700, 480});
    termine.setCaption("Termine ultimo versamento iva esigibilità differita");
    for (int j = 0; j < 9; ++j) {
        // Index 8 is the final deadline, set apart on the right. It has a month and a year but no
        // amounts, so timp and tiva are placed only for the first eight.
        const int y = j < 8 ? 540 + j * rowPitch : 840;
        const int x = j < 8 ? 120 : 6840;
        tmese[j].setContainer(&pannello[1]);
        tmese[j].setRect({x, y, 480, 300});
        tanno[j].setContainer(&pannello[1]);
        tanno[j].setRect({x + 540, y, 720, 300});
        if (j < 8) {
            timp[j].setContainer(&pannello[1]);
            timp[j].setRect({3180, y, 1500, 300});
            tiva[j].setContainer(&pannello[1]);
            tiva[j].setRect({4860, y, 1500, 300});
        }
    }
    for (int r = 0; r < 4; ++r) {
        const int y = 540 + r * rowPitch;
        // The outer index is the column and the inner one the row, so left[k] serves the box array
        // in position k, and the pickers take their place from columns 2 and 3.
        forms::ControlArray<forms::TextBox>* boxes[4] = {&raimpo, &raimp, &rascad, &ravers};
        // The two dates each with its picker right of it, room left for their headings.
        static constexpr int left[4] = {120, 1800, 3480, 5460};
        for (int k = 0; k < 4; ++k) {
            (*boxes[k])[r].setContainer(&pannello[2]);
            (*boxes[k])[r].setRect({left[k], y, k < 2 ? 1560 : 1260, 300});
        }
        forms::ControlArray<forms::DatePicker>* pickers[2] = {&rrascad, &rravers};
        for (int k = 0; k < 2; ++k) {
            (*pickers[k])[r].setContainer(&pannello[2]);
            (*pickers[k])[r].setRect({left[k + 2] + 1260, y, 300, 300});
        }
    }
    Combo6.setContainer(&pannello[2]);
    static const char* const flags[5] = {"Riporta il documento nello spesometro",
                                         "Documento relativo a noleggi o leasing",
                                         "Documento con iva non esposta in fattura",
                                         "Autofattura", "Documento riepilogativo"};
    for (int i = 0; i < 5; ++i) {
        xxiva[i].setContainer(&pannello[3]);
        xxiva[i].setRect({120, 300 + i * rowPitch, 6000, 300});
        xxiva[i].setCaption(flags[i]);
    }
    Combo7.setContainer(&pannello[3]);
    // Each switch array puts one image into each of the panels it does not show.
    forms::ControlArray<forms::ImageButton>* switches[4] = {&comando2, &comando1, &comando4,
                                                            &comando5};
    // target is the panel a switch opens and p the panel it stands on. The order of the switch
    // arrays has to match the Click handlers below, where comando2 opens panel 0 and comando1
    // panel 1.
    for (int target = 0; target < 4; ++target) {
        int k = 0;
        for (int p = 0; p < 4; ++p) {
            if (p == target)
                continue;
            forms::ImageButton& b = (*switches[target])[k++];
            b.setContainer(&pannello[p]);
            // Closes the gap left by the panel's own switch. On panel 2 the targets 0, 1 and 3
            // take slots 0, 1 and 2, at heights 300, 780 and 1260.
            const int slot = target < p ? target : target - 1;
            b.setRect({9600, 300 + slot * 480, 2040, 375});
            b.setCaption(pannelli[target]);
        }
    }
    static const char* const totals[4] = {"Imponibile", "Iva", "Esente",
                                          "Importo complessivo documento"};
    for (int i = 0; i < 4; ++i) {
        totaleEtichetta[i].setCaption(totals[i]);
        total[i].setAlignment(forms::Alignment::Right);
    }
    pdfEtichetta.setCaption("Documento in formato PDF");
    pdfEtichetta.setVisible(false);
    pdf.setVisible(false);
    static const char* const pdfCommands[4] = {"Scegli", "Apri", "", "Chiudi"};
    for (int i = 0; i < 4; ++i) {
        command3d2[i].setCaption(pdfCommands[i]);
        command3d2[i].setVisible(false);
    }
    collegapannellopdf();
    // The position of a caption is the case number in bottone_Click. Positions 7 to 9 have no
    // caption, are not shown and have no case there.
    static const char* const commands[11] = {"Esci",   "Memorizza", "Righe", "PDF",
                                             "Elimina", "Stampa",   "Testata", "",
                                             "",        "",         "FatturaPA"};
    for (int i = 0; i < 11; ++i) {
        bottone[i].setCaption(commands[i]);
        bottone[i].setVisible(i <= 6 || i == 10);
    }
    forms::pressedLook(bottone, 8160, 8180);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    // The close box asks before it drops what was typed into the document and not saved.
    forms::closeBoxAsks(*this, [this] { return comeCaselle(program_) != mostrate_; }, {});
    // Closing the window by any route that unloads it brings the register back; hide(), used when
    // going to the rows or the header, does not pass through here.
    Unload = [this](bool&) { program_.ambfte().show(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    VScroll1.Change = [this] { mostrarigheiva(); };
    impon.Change = [this](int i) { impon_Change(i); };
    ivai.Change = [this](int i) { importo_Change(i, 1); };
    esent.Change = [this](int i) { importo_Change(i, 2); };
    // The rate recomputes the commission; the commission typed by hand stays as typed.
    pro.Change = [this](int i) {
        if (i == 0)
            totaliiva();
    };
    // Both calls are needed. ricalcolarate writes only the instalments the new payment rule gives,
    // so it is calcrate that empties a box left over from a longer rule.
    Combo1.Click = [this] {
        calcrate();
        ricalcolarate();
    };
    comando1.Click = [this](int) { comando1_Click(); };
    comando2.Click = [this](int) { mostrapannello(Pannello::Imponibili); };
    comando4.Click = [this](int) { mostrapannello(Pannello::Ritenute); };
    comando5.Click = [this](int) { mostrapannello(Pannello::Spesometro); };
    Text2.Change = [this](int i) {
        if (i == 0)
            program_.documento().numero = Text2[0].text();
    };
    // Both dates are copied into the document as typed. Only the issue date, box 1, also moves the
    // due dates and the deferred-VAT deadline.
    text3.Change = [this](int i) {
        Documento& doc = program_.documento();
        if (i == 1) {
            doc.dataEmissione = text3[1].text();
            dataEmissione_Change();
        }
        else if (i == 2)
            doc.dataRegistrazione = text3[2].text();
    };
    raimpo.Change = [this](int r) { program_.documento().ritenute[r].imponibile = raimpo[r].text(); };
    raimp.Change = [this](int r) { program_.documento().ritenute[r].importo = raimp[r].text(); };
    const vb::Installation& install = program_.install();
    amb::ambinc::collegadate(dsca, ddsca, install, &sca, true, [this](int i) {
        if (i >= 3)
            quartariga.update();
    });
    sca.Change = [this](int i) {
        if (i >= 3)
            quartariga.update();
    };
    amb::ambinc::collegadate(rascad, rrascad, install, nullptr, false, [this](int r) {
        program_.documento().ritenute[r].scadenza = rascad[r].text();
    });
    amb::ambinc::collegadate(ravers, rravers, install, nullptr, false, [this](int r) {
        program_.documento().ritenute[r].versamento = ravers[r].text();
    });
    esig.Click = [this] {
        // Clearing the switch while the deferred-VAT panel shows brings the VAT lines back.
        if (esig.value() == forms::CheckBox::Unchecked && pannello_ == Pannello::IvaDifferita)
            mostrapannello(Pannello::Imponibili);
    };
    // Keeps the number as it stood on entering the box; numero_LostFocus compares it with the text
    // found on leaving.
    Text2.GotFocus = [this](int i) {
        if (i == 0)
            testoprec_ = vb::trim(Text2[0].text());
    };
    Text2.LostFocus = [this](int i) {
        if (i == 0)
            numero_LostFocus();
    };
    tasti();
}

// Enter (swallowed) moves the focus along the boxes: across each VAT line and down to the
// due dates, from the number through the dates and the protocol to the VAT lines, from each
// instalment to the next due date, and across the deferred-VAT rows.
void Ambftea::tasti()
{
    using amb::docedit::enterTo;
    amb::docedit::enterAcrossVatLines(impon, ivai, esent, righeVisibili, dsca[0]);
    Text2.KeyPress = [this](int i, int& k) {
        if (i == 0)
            enterTo(text3[1], k);
        else if (i == 3)
            enterTo(impon[0], k);
        else if (k == forms::Key::Enter)
            k = 0;
    };
    text3.KeyDown = [this](int i, int& code, int) {
        if (code != forms::Key::Enter)
            return;
        if (i == 1)
            text3[2].setFocus();
        else if (i == 2)
            Text2[3].setFocus();
    };
    sca.KeyPress = [this](int i, int& k) {
        // Instalments 0 and 1 lead to the next due date, 2 leads to the due date of the fourth
        // row, and later ones to the amount of the second revenue item.
        enterTo(i < 2   ? static_cast<forms::Control&>(dsca[i + 1])
                : i < 3 ? static_cast<forms::Control&>(quartariga.dueDateBox())
                        : Text2[5],
                k);
    };
    pro.KeyPress = [this](int i, int& k) {
        if (i == 0)
            enterTo(pro[1], k);
        else if (k == forms::Key::Enter)
            k = 0;
    };
    tmese.KeyPress = [this](int i, int& k) { enterTo(tanno[i], k); };
    // The year of the deadline, index 8, has no amount beside it: Enter is swallowed and the focus
    // stays.
    tanno.KeyPress = [this](int i, int& k) {
        if (i < 8)
            enterTo(timp[i], k);
        else if (k == forms::Key::Enter)
            k = 0;
    };
    timp.KeyPress = [this](int i, int& k) { enterTo(tiva[i], k); };
    // The last of the eight rows leads on to the deadline's month.
    tiva.KeyPress = [this](int i, int& k) { enterTo(i < 7 ? tmese[i + 1] : tmese[8], k); };
}

// Warns that a PDF already made still carries the old number. A new document, numreg 0, is left
// alone, and so is a change of outer blanks, since both texts are compared trimmed.
void Ambftea::numero_LostFocus()
{
    if (program_.documento().numreg == 0 || vb::trim(Text2[0].text()) == testoprec_)
        return;
    app().msgBox("E' stato modificato il numero del documento. Nel caso abbiate generato un "
                 "documento PDF, ristampate il documento moficato oppure selezionate un diverso "
                 "file PDF",
                 MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
}

void Ambftea::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8700);
    // The code tables have to be loaded first, because caricatabfat is given them. Errors found
    // there are shown, but the window goes on loading.
    program_.caricatabelle();
    tabelle = caricatabfat(program_.install(), program_.codazienda, program_.tabelle());
    if (!tabelle.errori.empty())
        app().msgBox(tabelle.errori, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
}

void Ambftea::caricaliste()
{
    amb::docedit::caricalistetestata(program_.tabelle(), Combo5, Combo1,
                                     {&Combo2, &Combo3, &Combo4});
    // Ten tribute codes always, so that a stored position always names an item.
    Combo6.clear();
    for (const std::string& tributo : tabelle.tributi)
        Combo6.addItem(tributo);
    // The order of these kinds is the stored code: caricafat selects item code - 1, so 1 is
    // Autovettura and 3 is Altri veicoli. Reordering them would change what stored invoices show.
    Combo7.clear();
    for (const char* kind : {"Autovettura", "Caravan", "Altri veicoli", "Unità da diporto",
                             "Aeromobili"})
        Combo7.addItem(kind);
}

// Runs each time the window becomes active, so two flags decide how much is done. With
// inizializzato set nothing happens; with it cleared but editorimpostato set, as when the rows
// window was opened, the boxes keep their contents; with both cleared the document is set up
// afresh.
void Ambftea::Form_Activate()
{
    if (program_.inizializzato != 0)
        return;
    program_.inizializzato = 1;
    recaperto = program_.documento().numreg;
    caricamentoeditor_ = 0;
    Label3.setVisible(false);
    // The company's deferred-VAT switch shows the box ticked; a customer may untick it below.
    const bool differita = program_.tabelle().ivaDifferita();
    esig.setVisible(differita);
    esig.setValue(differita ? forms::CheckBox::Checked : forms::CheckBox::Unchecked);
    if (program_.editorimpostato != 0) {
        etichetta[0].setVisible(true);
        Text2[0].setFocus();
        return;
    }
    program_.editorimpostato = 1;
    // A stored invoice or a customer that cannot be read is said and not shown: back to the
    // register.
    if (!impostazione()) {
        // Unloading runs the Unload handler, which shows the register.
        unload();
        return;
    }
    for (int i = 0; i < 4; ++i)
        if (amb::payments::dataerrata(dsca[i].text()) != 0)
            ddsca[i].setValue(forms::Date::fromVb(vb::today(program_.install())));
    // The number as set up is the one a later change is compared with, even when its box
    // kept the focus from an earlier document.
    testoprec_ = vb::trim(Text2[0].text());
    // Taken only after the boxes are filled. The close box compares the present contents with this
    // copy, and an earlier copy would make the filling itself look like unsaved typing.
    mostrate_ = comeCaselle(program_);
    Text2[0].setFocus();
}

// Brings the window, which serves one document after another, back to a blank state and then fills
// it for a new or a stored one. Returns false when a record needed for that cannot be read, and
// Form_Activate then closes the window.
bool Ambftea::impostazione()
{
    caricaliste();
    // Gives each list that has items a valid position to start from. caricafat passes over a
    // stored position that is out of range, and the first item then stays selected.
    for (forms::ComboBox* c : {&Combo1, &Combo2, &Combo3, &Combo4, &Combo5, &Combo6, &Combo7})
        if (c->listCount() > 0)
            c->setListIndex(0);
    tmese[8].setText("");
    tanno[8].setText("");
    for (int j = 0; j < 8; ++j)
        for (forms::ControlArray<forms::TextBox>* boxes : {&tmese, &tanno, &timp, &tiva})
            (*boxes)[j].setText("");
    for (int r = 0; r < 4; ++r)
        for (forms::ControlArray<forms::TextBox>* boxes : {&raimpo, &raimp, &rascad, &ravers})
            (*boxes)[r].setText("");
    for (int i = 0; i < 5; ++i)
        xxiva[i].setValue(forms::CheckBox::Unchecked);
    // The commission boxes belong to the agents module.
    etichetta[6].setVisible(tabelle.agenti);
    pro[0].setVisible(tabelle.agenti);
    pro[1].setVisible(tabelle.agenti);
    mostrapannello(Pannello::Imponibili);

    // Record number 0 stands for a document not stored yet.
    if (program_.documento().numreg == 0 ? !nuovoDocumento() : !documentoMemorizzato())
        return false;
    // A new document takes its kind's PDF settings as a stored one does.
    caricaimpostazionipdf();
    impostapostael();
    // Rows and print need an invoice-issuing program.
    bottone[2].setVisible(tabelle.emissione);
    bottone[5].setVisible(tabelle.emissione);
    bottone[3].setVisible(true);
    return true;
}

// Fills the window with proposals for a document not yet stored. The customer is read first,
// because the reporting flag, the bank receipt box, the payment mode and the agent come from that
// record.
bool Ambftea::nuovoDocumento()
{
    InvoiceFiles& f = program_.files();
    Documento& doc = program_.documento();
    if (!leggicliente())
        return false;
    doc.fattura.flagparcella = 0;
    doc.fattura.link = 0;
    // VAT lines are numbered from 1, so the loop includes lineeIva itself.
    for (int n = 1; n <= lineeIva; ++n)
        for (ImportoIva q : {ImportoIva::Imponibile, ImportoIva::Imposta, ImportoIva::Esente})
            doc.setImportoIva(n, q, 0);
    if (doc.fattura2.marcatore != amb::records::marcatoreFattura2)
        amb::records::azzeraest(doc.fattura2);
    // Form_Activate has ticked the box by the company's switch before this point; a customer
    // marked "1" takes the tick away.
    if (vb::trim(doc.cliente.nondifferibile) == "1")
        esig.setValue(forms::CheckBox::Unchecked);
    setCaption(doc.tipodoc == 1 ? "Memorizzazione nota di credito emessa"
                                : "Memorizzazione fattura emessa");
    // The counter is only read here, not advanced. With a last number of 41 and a count of 57 the
    // boxes propose number 42 and protocol 58, and both can be overtyped.
    const auto contatore = f.tot.read(CounterSlot::FattureEmesse);
    Text2[0].setText(std::to_string(contatore.lastNumber + 1));
    Text2[3].setText(std::to_string(contatore.count + 1));
    Text2[5].setText("");
    Text2[6].setText("");
    const vb::Date oggi = vb::today(program_.install());
    text3[1].setValue(forms::Date::fromVb(oggi));
    text3[2].setValue(forms::Date::fromVb(oggi));
    // Reported in the operations communication unless the customer says "0".
    xxiva[0].setValue(vb::trim(doc.cliente.spesometro) == "0" ? forms::CheckBox::Unchecked
                                                               : forms::CheckBox::Checked);
    pdf.setCaption("");
    rib.setValue(doc.cliente.riba == 1 ? forms::CheckBox::Checked : forms::CheckBox::Unchecked);
    totaliiva();
    // The customer's mode counts from 1 and the list from 0, so mode 3 selects item 2. A mode
    // outside the list selects nothing, and the index of -1 then reaches regolapagamento as rule
    // 0.
    const int modo = doc.cliente.pagamento;
    Combo1.setListIndex(modo >= 1 && modo <= Combo1.listCount() ? modo - 1 : -1);
    calcrate();
    // Delete (4) and header (6) are offered only for a stored document.
    for (int i = 0; i <= 6; ++i)
        bottone[i].setVisible(i != 6 && i != 4);
    bottone[10].setVisible(false);
    if (!cercaagente())
        return false;
    VScroll1.setValue(1);
    mostrarigheiva();
    // Comes after cercaagente, which supplies the rate. Writing it goes through pro.Change, where
    // totaliiva works out the commission.
    pro[0].setText(vb::trim(agente.commissionPercent));
    return true;
}

// The customer is emptied before reading, so that nothing of an earlier one remains. A document
// without a customer, number below 1, succeeds with the empty record; false means a read that
// failed.
bool Ambftea::leggicliente()
{
    Documento& doc = program_.documento();
    doc.cliente = {};
    return doc.numcliente < 1 ||
           forms::readRecord(app(), program_.files().cli, doc.numcliente, doc.cliente);
}

// Reads both records into locals before it touches the document, so a failed read leaves the
// document as it was. Only then is it emptied and refilled, with the record number put back from
// its copy.
bool Ambftea::documentoMemorizzato()
{
    InvoiceFiles& f = program_.files();
    Documento& doc = program_.documento();
    const long numreg = doc.numreg;
    // Both records are written back at saving: neither may be taken for an empty one.
    amb::records::RecFattura fattura;
    amb::records::RecFattura2 fattura2;
    if (!forms::readRecord(app(), f.fte, numreg, fattura) ||
        !forms::readRecord(app(), f.f2e, numreg, fattura2))
        return false;
    const long numcliente = fattura.numcli;
    doc.svuota();
    doc.numreg = numreg;
    doc.fattura = fattura;
    doc.fattura2 = fattura2;
    // These copies keep the records as read. The second has to be taken before inizializzaest, or
    // it could hold that call's changes in place of what is stored.
    doc.fatturaCaricata = doc.fattura;
    doc.fattura2Caricata = doc.fattura2;
    amb::records::inizializzaest(doc.fattura2);
    doc.numcliente = numcliente;
    if (!leggicliente())
        return false;
    // Only kind 1 is a credit note; other kinds (7, a FatturaPA invoice of the invoicing
    // program) are invoices.
    doc.tipodoc = doc.fattura.notacredito == 1 ? 1 : 0;
    // The accounts of the ledger proposal come from the header window only once it was opened
    // on this document (its button sets the flag).
    doc.parcella = 0;
    // At least 1 means a FatturaPA, the same limit the register uses. It is tested before the
    // credit note, so a credit note that is also a FatturaPA gets the FatturaPA caption, and it
    // decides below whether button 10 is shown.
    doc.progressivopa = doc.fattura2.numeropa;
    if (doc.progressivopa >= 1)
        setCaption("Modifica dati fatturaPA emessa");
    else if (doc.tipodoc == 1)
        setCaption("Modifica dati nota di credito emessa");
    else
        setCaption("Modifica dati fattura emessa");
    caricafat();
    leggedoc(program_);
    ricordaMostrata(program_);
    for (int i = 0; i <= 6; ++i)
        bottone[i].setVisible(true);
    bottone[10].setVisible(doc.progressivopa >= 1);
    return true;
}

// The row of settings depends on the kind of document, so this can run only once the document is
// set up; impostazione calls it after both the new and the stored branch.
void Ambftea::caricaimpostazionipdf()
{
    const auto pdf = amb::archives::PdfSettings::read(program_.install(), program_.codazienda);
    const int kind = static_cast<int>(program_.documento().notaParcella()
                                          ? amb::archives::PdfKind::Parcelle
                                          : amb::archives::PdfKind::FattureEmesse);
    impostazionipdf = {vb::trim(pdf.element(kind, 0)), vb::trim(pdf.element(kind, 1)),
                       vb::trim(pdf.element(kind, 2))};
}

// Keeps the agent found for the customer, whose commission rate nuovoDocumento then proposes. Only
// an unreadable archive counts as a failure.
bool Ambftea::cercaagente()
{
    InvoiceFiles& f = program_.files();
    const amb::invoices::AgenteTrovato trovato =
        amb::invoices::trovaagente(f.tot, f.age, program_.documento().cliente.agente);
    agente = trovato.agente;
    if (trovato.illeggibile)
        forms::showArchiveError(app(), f.age);
    return !trovato.illeggibile;
}

// Copies the stored invoice into the boxes. Filling them raises the same Change events as typing,
// so caricamentoeditor_ stays 1 throughout: calcrate and ricalcolarate then return at once and
// totaliiva leaves the commission alone. Without it, stored due dates, instalments and commission
// would be replaced by computed ones.
void Ambftea::caricafat()
{
    Documento& doc = program_.documento();
    const amb::records::RecFattura& a = doc.fattura;
    const amb::records::RecFattura2& b = doc.fattura2;
    caricamentoeditor_ = 1;
    mostranumero(vb::trim(a.numero));
    text3[1].setValue(forms::Date::fromVb(vb::Date::parseYmd(a.dataemissione)));
    text3[2].setValue(forms::Date::fromVb(vb::Date::parseYmd(a.dataregistrazione)));
    // The document holds the dates as the boxes show them, not in the year-first form of the
    // record.
    doc.dataEmissione = text3[1].text();
    doc.dataRegistrazione = text3[2].text();
    Text2[3].setText(a.protocollo == 0 ? std::string() : testoNumero(a.protocollo));
    // The VAT register is stored as the list position itself, from 0, unlike the payment mode and
    // revenue items below, which count from 1.
    if (a.registroiva >= 0 && a.registroiva < Combo5.listCount())
        Combo5.setListIndex(a.registroiva);
    esig.setValue(vb::trim(a.ivadifferita) == "1" ? forms::CheckBox::Checked
                                                 : forms::CheckBox::Unchecked);
    for (int i = 0; i < 6; ++i) {
        // The first four instalments lie in the first record and the last two in the second: i = 5
        // reads b.scadenza[1] and b.rata[1].
        const std::string& due = i < 4 ? a.scadenza[static_cast<size_t>(i)]
                                       : b.scadenza[static_cast<size_t>(i - 4)];
        const double rata = i < 4 ? a.rata[static_cast<size_t>(i)] : b.rata[static_cast<size_t>(i - 4)];
        dsca[i].setText(mostraScadenza(due));
        sca[i].setText(testoImporto(rata));
    }
    // The mode is stored as text: "03" gives position 2, while a blank gives -1 and leaves the
    // list where it was.
    const int modo = static_cast<int>(vb::val(a.pagamento)) - 1;
    if (modo >= 0 && modo < Combo1.listCount())
        Combo1.setListIndex(modo);
    rib.setValue(a.riba == 1 ? forms::CheckBox::Checked : forms::CheckBox::Unchecked);
    pro[0].setText(vb::trim(a.aliqprovv));
    pro[1].setText(testoImporto(a.provvigione));
    forms::ComboBox* voci[3] = {&Combo2, &Combo3, &Combo4};
    const int16_t posizioni[3] = {a.voce, a.voce2, a.voce3};
    // 0 or a position beyond the list is passed over, and the item selected beforehand stays.
    for (int k = 0; k < 3; ++k)
        if (posizioni[k] >= 1 && posizioni[k] <= voci[k]->listCount())
            voci[k]->setListIndex(posizioni[k] - 1);
    Text2[5].setText(testoImporto(a.importovoce2));
    Text2[6].setText(testoImporto(a.importovoce3));
    for (int j = 0; j < 9; ++j) {
        const std::string& periodo = j < 8 ? b.periodoiva[static_cast<size_t>(j)] : b.termineiva;
        // A period is stored as month and year together: "042025" is split into "04" and "2025".
        tmese[j].setText(vb::trim(vb::left(periodo, 2)));
        tanno[j].setText(vb::trim(vb::mid(periodo, 3, 4)));
        if (j < 8) {
            timp[j].setText(testoImporto(b.ivapagata[static_cast<size_t>(j)]));
            tiva[j].setText(testoImporto(b.ivacompetenza[static_cast<size_t>(j)]));
        }
    }
    for (int r = 0; r < 4; ++r) {
        const auto k = static_cast<size_t>(r);
        raimpo[r].setText(testoImporto(b.imponibilerit[k]));
        raimp[r].setText(testoImporto(b.ritenuta[k]));
        rascad[r].setText(mostraScadenza(b.scadritenuta[k]));
        ravers[r].setText(mostraScadenza(b.versritenuta[k]));
        // Taken from the boxes after filling, so the document holds the same text that typing in
        // them would have given it.
        doc.ritenute[k] = {raimpo[r].text(), raimp[r].text(), rascad[r].text(), ravers[r].text()};
    }
    // Anything outside 1 to 10 is shown as the first tribute code.
    const int tributo = b.codicetributo >= 1 && b.codicetributo <= 10 ? b.codicetributo : 1;
    if (tributo <= Combo6.listCount())
        Combo6.setListIndex(tributo - 1);
    const std::string* flagText[5] = {&a.spesometro, &a.leasing, &a.ivanonesposta,
                                      &a.autofattura, &a.riepilogativo};
    for (int i = 0; i < 5; ++i) {
        // A flag is text, and any number other than 0 ticks the box; a blank reads as 0.
        const int v = static_cast<int>(vb::val(*flagText[i]));
        xxiva[i].setValue(v != 0 ? forms::CheckBox::Checked : forms::CheckBox::Unchecked);
    }
    // This field serves twice: above, a value other than 0 ticks the rental box, and here the same
    // number picks the kind. A stored 3 ticks the box and selects the third item.
    const int leasing = static_cast<int>(vb::val(a.leasing));
    if (leasing >= 1 && leasing <= Combo7.listCount())
        Combo7.setListIndex(leasing - 1);
    pdf.setCaption(vb::trim(b.percorsopdf));
    VScroll1.setValue(1);
    // Called outright so that the rows are filled even when the bar already stood at 1 and its
    // value did not change.
    mostrarigheiva();
    totaliiva();
    fatturaintegrata();
    caricamentoeditor_ = 0;
}

void Ambftea::mostranumero(const std::string& numero)
{
    Text2[0].setText(numero);
    // Read back from the box, which is bound to the length of the record's number field, so
    // document and box hold the same text.
    program_.documento().numero = Text2[0].text();
}

// Box 1 is the issue date; any other index is taken as the registration date.
void Ambftea::mostradata(int box, const std::string& data)
{
    text3[box].setText(data);
    Documento& doc = program_.documento();
    (box == 1 ? doc.dataEmissione : doc.dataRegistrazione) = text3[box].text();
}

void Ambftea::fatturaintegrata()
{
    const Documento& doc = program_.documento();
    if (doc.fattura2.marcaacquisto <= 0)
        return;
    // The highest VAT line from 2 on with a VAT, else line 1, names the purchase kind digit.
    int linea = 1;
    for (int n = 2; n <= lineeIva; ++n)
        if (doc.importoIva(n, ImportoIva::Imposta) > 0)
            linea = n;
    const std::string tipi = program_.tabelle().cell(4, 0, 0);
    const int d = static_cast<int>(vb::val(vb::mid(tipi, linea, 1)));
    if (d == 1 || d == 2) {
        Label3.setCaption(d == 1 ? "Fattura integrata operazione reverse charge"
                                 : "Fattura integrata operazione intracomunitaria");
        Label3.setVisible(true);
    }
    else if (d == 0)
        Label3.setVisible(false);
}

void Ambftea::etichettaIva(int i, int linea)
{
    const amb::archives::CodeTables& t = program_.tabelle();
    const amb::archives::ExemptionCode codice = t.exemptionIssued(linea);
    const std::string rate = vb::trim(t.vatCodeIssued(linea).iva);
    // An exemption description of two characters or more takes the place of the rate. Otherwise a
    // rate of "22" reads "Aliquota iva 22%", and a line with neither is called undefined.
    if (vb::len(vb::trim(codice.descrizione)) >= 2)
        aliquota[i].setCaption(codice.descrizione);
    else
        aliquota[i].setCaption(rate.empty() ? "Non definito" : "Aliquota iva " + rate + "%");
    es[i].setCaption(codice.articolo);
}

// Shows the slice of VAT lines that starts at the scroll bar's value. Writing the boxes also runs
// their Change handlers, which store the amounts under the line numbers worked out from the same
// value, so the bar must not move during the loop.
void Ambftea::mostrarigheiva()
{
    const Documento& doc = program_.documento();
    const int base = VScroll1.value();
    for (int i = 0; i < righeVisibili; ++i) {
        const int linea = base + i;
        etichettaIva(i, linea);
        // The amounts are taken first: filling the taxable box proposes a VAT that the VAT
        // box then puts back as stored.
        const double imponibile = doc.importoIva(linea, ImportoIva::Imponibile);
        const double imposta = doc.importoIva(linea, ImportoIva::Imposta);
        const double esente = doc.importoIva(linea, ImportoIva::Esente);
        impon[i].setText(testoImporto(imponibile));
        ivai[i].setText(testoImporto(imposta));
        esent[i].setText(testoImporto(esente));
    }
}

// Stores the taxable amount and proposes the VAT for it. Writing the VAT box raises ivai.Change,
// and it is importo_Change that stores the proposal. A VAT corrected by hand is therefore replaced
// as soon as the taxable amount of its line changes.
void Ambftea::impon_Change(int i)
{
    Documento& doc = program_.documento();
    const int linea = VScroll1.value() + i;
    if (linea < 1 || linea > lineeIva)
        return;
    const double imponibile = valore(impon[i].text());
    doc.setImportoIva(linea, ImportoIva::Imponibile, imponibile);
    // Reads the rate as a number; a line with no rate counts as 0.
    const double rate = vb::val(program_.tabelle().vatCodeIssued(linea).iva);
    ivai[i].setText(testoImporto(
        amb::printing::calcpercsup(program_.settings(), imponibile, rate)));
    totaliiva();
}

// quale 1 is the VAT box and any other value the exempt one. The amount is taken as typed, with no
// recalculation of the taxable amount.
void Ambftea::importo_Change(int i, int quale)
{
    Documento& doc = program_.documento();
    const int linea = VScroll1.value() + i;
    if (linea < 1 || linea > lineeIva)
        return;
    const std::string& text = quale == 1 ? ivai[i].text() : esent[i].text();
    doc.setImportoIva(linea, quale == 1 ? ImportoIva::Imposta : ImportoIva::Esente, valore(text));
    totaliiva();
}

// Sums the VAT lines held in the document, not only the rows on view, and passes the results on:
// to the captions, the net to pay, the commission and the instalments.
void Ambftea::totaliiva()
{
    const Documento& doc = program_.documento();
    const amb::printing::Settings& s = program_.settings();
    double t = 0;
    double v = 0;
    double e = 0;
    for (int n = 1; n <= lineeIva; ++n) {
        t += doc.importoIva(n, ImportoIva::Imponibile);
        v += doc.importoIva(n, ImportoIva::Imposta);
        e += doc.importoIva(n, ImportoIva::Esente);
    }
    total[0].setCaption(amb::printing::formimporto(s, t) + " ");
    total[1].setCaption(amb::printing::formimporto(s, v) + " ");
    total[2].setCaption(amb::printing::formimporto(s, e) + " ");
    total[3].setCaption(amb::printing::formimporto(s, v + t + e) + " ");
    totaledoc_ = v + t + e;
    double ritenute = 0;
    for (int r = 0; r < 4; ++r)
        ritenute += valore(raimp[r].text());
    // The instalments divide the net, not the document's total: 1000 taxable plus 220 VAT less 200
    // withheld leaves 1020.
    nettoapagare_ = totaledoc_ - ritenute;
    // The base of the commission is taxable plus exempt, without VAT. While a stored invoice is
    // loading the box is left alone, since its commission may have been typed by hand.
    if (caricamentoeditor_ == 0)
        pro[1].setText(testoNumero(amb::printing::calcperc(s, t + e, valore(pro[0].text()))));
    // Has to come last, because it reads the nettoapagare_ just computed.
    ricalcolarate();
}

// Works out the due dates from the issue date and the chosen payment rule. The amounts are left to
// ricalcolarate, except that an instalment without a date loses its amount too.
void Ambftea::calcrate()
{
    if (caricamentoeditor_ != 0)
        return;
    vb::Date documento = vb::Date::parse(vb::trim(text3[1].text()));
    // An issue date that is missing or still half typed is replaced by today for this calculation
    // only; the box is not changed.
    if (!documento.isValid())
        documento = vb::today(program_.install());
    const amb::archives::CodeTables& tables = program_.tabelle();
    const auto date =
        amb::invoices::scadenze(documento, amb::invoices::regolapagamento(tables, Combo1.listIndex() + 1),
                                amb::invoices::spostamenti(tables));
    for (int i = 0; i < amb::invoices::rateMassime; ++i) {
        const auto& d = date[static_cast<size_t>(i)];
        // An instalment the rule does not provide has no value here, and its box is emptied.
        dsca[i].setText(d ? *d : std::string());
        if (!d)
            sca[i].setText("");
    }
}

// Divides the net to pay by the chosen rule. An instalment with no result keeps its box as it is;
// emptying is done by calcrate.
void Ambftea::ricalcolarate()
{
    if (caricamentoeditor_ != 0)
        return;
    const auto rate = amb::invoices::rate(
        program_.settings(), nettoapagare_,
        amb::invoices::regolapagamento(program_.tabelle(), Combo1.listIndex() + 1));
    for (int i = 0; i < amb::invoices::rateMassime; ++i)
        if (const auto& r = rate[static_cast<size_t>(i)])
            sca[i].setText(testoNumero(*r));
}

void Ambftea::dataEmissione_Change()
{
    // Runs at each change of the text, so an incomplete date is common and simply changes nothing
    // yet.
    const vb::Date data = vb::Date::parse(vb::trim(text3[1].text()));
    if (!data.isValid())
        return;
    calcrate();
    // The deferred-VAT deadline: the document's month of the next year.
    tmese[8].setText(vb::mid(data.format(), 4, 2));
    tanno[8].setText(std::to_string(data.year() + 1));
}

void Ambftea::mostrapannello(Pannello p)
{
    pannello_ = p;
    for (int i = 0; i < 4; ++i)
        pannello[i].setVisible(i == static_cast<int>(p));
    // The first box of each panel, in the order of Pannello.
    forms::Control* const primi[4] = {&impon[0], &tmese[0], &raimp[0], &xxiva[0]};
    // The panel is made visible first, because a control on a hidden panel cannot take the focus.
    primi[static_cast<int>(p)]->setFocus();
}

void Ambftea::comando1_Click()
{
    if (amb::docedit::ivaDifferitaAmmessa(app(), esig))
        mostrapannello(Pannello::IvaDifferita);
}

void Ambftea::righe_Click()
{
    Documento& doc = program_.documento();
    // Together these flags make the next activation of this window keep its boxes: Form_Activate
    // runs again but stops before impostazione, so typing not yet saved is still there on return
    // from the rows.
    program_.editorimpostato = 1;
    program_.inizializzato = 0;
    if (doc.fattura.link == 0)
        doc.fattura.link = -1;
    // Only the leading digits survive val, so a number such as "12/A" is captioned 12 in the rows
    // window.
    const std::string numero = vb::trim(vb::str(vb::val(Text2[0].text())));
    // A document with flagparcella set has its rows in ambftek, which is shown without that
    // caption.
    if (doc.fattura.flagparcella != 0) {
        hide();
        program_.ambftek().show();
        return;
    }
    program_.ambftex().numfat.setCaption(numero);
    hide();
    program_.ambftex().show();
}

// Puts the PDF path and its commands in place of the button row and the document total. Command 2,
// which has no caption, stays hidden.
void Ambftea::pannellopdf()
{
    for (int i = 0; i <= 6; ++i)
        bottone[i].setVisible(false);
    totaleEtichetta[3].setVisible(false);
    total[3].setVisible(false);
    pdf.setVisible(true);
    pdfEtichetta.setVisible(true);
    for (int i : {0, 1, 3})
        command3d2[i].setVisible(true);
}

void Ambftea::bottone_Click(int index)
{
    Documento& doc = program_.documento();
    switch (index) {
    case 0:
        app().setMousePointer(forms::MousePointer::Default);
        unload();
        break;
    case 1:
        salvafat(program_);
        // Set whatever salvafat did, since its outcome is not looked at here; the same holds for
        // deleting. The register's frame was given this flag when it was set up.
        program_.listamodificata = 1;
        break;
    case 2:
        righe_Click();
        break;
    case 3:
        pannellopdf();
        break;
    case 4:
        cancfat(program_);
        program_.listamodificata = 1;
        break;
    case 5:
        stampa();
        break;
    case 10:
        // The electronic-invoice window reads this window's boxes; closing it shows this one.
        hide();
        program_.ambftepa().show();
        break;
    case 6:
        // A document not stored yet has its flagparcella cleared before the next line derives
        // doc.parcella from it.
        if (doc.numreg == 0)
            doc.fattura.flagparcella = 0;
        doc.parcella = doc.fattura.flagparcella != 0 ? 1 : 0;
        hide();
        // Opened with true for the document already in the editor; the register passes false when
        // it starts a new one.
        program_.ambftem().apri(true);
        break;
    default:
        break;
    }
}

} // namespace ambfte
