#include "common/ambstis/ledger_lines.h"

#include "platform/vb/codepage.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"

#include <unordered_map>

namespace amb::ambstis {

std::string accountText(const std::string& code)
{
    return vb::mid(code, 1, 2) + "." + vb::mid(code, 3, 2) + "." + vb::mid(code, 5, 4);
}

bool ledgerLines(vb::Archive<records::RecMovimento>& gio, long count, const LedgerPeriod& periodo,
                 bool regi, const std::function<std::string(const std::string&)>& descrizione,
                 std::vector<AccountLedger>& conti)
{
    using records::RecMovimento;
    // Each account by the number its code reads as; two records of one number both get lines.
    std::unordered_multimap<double, AccountLedger*> byNumber;
    for (AccountLedger& a : conti) {
        a.righe.clear();
        a.totdare = a.totavere = a.saldo = 0;
        const double n = vb::val(a.codice);
        if (n > 0)
            byNumber.emplace(n, &a);
    }
    vb::Kept<std::string, std::string> counterpart([&](const std::string& code) {
        return accountText(code) + " " + descrizione(code);
    });
    const bool read = vb::scan(gio, 1, count, [&](long i, vb::RecordBytes<RecMovimento> e) {
        if (e.empty() || !records::movimentoInVigore(e.get<&RecMovimento::annullato>()))
            return;
        const records::RigheMovimento righe(e.bytes());
        std::string d, testo, documento;
        bool letta = false;
        for (int k = 1; k <= records::righeMovimento; ++k) {
            const records::RigheMovimento::Riga& r = righe.riga(k);
            if (r.codice <= 0)
                continue;
            auto [first, last] = byNumber.equal_range(r.codice);
            for (auto it = first; it != last; ++it) {
                AccountLedger& a = *it->second;
                if (!letta) {
                    d = e.get<&RecMovimento::data>();
                    letta = true;
                }
                const bool debit = r.segno == 0;
                if (d < periodo.dal) {
                    if (d < periodo.riportoDal)
                        continue;
                    (debit ? a.totdare : a.totavere) += r.importo;
                    a.saldo += debit ? r.importo : -r.importo;
                    continue;
                }
                if (d > periodo.al)
                    continue;
                if (a.righe.empty()) {
                    LedgerLine opening;
                    opening.tipo = LedgerLineKind::Riporto;
                    opening.descrizione = "Riporto iniziale";
                    opening.totdare = a.totdare;
                    opening.totavere = a.totavere;
                    opening.saldo = a.saldo;
                    a.righe.push_back(std::move(opening));
                }
                if (testo.empty() && documento.empty()) {
                    testo = e.get<&RecMovimento::descrizione>();
                    documento = e.get<&RecMovimento::documento>();
                }
                (debit ? a.totdare : a.totavere) += r.importo;
                a.saldo += debit ? r.importo : -r.importo;
                LedgerLine m;
                m.registrazione = i;
                m.data = d;
                m.descrizione = testo;
                m.documento = documento;
                m.dare = debit;
                m.importo = r.importo;
                m.totdare = a.totdare;
                m.totavere = a.totavere;
                m.saldo = a.saldo;
                a.righe.push_back(m);
                if (!regi)
                    continue;
                for (int o = 1; o <= records::righeMovimento; ++o) {
                    const records::RigheMovimento::Riga& c = righe.riga(o);
                    if (o == k || c.importo == 0)
                        continue;
                    LedgerLine cp = m;
                    cp.tipo = LedgerLineKind::Contropartita;
                    cp.descrizione = counterpart(vb::fromCp1252(c.conto));
                    cp.documento.clear();
                    cp.dare = c.segno == 0;
                    cp.importo = c.importo;
                    a.righe.push_back(std::move(cp));
                }
            }
        }
    });
    return read && !gio.file().err();
}

} // namespace amb::ambstis
