#include "masters/ambage/agent_analysis.h"

#include "common/printing/number_format.h"
#include "platform/vb/archive.h"
#include "platform/vb/numbers.h"
#include "platform/vb/records.h"
#include "platform/vb/strings.h"

#include <charconv>
#include <string_view>
#include <unordered_map>

namespace ambage {

std::vector<ListedAgent> agentsInRange(AgentFiles& files, long count,
                                       const amb::report::NameRange& range)
{
    std::vector<ListedAgent> out;
    for (long i = 1; i <= count; ++i) {
        const long record = files.srg.get(i).numrec;
        amb::records::RecAgente a = files.age.get(record);
        if (a.eliminato != 0 || !range.inRange(a.nome))
            continue;
        const double link = linkNumber(a.linkCode);
        out.push_back({record, std::move(a), link});
    }
    return out;
}

CommissionFigures commissionFigures(const PeriodInvoice& p, bool net, bool recalc,
                                    const amb::printing::Settings& s)
{
    CommissionFigures f{net ? p.net : p.gross, p.collected, p.commission};
    if (recalc && p.gross != 0)
        f.commission = amb::printing::arrotimporto(s, f.commission * f.collected / p.gross);
    if (p.creditNote) {
        f.amount = -f.amount;
        f.collected = -f.collected;
        f.commission = -f.commission;
    }
    if (net)
        f.collected = 0;
    return f;
}

PeriodInvoice periodInvoice(const amb::records::RecFattura& h, const amb::records::RecFattura2& h2,
                            const amb::records::RecCliente& customer)
{
    PeriodInvoice p;
    p.agentCode = customer.agente;
    p.numero = h.numero;
    p.dataemissione = h.dataemissione;
    p.cliente = customer.ragsoc1;
    p.aliqprovv = h.aliqprovv;
    double taxable = 0, vat = 0, exempt = 0;
    for (size_t k = 0; k < 8; ++k) {
        taxable += h.imponibile[k];
        vat += h.imposta[k];
        exempt += h.esente[k];
    }
    for (size_t k = 0; k < 4; ++k) {
        taxable += h2.imponibile[k];
        vat += h2.imposta[k];
        exempt += h2.esente[k];
        p.collected += h.pagato[k];
    }
    p.net = taxable + exempt;
    p.gross = taxable + vat + exempt;
    p.commission = h.provvigione;
    p.creditNote = h.notacredito == 1;
    return p;
}

std::vector<PeriodInvoice> periodInvoices(AgentFiles& files, long count, const std::string& from,
                                          const std::string& to)
{
    using amb::records::RecCliente;
    using amb::records::RecFattura;
    using amb::records::RecFattura2;
    std::vector<PeriodInvoice> out;
    // Both invoice archives read in runs and each customer once, only the fields shown decoded.
    vb::RecordRuns<RecFattura> testate(files.fte, count);
    vb::RecordRuns<RecFattura2> seconde(files.f2e, count);
    std::unordered_map<long, RecCliente> customers;
    RecFattura h;
    RecFattura2 h2;
    for (long j = 1; j <= count; ++j) {
        const std::string_view bytes = testate.bytes(j);
        if (bytes.empty())
            h = {};
        else
            vb::decodeMembers<RecFattura, &RecFattura::eliminata, &RecFattura::dataregistrazione,
                              &RecFattura::numcli>(bytes, h);
        if (h.eliminata == 1 || h.dataregistrazione < from || h.dataregistrazione > to)
            continue;
        auto known = customers.find(h.numcli);
        if (known == customers.end()) {
            bool exists = false;
            const std::string record = files.cli.file().read(h.numcli, &exists);
            RecCliente c;
            if (exists)
                vb::decodeMembers<RecCliente, &RecCliente::ragsoc1, &RecCliente::agente>(record, c);
            known = customers.emplace(h.numcli, std::move(c)).first;
        }
        const RecCliente& c = known->second;
        if (c.agente == 0)
            continue;
        if (!bytes.empty())
            vb::decodeMembers<RecFattura, &RecFattura::numero, &RecFattura::dataemissione,
                              &RecFattura::aliqprovv, &RecFattura::imponibile, &RecFattura::imposta,
                              &RecFattura::esente, &RecFattura::pagato, &RecFattura::provvigione,
                              &RecFattura::notacredito>(bytes, h);
        const std::string_view second = seconde.bytes(j);
        if (second.empty())
            h2 = {};
        else
            vb::decodeMembers<RecFattura2, &RecFattura2::imponibile, &RecFattura2::imposta,
                              &RecFattura2::esente>(second, h2);
        PeriodInvoice p = periodInvoice(h, h2, c);
        out.push_back(std::move(p));
    }
    return out;
}

std::string percentText(const std::string& typed)
{
    std::string t = vb::trim(typed);
    for (char& ch : t)
        if (ch == ',')
            ch = '.';
    if (t.empty())
        return {};
    double value = 0;
    const char* first = t.data();
    if (*first == '+')
        ++first;
    const auto [end, ec] = std::from_chars(first, t.data() + t.size(), value);
    if (ec != std::errc() || end != t.data() + t.size())
        return {};
    return vb::str(value);
}

} // namespace ambage
