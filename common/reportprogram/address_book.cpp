/*
 * Fills a grid with one row per customer or supplier, name, telephones and e-mail, and sorts it
 * again on request. elabora picks the archives and the agent test from the side; elaborarubrica
 * then goes through the masters in index order and reads both record types through voceRubrica, so
 * the row code is written once. The window fills itself when it opens, and each later fill reads
 * the boxes afresh.
 */
#include "common/reportprogram/address_book.h"

#include "platform/forms/application.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <type_traits>

namespace amb::reportprogram {

using report::GridColumn;
using report::ListingColumn;

namespace {

// Column 7, colonnaRecordRubrica, takes the record number, so the order and count of the columns
// must stay in step with that constant.
const std::array<GridColumn, 8> grigliaTipo{{{"Cliente", 5000},
                                             {"Telefono 1", 1300},
                                             {"Telefono 2", 1300},
                                             {"Telefono 3", 1300},
                                             {"E-mail", 0},
                                             {"", -1},
                                             {"", -1},
                                             {"", -1}}};
const std::array<ListingColumn, 5> stampaTipo{{{"Cliente", 30, 0},
                                               {"Telefono 1", 10, 0},
                                               {"Telefono 2", 10, 0},
                                               {"Telefono 3", 10, 0},
                                               {"E-mail", 30, 0}}};

} // namespace

const AddressBookSide& rubricaClienti()
{
    static const AddressBookSide side{true, "Dal cliente", "Al cliente", "Cliente"};
    return side;
}

const AddressBookSide& rubricaFornitori()
{
    static const AddressBookSide side{false, "Dal fornitore", "Al fornitore", "Fornitore"};
    return side;
}

VoceRubrica voceRubrica(const records::RecCliente& c)
{
    // The result refers to the strings of the master and copies none, so it must not be used after
    // that record is gone or overwritten.
    return {c.ragsoc1, c.telefono1, c.telefono2, c.telefono3, c.email};
}

VoceRubrica voceRubrica(const records::RecFornitore& f)
{
    return {f.nome, f.telefono1, f.telefono2, f.telefono3, f.email};
}

bool passaAgente(double agente, const records::RecCliente& c)
{
    // The stored agent is widened to double and must equal the number exactly: 2.5 typed in the
    // box matches no whole agent number.
    return agente == 0 || static_cast<double>(c.agente) == agente;
}

AddressBookWindow::AddressBookWindow(ReportProgram& program, const AddressBookSide& side)
    : FrameWindow(program), side_(side), griglia_(conIntestazione(grigliaTipo, side.intestazione)),
      stampa_(conIntestazione(stampaTipo, side.intestazione))
{
    elenco.setHeight(6195);
    srx[0].setCaption("Riordina");
    srx[4].setCaption("Riordina");
    srx.Click = [this](int i) { srx_Click(i); };
    // Suppliers have no agent test, so its label and box are hidden for them.
    Label3.setVisible(side_.clienti);
    Text3.setVisible(side_.clienti);
    Text3.setMaxLength(40);
    t_inizio.KeyPress = [this](int& key) { t_inizio_KeyPress(t_fine, key); };
}

std::span<const GridColumn> AddressBookWindow::colonne() const
{
    return griglia_;
}

std::span<const ListingColumn> AddressBookWindow::colonneStampa() const
{
    return stampa_;
}

void AddressBookWindow::avviata()
{
    // The window is shown and pending events are handled before the fill, so that it can appear
    // before the archives are read.
    disponipulsanti(srx);
    show();
    app().doEvents();
    elabora();
    t_inizio.setFocus();
}

template <class Rec, class Passa>
void AddressBookWindow::elaborarubrica(vb::Archive<records::RecIndice>& indice,
                                       vb::Archive<Rec>& archivio, const char* fileIndice,
                                       const char* fileMaster, Passa passa)
{
    const report::NameRange nomi = report::NameRange::of(t_inizio.text(), t_fine.text());
    beginFill();
    // Returning true goes on to the next master, also past one that is deleted or filtered out.
    // False stops the reading when the grid gives no further row.
    auto riga = [&](long n, const Rec& m) {
        const VoceRubrica v = voceRubrica(m);
        if (m.eliminato != 0 || !nomi.inRange(v.nome) || !passa(m))
            return true;
        const int r = nextRow();
        if (r < 0)
            return false;
        elenco.setTextMatrix(r, colonnaRecordRubrica, std::to_string(n));
        elenco.setTextMatrix(r, 0, v.nome);
        elenco.setTextMatrix(r, 1, v.telefono1);
        elenco.setTextMatrix(r, 2, v.telefono2);
        elenco.setTextMatrix(r, 3, v.telefono3);
        elenco.setTextMatrix(r, 4, v.email);
        return true;
    };
    // Only the members a row uses are decoded.
    const long count = program_.contatori[0];
    const char* failed = nullptr;
    // The choice is made at compile time because the two records name their members differently.
    // Each list must cover what voceRubrica, the deleted test and passa read; agente is there for
    // the customers' filter.
    if constexpr (std::is_same_v<Rec, records::RecCliente>) {
        using C = records::RecCliente;
        failed = scorrianagrafiche<&C::ragsoc1, &C::telefono1, &C::telefono2, &C::telefono3,
                                   &C::email, &C::eliminato, &C::agente>(
            indice, archivio, count, fileIndice, fileMaster, riga);
    } else {
        using F = records::RecFornitore;
        failed =
            scorrianagrafiche<&F::nome, &F::telefono1, &F::telefono2, &F::telefono3, &F::email,
                              &F::eliminato>(indice, archivio, count, fileIndice, fileMaster, riga);
    }
    // The fill is closed before a failure is reported, and rows listed up to then are not removed
    // here.
    endFill(program_.valori().righeMinime);
    if (failed)
        forms::showFileError(app(), program_.err(), program_.companyFile(failed));
}

void AddressBookWindow::elabora()
{
    auto& files = program_.files();
    if (side_.clienti) {
        // The box is read once per fill and its number copied into the test. An empty box gives 0,
        // which keeps every customer.
        const double agente = vb::val(Text3.text());
        elaborarubrica(files.src, files.cli, "ambrelo.src", "ambrelo.cli",
                       [agente](const records::RecCliente& c) { return passaAgente(agente, c); });
    } else {
        elaborarubrica(files.srf, files.forn, "ambrelo.srf", "ambrelo.for",
                       [](const records::RecFornitore&) { return true; });
    }
}

void AddressBookWindow::srx_Click(int index)
{
    // Only the buttons under the name and the e-mail sort; the others just call stripe. The focus
    // returns to the first name box either way.
    if (index == 0 || index == 4)
        riordina(index, forms::SortMode::GenericAscending);
    else
        stripe();
    t_inizio.setFocus();
}

} // namespace amb::reportprogram
