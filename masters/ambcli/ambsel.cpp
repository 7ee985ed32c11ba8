/*
 * Fills a grid with customers filtered by name and passes the clicked one on. Each activation
 * rebuilds the grid, and a click or the exit button hides the window rather than unloading it.
 * `program_.chiamante` is shared with the opener: it says on entry who asked, and on return holds
 * 99 for a pick or 0 for an exit.
 */
#include "masters/ambcli/ambsel.h"

#include "masters/ambcli/ambcli.h"
#include "masters/ambcli/program.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

namespace ambcli {

namespace {
// The last column has zero width and holds the customer's record number, which elenco_Click uses
// to tell a filled row from a blank one.
constexpr int columns = 6;
constexpr int minimumRows = 26;
} // namespace

Ambsel::Ambsel(Program& program)
    : forms::Form(program.app(), "ambsel", {0, 0, 11400, 7200}, "Selezione cliente"),
      program_(program)
{
    selnome.setVisible(false);
    Load = [this] {
        centre();
        elenco.setCols(columns);
        static const char* const headings[columns] = {"Nominativo",  "", "Indirizzo", "Città",
                                                      "Partita iva", ""};
        elenco.setRows(2);
        for (int c = 0; c < columns; ++c)
            elenco.setTextMatrix(0, c, headings[c]);
        elenco.setColWidth(5, 0);
    };
    Activate = [this] { caricaselezione(); };
    elenco.Click = [this] { elenco_Click(); };
    indice.Click = [this] { indice_Click(); };
}

// Walks the index entries in order and reads each customer through its `numrec`, skipping deleted
// ones. The name filter ignores case and matches anywhere in `ragsoc1`; an empty filter keeps all.
void Ambsel::caricaselezione()
{
    CustomerFiles& f = program_.files();
    std::string wanted = vb::ucase(vb::trim(selnome.text()));
    long n = f.customers.count();
    std::vector<std::array<std::string, columns>> rows;
    for (long p = 1; p <= n; ++p) {
        auto entry = f.src.get(p);
        auto r = f.cli.get(entry.numrec);
        if (r.eliminato != 0)
            continue;
        if (!wanted.empty() && vb::instr(vb::ucase(vb::trim(r.ragsoc1)), wanted) == 0)
            continue;
        rows.push_back({r.ragsoc1, vb::trim(r.ragsoc2), vb::trim(r.indirizzo), vb::trim(r.citta),
                        vb::trim(r.partitaiva), std::to_string(entry.numrec)});
    }
    righe_ = static_cast<int>(rows.size());
    // The extra row is the heading. With 3 matches the grid has 27 rows, and rows 4 to 26 are
    // written blank, which also wipes cells of an earlier, longer list.
    elenco.setRows(std::max(righe_, minimumRows) + 1);
    for (int r = 1; r < elenco.rows(); ++r)
        for (int c = 0; c < columns; ++c)
            elenco.setTextMatrix(r, c,
                                 r <= righe_
                                     ? rows[static_cast<size_t>(r - 1)][static_cast<size_t>(c)]
                                     : std::string());
}

void Ambsel::elenco_Click()
{
    // The row under the pointer: a click on the heading row finds no record number there.
    int r = elenco.mouseRow();
    if (r < 1 || vb::val(elenco.textMatrix(r, columns - 1)) <= 0)
        return;
    std::string picked = elenco.textMatrix(r, 0);
    selnome.setText(picked);
    // The caller code must be tested before it is overwritten with the result below.
    if (program_.chiamante == 1)
        program_.ambcli().nome.setText(vb::trim(picked));
    program_.chiamante = 99;
    hide();
}

void Ambsel::indice_Click()
{
    if (program_.chiamante == 1)
        program_.ambcli().nome.setText("");
    program_.chiamante = 0;
    hide();
}

} // namespace ambcli
