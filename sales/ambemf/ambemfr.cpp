/*
 * Fills a grid with one customer's receipts or transport documents still to invoice and lets the
 * person mark which to take. carica takes the customer from the shared Composizione and scans the
 * archive that fonte_ selects. The marks live only as text in the grid: clicks and buttons rewrite
 * them, and scelti reads them back. The confirm button and the close box both leave through esci,
 * which sets the next step and shows the composition window. Each activation fills the grid
 * afresh.
 */
#include "sales/ambemf/ambemfr.h"

#include "common/docedit/window_behaviour.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"
#include "sales/ambemf/ambemfx.h"
#include "sales/ambemf/program.h"

#include <algorithm>
#include <string_view>

namespace ambemf {

using amb::records::CounterSlot;

namespace {

constexpr int colonnaSegno = 2;
// Must stay the last of the 5 columns, because scelti reads the record number from cols() - 1,
// here 4.
constexpr int colonnaRecord = 4;

} // namespace

// "20240315" becomes "15/03/2024". SelettoreDaImportare uses it too and cuts the year "24" out of
// characters 9 and 10, so the ten-character form must hold.
std::string dataGriglia(const std::string& yyyymmdd)
{
    return vb::shownFromYmd(yyyymmdd);
}

SelettoreDaFatturare::SelettoreDaFatturare(Program& program, Fonte fonte)
    : forms::Form(program.app(), fonte == Fonte::Ricevute ? "ambemfr" : "ambemfb",
                  {0, 0, 9000, 8550},
                  fonte == Fonte::Ricevute ? "Seleziona ricevute da fatturare"
                                           : "Seleziona DDT da fatturare"),
      program_(program), fonte_(fonte)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    static const char* const captions[3] = {"Conferma", "Nessuno", "Tutti"};
    for (int i = 0; i < 3; ++i)
        bottone[i].setCaption(captions[i]);
    forms::pressedLook(bottone, 7860, 7880);
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    QueryUnload = [this](bool& cancel, forms::UnloadMode) {
        // Closing by the close box leaves like the confirm button; the window stays loaded.
        cancel = true;
        esci();
    };
    elenco.Click = [this] { elenco_Click(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
}

void SelettoreDaFatturare::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    elenco.setFixedCols(0);
    elenco.setCols(5);
    elenco.setRows(1);
    const bool ricevute = fonte_ == Fonte::Ricevute;
    const char* const titles[3] = {ricevute ? "Ricevuta" : "DDT", "Data", "Fattura?"};
    for (int c = 0; c < 3; ++c)
        elenco.setTextMatrix(0, c, titles[c]);
    elenco.setColWidth(0, elenco.width() - (ricevute ? 3320 : 3340));
    elenco.setColWidth(1, 1500);
    elenco.setColWidth(2, 1500);
    elenco.setColAlignment(2, forms::Alignment::Center);
    // The link and the record number ride in columns nobody sees.
    elenco.setColHidden(3, true);
    elenco.setColHidden(4, true);
    carica();
}

// Starts the choice over: the grouping box is cleared and the refill marks every listed document
// "SI" again, so marks from an earlier visit are lost.
void SelettoreDaFatturare::Form_Activate()
{
    ragg.setValue(forms::CheckBox::Unchecked);
    carica();
}

void SelettoreDaFatturare::carica()
{
    IssueFiles& f = program_.files();
    const long cliente = program_.documento().numcliente;
    app().setMousePointer(forms::MousePointer::Hourglass);
    amb::docedit::puliscigriglia(elenco);
    elenco.setRows(righeSelettore);
    // Counts the title row as well, so it starts at 1: the first document raises it to 2 and goes
    // into row 1. With 16000 rows the grid takes 15999 documents, and aggiungi drops the rest
    // without a message.
    int righegriglia = 1;
    auto aggiungi = [&](const std::string& numero, const std::string& data,
                        const std::string& link, long record) {
        if (righegriglia >= righeSelettore)
            return;
        ++righegriglia;
        const int r = righegriglia - 1;
        elenco.setTextMatrix(r, 0, numero);
        elenco.setTextMatrix(r, 1, data);
        elenco.setTextMatrix(r, colonnaSegno, "SI");
        elenco.setTextMatrix(r, 3, link);
        elenco.setTextMatrix(r, colonnaRecord, std::to_string(record));
    };
    // Read in runs, only the fields the choice needs decoded; a document that cannot be read
    // ends the list there and is said, never passed over as if it were not to invoice.
    using amb::records::RecDdt;
    using amb::records::RecFattura;
    bool letto = true;
    if (fonte_ == Fonte::Ricevute) {
        const long count = f.tot.read(CounterSlot::RicevuteFiscali).count;
        letto = vb::scan(f.ric, 1, count, [&](long n, vb::RecordBytes<RecFattura> b) {
            RecFattura r;
            // Only the fields named here are decoded into r; a new condition or column needs its
            // field added to this list, or it would see the default value.
            b.into<&RecFattura::numcli, &RecFattura::notacredito, &RecFattura::saldata,
                   &RecFattura::eliminata, &RecFattura::numero, &RecFattura::dataemissione,
                   &RecFattura::link>(r);
            if (r.numcli == cliente && r.notacredito == 1 && r.saldata == 0 && r.eliminata == 0)
                aggiungi(vb::trim(r.numero), dataGriglia(r.dataemissione),
                         vb::trim(vb::str(static_cast<double>(r.link))), n);
        });
    } else {
        const long count = f.tot.read(CounterSlot::DocumentiTrasporto).count;
        letto = vb::scan(f.bol, 1, count, [&](long n, vb::RecordBytes<RecDdt> b) {
            RecDdt d;
            b.into<&RecDdt::fatturare, &RecDdt::cliente, &RecDdt::fatturato, &RecDdt::eliminato,
                   &RecDdt::tipo, &RecDdt::numero, &RecDdt::data, &RecDdt::serial>(d);
            // A document whose type starts with "R" shows a fixed text in place of its number, so
            // column 0 is not always numeric. The trim removes the blank that Str puts before a
            // positive number.
            if (d.fatturare == 1 && d.cliente == cliente && d.fatturato == 0 && d.eliminato == 0)
                aggiungi(vb::left(d.tipo, 1) == "R" ? "Estinzione c/deposito"
                                                    : vb::trim(vb::str(d.numero)),
                         dataGriglia(d.data), vb::trim(vb::str(static_cast<double>(d.serial))), n);
        });
    }
    // Cuts the grid to what was filled, but not below 28 rows: 3 documents give righegriglia 4, so
    // 28 rows remain, 24 of them blank and without a mark.
    elenco.setRows(righegriglia < righeMinime ? righeMinime : righegriglia);
    amb::docedit::coloraSeDueColori(elenco, program_.settings().generale);
    app().setMousePointer(forms::MousePointer::Default);
    // Said once the grid is complete and the pointer restored; the documents read before the
    // failure stay listed and marked.
    if (!letto && fonte_ == Fonte::Ricevute)
        forms::showArchiveError(app(), f.ric);
    else if (!letto)
        forms::showArchiveError(app(), f.bol);
}

std::vector<DocumentoScelto> SelettoreDaFatturare::scelti() const
{
    std::vector<DocumentoScelto> out;
    for (int r = 1; r < elenco.rows(); ++r) {
        if (elenco.textMatrix(r, colonnaSegno) != "SI")
            continue;
        DocumentoScelto d;
        d.numero = elenco.textMatrix(r, 0);
        d.data = elenco.textMatrix(r, 1);
        d.link = elenco.textMatrix(r, 3);
        // Val gives 0 for empty text, so a blank row marked by a click comes out with record 0 and
        // empty texts.
        d.record = static_cast<long>(vb::val(elenco.textMatrix(r, elenco.cols() - 1)));
        out.push_back(std::move(d));
    }
    return out;
}

// Anything other than "SI" turns into "SI", so a first click on a blank row marks it. Row 0 holds
// the titles and is left alone.
void SelettoreDaFatturare::elenco_Click()
{
    const int r = elenco.row();
    if (r < 1)
        return;
    elenco.setTextMatrix(r, colonnaSegno, elenco.textMatrix(r, colonnaSegno) == "SI" ? "NO" : "SI");
}

void SelettoreDaFatturare::bottone_Click(int index)
{
    if (index == 0) {
        esci();
        return;
    }
    const std::string segno = index == 1 ? "NO" : "SI";
    for (int r = 1; r < elenco.rows(); ++r) {
        const std::string& v = elenco.textMatrix(r, colonnaSegno);
        // Only rows that already carry a mark change, so "Tutti" does not select the blank rows at
        // the end of a short list.
        if (v == "SI" || v == "NO")
            elenco.setTextMatrix(r, colonnaSegno, segno);
    }
}

// Copies no marks: the composition window receives only the step, set before it is shown, and the
// choice stays in the hidden grid for scelti.
void SelettoreDaFatturare::esci()
{
    Composizione& doc = program_.documento();
    doc.attivazione = 0;
    hide();
    doc.passoemissione = fonte_ == Fonte::Ricevute ? Passo::ImportaRicevute : Passo::ImportaDdt;
    program_.ambemfx().show();
}

} // namespace ambemf
