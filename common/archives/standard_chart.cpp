/*
 * Holds a fixed table of group and ledger names and a fixed list of accounts, lends both out as
 * read-only spans, and writes them into a company's archives. The names go first, into `mas`; only
 * when all of them are written do the accounts follow, into `con` with the help of `counters`. The
 * first failure ends the run and its message goes back to the caller. Since names are written over
 * and accounts already present are accepted, a run that stopped halfway can be repeated.
 */
#include "common/archives/standard_chart.h"

#include "common/archives/chart.h"

#include <array>

namespace amb::archives {

namespace {

// Some names stand twice on purpose (groups 03 and 29, ledgers 02.01 and 28.01, 51.02 and
// 52.06): charts made from this table carry them so.
constexpr std::array<ChartName, 57> names{{
    {1, 0, "Immobilizzazioni"},
    {1, 1, "Immateriali"},
    {1, 2, "Materiali"},
    {1, 3, "Finanziarie"},
    {2, 0, "Attivo circolante"},
    {2, 1, "Rimanenze iniziali"},
    {2, 2, "Crediti v/clienti"},
    {2, 3, "Crediti v/erario"},
    {2, 4, "Crediti diversi"},
    {2, 5, "Banche"},
    {2, 6, "Disponibilità liquide"},
    {3, 0, "Ratei e risconti"},
    {3, 1, "Ratei attivi"},
    {3, 2, "Risconti attivi"},
    {26, 0, "Patrimonio netto"},
    {26, 1, "Capitale"},
    {26, 2, "Riserve"},
    {26, 3, "Utili"},
    {26, 4, "Perdite"},
    {27, 0, "Fondi"},
    {27, 1, "Fondi per rischi"},
    {27, 2, "Fondi per oneri"},
    {27, 3, "Fondi per TFR"},
    {28, 0, "Debiti"},
    {28, 1, "Rimanenze iniziali"},
    {28, 2, "Debiti v/fornitori"},
    {28, 3, "Debiti v/erario"},
    {28, 4, "Debiti diversi"},
    {29, 0, "Ratei e risconti"},
    {29, 1, "Ratei passivi"},
    {29, 2, "Risconti passivi"},
    {51, 0, "Valore della produzione"},
    {51, 1, "Ricavi"},
    {51, 2, "Variazione delle rimanenze"},
    {51, 3, "Altri ricavi"},
    {52, 0, "Costo della produzione"},
    {52, 1, "Materie prime e merci"},
    {52, 2, "Servizi"},
    {52, 3, "Personale"},
    {52, 4, "Ammortamenti"},
    {52, 5, "Svalutazione"},
    {52, 6, "Variazione delle rimanenze"},
    {52, 7, "Accantonamento per rischi"},
    {52, 8, "Altri accantonamenti"},
    {52, 9, "Oneri diversi di gestione"},
    {53, 0, "Proventi e oneri finanziari"},
    {53, 1, "Proventi da partecipazioni"},
    {53, 2, "Proventi finanziari"},
    {53, 3, "Interessi ed altri oneri finanziari"},
    {54, 0, "Rettifiche"},
    {54, 1, "Rivalutazioni"},
    {54, 2, "Svalutazioni"},
    {55, 0, "Proventi ed oneri straordinari"},
    {55, 1, "Proventi"},
    {55, 2, "Oneri"},
    {56, 0, "Imposte"},
    {56, 1, "Imposte dell'esercizio"},
}};

// Digits 1-2 are the group, 3-4 the ledger: "28030001" is account 0001 of 28.03, "Debiti v/erario"
// in the table above. Each ledger used here has its name there, so an account under a new ledger
// needs a name row too. The size is written out in both arrays: raising it without adding a row
// leaves an entry with null texts.
constexpr std::array<ChartAccount, 7> accounts{{
    {"51010001", "Ricavi per vendite o prestazioni"},
    {"28030001", "Erario c/iva a debito"},
    {"51010002", "Spese sulle vendite"},
    {"52010001", "Acquisti di merci o servizi"},
    {"02030001", "Erario c/iva a credito"},
    {"52010002", "Spese sugli acquisti"},
    {"02060001", "Cassa"},
}};

} // namespace

// The span looks at a constant of static storage, so it stays valid for the whole run.
std::span<const ChartName> standardChartNames()
{
    return names;
}

std::span<const ChartAccount> standardChartAccounts()
{
    return accounts;
}

std::optional<std::string> insertStandardChart(CountersFile& counters,
                                               vb::Archive<records::RecConto>& con,
                                               vb::Archive<records::RecMastro>& mas)
{
    // Any answer but Written stops here, before an account is touched.
    for (const ChartName& n : names)
        if (writeChartName(mas, n.group, n.ledger, n.nome) != ChartNameWrite::Written)
            return "Impossibile scrivere il file " + mas.path();
    for (const ChartAccount& a : accounts) {
        // A new record each turn: only code and description are set, the other fields keep the
        // record's defaults.
        records::RecConto account;
        account.codice = a.codice;
        account.descrizione = a.descrizione;
        const AccountInsertResult added = insertAccount(counters, con, account);
        if (added.status != AccountInsert::Created && added.status != AccountInsert::Existed)
            return added.message();
    }
    // An empty result is success, so a caller testing the optional as a condition enters the
    // failure branch when it is true.
    return std::nullopt;
}

} // namespace amb::archives
