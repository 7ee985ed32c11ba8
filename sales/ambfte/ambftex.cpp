#include "sales/ambfte/ambftex.h"

#include "common/archives/article_indexes.h"
#include "common/archives/rows_file.h"
#include "common/docedit/article_taking.h"
#include "common/docedit/stored_articles.h"
#include "common/docedit/window_behaviour.h"
#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "sales/ambfte/ambfte.h"
#include "sales/ambfte/ambftea.h"
#include "sales/ambfte/ambftem.h"
#include "sales/ambfte/document_rows.h"
#include "sales/ambfte/program.h"

#include <algorithm>
#include <vector>

namespace ambfte {

using amb::docedit::LineEditor;
using amb::docedit::RigaDoc;
using amb::docedit::svuotariga;
using amb::records::CounterSlot;
using forms::MsgIcon;
using forms::MsgStyle;

namespace {

constexpr int visibili = LineEditor::visibleRows;
// The blanks between the description and the record number of a list entry.
constexpr int spaziLista = 88;

std::string numero(double v)
{
    return LineEditor::numberText(v);
}

bool rigaVuota(const RigaDoc& r)
{
    return r.numart == 0 && vb::trim(r.codice).empty() && vb::trim(r.descrizione).empty() &&
           vb::trim(r.um).empty() && vb::trim(r.codice2).empty() && r.quantita == 0 &&
           r.prezzo == 0 && r.sconto1 == 0 && r.sconto2 == 0 && r.iva == 0;
}

// The first value of a line read as an input value: up to a comma, leading blanks dropped.
std::string primoValore(const std::string& line)
{
    const std::string v = vb::ltrim(line);
    const size_t comma = v.find(',');
    return comma == std::string::npos ? v : v.substr(0, comma);
}

} // namespace

Ambftex::Ambftex(Program& program)
    : forms::Form(program.app(), "ambftex", {0, 0, 14910, 8550}, "Estremi del documento"),
      righe(*this, host(), cliente_, program.settings().generale, program.files().tot,
            program.files().art,
            [] {
                amb::docedit::LineEditorLayout l;
                l.top = 1200;
                l.lines = righeDocumento;
                return l;
            }()),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    righe.barcode.setCaption("Utilizza lettore di codici a barre");
    prezz[0].setCaption("Utilizza prezzo di listino 1");
    prezz[1].setCaption("Utilizza prezzo di listino 2");
    prezz[0].setValue(true);
    Picture1.setVisible(false);
    Picture2.setBorder(false);
    Picture2.setBackColor(backColor());
    numfat.setVisible(false);
    static const char* const totals[3] = {"Totale imponibile", "Totale complessivo",
                                          "Numero pezzi"};
    for (int i = 0; i < 3; ++i) {
        totaEtichetta[i].setCaption(totals[i]);
        tota[i].setAlignment(forms::Alignment::Right);
    }
    static const char* const commands[4] = {"Annulla", "Conferma", "Inserisci riga",
                                            "Cancella riga"};
    for (int i = 0; i < 4; ++i)
        comando[i].setCaption(commands[i]);
    forms::pressedLook(comando, 8010, 8030);
    forms::pressedLook(righe.riordina, righe.riordina.top(), righe.riordina.top() + 10);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.ambfte().show(); };
    comando.Click = [this](int i) { comando_Click(i); };
    righe.artic.GotFocus = [this](int i) { artic_GotFocus(i); };
    righe.artic.KeyPress = [this](int i, int& key) { artic_KeyPress(i, key); };
    righe.civ.GotFocus = [this](int i) { civ_GotFocus(i); };
    righe.Combo1.Click = [this] { Combo1_Click(); };
    scorporo.Click = [this] {
        program_.documento().scorporo = scorporo.value() == forms::CheckBox::Checked;
        totalirighe();
    };
}

amb::docedit::LineEditorHost Ambftex::host()
{
    amb::docedit::LineEditorHost h;
    h.caricaarticoli = [this](int modo) {
        amb::docedit::caricaarticoli(righe.List1, program_.files().blocchiArticoli,
                                     program_.files().tot, spaziLista,
                                     amb::docedit::entryOrder(modo));
        righe.statolista = modo;
    };
    h.List1_Click = [this] { List1_Click(); };
    h.Combo1_Click = [this] { Combo1_Click(); };
    h.totali = [this] { totalirighe(); };
    return h;
}

void Ambftex::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    caricatabelle();
    articolipresenti_ = program_.files().tot.read(CounterSlot::Articoli).count != 0 ? 1 : 0;
}

void Ambftex::caricatabelle()
{
    program_.caricatabelle();
    const amb::archives::CodeTables& t = program_.tabelle();
    for (int i = 1; i <= 16; ++i) {
        const amb::archives::VatCodeIssued c = t.vatCodeIssued(i);
        aliquote_.aliquote[static_cast<size_t>(i)] = c.iva;
        aliquote_.ritenute[static_cast<size_t>(i)] = c.ra;
        esenzioni_[static_cast<size_t>(i)] = primoValore(t.exemptionIssued(i).articolo);
    }
    righe.caricalistaiva(
        [this](int code) { return aliquote_.aliquote[static_cast<size_t>(code)]; },
        [this](int code) { return aliquote_.ritenute[static_cast<size_t>(code)]; },
        [this](int code) { return esenzioni_[static_cast<size_t>(code - 12)]; });
}

void Ambftex::Form_Activate()
{
    InvoiceFiles& f = program_.files();
    Documento& doc = program_.documento();
    Picture1.setVisible(false);
    app().doEvents();
    if (doc.tipodoc == 0)
        setCaption("Ristampa fattura");
    else if (doc.tipodoc == 1)
        setCaption("Ristampa nota credito");
    armato_ = 1;
    cliente_ = f.cli.get(doc.numcliente);
    // The rows of the document, each with its article's current unit weight.
    for (int r = 1; r <= righeDocumento; ++r) {
        RigaDoc& l = righe.righe[static_cast<size_t>(r)];
        l = rigadocumento(doc.righe, r - 1);
        l.peso = l.numart >= 1 ? f.art.get(l.numart).peso : 0;
    }
    scorporo.setValue(doc.scorporo ? forms::CheckBox::Checked : forms::CheckBox::Unchecked);
    righe.apriDocumento();
    prezz[vb::trim(cliente_.prezzo) == "1" ? 1 : 0].setValue(true);
    if (righe.VScroll1.value() != 1)
        righe.VScroll1.setValue(1);
    else
        righe.VScroll1_Change();
    totalirighe();
    righe.artic[0].setFocus();
}

void Ambftex::totalirighe()
{
    const amb::printing::Settings& s = program_.settings();
    totali_ = amb::docedit::totalirighe(
        std::span<const RigaDoc>(righe.righe).subspan(1, righeDocumento), aliquote_,
        scorporo.value() == forms::CheckBox::Checked, s);
    tota[0].setCaption(amb::printing::formimporto(s, totali_.totaleImponibile) + " ");
    tota[1].setCaption(amb::printing::formimporto(s, totali_.totaleComplessivo) + " ");
    tota[2].setCaption(vb::str(totali_.pezzi) + " ");
    if (s.generale.autopeso == 1)
        program_.ambftem().Text3[3].setText(amb::printing::formpeso(s, totali_.peso));
}

void Ambftex::righeingriglia()
{
    TabellaRighe& t = program_.documento().righe;
    for (int r = 1; r <= righeDocumento; ++r) {
        const RigaDoc& l = righe.righe[static_cast<size_t>(r)];
        const int g = r - 1;
        t.setCell(g, colonnaNumart, numero(l.numart));
        t.setCell(g, colonnaCodice2, vb::trim(l.codice2));
        t.setCell(g, colonnaCodice, vb::trim(l.codice));
        t.setCell(g, colonnaDescrizione, vb::trim(l.descrizione));
        t.setCell(g, colonnaUm, vb::trim(l.um));
        t.setCell(g, colonnaSconto1, numero(l.sconto1));
        t.setCell(g, colonnaSconto2, numero(l.sconto2));
        t.setCell(g, colonnaIva, numero(l.iva));
        t.setCell(g, colonnaQuantita, numero(l.quantita));
        t.setCell(g, colonnaPrezzo, numero(l.prezzo));
    }
}

void Ambftex::comando_Click(int index)
{
    Ambftea& editor = program_.ambftea();
    switch (index) {
    case 0:
        hide();
        editor.show();
        break;
    case 1: {
        totalirighe();
        double ritenute = 0;
        for (int r = 0; r < 4; ++r)
            ritenute += vb::val(editor.raimp[r].text());
        if (totali_.importoritenuta != ritenute) {
            editor.raimpo[0].setText(numero(totali_.imponibileritenuta));
            editor.raimp[0].setText(numero(totali_.importoritenuta));
            for (int r = 1; r < 4; ++r) {
                editor.raimpo[r].setText("");
                editor.raimp[r].setText("");
            }
        }
        auto amount = [](double v) { return v == 0 ? std::string() : numero(v); };
        auto carry = [&](int first, int last, int offset) {
            for (int i = first; i <= last; ++i) {
                const amb::docedit::LineaIva& l = totali_.riepilogoiva[static_cast<size_t>(i)];
                editor.impon[i - offset].setText(amount(l.imponibile));
                editor.ivai[i - offset].setText(amount(l.imposta));
                editor.esent[i - offset].setText(amount(l.esente));
            }
        };
        editor.VScroll1.setValue(1);
        carry(1, 8, 1);
        editor.VScroll1.setValue(5);
        carry(9, 12, 5);
        editor.VScroll1.setValue(1);
        righeingriglia();
        program_.documento().scorporo = scorporo.value() == forms::CheckBox::Checked;
        hide();
        editor.show();
        break;
    }
    case 2:
    case 3:
        if (righe.rigacorrente >= 0) {
            const int r = primariga() + righe.rigacorrente;
            if (index == 2)
                inserisci(r);
            else
                cancella(r);
            mostrarighe(righe.rigacorrente);
            righe.artic[righe.rigacorrente].setFocus();
        }
        break;
    default:
        break;
    }
}

void Ambftex::inserisci(int r)
{
    amb::docedit::inseririga(righe.righe, r);
}

void Ambftex::cancella(int r)
{
    amb::docedit::cancellariga(righe.righe, r);
}

void Ambftex::mostrarighe(int from)
{
    for (int k = from; k < visibili; ++k) {
        // Each field is read as its cell is set: a cell's change may change the row.
        righe.artic[k].setText(vb::trim(righe.line(k).codice));
        righe.ds[k].setText(vb::trim(righe.line(k).descrizione));
        righe.um[k].setText(vb::trim(righe.line(k).um));
        const int iva = righe.line(k).iva;
        righe.civ[k].setText(iva == 0 ? "" : amb::docedit::dueCifre(iva));
        righe.quantita[k].setText(righe.line(k).quantita == 0 ? "" : numero(righe.line(k).quantita));
        righe.prezzo[k].setText(righe.line(k).prezzo == 0 ? "" : numero(righe.line(k).prezzo));
        righe.sc1[k].setText(righe.line(k).sconto1 == 0 ? "" : numero(righe.line(k).sconto1));
        righe.sc2[k].setText(righe.line(k).sconto2 == 0 ? "" : numero(righe.line(k).sconto2));
    }
}

// --- Article lookup ---

void Ambftex::posiziona(const std::string& chiave)
{
    trovato_ = righe.cercalista(chiave);
}

void Ambftex::artic_GotFocus(int i)
{
    trovato_ = 0;
    righe.rigacorrente = i;
    righe.Combo1.setVisible(false);
    if (articolipresenti_ == 0) {
        righe.ds[i].setFocus();
        return;
    }
    if (!righe.artic[i].text().empty() && righe.List1.enabled() && righe.statolista == 0)
        posiziona(vb::ucase(vb::trim(righe.artic[i].text())));
    righe.visgiacenza(righe.line(i).numart);
}

void Ambftex::artic_KeyPress(int i, int& key)
{
    if (key != forms::Key::Enter) {
        if (righe.List1.enabled() && righe.statolista == 0) {
            // The list follows the text as it will be once the key has acted: Backspace takes
            // the last character off, any other key adds its own.
            const std::string text = vb::trim(righe.artic[i].text());
            const std::string next = key == forms::Key::Back
                                         ? vb::left(text, std::max(0L, vb::len(text) - 1))
                                         : text + std::string(1, static_cast<char>(key));
            posiziona(vb::ucase(next));
        }
        return;
    }
    key = 0;
    // A row found by its barcode shows the barcode.
    righe.invioarticolo(i, trovato_, program_.files().srb,
                        [this](long numero, const amb::records::RecArticolo& a) {
                            articolo_ = a;
                            riempiriga(numero, vb::trim(articolo_.codicebarre));
                        });
}

void Ambftex::List1_Click()
{
    if (righe.statolista < 0 || righe.rigacorrente < 0 || righe.rigacorrente >= visibili)
        return;
    const int stato = righe.statolista;
    righe.statolista = -1;
    const int index = righe.List1.listIndex();
    if (index >= 0) {
        const long numero = static_cast<long>(vb::val(vb::right(righe.List1.list(index), 5)));
        articolo_ = program_.files().art.get(numero);
        riempiriga(numero, vb::trim(articolo_.codice));
    }
    righe.statolista = stato;
}

void Ambftex::riempiriga(long numero, const std::string& codice)
{
    const int r = primariga() + righe.rigacorrente;
    RigaDoc& l = righe.righe[static_cast<size_t>(r)];
    l.numart = static_cast<int16_t>(numero);
    l.codice = campotesto(codice, 15);
    l.descrizione = campotesto(articolo_.descrizione, 60);
    l.iva = articolo_.codiceiva;
    l.peso = articolo_.peso;
    if (cliente_.sostituzioneiva >= 1 && cliente_.sostituzioneiva <= 24)
        l.iva = cliente_.sostituzioneiva;
    double prezzo = prezz[0].value() ? articolo_.prezzo1 : articolo_.prezzo2;
    if (scorporo.value() == forms::CheckBox::Checked && l.iva < 13) {
        const size_t code = l.iva >= 0 && l.iva <= 16 ? static_cast<size_t>(l.iva) : 0;
        const double p = vb::val(aliquote_.aliquote[code]);
        prezzo = amb::printing::arrotprezzo(program_.settings(), prezzo * (100 + p) / 100);
    }
    l.prezzo = prezzo;
    l.um = campotesto(articolo_.um, 2);
    descrizioniaggiuntive(r, numero);
    righe.VScroll1_Change();
    righe.quantita[righe.rigacorrente].setFocus();
}

void Ambftex::descrizioniaggiuntive(int r, long numero)
{
    const amb::records::RecDescrizione d = program_.files().prx.get(numero);
    if (d.marcatore != 123)
        return;
    std::vector<std::string> lines;
    for (const std::string* t : {&d.riga1, &d.riga2, &d.riga3, &d.riga4, &d.riga5, &d.riga6,
                                 &d.riga7, &d.riga8, &d.riga9, &d.riga10}) {
        std::string clean = vb::trim(amb::docedit::filtratesto(*t));
        if (!clean.empty())
            lines.push_back(std::move(clean));
    }
    auto& a = righe.righe;
    // The description rows come in after row r and push the later rows down; lines that would
    // push a filled row past the last are dropped.
    int last = r;
    for (int i = righeDocumento; i > r; --i)
        if (!rigaVuota(a[static_cast<size_t>(i)])) {
            last = i;
            break;
        }
    const int room = righeDocumento - last;
    const int k = std::min(static_cast<int>(lines.size()), room);
    for (int i = last; i > r; --i)
        a[static_cast<size_t>(i + k)] = a[static_cast<size_t>(i)];
    for (int j = 1; j <= k; ++j) {
        RigaDoc& x = a[static_cast<size_t>(r + j)];
        x = RigaDoc{};
        svuotariga(x);
        x.descrizione = campotesto(lines[static_cast<size_t>(j - 1)], 60);
    }
}

void Ambftex::civ_GotFocus(int k)
{
    righe.mostralistaiva(k, armato_);
}

void Ambftex::Combo1_Click()
{
    if (righe.sceltaiva(armato_))
        totalirighe();
}

} // namespace ambfte
