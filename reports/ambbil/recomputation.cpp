// The recomputation of the period figures: every account's period debit and credit (the only
// fields this program writes) become the sums of the journal rows of the period, each row
// rounded to the currency first. The chart is read once and the rows are summed in memory;
// then each account whose figures changed is written through its own lock, read again under
// it, so that what a posting stored meanwhile (its progressives) stays. The figures stay in the
// window too: the statements are built from them, since the stored ones are those of the last
// recomputation of any desk, of its own period. Cancelled entries, and
// closing entries when "Escludi scritture di chiusura" is ticked, are passed over; rows whose
// code is in no account are counted and told.

#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/numbers.h"
#include "platform/vb/record_save.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"
#include "reports/ambbil/ambbil.h"
#include "reports/ambbil/program.h"

#include <unordered_map>

namespace ambbil {

using amb::records::RecConto;
using amb::records::RecMovimento;

namespace {

// The journal lets the window breathe every so many entries.
constexpr long passoEventi = 512;
constexpr size_t codiciMostrati = 5;

} // namespace

std::pair<double, double> PeriodFigures::of(long i, const std::string& code) const
{
    const std::string c = vb::trim(code);
    long at = 0;
    if (i > 0 && static_cast<size_t>(i) < codici.size() && codici[static_cast<size_t>(i)] == c)
        at = i;
    else if (auto it = perCodice.find(c); it != perCodice.end())
        at = it->second;
    if (at == 0)
        return {0, 0};
    return {dare[static_cast<size_t>(at)], avere[static_cast<size_t>(at)]};
}

bool Ambbil::ricalcolaconti()
{
    auto& files = program_.files();
    app().setMousePointer(forms::MousePointer::Hourglass);
    ricalcolo_ = {};
    auto fail = [&](const std::string& path) {
        app().setMousePointer(forms::MousePointer::Default);
        return forms::showFileError(app(), program_.err(), path);
    };
    if (!program_.leggicontatori())
        return fail(files.tot.path());
    const long conti = program_.contatori[1], voci = program_.contatori[0];

    // Each account by its trimmed code and by the number its code reads as (a code written
    // with other leading zeros or blanks finds its account that way).
    std::vector<std::string> codici(static_cast<size_t>(std::max(conti, 0L)) + 1);
    std::unordered_map<std::string, long> perCodice;
    std::unordered_map<double, long> perNumero;
    vb::scan(files.con, 1, conti, [&](long i, vb::RecordBytes<RecConto> a) {
        const std::string c = vb::trim(a.get<&RecConto::codice>());
        codici[static_cast<size_t>(i)] = c;
        perCodice.emplace(c, i);
        const double v = vb::val(c);
        if (v > 0)
            perNumero.emplace(v, i);
    });
    if (files.con.file().err())
        return fail(files.con.path());

    const amb::printing::Settings& st = program_.settings();
    std::vector<double> dare(codici.size(), 0), avere(codici.size(), 0);
    const bool senzaChiusure = escludi.value() == 1;
    vb::scan(files.gio, 1, voci, [&](long j, vb::RecordBytes<RecMovimento> e) {
        if (j % passoEventi == 0)
            app().doEvents();
        if (e.empty() || !amb::records::movimentoInVigore(e.get<&RecMovimento::annullato>()))
            return;
        if (senzaChiusure && e.get<&RecMovimento::tipo>() == 1)
            return;
        const std::string_view d = e.stored<&RecMovimento::data>();
        if (d < std::string_view(periododal) || d > std::string_view(periodoal))
            return;
        const amb::records::RigheMovimento righe(e.bytes());
        for (int k = 1; k <= amb::records::righeMovimento; ++k) {
            const auto& r = righe.riga(k);
            if (r.importo == 0)
                continue;
            const std::string codice = vb::trim(vb::fromCp1252(r.conto));
            long at = 0;
            if (auto it = perCodice.find(codice); it != perCodice.end())
                at = it->second;
            else if (auto jt = perNumero.find(r.codice); r.codice > 0 && jt != perNumero.end())
                at = jt->second;
            if (at == 0) {
                ++ricalcolo_.orphanRows;
                if (ricalcolo_.orphanCodes.size() < codiciMostrati)
                    ricalcolo_.orphanCodes.push_back(codice);
                continue;
            }
            const double v = amb::printing::arrotimporto(st, r.importo);
            (r.segno == 0 ? dare : avere)[static_cast<size_t>(at)] += v;
        }
    });
    if (files.gio.file().err())
        return fail(files.gio.path());

    // Only the two period fields are put, over each record read again under its lock; a
    // record that no longer holds its account (the chart changed meanwhile) is not touched.
    long spostati = 0;
    for (long i = 1; i <= conti; ++i) {
        const size_t k = static_cast<size_t>(i);
        bool spostato = false;
        const bool ok = vb::updateRecord(files.con, i, [&](RecConto& a) {
            if (vb::trim(a.codice) != codici[k]) {
                spostato = true;
                return false;
            }
            if (a.dareperiodo == dare[k] && a.avereperiodo == avere[k])
                return false;
            a.dareperiodo = dare[k];
            a.avereperiodo = avere[k];
            return true;
        });
        if (spostato)
            ++spostati;
        else if (!ok && files.con.file().err())
            return fail(files.con.path());
    }
    app().setMousePointer(forms::MousePointer::Default);
    calcolato_ = {std::move(codici), std::move(dare), std::move(avere), std::move(perCodice)};
    calcolatodal_ = periododal;
    calcolatoal_ = periodoal;
    statoelaborazione = 1;
    ricalcolo_.done = true;
    if (spostati > 0) {
        app().msgBox("Il piano dei conti è stato modificato durante il ricalcolo: " +
                         std::to_string(spostati) +
                         " conti non sono stati aggiornati. Ripetere l'elaborazione.",
                     forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, "Attenzione");
        statoelaborazione = 2;
    }
    return true;
}

void Ambbil::tellOrphans()
{
    if (!ricalcolo_.done || ricalcolo_.orphanRows == 0)
        return;
    std::string codes;
    for (const std::string& c : ricalcolo_.orphanCodes)
        codes += (codes.empty() ? "" : ", ") + (c.empty() ? std::string("(vuoto)") : c);
    app().msgBox("Righe del giornale con un conto assente dal piano dei conti: " +
                     std::to_string(ricalcolo_.orphanRows) + " (" + codes +
                     (ricalcolo_.orphanRows > static_cast<long>(ricalcolo_.orphanCodes.size())
                          ? ", ..."
                          : "") +
                     "). I loro importi non sono compresi nel bilancio.",
                 forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, "Attenzione");
    ricalcolo_.done = false;
}

} // namespace ambbil
