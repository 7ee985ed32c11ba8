#include "common/docedit/register_window.h"

#include "common/docedit/grid_sort.h"
#include "common/docedit/invoice_register.h"
#include "common/docedit/window_behaviour.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/numbers.h"

#include <utility>

namespace amb::docedit {

namespace {

// An almost empty list still fills the visible grid with blank rows.
constexpr int righeMinime = 26;

} // namespace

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
      srtt(*this, "srtt", {layout.compactText, layout.compactLink}),
      xx_versione(layout.version ? std::optional<forms::Label>(std::in_place, *this, "xx_versione",
                                                               *layout.version)
                                 : std::nullopt),
      srt(*this, "srt", {360, 8040, 6000, 255}),
      bottone(*this, "bottone", static_cast<int>(layout.buttonLefts.size()),
              [lefts = layout.buttonLefts](int i) {
                  return forms::Rect{lefts[static_cast<size_t>(i)], 8010, 1200, 375};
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
    srtt[0].setCaption(layout.compactCaption);
    srtt[0].setWordWrap(true);
    srtt[1].setCaption("clic qui ");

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
    caricamento_ = 1;
    mostravistaOTutti(program_.settings.generale.*vista_, visua, selvis);
    caricamento_ = 0;
}

void RegisterWindow::vista_Click()
{
    if (caricamento_ != 0)
        return;
    memorizzavista(app(), program_.settings, program_.settings.generale.*vista_, visua, selvis);
    elenca();
}

void RegisterWindow::srx_Click(int index)
{
    const int column = sortColumns_[static_cast<size_t>(index)];
    riordina(app(), elenco, righepresenti_, column < 0 ? 0 : column, column >= 0,
             program_.settings.generale, ultimaColonnaColorata);
    elenco.setFocus();
}

void RegisterWindow::Form_Activate()
{
    if (program_.aggiornaelenco == 1 && vb::val(program_.settings.generale.autoliste) == 1) {
        elenca();
        program_.aggiornaelenco = 0;
    }
}

void RegisterWindow::inizioElenco()
{
    iniziaElenco(app(), elenco, righeMassime);
}

long RegisterWindow::primaMostrata(long count) const
{
    return primaRegistrazione(selvis, count, limiti_);
}

void RegisterWindow::fineElenco(int r)
{
    righepresenti_ = r + 1;
    elenco.setRows(righepresenti_ < righeMinime ? righeMinime : righepresenti_);
    if (visua[1].value() && righepresenti_ > 23)
        elenco.setTopRow(elenco.rows() - 22);
    if (program_.settings.generale.duecolori == "1")
        coloraelenco(elenco, program_.settings.generale, ultimaColonnaColorata);
    elenco.setVisible(true);
    app().setMousePointer(forms::MousePointer::Default);
}

} // namespace amb::docedit
