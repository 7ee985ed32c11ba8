/*
 * Lists customers or suppliers by walking their name index, reading the master each entry points
 * to and looking up its account code in a map of the chart. The choice made at construction
 * decides the captions, the columns and which archives are opened. avviata opens the archives and
 * then does the first fill; later fills read the files again, while the sort buttons only reorder
 * the rows already in the grid.
 */
#include "common/codescheck/codes_check.h"

#include "common/archives/account_code.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"

#include <unordered_map>

namespace amb::codescheck {

using records::RecConto;
using records::RecIndice;
using report::GridColumn;
using report::ListingColumn;

namespace {

// The two columns without a heading carry the code as stored and the record number; the printed
// listing leaves them out.
const std::array<GridColumn, 5> grigliaClienti{
    {{"Cliente", 6700}, {"Conto", 1100}, {"Descrizione conto", 0}, {"", -1}, {"", -1}}};
const std::array<GridColumn, 5> grigliaFornitori{
    {{"Fornitore", 6700}, {"Conto", 1100}, {"Descrizione conto", 0}, {"", -1}, {"", -1}}};
const std::array<ListingColumn, 3> stampaClienti{
    {{"Cliente", 30, 0}, {"Conto", 10, 0}, {"Descrizione conto", 30, 0}}};
const std::array<ListingColumn, 3> stampaFornitori{
    {{"Fornitore", 30, 0}, {"Conto", 10, 0}, {"Descrizione conto", 30, 0}}};

// The code exactly as the master holds it, kept apart from column 1, which shows it in the form
// contomostrato gives.
constexpr int colonnaCodice = 3;
constexpr int colonnaRecord = 4;

// A master as the check reads it.
struct Anagrafe
{
    std::string nome, conto;
    bool eliminato = false;
};

} // namespace

CodesCheck::CodesCheck(reportprogram::ReportProgram& program, Anagrafica anagrafica)
    : FrameWindow(program), anagrafica_(anagrafica), cli_(program.err()), forn_(program.err()),
      indice_(program.err())
{
    const bool fornitori = anagrafica == Anagrafica::Fornitori;
    // The grid leaves room for the sort buttons under it.
    elenco.move(240, 420, 14475, 6135);
    Label1.setCaption(fornitori ? "Dal fornitore" : "Dal cliente");
    Label2.setCaption(fornitori ? "Al fornitore" : "Al cliente");
    for (int i = 0; i < 3; ++i)
        srx[i].setCaption("Riordina");
    t_inizio.KeyPress = [this](int& key) { t_inizio_KeyPress(t_fine, key); };
    srx.Click = [this](int i) { srx_Click(i); };
    // One of the two masters was never opened, yet both are closed, so this handler need not know
    // which one is in use.
    QueryUnload = [this](bool&, forms::UnloadMode) {
        cli_.close();
        forn_.close();
        indice_.close();
        program_.endProgram();
    };
}

// The spans point to constants of this file, so they stay valid after the return.
std::span<const GridColumn> CodesCheck::colonne() const
{
    return anagrafica_ == Anagrafica::Fornitori ? std::span<const GridColumn>(grigliaFornitori)
                                                : std::span<const GridColumn>(grigliaClienti);
}

std::span<const ListingColumn> CodesCheck::colonneStampa() const
{
    return anagrafica_ == Anagrafica::Fornitori ? std::span<const ListingColumn>(stampaFornitori)
                                                : std::span<const ListingColumn>(stampaClienti);
}

// The archives must be open before elaboracodici, which reads them at once.
void CodesCheck::avviata()
{
    const bool fornitori = anagrafica_ == Anagrafica::Fornitori;
    if (fornitori)
        forn_.open(program_.companyFile("ambrelo.for"));
    else
        cli_.open(program_.companyFile("ambrelo.cli"));
    indice_.open(program_.companyFile(fornitori ? "ambrelo.srf" : "ambrelo.src"));
    disponipulsanti(srx);
    elaboracodici();
    t_inizio.setFocus();
}

void CodesCheck::srx_Click(int index)
{
    // The second button sorts on the stored code in column 3, not on the shown one in column 1.
    static constexpr int colonna[3] = {0, colonnaCodice, 2};
    riordina(colonna[index], forms::SortMode::GenericAscending);
    t_inizio.setFocus();
}

void CodesCheck::elaboracodici()
{
    beginFill();
    const report::NameRange nomi = report::NameRange::of(t_inizio.text(), t_fine.text());
    const bool fornitori = anagrafica_ == Anagrafica::Fornitori;
    auto& con = program_.files().con;
    // Empty while things go well, "-" when the counters could not be read, otherwise the path of
    // the file that failed.
    std::string fallito;
    // The chart's descriptions by trimmed code, the first account of a code holding it.
    std::unordered_map<std::string, std::string> conti;
    // The counters come first because they bound both scans: entry 0 the chart, entry 1 the name
    // index.
    if (!program_.leggicontatori())
        fallito = "-";
    else if (!vb::scan(con, 1, program_.contatori[0], [&](long, vb::RecordBytes<RecConto> a) {
                 conti.try_emplace(vb::trim(a.get<&RecConto::codice>()),
                                   a.get<&RecConto::descrizione>());
             }))
        fallito = con.path();
    // Brings either master to the same three fields. `out` is written whatever the status, so the
    // caller must look at the status first.
    auto leggi = [&](long n, Anagrafe& out) {
        vb::ReadStatus status;
        if (fornitori) {
            records::RecFornitore f;
            status = forn_.read(n, f);
            out = {f.nome, f.contofornitore, f.eliminato != 0};
        } else {
            records::RecCliente c;
            status = cli_.read(n, c);
            out = {c.ragsoc1, c.contocliente, c.eliminato != 0};
        }
        return status;
    };
    if (fallito.empty()) {
        const bool letti =
            vb::scan(indice_, 1, program_.contatori[1], [&](long, vb::RecordBytes<RecIndice> e) {
                const long n = e.get<&RecIndice::numrec>();
                Anagrafe a;
                // An index entry without a usable master is passed over, but a file error ends the
                // fill, since the rows after it could not be relied on.
                if (n < 1 || leggi(n, a) != vb::ReadStatus::Found) {
                    if (n >= 1 && (fornitori ? forn_.file().err() : cli_.file().err())) {
                        fallito = fornitori ? forn_.path() : cli_.path();
                        return false;
                    }
                    return true;
                }
                if (a.eliminato || !nomi.inRange(a.nome))
                    return true;
                // A row is taken only after the deletion and range tests, so masters left out
                // leave no blank row in the grid.
                const int r = nextRow();
                if (r < 0)
                    return false;
                // The code is padded for contomostrato and trimmed again for the lookup, because
                // the map's keys are trimmed: "123" is shown from eight characters but sought as
                // "123".
                const std::string code = vb::padRight(a.conto, 8);
                const auto found = conti.find(vb::trim(code));
                elenco.setTextMatrix(r, colonnaRecord, std::to_string(n));
                elenco.setTextMatrix(r, 0, a.nome);
                elenco.setTextMatrix(r, 1, amb::archives::contomostrato(code));
                elenco.setTextMatrix(r, 2, found == conti.end() ? std::string() : found->second);
                elenco.setTextMatrix(r, colonnaCodice, a.conto);
                return true;
            });
        // A path already set names the master that failed and must not be replaced by that of the
        // index.
        if (!letti && fallito.empty())
            fallito = indice_.path();
    }
    // No message is shown here for "-", which is not a path.
    if (!fallito.empty() && fallito != "-")
        forms::showFileError(app(), program_.err(), fallito);
    // Reached after a failure too, so that each beginFill has its endFill and the rows read so far
    // remain.
    endFill(program_.valori().righeMinime);
}

} // namespace amb::codescheck
