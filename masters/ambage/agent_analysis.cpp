#include "masters/ambage/agent_analysis.h"

#include "common/printing/number_format.h"
#include "platform/vb/archive.h"
#include "platform/vb/numbers.h"
#include "platform/vb/records.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"

#include <charconv>
#include <climits>
#include <string_view>
#include <unordered_map>

namespace ambage {

std::optional<std::vector<ListedAgent>> agentsInRange(AgentFiles& files, long count,
                                                      const amb::report::NameRange& range)
{
    using amb::records::RecAgente;
    using amb::records::RecIndice;
    // The index in runs and the agents it names in runs of the count, each run read once in
    // whatever order the index names them; each agent as a read of it gives it: one past the
    // end of its file empty, one that cannot be read stopping the list. A closed agents file
    // fails at its first read, naming the file.
    std::vector<ListedAgent> out;
    vb::Masters<RecAgente> agenti(files.age, LONG_MAX, count < 1 ? 1 : count);
    amb::records::RecIndice entry;
    bool letti = true;
    const bool indice = vb::scan(files.srg, 1, count, [&](long, vb::RecordBytes<RecIndice> voce) {
        voce.into<&RecIndice::numrec>(entry);
        const long record = entry.numrec;
        RecAgente a;
        if (record > 0 && !files.age.isOpen()) {
            if (files.age.read(record, a) == vb::ReadStatus::Failed) {
                letti = false;
                return false;
            }
        } else if (record > 0) {
            a = agenti(record);
            if (agenti.failed()) {
                letti = false;
                return false;
            }
        }
        if (a.eliminato != 0 || !range.inRange(a.nome))
            return true;
        const double link = linkNumber(a.linkCode);
        out.push_back({record, std::move(a), link});
        return true;
    });
    if (!indice || !letti)
        return std::nullopt;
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
                            const amb::records::RecCliente& customer, bool withTexts)
{
    PeriodInvoice p;
    p.agentCode = customer.agente;
    if (withTexts) {
        p.numero = h.numero;
        p.dataemissione = h.dataemissione;
        p.cliente = customer.ragsoc1;
        p.aliqprovv = h.aliqprovv;
    }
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
    }
    // Every instalment's collections, the fifth and sixth on the second record.
    p.collected = amb::records::instalmentSums(h, h2).paid;
    p.net = taxable + exempt;
    p.gross = taxable + vat + exempt;
    p.commission = h.provvigione;
    p.creditNote = h.notacredito == 1;
    return p;
}

bool eachPeriodInvoice(AgentFiles& files, long count, const std::string& from,
                       const std::string& to, bool withTexts, InvoiceRuns& runs,
                       const std::function<void(const PeriodInvoice&)>& each)
{
    using amb::records::RecCliente;
    using amb::records::RecFattura;
    using amb::records::RecFattura2;
    // Both invoice archives read in runs and each customer once, only the fields used decoded:
    // a customer's agent code (and name for the texts) taken from its bytes as each invoice
    // meets it.
    vb::CheckedRuns<RecFattura2> seconde(files.f2e, count, 1024, runs.seconds);
    vb::Masters<RecCliente> customers(files.cli, LONG_MAX, 64, runs.customers);
    RecFattura h;
    RecFattura2 h2;
    RecCliente c;
    PeriodInvoice p;
    bool letteSeconde = true;
    const auto prendi = [&](long j, vb::RecordBytes<RecFattura> fattura) {
        if (fattura.get<&RecFattura::eliminata>() == 1)
            return true;
        // Compared as stored: a registration date is digits.
        const std::string_view registered = fattura.stored<&RecFattura::dataregistrazione>();
        if (registered < from || registered > to)
            return true;
        const vb::RecordBytes<RecCliente> cliente(
            customers.bytes(fattura.get<&RecFattura::numcli>()));
        c.agente = cliente.get<&RecCliente::agente>();
        if (c.agente == 0)
            return true;
        std::string_view byte2;
        if (!seconde.bytes(j, byte2)) {
            letteSeconde = false;
            return false;
        }
        fattura.into<&RecFattura::imponibile, &RecFattura::imposta, &RecFattura::esente,
                     &RecFattura::pagato, &RecFattura::provvigione, &RecFattura::notacredito>(h);
        if (withTexts) {
            fattura.into<&RecFattura::numero, &RecFattura::dataemissione, &RecFattura::aliqprovv>(
                h);
            cliente.into<&RecCliente::ragsoc1>(c);
        }
        vb::RecordBytes<RecFattura2>(byte2)
            .into<&RecFattura2::imponibile, &RecFattura2::imposta, &RecFattura2::esente,
                  &RecFattura2::marcatore, &RecFattura2::pagato>(h2);
        p = periodInvoice(h, h2, c, withTexts);
        each(p);
        return true;
    };
    const bool letto = vb::scan(files.fte, 1, count, runs.headers, prendi);
    // A customer that cannot be read would take its invoices from its agent.
    return letto && letteSeconde && !customers.failed();
}

std::optional<std::vector<PeriodInvoice>> periodInvoices(AgentFiles& files, long count,
                                                         const std::string& from,
                                                         const std::string& to, bool withTexts)
{
    std::vector<PeriodInvoice> out;
    InvoiceRuns runs;
    if (!eachPeriodInvoice(files, count, from, to, withTexts, runs,
                           [&](const PeriodInvoice& p) { out.push_back(p); }))
        return std::nullopt;
    return out;
}

InvoicesByAgent::InvoicesByAgent(const std::vector<PeriodInvoice>& invoices)
{
    for (size_t k = 0; k < invoices.size(); ++k)
        if (invoices[k].agentCode != 0)
            byCode_[invoices[k].agentCode].push_back(k);
}

std::optional<int16_t> linkedCode(double link)
{
    // linkedTo: a code that is not zero and reads as the link number.
    if (!(link >= -32768 && link <= 32767))
        return std::nullopt;
    const auto code = static_cast<int16_t>(link);
    if (code == 0 || static_cast<double>(code) != link)
        return std::nullopt;
    return code;
}

const std::vector<size_t>& InvoicesByAgent::of(double link) const
{
    const std::optional<int16_t> code = linkedCode(link);
    if (!code)
        return none_;
    const auto found = byCode_.find(*code);
    return found == byCode_.end() ? none_ : found->second;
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
