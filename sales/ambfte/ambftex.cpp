/*
 * Loads the open document's rows into the window, recomputes their totals and, on command 1, hands
 * totals, withholding and rows to the record editor and the document. The window numbers rows from
 * 1 and the document's table from 0, so copies between them shift by one. Edits stay in the
 * window's rows until command 1 writes them out. The rates read by `caricatabelle` must be in
 * place before totals or VAT-inclusive prices are worked out.
 */
#include "sales/ambfte/ambftex.h"

#include "common/archives/article_indexes.h"
#include "common/archives/rows_file.h"
#include "common/docedit/article_taking.h"
#include "common/docedit/stored_articles.h"
#include "common/docedit/window_behaviour.h"
#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/forms/record_read.h"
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
using forms::MsgIcon;
using forms::MsgStyle;

namespace {

constexpr int visibili = LineEditor::visibleRows;

std::string numero(double v)
{
    return LineEditor::numberText(v);
}

// Texts made of blanks count as empty and the weight is not looked at; `descrizioniaggiuntive`
// relies on this to find the last row it has to preserve.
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
    : amb::docedit::RowsWindow(program.app(), amb::docedit::rowsWindowFiles(program), cliente_,
                               [] {
                                   auto s = amb::docedit::invoiceRowsSetup("ambftex",
                                                                           "Estremi del documento");
                                   s.backspaceShortensSearch = true;
                                   s.noArticleToDescription = true;
                                   return s;
                               }()),
      program_(program)
{
    impostadocumento(numfat, comando, 8030);
    collegaeventi(comando, {[this] { caricatabelle(); }, [this] { Form_Activate(); },
                            [this](int i) { comando_Click(i); },
                            [this]() -> forms::Form& { return program_.ambftea(); },
                            [this] {
                                // The document needs its own copy because `Form_Activate` opens
                                // the rows with the document's value, while the totals read the
                                // check box.
                                program_.documento().scorporo =
                                    scorporo.value() == forms::CheckBox::Checked;
                                totalirighe();
                            }});
}

void Ambftex::caricatabelle()
{
    program_.caricatabelle();
    const amb::archives::CodeTables& t = program_.tabelle();
    // Slot 0 is not filled here; `riempiriga` falls back on it for a code outside the table.
    for (int i = 1; i <= 16; ++i) {
        const amb::archives::VatCodeIssued c = t.vatCodeIssued(i);
        aliquote_.aliquote[static_cast<size_t>(i)] = c.iva;
        aliquote_.ritenute[static_cast<size_t>(i)] = c.ra;
        esenzioni_[static_cast<size_t>(i)] = primoValore(t.exemptionIssued(i).articolo);
    }
    // Codes from 13 up stand for exemptions: code 13 reads exemption text 1 and code 24 text 12.
    // The third callback must not be given a code below 12, which would index before the array.
    righe.caricalistaiva(
        [this](int code) { return aliquote_.aliquote[static_cast<size_t>(code)]; },
        [this](int code) { return aliquote_.ritenute[static_cast<size_t>(code)]; },
        [this](int code) { return esenzioni_[static_cast<size_t>(code - 12)]; });
}

// Everything is read into local copies first, so when a read fails the window keeps its previous
// customer and rows and the user goes back to the record editor.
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
    // A customer or an article that cannot be read is said naming its file and the rows are not
    // opened: their confirmation would carry empty records' values into the document.
    amb::records::RecCliente cliente;
    if (!forms::readRecord(app(), f.cli, doc.numcliente, cliente)) {
        hide();
        program_.ambftea().show();
        return;
    }
    // The rows of the document, each with its article's current unit weight.
    std::vector<RigaDoc> lette(righe.righe.size());
    for (int r = 1; r <= righeDocumento; ++r) {
        RigaDoc& l = lette[static_cast<size_t>(r)];
        l = rigadocumento(doc.righe, r - 1);
        amb::records::RecArticolo a;
        if (l.numart >= 1 && !forms::readRecord(app(), f.art, l.numart, a)) {
            hide();
            program_.ambftea().show();
            return;
        }
        // The weight is not among the document's cells, so it is taken from the article at each
        // activation; a row without an article weighs 0.
        l.peso = l.numart >= 1 ? a.peso : 0;
    }
    // All the reads have succeeded by now, so the window's own state may change.
    armato_ = 1;
    cliente_ = cliente;
    for (int r = 1; r <= righeDocumento; ++r)
        righe.righe[static_cast<size_t>(r)] = lette[static_cast<size_t>(r)];
    apririghe(doc.scorporo, cliente_);
}

void Ambftex::totalirighe()
{
    const amb::printing::Settings& s = program_.settings();
    // Slot 0 of the window's rows is not a document row, hence the span starting at 1.
    totali_ = amb::docedit::totalirighe(
        std::span<const RigaDoc>(righe.righe).subspan(1, righeDocumento), aliquote_,
        scorporo.value() == forms::CheckBox::Checked, s);
    mostratotali(totali_, s);
    // With this setting on, each recount replaces whatever the header window's weight box holds,
    // typed text included.
    if (s.generale.autopeso == 1)
        program_.ambftem().Text3[3].setText(amb::printing::formpeso(s, totali_.peso));
}

// All 500 rows are written, empty ones too, so that a row cleared in the window does not leave its
// old cells in the document.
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
    case 1: {
        totalirighe();
        double ritenute = 0;
        for (int r = 0; r < 4; ++r)
            ritenute += amb::archives::valvirgola(editor.raimp[r].text());
        if (totali_.importoritenuta != ritenute) {
            editor.raimpo[0].setText(numero(totali_.imponibileritenuta));
            editor.raimp[0].setText(numero(totali_.importoritenuta));
            for (int r = 1; r < 4; ++r) {
                editor.raimpo[r].setText("");
                editor.raimp[r].setText("");
            }
        }
        amb::docedit::riportaiva(totali_, editor.VScroll1, editor.impon, editor.ivai, editor.esent);
        righeingriglia();
        program_.documento().scorporo = scorporo.value() == forms::CheckBox::Checked;
        hide();
        editor.show();
        break;
    }
    case 2:
    case 3:
        spostarighe(index == 2);
        break;
    default:
        break;
    }
}

// Redraws the visible lines from `from` down, leaving those above untouched; 0 redraws them all.
// Zero numbers and VAT code 0 show as blank cells.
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

void Ambftex::dalbarcode(long numero, const amb::records::RecArticolo& articolo)
{
    // A row found by its barcode shows the barcode.
    articolo_ = articolo;
    riempiriga(numero, vb::trim(articolo_.codicebarre));
}

void Ambftex::dallalista(std::optional<long> numero)
{
    if (!numero)
        return;
    // Read into a local so that a failed read leaves `articolo_` as it was; `riempiriga` takes its
    // values from that member, which therefore has to be set before the call.
    amb::records::RecArticolo a;
    if (!forms::readRecord(app(), program_.files().art, *numero, a))
        return;
    articolo_ = a;
    riempiriga(*numero, vb::trim(articolo_.codice));
}

// Quantity and discounts already in the row are not touched; code, description, VAT, weight, price
// and unit are replaced.
void Ambftex::riempiriga(long numero, const std::string& codice)
{
    const int r = primariga() + righe.rigacorrente;
    RigaDoc& l = righe.righe[static_cast<size_t>(r)];
    l.numart = static_cast<int16_t>(numero);
    l.codice = campotesto(codice, 15);
    l.descrizione = campotesto(articolo_.descrizione, 60);
    l.iva = articolo_.codiceiva;
    l.peso = articolo_.peso;
    // The customer's substitute code wins over the article's. It has to be settled before the
    // price, which depends on the final code's rate.
    if (cliente_.sostituzioneiva >= 1 && cliente_.sostituzioneiva <= 24)
        l.iva = cliente_.sostituzioneiva;
    double prezzo = prezz[0].value() ? articolo_.prezzo1 : articolo_.prezzo2;
    // With VAT-inclusive prices the archive price is raised by the row's rate before rounding: 50
    // at 10 percent becomes 50 * 110 / 100 = 55. Codes from 13 up are exempt and keep the price as
    // it is.
    if (scorporo.value() == forms::CheckBox::Checked && l.iva < 13) {
        const size_t code = l.iva >= 0 && l.iva <= 16 ? static_cast<size_t>(l.iva) : 0;
        const double p = vb::val(aliquote_.aliquote[code]);
        prezzo = amb::printing::arrotprezzo(program_.settings(), prezzo * (100 + p) / 100);
    }
    l.prezzo = prezzo;
    l.um = campotesto(articolo_.um, 2);
    // The added rows must be in place before the redraw below, or the visible lines would still
    // show the rows as they stood before the shift.
    descrizioniaggiuntive(r, numero);
    righe.VScroll1_Change();
    righe.quantita[righe.rigacorrente].setFocus();
}

void Ambftex::descrizioniaggiuntive(int r, long numero)
{
    // An extended description that cannot be read is said; the line keeps the article alone.
    amb::records::RecDescrizione d;
    // A record whose `marcatore` is not 123 is treated as having no extended description.
    if (!forms::readRecord(app(), program_.files().prx, numero, d) || d.marcatore != 123)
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
    // For example, with r = 3, the last filled row 498 and five lines to add, room is 2 and only
    // the first two lines go in: rows 4 to 498 move to 6 to 500 and the lines take rows 4 and 5.
    const int room = righeDocumento - last;
    const int k = std::min(static_cast<int>(lines.size()), room);
    // The move runs from the bottom up because source and target overlap; from the top down, a row
    // would be overwritten before it had been moved.
    for (int i = last; i > r; --i)
        a[static_cast<size_t>(i + k)] = a[static_cast<size_t>(i)];
    for (int j = 1; j <= k; ++j) {
        RigaDoc& x = a[static_cast<size_t>(r + j)];
        x = RigaDoc{};
        svuotariga(x);
        x.descrizione = campotesto(lines[static_cast<size_t>(j - 1)], 60);
    }
}

} // namespace ambfte
