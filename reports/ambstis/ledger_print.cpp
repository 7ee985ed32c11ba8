// The printout of one ledger per account: each account of the selection with movements in the
// period gets its own page sequence under its code and description. Each page of it opens with
// "Riporto iniziale" and, when the account goes on past it, ends with "A riportare", both with
// the totals and the balance reached; a movement line and its counterpart lines stay on one
// page, and the closing "A riportare" and "Saldo" always follow the last movement. Page numbers
// run on across the accounts.

#include "common/archives/account_code.h"
#include "common/printing/number_format.h"
#include "common/report/listing_print.h"
#include "platform/forms/application.h"
#include "platform/vb/date.h"
#include "platform/vb/strings.h"
#include "reports/ambstis/ambstis.h"
#include "reports/ambstis/program.h"

#include <array>

namespace ambstis {

using amb::ambstis::AccountLedger;
using amb::ambstis::LedgerLine;
using amb::ambstis::LedgerLineKind;
using amb::archives::contomostrato;
using amb::report::Destination;
using amb::report::ListingColumn;

namespace {

const std::array<ListingColumn, 7> colonneMastrino{{{"Reg.", 7, 0},
                                                    {"Data", 10, 0},
                                                    {"Descrizione movimento", 30, 0},
                                                    {"Documento", 25, 0},
                                                    {"Dare", 12, 1},
                                                    {"Avere", 12, 1},
                                                    {"Saldo", 12, 1}}};

// A page of the print file closes with its carry line once it holds this many lines.
constexpr int righePagina = 45;

} // namespace

void Ambstis::stampamastriniseparati(int index)
{
    const auto destination = index == 1 ? Destination::PrintFile : Destination::Printer;
    amb::printing::Settings& st = program_.settings();
    const std::string domanda = program_.valori().titoloDomanda;
    amb::report::ListingPrint job(app(), program_.install(), st, destination, domanda);
    if (!job.started())
        return;
    app().setMousePointer(forms::MousePointer::Hourglass);
    const bool conSaldo = saldo.value() == 1;
    job.setColumns(std::span<const ListingColumn>(colonneMastrino).first(conSaldo ? 7 : 6));
    std::vector<AccountLedger> propri;
    const std::vector<AccountLedger>* conti =
        mastriniDaStampare(selezione(), regi.value() == 1, propri);
    auto& tab = st.tabstampa;
    auto amount = [&](double v) { return amb::printing::formimporto(st, v); };
    std::string titolo;
    auto line = [&](std::string_view reg, std::string_view data, std::string_view testo,
                    std::string_view doc, std::string_view dare, std::string_view avere,
                    std::string_view bilancio, int formato = 1) {
        const std::array<std::string_view, 7> cells{reg, data, testo, doc, dare, avere, bilancio};
        for (size_t k = 0; k < cells.size(); ++k)
            tab[k + 1].testo = cells[k];
        tab[5].formato = tab[6].formato = static_cast<int16_t>(formato);
        job.row(titolo);
        tab[5].formato = tab[6].formato = 1;
    };
    auto totals = [&](const char* testo, double d, double a, double s) {
        line("", "", testo, "", amount(d), amount(a), amb::printing::balanceText(st, s));
    };
    for (const AccountLedger& a : conti ? *conti : std::vector<AccountLedger>{}) {
        if (a.righe.empty())
            continue;
        titolo = contomostrato(a.codice) + " " + vb::trim(a.descrizione);
        double d = 0, h = 0, s = 0; // the totals and balance printed so far
        // The page closes with the totals so far and the next opens with them.
        auto pageBreak = [&] {
            totals("A riportare", d, h, s);
            job.closePage(titolo);
            totals("Riporto iniziale", d, h, s);
        };
        for (size_t i = 0; i < a.righe.size(); ++i) {
            const LedgerLine& l = a.righe[i];
            if (l.tipo == LedgerLineKind::Riporto) {
                d = l.totdare, h = l.totavere, s = l.saldo;
                totals("Riporto iniziale", d, h, s);
                continue;
            }
            if (l.tipo != LedgerLineKind::Movimento)
                continue;
            size_t group = 1;
            while (i + group < a.righe.size() &&
                   a.righe[i + group].tipo == LedgerLineKind::Contropartita)
                ++group;
            if (!job.roomFor(static_cast<int>(group) + 1, righePagina))
                pageBreak();
            const std::string importo = amount(l.importo);
            line(std::to_string(l.registrazione), vb::shownFromYmd(l.data), l.descrizione,
                 l.documento, l.dare ? importo : "", l.dare ? "" : importo,
                 amb::printing::balanceText(st, l.saldo));
            d = l.totdare, h = l.totavere, s = l.saldo;
            for (size_t c = 1; c < group; ++c) {
                const LedgerLine& cp = a.righe[i + c];
                const std::string v = amount(cp.importo);
                line("", "", cp.descrizione, "", cp.dare ? v : "", cp.dare ? "" : v, "", 8);
            }
            i += group - 1;
        }
        const bool conRiga = !conSaldo && !amb::printing::sameAmount(st, a.totdare, a.totavere);
        if (!job.roomFor(conRiga ? 2 : 1, righePagina))
            pageBreak();
        totals("A riportare", a.totdare, a.totavere, a.saldo);
        if (conRiga) {
            const double diff = a.totdare - a.totavere;
            line("", "", "Saldo", "", diff > 0 ? amount(diff) : "", diff > 0 ? "" : amount(-diff),
                 "");
        }
        job.closePage(titolo);
    }
    // Ledgers that could not be read (told already) make no PDF.
    const bool complete = job.finish(titolo) && conti != nullptr;
    app().setMousePointer(forms::MousePointer::Default);
    if (destination == Destination::PrintFile && complete)
        amb::report::startPdfProgram(app(), program_.install(), program_.runProgram,
                                     vb::trim(st.config[7]), "mastrini.pdf");
}

} // namespace ambstis
