#include "sales/ambemf/ambemff.h"

#include "common/docedit/window_behaviour.h"
#include "common/records/order_row.h"
#include "platform/forms/application.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "sales/ambemf/ambemfr.h"
#include "sales/ambemf/ambemfx.h"
#include "sales/ambemf/program.h"

namespace ambemf {

using amb::records::CounterSlot;

SelettoreDaImportare::SelettoreDaImportare(Program& program, Fonte fonte)
    : forms::Form(program.app(), fonte == Fonte::Fatture ? "ambemff" : "ambemfp",
                  {0, 0, 9000, 8550},
                  fonte == Fonte::Fatture ? "Seleziona fattura da importare"
                                          : "Seleziona preventivo da importare"),
      program_(program), fonte_(fonte)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    bottone[0].setCaption("Esci");
    forms::pressedLook(bottone, 7860, 7880);
    Label1.setCaption(fonte == Fonte::Fatture
                          ? "Clic sulla griglia per selezionare la fattura da importare oppure "
                            "clic sul bottone 'esci' per non importare alcuna fattura"
                          : "Clic sulla griglia per selezionare il preventivo da importare oppure "
                            "clic sul bottone 'esci' per non importare alcun preventivo");
    Load = [this] { Form_Load(); };
    Activate = [this] { carica(); };
    QueryUnload = [this](bool& cancel, forms::UnloadMode) {
        cancel = true;
        esci();
    };
    elenco.Click = [this] { elenco_Click(); };
    bottone.Click = [this](int) { esci(); };
}

void SelettoreDaImportare::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    const bool fatture = fonte_ == Fonte::Fatture;
    elenco.setFixedCols(0);
    elenco.setCols(fatture ? 5 : 4);
    elenco.setRows(1);
    const char* const titles[3] = {fatture ? "Fattura" : "Preventivo", "Data",
                                   fatture ? "Cliente" : "Descrizione"};
    for (int c = 0; c < 3; ++c)
        elenco.setTextMatrix(0, c, titles[c]);
    elenco.setColWidth(0, 1500);
    elenco.setColWidth(1, 1500);
    elenco.setColWidth(2, elenco.width() - 3340);
    // The link and the record number (the quote's ordinal) ride in columns nobody sees.
    for (int c = 3; c < elenco.cols(); ++c)
        elenco.setColHidden(c, true);
    carica();
}

void SelettoreDaImportare::carica()
{
    IssueFiles& f = program_.files();
    app().setMousePointer(forms::MousePointer::Hourglass);
    const bool fatture = fonte_ == Fonte::Fatture;
    if (fatture)
        elenco.setVisible(false);
    amb::docedit::puliscigriglia(elenco);
    elenco.setRows(righeSelettore);
    int righegriglia = 1;
    long escluse = 0; // documents past the grid's last row
    auto aggiungi = [&](const std::string(&cells)[5]) {
        if (righegriglia >= righeSelettore) {
            ++escluse;
            return;
        }
        ++righegriglia;
        for (int c = 0; c < elenco.cols(); ++c)
            elenco.setTextMatrix(righegriglia - 1, c, cells[c]);
    };
    if (fatture) {
        const long count = f.tot.read(CounterSlot::FattureEmesse).count;
        for (long n = 1; n <= count; ++n) {
            const amb::records::RecFattura h = f.fte.get(n);
            if (h.eliminata != 0)
                continue;
            const amb::records::RecCliente c = f.cli.get(h.numcli);
            aggiungi({vb::trim(h.numero), dataGriglia(h.dataemissione), vb::trim(c.ragsoc1),
                      vb::trim(vb::str(static_cast<double>(h.link))), std::to_string(n)});
        }
    } else {
        const long cliente = program_.documento().numcliente;
        const long count = f.tot.read(CounterSlot::Preventivi).count;
        for (long i = 1; i <= count; ++i) {
            const amb::records::RecRigaPrev p = f.prv.get(amb::records::firstRecordOfDocument(i));
            if (p.cliente == cliente && p.eliminato == 0)
                aggiungi({vb::trim(p.numero), dataGriglia(p.datapreventivo), vb::trim(p.testo1),
                          std::to_string(i), {}});
        }
    }
    elenco.setRows(righegriglia < righeMinime ? righeMinime : righegriglia);
    amb::docedit::coloraSeDueColori(elenco, program_.settings().generale);
    if (fatture)
        elenco.setVisible(true);
    app().setMousePointer(forms::MousePointer::Default);
    if (escluse > 0)
        amb::docedit::avvisaRigheEscluse(app(), escluse, righeSelettore - 1, false);
}

void SelettoreDaImportare::elenco_Click()
{
    const int r = elenco.row();
    if (r < 1)
        return;
    Composizione& doc = program_.documento();
    auto& config = program_.settings().config;
    if (fonte_ == Fonte::Fatture) {
        const std::string numero = elenco.textMatrix(r, 0);
        if (!(vb::val(numero) > 0))
            return;
        config[10] = "ftr" + vb::trim(numero) + ".a" + vb::mid(elenco.textMatrix(r, 1), 9, 2);
        config[20] = "f" + vb::trim(elenco.textMatrix(r, 3));
        doc.passoemissione = Passo::ImportaFattura;
    } else {
        const double ordinale = vb::val(elenco.textMatrix(r, 3));
        if (!(ordinale > 0))
            return;
        doc.numpreventivo = static_cast<int16_t>(ordinale);
        doc.passoemissione = Passo::ImportaPreventivo;
    }
    torna();
}

void SelettoreDaImportare::esci()
{
    Composizione& doc = program_.documento();
    if (fonte_ == Fonte::Fatture) {
        program_.settings().config[10].clear();
        program_.settings().config[20].clear();
        doc.passoemissione = Passo::ImportaFattura;
    } else {
        doc.numpreventivo = 0;
        doc.passoemissione = Passo::ImportaPreventivo;
    }
    torna();
}

void SelettoreDaImportare::torna()
{
    program_.documento().attivazione = 0;
    hide();
    program_.ambemfx().show();
}

} // namespace ambemf
