#include "sales/ambemx/ddt_collection.h"

#include "common/archives/ddt_register.h"
#include "common/archives/rows_file.h"
#include "common/printing/number_format.h"
#include "platform/vb/codepage.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <optional>
#include <unordered_map>

namespace ambemx {

using amb::records::CounterSlot;
using amb::records::RecDdt;

namespace {

// A discount or VAT code cell: the line as it stands, empty when its value is 0.
std::string seNonZero(const std::string& line)
{
    return vb::val(line) != 0 ? line : std::string();
}

std::string dataMostrata(const std::string& ymd)
{
    if (ymd.size() < 8)
        return {};
    return ymd.substr(6, 2) + "/" + ymd.substr(4, 2) + "/" + ymd.substr(0, 4);
}

bool chiusura(const RecDdt& d)
{
    return !d.tipo.empty() && d.tipo[0] == 'R';
}

// The list lines of DDT `record` of customer `cliente` from its body rows, appended to `out`:
// one a row with a description or a quantity, the customer's name column left empty.
void righeddt(const amb::printing::Settings& settings, long cliente, long record, const RecDdt& d,
              const amb::archives::GoodsRows& body, std::vector<RigaElenco>& out)
{
    const std::string ddtText = chiusura(d) ? chiusuraDeposito : std::to_string(d.numero);
    for (const auto& r : body.righe) {
        if (r[3].empty() && vb::val(r[8]) <= 0)
            continue;
        RigaElenco& line = out.emplace_back();
        line[colonnaRecordCliente] = std::to_string(cliente);
        line[colonnaRecordDdt] = std::to_string(record);
        line[colonnaNumart] = r[0];
        line[colonnaDdt] = ddtText;
        line[colonnaData] = dataMostrata(d.data);
        line[colonnaArticolo] = r[2];
        line[colonnaDescrizione] = r[3];
        line[colonnaUm] = r[4];
        line[colonnaSconto1] = seNonZero(r[5]);
        line[colonnaSconto2] = seNonZero(r[6]);
        line[colonnaIva] = seNonZero(r[7]);
        const double q = amb::printing::valnum(r[8]);
        if (q != 0)
            line[colonnaQuantita] = amb::printing::formita(settings, q, "########0.#0");
        line[colonnaPrezzo] = amb::printing::formprezzo(settings, amb::printing::valnum(r[9]));
    }
}

} // namespace

bool nelIntervallo(const std::string& nome, const std::string& dal, const std::string& al)
{
    const std::string n = vb::ucase(vb::trim(nome));
    const std::string d = vb::ucase(vb::trim(dal));
    const std::string a = vb::ucase(vb::trim(al));
    // Plain byte order of the Windows-1252 texts: a text sorts after each of its prefixes.
    if (!d.empty() && vb::toCp1252(n) < vb::toCp1252(d))
        return false;
    if (!a.empty() && vb::toCp1252(n) > vb::toCp1252(a))
        return false;
    return true;
}

Elenco raccogliddt(EmxFiles& files, const amb::printing::Settings& settings,
                   const std::function<std::string(const std::string&)>& pathOf,
                   const Selezione& sel)
{
    Elenco out;
    // A DDT, an index entry or a customer that cannot be read would drop DDTs to invoice from
    // the list without a word: nothing is listed and the file is named.
    auto illeggibile = [](auto& archive) {
        Elenco none;
        none.illeggibile = archive.path();
        return none;
    };
    // So is a count that cannot be read: no empty archive.
    const std::optional<long> clienti = amb::archives::slotCount(files.tot, CounterSlot::Clienti);
    const std::optional<long> registro =
        amb::archives::slotCount(files.tot, CounterSlot::DocumentiTrasporto);
    if (!clienti || !registro)
        return illeggibile(files.tot);
    const long ddtCount = *registro;

    // One pass over the register: the qualifying DDTs of each customer in register order.
    std::unordered_map<int, std::vector<std::pair<long, RecDdt>>> perCliente;
    for (long n = 1; n <= ddtCount; ++n) {
        RecDdt d;
        const vb::ReadStatus read = files.bol.read(n, d);
        if (read == vb::ReadStatus::Failed)
            return illeggibile(files.bol);
        if (read == vb::ReadStatus::PastEnd)
            continue;
        if (d.data < sel.dallaData || d.data > sel.allaData)
            continue;
        if (d.fatturato != 0 || d.eliminato != 0 ||
            d.fatturare != static_cast<int16_t>(amb::records::StatoFatturazione::Fatturare))
            continue;
        perCliente[d.cliente].emplace_back(n, d);
    }

    for (long i = 1; i <= *clienti; ++i) {
        amb::records::RecIndice idx;
        const vb::ReadStatus read = files.src.read(i, idx);
        if (read == vb::ReadStatus::Failed)
            return illeggibile(files.src);
        if (read == vb::ReadStatus::PastEnd)
            continue;
        auto found = perCliente.find(idx.numrec);
        if (found == perCliente.end())
            continue;
        amb::records::RecCliente c;
        const vb::ReadStatus customer = files.cli.read(idx.numrec, c);
        if (customer == vb::ReadStatus::Failed)
            return illeggibile(files.cli);
        if (customer == vb::ReadStatus::PastEnd || c.eliminato != 0)
            continue;
        if (!nelIntervallo(c.ragsoc1, sel.dalCliente, sel.alCliente))
            continue;
        bool iniziato = false;
        for (const auto& [record, d] : found->second) {
            vb::Err err;
            const auto body = amb::archives::readDdtBodyOf(err, pathOf, d);
            if (!body) {
                // Neither body file opens: the DDT gives no line and stays to invoice.
                err.dismiss("a DDT whose rows cannot be read gives no line and stays to invoice");
                continue;
            }
            const size_t prima = out.righe.size();
            righeddt(settings, idx.numrec, record, d, *body, out.righe);
            if (out.righe.size() == prima)
                continue;
            if (!iniziato)
                out.righe[prima][colonnaCliente] = c.ragsoc1;
            iniziato = true;
            out.ddt.emplace(record, DdtElencato{d, prima, out.righe.size() - prima});
        }
        if (iniziato)
            out.righe.emplace_back();
    }
    return out;
}

std::string righeCambiate(const Elenco& elenco, long record, const RecDdt& ora,
                          const amb::printing::Settings& settings,
                          const std::function<std::string(const std::string&)>& pathOf)
{
    const auto listed = elenco.ddt.find(record);
    if (listed == elenco.ddt.end())
        return "Il documento di trasporto n. " + std::to_string(ora.numero) + " non è nell'elenco";
    return amb::archives::ddtBodyChanged(
        pathOf, ora, listed->second.ddt.numero, [&](const amb::archives::GoodsRows& body) {
            std::vector<RigaElenco> now;
            righeddt(settings, listed->second.ddt.cliente, record, ora, body, now);
            bool same = now.size() == listed->second.righe;
            for (size_t i = 0; same && i < now.size(); ++i) {
                RigaElenco shown = elenco.righe[listed->second.prima + i];
                shown[colonnaCliente].clear();
                same = shown == now[i];
            }
            return same;
        });
}

} // namespace ambemx
