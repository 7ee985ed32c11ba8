#include "sales/ambemf/ambemff.h"

#include "common/docedit/window_behaviour.h"
#include "common/records/customer.h"
#include "common/records/order_row.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"
#include "sales/ambemf/ambemfr.h"
#include "sales/ambemf/ambemfx.h"
#include "sales/ambemf/program.h"

#include <string>
#include <vector>

namespace ambemf {

using amb::records::CounterSlot;

SelettoreDaImportare::SelettoreDaImportare(Program& program)
    : forms::Form(program.app(), "ambemff", {0, 0, 9000, 8550}, "Seleziona fattura da importare"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    bottone[0].setCaption("Esci");
    forms::pressedLook(bottone, 7860, 7880);
    Label1.setCaption("Clic sulla griglia per selezionare la fattura da importare oppure "
                      "clic sul bottone 'esci' per non importare alcuna fattura");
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
    elenco.setFixedCols(0);
    elenco.setCols(5);
    elenco.setRows(1);
    const char* const titles[3] = {"Fattura", "Data", "Cliente"};
    for (int c = 0; c < 3; ++c)
        elenco.setTextMatrix(0, c, titles[c]);
    elenco.setColWidth(0, 1500);
    elenco.setColWidth(1, 1500);
    elenco.setColWidth(2, elenco.width() - 3340);
    // The link and the record number ride in columns nobody sees.
    for (int c = 3; c < elenco.cols(); ++c)
        elenco.setColHidden(c, true);
    carica();
}

void SelettoreDaImportare::carica()
{
    IssueFiles& f = program_.files();
    app().setMousePointer(forms::MousePointer::Hourglass);
    elenco.setVisible(false);
    amb::docedit::puliscigriglia(elenco);
    elenco.setRows(righeSelettore);
    int righegriglia = 1;
    long escluse = 0; // documents past the grid's last row
    // The row's texts are moved into the grid's cells.
    auto aggiungi = [&](std::string(&&cells)[5]) {
        if (righegriglia >= righeSelettore) {
            ++escluse;
            return;
        }
        ++righegriglia;
        for (int c = 0; c < elenco.cols(); ++c)
            elenco.setTextMatrix(righegriglia - 1, c, std::move(cells[c]));
    };
    const long count = f.tot.read(CounterSlot::FattureEmesse).count;
    // Each customer's name read (in runs, each run once) and trimmed on its first row, and the
    // trimmed name kept for the pass: many invoices name the same customer. Index 0 stands for
    // every number below 1, which names nobody.
    using amb::records::RecCliente;
    vb::Masters<RecCliente, &RecCliente::ragsoc1> clienti(f.cli);
    std::vector<std::string> nomi;
    std::vector<char> nominato;
    const auto nome = [&](int16_t numero) -> const std::string& {
        const size_t i = numero < 1 ? 0 : static_cast<size_t>(numero);
        if (i >= nomi.size()) {
            nomi.resize(i + 1);
            nominato.resize(i + 1, 0);
        }
        if (!nominato[i]) {
            nominato[i] = 1;
            nomi[i] = vb::trim(clienti.once(numero).ragsoc1);
        }
        return nomi[i];
    };
    // An invoice that cannot be read ends the list: it is said naming the file, and no empty
    // row stands for it. One pass over the invoices' bytes, the members shown decoded; past
    // the grid's last row only the deletion mark is, for the count of those left out.
    using amb::records::RecFattura;
    RecFattura riga; // the number and date of each invoice decoded into the same texts
    const bool illeggibile =
        !vb::scan(f.fte, 1, count, letture_, [&](long n, vb::RecordBytes<RecFattura> h) {
            if (h.get<&RecFattura::eliminata>() != 0)
                return;
            if (righegriglia >= righeSelettore) {
                ++escluse;
                return;
            }
            h.into<&RecFattura::numero, &RecFattura::dataemissione>(riga);
            aggiungi({std::string(vb::trimView(riga.numero)), dataGriglia(riga.dataemissione),
                      nome(h.get<&RecFattura::numcli>()),
                      // Str's text without its blank.
                      vb::numberText(static_cast<double>(h.get<&RecFattura::link>()),
                                     vb::Precision::Double, '.', false),
                      std::to_string(n)});
        });
    elenco.setRows(righegriglia < righeMinime ? righeMinime : righegriglia);
    amb::docedit::coloraSeDueColori(elenco, program_.settings().generale);
    elenco.setVisible(true);
    app().setMousePointer(forms::MousePointer::Default);
    if (illeggibile)
        forms::showArchiveError(app(), f.fte);
    if (clienti.failed())
        forms::showArchiveError(app(), f.cli);
    if (escluse > 0)
        amb::docedit::avvisaRigheEscluse(app(), escluse, righeSelettore - 1, false);
}

void SelettoreDaImportare::elenco_Click()
{
    const int r = elenco.row();
    if (r < 1)
        return;
    auto& config = program_.settings().config;
    const std::string numero = elenco.textMatrix(r, 0);
    if (!(vb::val(numero) > 0))
        return;
    config[10] = "ftr" + vb::trim(numero) + ".a" + vb::mid(elenco.textMatrix(r, 1), 9, 2);
    config[20] = "f" + vb::trim(elenco.textMatrix(r, 3));
    program_.documento().passoemissione = Passo::ImportaFattura;
    torna();
}

void SelettoreDaImportare::esci()
{
    program_.settings().config[10].clear();
    program_.settings().config[20].clear();
    program_.documento().passoemissione = Passo::ImportaFattura;
    torna();
}

void SelettoreDaImportare::torna()
{
    program_.documento().attivazione = 0;
    hide();
    program_.ambemfx().show();
}

} // namespace ambemf
