#include "sales/ambfte/ambftem.h"

#include "common/ambsel/ambsel.h"
#include "common/docedit/header_boxes.h"
#include "common/docedit/header_filling.h"
#include "common/docedit/window_behaviour.h"
#include "platform/forms/application.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/record_read.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "sales/ambfte/ambfte.h"
#include "sales/ambfte/ambftea.h"
#include "sales/ambfte/program.h"

namespace ambfte {

using amb::records::CounterSlot;
using forms::MsgIcon;
using forms::MsgStyle;

namespace {

constexpr auto row = amb::docedit::headerRow;

// Where each shown customer box stands: frames 0, 1 the upper ones, 2, 3, 4 the lower ones.
constexpr amb::docedit::HeaderBox customerBoxes[] = {
    {0, 0, {1560, row(0), 4080, 300}},  {1, 0, {1560, row(1), 4080, 300}},
    {2, 0, {1560, row(2), 4080, 300}},  {3, 0, {1560, row(3), 720, 300}},
    {4, 0, {2340, row(3), 3300, 300}},  {5, 0, {1560, row(4), 2400, 300}},
    {6, 0, {1560, row(5), 480, 300}},   {7, 0, {2100, row(5), 1800, 300}},
    {20, 0, {120, row(7), 5520, 300}},  {21, 0, {120, row(8), 5520, 300}},
    {8, 1, {1560, row(0), 4200, 300}},  {9, 1, {1560, row(1), 4200, 300}},
    {10, 1, {1560, row(2), 4200, 300}}, {11, 1, {1560, row(3), 720, 300}},
    {12, 1, {2340, row(3), 3420, 300}}, {13, 1, {1560, row(4), 1380, 300}},
    {14, 1, {2970, row(4), 1380, 300}}, {15, 1, {4380, row(4), 1380, 300}},
    {16, 1, {1560, row(5), 4200, 300}}, {17, 1, {1560, row(6), 2580, 300}},
    {18, 1, {1560, row(7), 4200, 300}}, {19, 1, {1560, row(8), 4200, 300}},
    {25, 4, {1680, row(1), 4200, 300}}, {30, 4, {1680, row(2), 360, 300}},
    {31, 4, {2070, row(2), 360, 300}},  {32, 4, {2460, row(2), 600, 300}},
    {33, 4, {1680, row(3), 360, 300}},  {34, 4, {2070, row(3), 360, 300}},
    {35, 4, {2460, row(3), 600, 300}},  {36, 4, {1680, row(4), 360, 300}},
    {37, 4, {2070, row(4), 360, 300}},  {38, 4, {2460, row(4), 600, 300}},
    {39, 4, {1680, row(5), 360, 300}},  {40, 4, {2070, row(5), 360, 300}},
    {41, 4, {2460, row(5), 600, 300}},
};

using amb::docedit::HeaderCaption;

// The captions besides the offices' and the tax data's, after them.
constexpr HeaderCaption registeredCaptions[] = {
    {"Note da stampare sui documenti", 0, {120, row(6), 5520, 300}},
};
constexpr HeaderCaption captions[] = {
    {"Recapiti telefonici", 1, {120, row(4), 1400, 300}},
    {"E Mail", 1, {120, row(5), 1400, 300}},
    {"Vettore usuale", 1, {120, row(6), 1400, 300}},
    {"Causale trasporto", 2, {120, row(0), 1500, 300}},
    {"Aspetto dei beni", 2, {120, row(1), 1500, 300}},
    {"DDT", 2, {120, row(2), 1500, 300}},
    {"Ordine", 2, {120, row(3), 1500, 300}},
    {"Numero colli", 2, {6120, row(0), 1500, 300}},
    {"Peso", 2, {6120, row(1), 1500, 300}},
    {"Inizio trasporto", 2, {6120, row(2), 1500, 300}},
    {"Ora", 2, {6120, row(3), 1500, 300}},
    {"Spedizione a mezzo:", 2, {120, row(5), 1800, 300}},
    {"Regime iva anticipazioni", 3, {120, row(0), 2200, 300}},
    {"Regime iva spese", 3, {120, row(1), 2200, 300}},
    {"Regime iva onorari", 3, {120, row(2), 2200, 300}},
    {"Descrizione pratica", 3, {6000, row(0), 5640, 300}},
    {"Tipo pagamento", 4, {120, row(0), 1500, 300}},
    {"Banca appoggio", 4, {120, row(1), 1500, 300}},
    {"Conto cliente", 4, {120, row(2), 1500, 300}},
    {"Conto ricavi", 4, {120, row(3), 1500, 300}},
    {"Conto iva", 4, {120, row(4), 1500, 300}},
};

constexpr const char* frameCaptions[3] = {"Dati inerenti la fatturazione e la spedizione",
                                          "Dati inerenti la fatturazione", "Dati contabili"};

// The first eight characters of an account cut 2 + 2 + 4, untrimmed.
void mostraConto(forms::ControlArray<forms::TextBox>& Text2, int first, const std::string& conto)
{
    const std::string c = vb::padRight(conto, 8);
    Text2[first].setText(vb::mid(c, 1, 2));
    Text2[first + 1].setText(vb::mid(c, 3, 2));
    Text2[first + 2].setText(vb::mid(c, 5, 4));
}

} // namespace

Ambftem::Ambftem(Program& program)
    : forms::Form(program.app(), "ambftem", {0, 0, 12000, 8550}, "Selezione cliente"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    forms::Control* const frames[5] = {&Frame1, &Frame2, &Frame3[0], &Frame3[1], &Frame3[2]};
    for (int i = 0; i < 3; ++i)
        Frame3[i].setCaption(frameCaptions[i]);
    for (int i = 0; i < campiCliente; ++i)
        Text2[i].setVisible(false);
    for (const amb::docedit::HeaderBox& b : customerBoxes) {
        Text2[b.index].setContainer(frames[b.frame]);
        Text2[b.index].setRect(b.rect);
        Text2[b.index].setVisible(true);
    }
    int k = amb::docedit::placeCardCaptions(etichetta, frames, registeredCaptions, captions);
    for (; k < 30; ++k)
        etichetta[k].setVisible(false);
    Text.setVisible(false);
    Combo4.setContainer(&Frame2);
    Combo4.setRect({4200, row(6), 1560, 315});
    Combo3.setContainer(&Frame3[0]);
    Combo2.setContainer(&Frame3[0]);
    static constexpr forms::Rect shipping[6] = {
        {1680, row(2), 4200, 300}, {1680, row(3), 4200, 300}, {7680, row(0), 1200, 300},
        {7680, row(1), 1200, 300}, {7680, row(2), 1200, 300}, {7680, row(3), 1200, 300}};
    static constexpr int lengths[6] = {120, 40, 10, 10, 10, 10};
    for (int i = 0; i < 6; ++i) {
        Text3[i].setContainer(&Frame3[0]);
        Text3[i].setRect(shipping[i]);
        Text3[i].setMaxLength(lengths[i]);
    }
    text5.setContainer(&Frame3[0]);
    text5.setRect({8940, row(2), 1560, 300});
    static const char* const carriers[3] = {"Mittente", "Destinatario", "Vettore"};
    for (int i = 0; i < 3; ++i) {
        sped[i].setContainer(&Frame3[0]);
        sped[i].setRect({1920 + i * 1560, row(5), 1500, 300});
        sped[i].setCaption(carriers[i]);
    }
    for (forms::ComboBox* c : {&ivaant, &ivaspe, &ivaono})
        c->setContainer(&Frame3[1]);
    for (int i = 0; i < 4; ++i) {
        Text4[i].setContainer(&Frame3[1]);
        Text4[i].setRect({6000, row(1 + i), 5640, 300});
        Text4[i].setMaxLength(150);
    }
    Combo1.setContainer(&Frame3[2]);
    nome.setMaxLength(40);
    label2.setCaption("Attenzione:questo cliente è stato eliminato!");
    label2.setForeColor(forms::rgb(255, 255, 255));
    label2.setBackColor(forms::rgb(192, 0, 0));
    label2.setVisible(false);
    Label3.setCaption(amb::docedit::aiutoRicercaCliente);
    Label3.setWordWrap(true);
    Lab1.setCaption(amb::docedit::titoloRicercaCliente);
    bottone[0].setCaption("Esci");
    bottone[1].setCaption("Conferma");
    forms::pressedLook(bottone, 7800, 7820);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    // The close box does what "Esci" does: over the editor it goes back to it, else the window
    // unloads and the browser comes back, as at the program's own unload.
    QueryUnload = [this](bool& cancel, forms::UnloadMode mode) {
        if (mode == forms::UnloadMode::FormControlMenu && dallEditor_) {
            cancel = true;
            esci();
            return;
        }
        program_.ambfte().show();
    };
    HScroll1.Change = [this] { HScroll1_Change(); };
    nome.KeyPress = [this](int& key) {
        if (key == forms::Key::Enter) {
            key = 0;
            nome_search();
        }
    };
    b_cerca.Click = [this] { nome_search(); };
    b_lista.Click = [this] {
        amb::ambsel::apriLista(program_.ambsel(), program_.chiamante, codiceAmbftem, nome);
    };
    bottone.Click = [this](int i) { bottone_Click(i); };
    Combo4.Click = [this] {
        amb::docedit::sceltavettore(Text2, program_.tabelle(), Combo4.listIndex(), caricamento_);
    };
    Combo1.GotFocus = [this] { nome.setFocus(); };
    Text3.Change = [this](int i) { Text3_Change(i); };
    text5.CloseUp = [this] { Text3[4].setText(text5.text()); };
    // The transport date's box, beside its calendar: a text that is no date is refused as it is
    // left.
    Text3.LostFocus = [this](int i) {
        if (i == 4)
            forms::leaveDateBox(Text3[4]);
    };
    // What the boxes hold is the open document's header.
    Text2.Change = [this](int i) {
        program_.documento().testata.cliente[static_cast<size_t>(i)] = Text2[i].text();
    };
    Combo3.Click = [this] { program_.documento().testata.causale = Combo3.listIndex(); };
    Combo2.Click = [this] { program_.documento().testata.aspetto = Combo2.listIndex(); };
    sped.Click = [this](int i) {
        if (sped[i].value())
            program_.documento().testata.sped = static_cast<Spedizione>(i);
    };
    Text4.Change = [this](int i) {
        program_.documento().testata.pratica[static_cast<size_t>(i)] = Text4[i].text();
    };
    ivaant.Click = [this] { program_.documento().testata.ivaant = ivaant.listIndex(); };
    ivaspe.Click = [this] { program_.documento().testata.ivaspe = ivaspe.listIndex(); };
    ivaono.Click = [this] { program_.documento().testata.ivaono = ivaono.listIndex(); };
}

void Ambftem::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    caricatabtestata();
}

void Ambftem::caricatabtestata()
{
    program_.caricatabelle();
    const amb::archives::CodeTables& t = program_.tabelle();
    Combo1.clear();
    for (int i = 1; i <= 60; ++i)
        Combo1.addItem(t.paymentTerm(i).descrizione);
    Combo2.clear();
    Combo3.clear();
    Combo4.clear();
    for (int i = 1; i <= 40; ++i) {
        Combo3.addItem(t.warehouseReason(i));
        Combo2.addItem(t.goodsAppearance(i));
        Combo4.addItem(t.carrierName(i));
    }
    ivaant.clear();
    ivaspe.clear();
    ivaono.clear();
    for (int i = 1; i <= 12; ++i) {
        ivaant.addItem(t.exemptionIssued(i).articolo);
        const amb::archives::VatCodeIssued c = t.vatCodeIssued(i);
        std::string text = "Iva" + c.iva + "%";
        if (vb::val(c.ra) != 0)
            text += " - R.A." + c.ra + "%";
        if (vb::val(c.ci) != 0)
            text += " - C.I." + c.ci + "%";
        if (vb::val(c.cp) != 0)
            text += " - C.P." + c.cp + "%";
        ivaspe.addItem(text);
        ivaono.addItem(text);
    }
    ivaant.setListIndex(0);
    ivaspe.setListIndex(0);
    ivaono.setListIndex(0);
    caricamento_ = 1;
    // No carrier until one is chosen: the document names none.
    Combo4.setListIndex(-1);
    caricamento_ = 0;
}

void Ambftem::impostaClienti()
{
    const long n = program_.files().tot.read(CounterSlot::Clienti).count;
    HScroll1.setMin(1);
    HScroll1.setMax(static_cast<int>(n < 1 ? 1 : n));
}

void Ambftem::Form_Activate()
{
    if (amb::ambsel::ritornoDaLista(program_.chiamante, program_.ambsel(),
                                    [this](long scelto) { nome_search(scelto); }))
        return;
    const Documento& doc = program_.documento();
    if (doc.numreg == 0)
        mostraframe(FrameTestata::Contabili);
    else
        mostraframe(doc.parcella == 0 ? FrameTestata::Spedizione : FrameTestata::Parcella);
    if (program_.testatapronta == 1) {
        caricamento_ = 1;
        impostaClienti();
        const long p = program_.files().customers.positionOf(doc.numcliente);
        posindice_ = 1;
        if (p > 0) {
            posindice_ = p;
            clientecorrente_ = doc.numcliente;
        }
        HScroll1.setValue(static_cast<int>(posindice_));
        caricamento_ = 0;
    } else {
        impostaClienti();
        posindice_ = 1;
        mostracli();
        caricamento_ = 1;
        HScroll1.setValue(1);
        caricamento_ = 0;
    }
    program_.testatapronta = 1;
    nome.setFocus();
}

void Ambftem::mostraframe(FrameTestata f)
{
    frame_ = f;
    for (int i = 0; i < 3; ++i)
        Frame3[i].setVisible(i == static_cast<int>(f));
}

void Ambftem::mostracli()
{
    InvoiceFiles& files = program_.files();
    // An index entry or a customer that cannot be read is said naming its file and shows no
    // customer to go on with.
    amb::records::RecIndice e;
    amb::records::RecCliente c;
    clientecorrente_ = 0;
    if (posindice_ > 0 && forms::readRecord(app(), files.src, posindice_, e) &&
        (e.numrec < 1 || forms::readRecord(app(), files.cli, e.numrec, c))) {
        clientecorrente_ = e.numrec;
        viscli(c);
        amb::docedit::segnaeliminato(Text2, label2, c);
    } else {
        for (int i = 0; i < campiCliente; ++i)
            Text2[i].setText("");
        if (Combo1.listCount() > 0)
            Combo1.setListIndex(0);
        label2.setVisible(false);
    }
    nome.setFocus();
}

void Ambftem::viscli(const amb::records::RecCliente& c)
{
    amb::docedit::mostracliente(Text2, c);
    Text.setText(c.ibanpaese + c.abi + c.cab + c.contocorrente);
    Text2[25].setText(vb::trim(c.banca));
    mostraConto(Text2, 30, c.contocliente);
    mostraConto(Text2, 33, c.contoricavi);
    mostraConto(Text2, 36, c.contoiva);
    mostraConto(Text2, 39, c.contoesenti);
    if (c.pagamento >= 1 && c.pagamento <= Combo1.listCount())
        Combo1.setListIndex(c.pagamento - 1);
    else
        Combo1.setListIndex(-1);
    // A box that showed the same text before raised no change: the header takes them all.
    Testata& t = program_.documento().testata;
    for (int i = 0; i < campiCliente; ++i)
        t.cliente[static_cast<size_t>(i)] = Text2[i].text();
}

void Ambftem::mostratestata()
{
    const Testata t = program_.documento().testata;
    for (int i = 0; i < campiCliente; ++i)
        Text2[i].setText(t.cliente[static_cast<size_t>(i)]);
    for (int i = 0; i < 6; ++i)
        Text3[i].setText(t.trasporto[static_cast<size_t>(i)]);
    Combo3.setListIndex(t.causale < Combo3.listCount() ? t.causale : -1);
    Combo2.setListIndex(t.aspetto < Combo2.listCount() ? t.aspetto : -1);
    for (int i = 0; i < 3; ++i)
        sped[i].setValue(static_cast<int>(t.sped) == i);
    for (int i = 0; i < 4; ++i)
        Text4[i].setText(t.pratica[static_cast<size_t>(i)]);
    forms::ComboBox* regimes[3] = {&ivaant, &ivaspe, &ivaono};
    const int positions[3] = {t.ivaant, t.ivaspe, t.ivaono};
    for (int k = 0; k < 3; ++k)
        if (positions[k] >= 0 && positions[k] < regimes[k]->listCount())
            regimes[k]->setListIndex(positions[k]);
    program_.documento().testata = t;
}

void Ambftem::HScroll1_Change()
{
    if (caricamento_ != 0)
        return;
    if (program_.files().tot.read(CounterSlot::Clienti).count > 1) {
        posindice_ = HScroll1.value();
        mostracli();
    }
}

void Ambftem::nome_search(long scelto)
{
    const long p = program_.files().customers.search(nome.text(), scelto);
    amb::docedit::cercaposizione(app(), p, HScroll1, posindice_, [this] { mostracli(); });
    if (p <= 0)
        mostracli();
    nome.setText("");
    nome.setFocus();
}

void Ambftem::apri(bool dallEditor)
{
    dallEditor_ = dallEditor;
    show();
}

void Ambftem::esci()
{
    if (!dallEditor_) {
        unload();
        return;
    }
    hide();
    program_.ambftea().show();
}

void Ambftem::bottone_Click(int index)
{
    if (index == 0) {
        esci();
        return;
    }
    if (clientecorrente_ <= 0)
        return;
    amb::records::RecCliente c;
    if (!forms::readRecord(app(), program_.files().cli, clientecorrente_, c) || c.eliminato != 0)
        return;
    program_.inizializzato = 0;
    Documento& doc = program_.documento();
    doc.numcliente = clientecorrente_;
    hide();
    program_.ambftea().show();
}

void Ambftem::Text3_Change(int index)
{
    program_.documento().testata.trasporto[static_cast<size_t>(index)] = Text3[index].text();
    if (index != 4)
        return;
    const forms::Date d = forms::Date::fromText(vb::trim(Text3[4].text()));
    text5.setValue(d.valid() ? d : forms::Date::fromVb(vb::today(program_.install())));
}

} // namespace ambfte
