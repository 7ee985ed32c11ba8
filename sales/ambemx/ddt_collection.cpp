#include "sales/ambemx/ddt_collection.h"

#include "common/archives/rows_file.h"
#include "common/printing/number_format.h"
#include "platform/vb/codepage.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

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
    const long clienti = files.tot.read(CounterSlot::Clienti).count;
    const long ddtCount = files.tot.read(CounterSlot::DocumentiTrasporto).count;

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

    for (long i = 1; i <= clienti; ++i) {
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
            const bool chiusura = !d.tipo.empty() && d.tipo[0] == 'R';
            vb::Err err;
            const auto body = amb::archives::readDdtBody(
                err, pathOf, d.serial, chiusura, chiusura ? d.estinzione : d.numero, d.data);
            if (!body) {
                // Neither body file opens: the DDT gives no line and stays to invoice.
                err.dismiss("a DDT whose rows cannot be read gives no line and stays to invoice");
                continue;
            }
            const std::string ddtText = chiusura ? chiusuraDeposito : std::to_string(d.numero);
            for (const auto& r : body->righe) {
                if (r[3].empty() && vb::val(r[8]) <= 0)
                    continue;
                RigaElenco line;
                line[colonnaRecordCliente] = std::to_string(idx.numrec);
                line[colonnaRecordDdt] = std::to_string(record);
                line[colonnaNumart] = r[0];
                if (!iniziato)
                    line[colonnaCliente] = c.ragsoc1;
                iniziato = true;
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
                line[colonnaPrezzo] =
                    amb::printing::formprezzo(settings, amb::printing::valnum(r[9]));
                out.righe.push_back(std::move(line));
            }
        }
        if (iniziato)
            out.righe.emplace_back();
    }
    return out;
}

} // namespace ambemx
