#include "sales/ambfte/ambftek.h"

#include "common/archives/rows_file.h"
#include "common/docedit/line_editor.h"
#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "sales/ambfte/ambfte.h"
#include "sales/ambfte/ambftea.h"
#include "sales/ambfte/ambftem.h"
#include "sales/ambfte/program.h"

namespace ambfte {

using amb::docedit::RigaParcella;

namespace {

std::string fitted(const std::string& s, long width)
{
    return vb::left(vb::padRight(s, width), width);
}

// Amount cells: plain decimal text, empty for 0.
std::string importo(double v)
{
    return v == 0 ? std::string() : amb::docedit::LineEditor::numberText(v);
}

void blank(RigaParcella& r)
{
    r = RigaParcella{};
    r.data = std::string(10, ' ');
    r.descrizione = std::string(50, ' ');
}

} // namespace

Ambftek::Ambftek(Program& program)
    : forms::Form(program.app(), "ambftek", {0, 0, 14910, 8550}, "Estremi del documento"),
      program_(program), righe_(righeNota + 1)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    for (RigaParcella& r : righe_)
        blank(r);
    static const char* const headings[5] = {"Data", "Descrizione prestazione", "Anticipazioni",
                                            "Spese", "Onorari"};
    static constexpr int lefts[5] = {120, 1980, 6120, 7380, 8640};
    static constexpr int widths[5] = {1300, 4080, 1200, 1200, 1260};
    for (int k = 0; k < 5; ++k) {
        intestazione[k].setContainer(&Frame1);
        intestazione[k].setRect({lefts[k], 300, widths[k], 255});
        intestazione[k].setCaption(headings[k]);
    }
    for (int i = 0; i < visibili; ++i) {
        const int y = 600 + i * passo;
        artic[i].setContainer(&Frame1);
        artic[i].setRect({120, y, 1300, 285});
        artic[i].setMaxLength(10);
        aartic[i].setContainer(&Frame1);
        aartic[i].setRect({1440, y, 480, 285});
        ds[i].setContainer(&Frame1);
        ds[i].setRect({1980, y, 4080, 285});
        ds[i].setMaxLength(50);
        antic[i].setContainer(&Frame1);
        antic[i].setRect({6120, y, 1200, 285});
        antic[i].setMaxLength(10);
        spese[i].setContainer(&Frame1);
        spese[i].setRect({7380, y, 1200, 285});
        spese[i].setMaxLength(12);
        prezzo[i].setContainer(&Frame1);
        prezzo[i].setRect({8640, y, 1260, 285});
        prezzo[i].setMaxLength(12);
    }
    VScroll1.setContainer(&Frame1);
    VScroll1.setMin(1);
    VScroll1.setMax(righeNota - 11);
    VScroll1.setValue(1);
    static const char* const totals[3] = {"Totale anticipazioni", "Totale spese",
                                          "Totale onorari"};
    for (int i = 0; i < 3; ++i) {
        totaEtichetta[i].setCaption(totals[i]);
        tota[i].setCaption("0");
        tota[i].setAlignment(forms::Alignment::Right);
    }
    static const char* const commands[4] = {"Annulla", "Conferma", "Inserisci riga",
                                            "Cancella riga"};
    for (int i = 0; i < 4; ++i)
        comando[i].setCaption(commands[i]);
    forms::pressedLook(comando, 8010, 8020);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.ambfte().show(); };
    VScroll1.Change = [this] { VScroll1_Change(); };
    comando.Click = [this](int i) { comando_Click(i); };
    List1.Click = [this] { List1_Click(); };
    artic.Change = [this](int i) { artic_Change(i); };
    aartic.CloseUp = [this](int i) { artic[i].setText(aartic[i].text()); };
    ds.Change = [this](int i) { rigaVisibile(i).descrizione = fitted(ds[i].text(), 50); };
    auto amount = [this](forms::ControlArray<forms::TextBox>& cells, double RigaParcella::*field) {
        return [this, &cells, field](int i) {
            rigaVisibile(i).*field = amb::archives::valvirgola(cells[i].text());
            totparcella();
        };
    };
    antic.Change = amount(antic, &RigaParcella::anticipazioni);
    spese.Change = amount(spese, &RigaParcella::spese);
    prezzo.Change = amount(prezzo, &RigaParcella::onorari);
    auto entered = [this](int i) { rigacorrente_ = i; };
    artic.GotFocus = [this](int i) {
        rigacorrente_ = i;
        seguiData(i);
    };
    ds.GotFocus = entered;
    antic.GotFocus = entered;
    spese.GotFocus = entered;
    prezzo.GotFocus = entered;
    auto enterTo = [](forms::ControlArray<forms::TextBox>& next) {
        return [&next](int i, int& key) {
            if (key != forms::Key::Enter)
                return;
            key = 0;
            next[i].setFocus();
        };
    };
    artic.KeyPress = enterTo(ds);
    ds.KeyPress = enterTo(antic);
    antic.KeyPress = enterTo(spese);
    spese.KeyPress = enterTo(prezzo);
    prezzo.KeyPress = [this](int i, int& key) {
        if (key != forms::Key::Enter)
            return;
        key = 0;
        amb::docedit::enterFromPriceCell(VScroll1, artic, i, visibili);
    };
}

RigaParcella& Ambftek::rigaVisibile(int i)
{
    int n = VScroll1.value() + i;
    if (n < 1)
        n = 1;
    if (n > righeNota)
        n = righeNota;
    return righe_[static_cast<size_t>(n)];
}

void Ambftek::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    program_.caricatabelle();
    aliquote_ = amb::docedit::aliquoteParcella(program_.tabelle());
    applicaIva_ = program_.tabelle().applicaIva();
}

void Ambftek::Form_Activate()
{
    if (program_.inizializzato != 0)
        return;
    program_.inizializzato = 1;
    app().doEvents();
    const TabellaRighe& t = program_.documento().righeNota;
    for (int r = 1; r <= righeNota; ++r) {
        RigaParcella& x = righe_[static_cast<size_t>(r)];
        const int g = r - 1;
        x.data = fitted(vb::trim(t.cell(g, colonnaData)), 10);
        x.descrizione = fitted(vb::trim(t.cell(g, colonnaDescrizioneP)), 50);
        x.spese = amb::archives::valvirgola(t.cell(g, colonnaSpese));
        x.anticipazioni = amb::archives::valvirgola(t.cell(g, colonnaAnticipazioni));
        x.onorari = amb::archives::valvirgola(t.cell(g, colonnaOnorari));
    }
    if (VScroll1.value() != 1)
        VScroll1.setValue(1);
    else
        VScroll1_Change();
    caricatpr();
    artic[0].setFocus();
}

void Ambftek::mostrariga(int i)
{
    // Each field is read as its cell is set: the cell's change stores it back.
    artic[i].setText(vb::trim(rigaVisibile(i).data));
    ds[i].setText(vb::trim(rigaVisibile(i).descrizione));
    spese[i].setText(importo(rigaVisibile(i).spese));
    antic[i].setText(importo(rigaVisibile(i).anticipazioni));
    prezzo[i].setText(importo(rigaVisibile(i).onorari));
}

void Ambftek::VScroll1_Change()
{
    app().doEvents();
    for (int i = 0; i < visibili; ++i)
        mostrariga(i);
    totparcella();
}

void Ambftek::seguiData(int i)
{
    const forms::Date d = forms::Date::fromText(vb::trim(artic[i].text()));
    aartic[i].setValue(d.valid() ? d : forms::Date::fromVb(vb::today(program_.install())));
}

void Ambftek::artic_Change(int i)
{
    seguiData(i);
    rigaVisibile(i).data = fitted(artic[i].text(), 10);
}

void Ambftek::totparcella()
{
    double t[3] = {0, 0, 0};
    for (int r = 1; r <= righeNota; ++r) {
        const RigaParcella& x = righe_[static_cast<size_t>(r)];
        t[0] += x.anticipazioni;
        t[1] += x.spese;
        t[2] += x.onorari;
    }
    for (int i = 0; i < 3; ++i) {
        totali_[i] = t[i];
        tota[i].setCaption(amb::printing::formimporto(program_.settings(), t[i]) + " ");
    }
}

void Ambftek::parcellaingriglia()
{
    TabellaRighe& t = program_.documento().righeNota;
    for (int r = 1; r <= righeNota; ++r) {
        const RigaParcella& x = righe_[static_cast<size_t>(r)];
        const int g = r - 1;
        t.setCell(g, colonnaData, vb::trim(x.data));
        t.setCell(g, colonnaDescrizioneP, vb::trim(x.descrizione));
        t.setCell(g, colonnaSpese, amb::docedit::LineEditor::numberText(x.spese));
        t.setCell(g, colonnaAnticipazioni, amb::docedit::LineEditor::numberText(x.anticipazioni));
        t.setCell(g, colonnaOnorari, amb::docedit::LineEditor::numberText(x.onorari));
    }
}

void Ambftek::comando_Click(int index)
{
    const int c = VScroll1.value() + rigacorrente_;
    switch (index) {
    case 0:
        hide();
        program_.ambftea().show();
        break;
    case 1:
        conferma();
        break;
    case 2:
        for (int r = righeNota - 1; r >= c; --r)
            righe_[static_cast<size_t>(r + 1)] = righe_[static_cast<size_t>(r)];
        blank(righe_[static_cast<size_t>(c)]);
        break;
    case 3:
        for (int r = c; r < righeNota; ++r)
            righe_[static_cast<size_t>(r)] = righe_[static_cast<size_t>(r + 1)];
        blank(righe_[righeNota]);
        break;
    default:
        return;
    }
    if (index >= 2) {
        for (int i = rigacorrente_; i < visibili; ++i)
            mostrariga(i);
        artic[rigacorrente_].setFocus();
    }
}

void Ambftek::conferma()
{
    const Testata& t = program_.documento().testata;
    const amb::docedit::CodiciParcella codici{t.ivaono + 1, t.ivaspe + 1, t.ivaant + 1};
    const amb::docedit::ScomposizioneParcella s = amb::docedit::scomponiparcella(
        std::span<const RigaParcella>(righe_).subspan(1, righeNota), codici, aliquote_,
        applicaIva_, program_.settings());
    Ambftea& editor = program_.ambftea();
    auto text = [](double v) { return v == 0 ? std::string() : vb::trim(vb::str(v)); };
    auto carry = [&](int first, int last, int offset) {
        for (int n = first; n <= last; ++n) {
            const amb::docedit::LineaIva& l = s.riepilogoiva[static_cast<size_t>(n)];
            editor.impon[n - offset].setText(text(l.imponibile));
            editor.ivai[n - offset].setText(text(l.imposta));
            editor.esent[n - offset].setText(text(l.esente));
        }
    };
    editor.VScroll1.setValue(1);
    carry(1, 8, 1);
    editor.VScroll1.setValue(5);
    carry(9, 12, 5);
    editor.VScroll1.setValue(1);
    double ritenute = 0;
    for (int r = 0; r < 4; ++r)
        ritenute += vb::val(editor.raimp[r].text());
    if (ritenute != s.ritenuta) {
        editor.raimpo[0].setText(vb::trim(vb::str(s.imponibileRitenuta)));
        editor.raimp[0].setText(vb::trim(vb::str(s.ritenuta)));
        for (int r = 1; r < 4; ++r) {
            editor.raimpo[r].setText("");
            editor.raimp[r].setText("");
        }
    }
    editor.totaliiva();
    parcellaingriglia();
    program_.inizializzato = 0;
    hide();
    editor.show();
}

void Ambftek::caricatpr()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    vb::Err err;
    tabprestazioni_ = amb::archives::leggiservizi(err, program_.companyFile("ambrelo.tpr"));
    vb::clearIfMissing(err); // no table: no services to pick
    List1.clear();
    for (const amb::archives::Servizio& s : tabprestazioni_)
        List1.addItem(s.riferimento);
    app().setMousePointer(forms::MousePointer::Default);
}

void Ambftek::List1_Click()
{
    const int index = List1.listIndex();
    if (index >= 0 && index < amb::archives::serviziInTabella && !List1.list(index).empty()) {
        const int c = VScroll1.value() + rigacorrente_;
        righe_[static_cast<size_t>(c)].data = std::string(10, ' ');
        const amb::archives::Servizio& s = tabprestazioni_[static_cast<size_t>(index)];
        const std::vector<std::string> lines = amb::docedit::spezzadescrizione(s.descrizione, 50);
        // The amounts go on the row of the last description line; a service without
        // description puts them on the cursor row.
        int r = c;
        int ultima = c;
        for (const std::string& l : lines) {
            righe_[static_cast<size_t>(r)].descrizione = fitted(l, 50);
            ultima = r;
            if (r < righeNota)
                ++r;
        }
        RigaParcella& last = righe_[static_cast<size_t>(ultima)];
        last.anticipazioni = vb::val(s.anticipazioni);
        last.spese = vb::val(s.spese);
        last.onorari = vb::val(s.onorari);
        VScroll1_Change();
    }
    artic[rigacorrente_].setFocus();
}

} // namespace ambfte
