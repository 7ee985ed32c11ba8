/*
 * Lists the chart of accounts in one pass over the stored accounts, either as an outline that
 * writes a group or ledger heading only when it changes, or as flat rows carrying both names. The
 * constructor wires the options to elaborapiano, orga_Click swaps the column layout and then
 * fills, and srx_Click only reorders rows already listed. perConto() reads the second order
 * button, and the layouts, the fill and the sorting all follow it. The ledgers that can be
 * excluded are loaded before the first fill.
 */
#include "reports/ambstip/ambstip.h"

#include "common/archives/code_tables.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"
#include "reports/ambstip/program.h"

namespace ambstip {

using amb::records::RecConto;
using amb::records::RecMastro;
using amb::report::GridColumn;
using amb::report::ListingColumn;

namespace {

const std::array<GridColumn, 6> grigliaGruppo{{{"Gruppo", 3000},
                                               {"Mastro", 3000},
                                               {"Conto", 1500},
                                               {"Descrizione conto", 0},
                                               {"", -1},
                                               {"", -1}}};
const std::array<GridColumn, 6> grigliaConto{{{"Conto", 1500},
                                              {"Descrizione conto", 5645},
                                              {"Gruppo", 3500},
                                              {"Mastro", 0},
                                              {"", -1},
                                              {"", -1}}};

// The widths add up to 100 in both print layouts, and the titles keep the column order of the
// matching grid.
const std::array<ListingColumn, 4> stampaGruppo{
    {{"Gruppo", 30, 0}, {"Mastro", 30, 0}, {"Conto", 10, 0}, {"Descrizione conto", 30, 0}}};
const std::array<ListingColumn, 4> stampaConto{
    {{"Conto", 10, 0}, {"Descrizione conto", 30, 0}, {"Gruppo", 30, 0}, {"Mastro", 30, 0}}};

// Holds the code as stored, 05010001 rather than the 05.01.0001 of column 0, so that the numeric
// sort compares one whole number.
constexpr int colonnaCodice = 5;

} // namespace

Ambstip::Ambstip(Program& program) : FrameWindow(program)
{
    // The grid leaves room for the sort buttons under it.
    elenco.move(240, 420, 14475, 6135);
    static constexpr const char* livelli[3] = {"Livello gruppi", "Livello mastri", "Livello conti"};
    for (int i = 0; i < 3; ++i)
        opz[i].setCaption(livelli[i]);
    orga[0].setCaption("Organizza per gruppo");
    orga[1].setCaption("Organizza per conto");
    opz.Click = [this](int) {
        if (!impostando_)
            elaborapiano();
    };
    orga.Click = [this](int i) {
        if (!impostando_)
            orga_Click(i);
    };
    escludi.Click = [this] {
        if (!impostando_)
            elaborapiano();
    };
    srx.Click = [this](int i) { srx_Click(i); };
}

std::span<const GridColumn> Ambstip::colonne() const
{
    return perConto() ? std::span<const GridColumn>(grigliaConto)
                      : std::span<const GridColumn>(grigliaGruppo);
}

std::span<const ListingColumn> Ambstip::colonneStampa() const
{
    return perConto() ? std::span<const ListingColumn>(stampaConto)
                      : std::span<const ListingColumn>(stampaGruppo);
}

void Ambstip::leggetabelle()
{
    program_.caricatabelle();
    using amb::archives::DefaultAccount;
    // A stored 0501 becomes 501 and a blank entry 0, the same form escluso gives the first four
    // digits of an account code.
    mastriclifor_ = {
        vb::val(vb::trim(program_.tabelle().defaultAccount(DefaultAccount::MastroClienti))),
        vb::val(vb::trim(program_.tabelle().defaultAccount(DefaultAccount::MastroFornitori)))};
}

void Ambstip::avviata()
{
    leggetabelle();
    // The flag silences the Click handlers while the options are preset, so the start fills the
    // list once, through orga_Click. orga[0] must be set before that call, because the fill asks
    // perConto() and not the index.
    impostando_ = true;
    opz[0].setValue(true);
    orga[0].setValue(true);
    impostando_ = false;
    orga_Click(0);
}

void Ambstip::orga_Click(int index)
{
    // The level counts only in the outline; rows by account ignore livellopiano.
    live.setVisible(index == 0);
    impostaColonne(colonne());
    disponipulsanti(srx);
    for (int i = 0; i < 4; ++i)
        srx[i].setCaption(index == 1 && i < 2 ? "Riordina" : "");
    elaborapiano();
}

// In the outline, and for the two buttons without a sort, a click only moves the focus to escludi.
void Ambstip::srx_Click(int index)
{
    if (perConto() && index == 0)
        riordina(colonnaCodice, forms::SortMode::NumericAscending);
    else if (perConto() && index == 1)
        riordina(1, forms::SortMode::GenericAscending);
    escludi.setFocus();
}

void Ambstip::elaborapiano()
{
    beginFill();
    livellopiano = opz[2].value() ? 3 : opz[1].value() ? 2 : 1;
    const bool conto = perConto();
    const bool senzaClienti = escludi.value() == 1;
    auto& files = program_.files();
    bool nomiLetti = true;
    // Record n names group n, and record g * 99 + m names ledger m of group g, so 05.01 is record
    // 496. A failed read gives an empty name and is remembered in nomiLetti: the list goes on and
    // one message follows at the end. A number below 1 gives an empty name without counting as a
    // failure.
    auto nome = [&](long n) {
        RecMastro m;
        if (n < 1 || files.mas.read(n, m) == vb::ReadStatus::Failed) {
            nomiLetti = nomiLetti && n < 1;
            return std::string();
        }
        return m.nome;
    };
    auto escluso = [&](const std::string& code) {
        const double gm = vb::val(vb::left(code, 4));
        return senzaClienti && (mastriclifor_[0] == gm || mastriclifor_[1] == gm);
    };
    // Changes are judged against the last group and ledger taken, so in the outline a group whose
    // accounts are not stored together gets its heading again.
    long gruppo = 0, mastro = 0;
    std::string nomeGruppo, nomeMastro;
    const bool letti =
        program_.leggicontatori() &&
        vb::scan(files.con, 1, program_.contatori[0], [&](long, vb::RecordBytes<RecConto> a) {
            // The padding lets a short code be sliced like a full one; 05010002 gives g 5, m 1 and
            // the text 05.01.0002.
            const std::string code = vb::padRight(a.get<&RecConto::codice>(), 8);
            const long g = static_cast<long>(vb::val(vb::mid(code, 1, 2)));
            const long m = static_cast<long>(vb::val(vb::mid(code, 3, 2)));
            const std::string punti =
                vb::mid(code, 1, 2) + "." + vb::mid(code, 3, 2) + "." + vb::mid(code, 5, 4);
            if (conto) {
                if (escluso(code))
                    return true;
                if (g != gruppo) {
                    nomeGruppo = nome(g);
                    gruppo = g;
                    // Ledger numbers restart in each group: from 01.01 to 05.01 m stays 1, and
                    // without this reset the row would keep the ledger name of group 01.
                    mastro = 0;
                }
                if (m != mastro) {
                    nomeMastro = nome(g * 99 + m);
                    mastro = m;
                }
                const int r = nextRow();
                if (r < 0)
                    return false;
                elenco.setTextMatrix(r, 0, punti);
                elenco.setTextMatrix(r, 1, a.get<&RecConto::descrizione>());
                elenco.setTextMatrix(r, 2, nomeGruppo);
                elenco.setTextMatrix(r, 3, nomeMastro);
                elenco.setTextMatrix(r, colonnaCodice, a.get<&RecConto::codice>());
                return true;
            }
            std::string rigaGruppo, rigaMastro, codice, descrizione;
            if (g != gruppo) {
                rigaGruppo = vb::mid(code, 1, 2) + " " + nome(g);
                gruppo = g;
            }
            if (livellopiano > 1 && (!vb::trim(rigaGruppo).empty() || m != mastro)) {
                rigaMastro =
                    vb::mid(code, 1, 2) + "." + vb::mid(code, 3, 2) + " " + nome(g * 99 + m);
                mastro = m;
            }
            // Exclusion blanks only the account cells here: the first customer still gives a row
            // headed 05 and 05.01, the next one in that ledger gives none.
            if (livellopiano > 2 && !escluso(code)) {
                codice = punti;
                descrizione = a.get<&RecConto::descrizione>();
            }
            // At level 1 this drops the accounts that follow the first of their group; at level 3
            // it drops only excluded accounts with no heading to write.
            if (vb::trim(rigaGruppo).empty() && vb::trim(rigaMastro).empty() &&
                vb::trim(codice).empty())
                return true;
            const int r = nextRow();
            if (r < 0)
                return false;
            elenco.setTextMatrix(r, 0, rigaGruppo);
            elenco.setTextMatrix(r, 1, rigaMastro);
            elenco.setTextMatrix(r, 2, codice);
            elenco.setTextMatrix(r, 3, descrizione);
            return true;
        });
    // The scan can also end early because nextRow gave no row, so the chart is reported only when
    // its file holds an error. That message comes before the one for unread names, and at most one
    // is shown.
    if (!letti && files.con.file().err())
        forms::showFileError(app(), program_.err(), files.con.path());
    else if (!nomiLetti)
        forms::showFileError(app(), program_.err(), files.mas.path());
    endFill(program_.valori().righeMinime);
}

} // namespace ambstip
