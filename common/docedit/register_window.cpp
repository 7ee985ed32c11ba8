/*
 * Builds the list window that the document registers share and fills its grid from a block
 * archive. The constructor places the controls from a layout and ties their events; avviaregistro
 * runs the start-up and ends in elenca(), the derived window's fill, which the view options and
 * Form_Activate call again later. A fill runs between inizioElenco and fineElenco, and the row
 * count left in righepresenti_ is what the sort buttons work on. The number written in column 0
 * leads a click back to the document's records.
 */
#include "common/docedit/register_window.h"

#include "common/docedit/grid_sort.h"
#include "common/docedit/invoice_register.h"
#include "common/docedit/window_behaviour.h"
#include "common/records/customer_names.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/record_read.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <utility>

namespace amb::docedit {

namespace {

// An almost empty list still fills the visible grid with blank rows.
constexpr int righeMinime = 26;

} // namespace

// The optional controls follow the layout: without a search, a version or a compactCaption they
// are left out, so code that touches them has to test first. buttonCaptions needs an entry for
// each of buttonLefts, and buttonTops is either empty or just as long.
RegisterWindow::RegisterWindow(forms::Application& app, RegisterProgram program,
                               const RegisterLayout& layout)
    : forms::Form(app, layout.name, layout.rect, layout.caption),
      xsfondo(*this, "xsfondo", {0, 0, layout.backgroundWidth, 8550}),
      elenco(*this, "elenco", layout.list),
      srx(*this, "srx", static_cast<int>(layout.sortColumns.size()),
          forms::acrossFrom(layout.firstSort, layout.firstSort.width)),
      Picture1(*this, "Picture1", layout.viewOptions),
      Picture2(*this, "Picture2", layout.startOption),
      selvis(*this, "selvis", 3, forms::downFrom({0, 0, layout.viewOptions.width, 240}, 240),
             &Picture1),
      visua(*this, "visua", 2, forms::downFrom({0, 0, layout.startOption.width, 240}, 240),
            &Picture2),
      searchLabel(layout.search ? std::optional<forms::Label>(std::in_place, *this, "Label1",
                                                              layout.search->label)
                                : std::nullopt),
      searchBox(layout.search ? std::optional<forms::TextBox>(std::in_place, *this, "Text1",
                                                              layout.search->text)
                              : std::nullopt),
      srtt(*this, "srtt", layout.compactCaption ? 2 : 0,
           [text = layout.compactText, link = layout.compactLink](int i) {
               return i == 0 ? text : link;
           }),
      xx_versione(layout.version ? std::optional<forms::Label>(std::in_place, *this, "xx_versione",
                                                               *layout.version)
                                 : std::nullopt),
      srt(*this, "srt", {360, 8040, 6000, 255}),
      bottone(*this, "bottone", static_cast<int>(layout.buttonLefts.size()),
              [lefts = layout.buttonLefts, tops = layout.buttonTops](int i) {
                  const auto k = static_cast<size_t>(i);
                  return forms::Rect{lefts[k], tops.empty() ? 8010 : tops[k], 1200, 375};
              }),
      program_(std::move(program)), vista_(layout.vista), limiti_(layout.limiti),
      sortColumns_(layout.sortColumns)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    for (int i = 0; i < bottone.count(); ++i)
        bottone[i].setCaption(layout.buttonCaptions[static_cast<size_t>(i)]);
    forms::pressedLook(bottone, 8010, 8030);
    srt.setVisible(false);
    // The first five sort their columns; the narrow first column's button still shows its
    // whole caption.
    for (int i = 0; i < srx.count(); ++i) {
        srx[i].setCaption(i < 5 ? "Riordina" : " ");
        srx[i].setFontSize(7);
    }
    opzioniVista(selvis, visua, limiti_);
    if (searchLabel)
        searchLabel->setCaption(layout.search->caption);
    if (layout.compactCaption) {
        srtt[0].setCaption(layout.compactCaption);
        srtt[0].setWordWrap(true);
        srtt[1].setCaption("clic qui ");
    }

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.endProgram(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    elenco.Click = [this] { elenco_Click(); };
    srx.Click = [this](int i) { srx_Click(i); };
    selvis.Click = [this](int) { vista_Click(); };
    visua.Click = [this](int) { vista_Click(); };
    srtt.Click = [this](int) { srtt_Click(); };
}

void RegisterWindow::impostavista()
{
    // Click events raised while the options are being set find 1 here and vista_Click returns;
    // otherwise showing the stored view would store it again and fill the list.
    caricamento_ = 1;
    mostravistaOTutti(program_.settings.generale.*vista_, visua, selvis);
    caricamento_ = 0;
}

// The result, not `primo`, tells whether a document was found: for a deleted one `primo` has been
// read but 0 comes back. A record that cannot be read gives 0 as well.
long RegisterWindow::bloccocliccato(vb::Archive<records::RecRigaOrd>& arc, const char* annullato,
                                    records::RecRigaOrd& primo)
{
    const int r = elenco.mouseRow();
    if (r < 1 || r >= elenco.rows())
        return 0;
    const long n = static_cast<long>(vb::val(elenco.textMatrix(r, 0)));
    if (n <= 0)
        return 0;
    if (!forms::readRecord(app(), arc, records::firstRecordOfDocument(n), primo))
        return 0;
    if (primo.eliminato == 1) {
        app().msgBox(annullato, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, "Attenzione");
        return 0;
    }
    return n;
}

void RegisterWindow::impostacolonne(const std::array<const char*, 6>& intestazioni)
{
    static constexpr int widths[5] = {1000, 1000, 1000, 5050, 5050};
    elenco.setCols(9);
    elenco.setFixedCols(0);
    int used = 0;
    for (int c = 0; c < 6; ++c) {
        elenco.setTextMatrix(0, c, intestazioni[static_cast<size_t>(c)]);
        elenco.setColAlignment(c, c == 0 ? forms::Alignment::Right : forms::Alignment::Left);
        if (c < 5) {
            elenco.setColWidth(c, widths[c]);
            used += widths[c];
        }
    }
    // The five fixed widths add up to 13100, so a grid 14500 wide leaves 14500 - 340 - 13100 =
    // 1060 for the sixth column. A grid of 13440 or less would leave it nothing.
    elenco.setColWidth(5, elenco.width() - 340 - used);
    for (int c = 6; c <= 8; ++c)
        elenco.setColHidden(c, true);
    dispostipulsanti(elenco, srx, srx.count());
}

// The steps build on each other: the stored view is read from the settings that `avvio` provides,
// and elenca needs the archives open and the columns set. A false from `avvio` or `apriarchivi`
// leaves the list unfilled.
void RegisterWindow::avviaregistro(const std::function<bool()>& avvio,
                                   const std::function<bool()>& apriarchivi,
                                   const std::function<void()>& impostaelenco)
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    if (!avvio())
        return;
    impostavista();
    if (!apriarchivi())
        return;
    srt.setVisible(false);
    srt.setRect({360, 8040, srt.width(), srt.height()});
    impostaelenco();
    elenca();
}

void RegisterWindow::vista_Click()
{
    if (caricamento_ != 0 || busy())
        return;
    memorizzavista(app(), program_.settings, program_.settings.generale.*vista_, visua, selvis);
    elenca();
}

void RegisterWindow::srx_Click(int index)
{
    const int column = sortColumns_[static_cast<size_t>(index)];
    // righepresenti_ is passed rather than the grid's own row count, so the blank filler rows stay
    // out of the count. A button marked -1 passes column 0 with a false flag, so no negative
    // column is handed on.
    riordina(app(), elenco, righepresenti_, column < 0 ? 0 : column, column >= 0,
             program_.settings.generale, ultimaColonnaColorata);
    elenco.setFocus();
}

void RegisterWindow::Form_Activate()
{
    // The flag is cleared only after a refill: with autoliste off it stays at 1, and the refill
    // still happens at a later activation if the setting has been turned on by then.
    if (program_.aggiornaelenco == 1 && vb::val(program_.settings.generale.autoliste) == 1) {
        elenca();
        program_.aggiornaelenco = 0;
    }
}

void RegisterWindow::inizioElenco()
{
    // A fill has to reach fineElenco after this, on failure too, because that is where the grid is
    // shown again and the pointer restored.
    iniziaElenco(app(), elenco, righeMassime);
}

long RegisterWindow::primaMostrata(long count) const
{
    return primaRegistrazione(selvis, count, limiti_);
}

void RegisterWindow::fineElenco(int r)
{
    // Row 0 is the heading, so r equals the number of listed documents: 3 documents give
    // righepresenti_ 4 and a grid of 26 rows, 22 of them blank.
    righepresenti_ = r + 1;
    elenco.setRows(righepresenti_ < righeMinime ? righeMinime : righepresenti_);
    // With 100 documents the grid has 101 rows and the top row becomes 79, so rows 79 to 100, the
    // last 22, are in view.
    if (visua[1].value() && righepresenti_ > 23)
        elenco.setTopRow(elenco.rows() - 22);
    if (program_.settings.generale.duecolori == "1")
        coloraelenco(elenco, program_.settings.generale, ultimaColonnaColorata);
    elenco.setVisible(true);
    app().setMousePointer(forms::MousePointer::Default);
}

long RegisterWindow::elencablocchi(archives::CountersFile& tot, records::CounterSlot slot,
                                   vb::Archive<records::RecRigaOrd>& arc,
                                   vb::Archive<records::RecCliente>& cli, const char* eliminato)
{
    inizioElenco();
    const long count = tot.read(slot).count;
    const long customers = tot.read(records::CounterSlot::Clienti).count;
    records::CustomerNames names(cli);
    int r = 0;
    long n = primaMostrata(count);
    bool letto = true;
    // The heading takes one of the 32000 rows, so the last document goes in row 31999. With 40000
    // documents from registration 1 the loop stops with n at 32000, the first one left out, and
    // that is returned.
    for (; n <= count && r < righeMassime - 1; ++n) {
        // A document that cannot be read ends the list there and is said, never listed empty.
        records::RecRigaOrd o;
        if (arc.read(records::firstRecordOfDocument(n), o) == vb::ReadStatus::Failed) {
            letto = false;
            break;
        }
        ++r;
        // The number goes in before the test for deletion, so that a click on a deleted document
        // still finds its block and can say it is deleted.
        elenco.setTextMatrix(r, colonnaRegistrazione, std::to_string(n));
        if (o.eliminato == 1) {
            elenco.setTextMatrix(r, 3, eliminato);
            continue;
        }
        std::string name;
        if (o.cliente >= 1 && o.cliente <= customers)
            name = vb::left(names.name(o.cliente), 40);
        elenco.setTextMatrix(r, colonnaDataOrdinata, o.data);
        elenco.setTextMatrix(r, 1, o.numero);
        elenco.setTextMatrix(r, 2, vb::shownFromYmd(o.data));
        elenco.setTextMatrix(r, 3, name);
        elenco.setTextMatrix(r, 4, o.testo1);
        elenco.setTextMatrix(r, colonnaEvasione,
                             o.ordineevaso == 1 ? "EVASO" : vb::shownFromYmd(o.dataevasione));
    }
    // Finished before any message, so that the list and the normal pointer are back when an error
    // box opens.
    fineElenco(r);
    if (!letto) {
        forms::showArchiveError(app(), arc);
        return 0;
    }
    if (names.failed())
        forms::showArchiveError(app(), cli);
    return n <= count ? n : 0;
}

// Unlike bloccocliccato, this reads no record, so the number of a deleted document is returned
// too.
long RegisterWindow::registrazioneCliccata() const
{
    const int r = elenco.mouseRow();
    if (r < 1 || r >= elenco.rows())
        return 0;
    const long n = static_cast<long>(vb::val(elenco.textMatrix(r, colonnaRegistrazione)));
    return n > 0 ? n : 0;
}

bool RegisterWindow::clientiPresenti(archives::CountersFile& tot)
{
    if (tot.read(records::CounterSlot::Clienti).count > 0)
        return true;
    app().msgBox("Nessun cliente memorizzato", forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                 "Attenzione");
    return false;
}

} // namespace amb::docedit
