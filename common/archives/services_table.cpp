#include "common/archives/services_table.h"

#include "common/archives/rows_file.h"
#include "platform/vb/lock.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <vector>

namespace amb::archives {

TabellaServizi leggiservizi(vb::Err& err, const std::string& path)
{
    TabellaServizi t;
    const std::vector<std::string> lines = vb::readTextFile(err, path);
    auto line = [&](size_t n) { return n < lines.size() ? lines[n] : std::string(); };
    for (size_t k = 0; k < t.size(); ++k) {
        t[k].riferimento = line(5 * k);
        t[k].descrizione = line(5 * k + 1);
        t[k].anticipazioni = line(5 * k + 2);
        t[k].spese = line(5 * k + 3);
        t[k].onorari = line(5 * k + 4);
    }
    return t;
}

ServiceAmounts serviceAmounts(const Servizio& s)
{
    return {valvirgola(s.anticipazioni), valvirgola(s.spese), valvirgola(s.onorari)};
}

bool scriviservizi(vb::Err& err, const std::string& path, const TabellaServizi& t)
{
    std::vector<std::string> lines;
    lines.reserve(5 * t.size());
    for (const Servizio& s : t)
        for (const std::string* v :
             {&s.riferimento, &s.descrizione, &s.anticipazioni, &s.spese, &s.onorari})
            lines.push_back(*v);
    return vb::writeTextFile(err, path, lines);
}

Servizio comeMostrato(const Servizio& s)
{
    auto importo = [](const std::string& t) {
        return valvirgola(t) == 0 ? std::string() : vb::trim(t);
    };
    return {vb::trim(s.riferimento), vb::trim(s.descrizione), importo(s.anticipazioni),
            importo(s.spese), importo(s.onorari)};
}

bool stessoServizio(const Servizio& a, const Servizio& b)
{
    return comeMostrato(a) == comeMostrato(b);
}

bool servizioVuoto(const Servizio& s)
{
    return stessoServizio(s, Servizio{});
}

void ServiziInModifica::leggi(vb::Err& err, const std::string& path)
{
    letta_ = leggiservizi(err, path);
    tabella_ = letta_;
    for (size_t n = 0; n < origine_.size(); ++n)
        origine_[n] = static_cast<int>(n);
}

void ServiziInModifica::inserisci(size_t n)
{
    for (size_t k = tabella_.size() - 1; k > n; --k) {
        tabella_[k] = tabella_[k - 1];
        origine_[k] = origine_[k - 1];
    }
    tabella_[n] = {};
    origine_[n] = -1;
}

void ServiziInModifica::elimina(size_t n)
{
    for (size_t k = n; k + 1 < tabella_.size(); ++k) {
        tabella_[k] = tabella_[k + 1];
        origine_[k] = origine_[k + 1];
    }
    tabella_.back() = {};
    origine_.back() = -1;
}

namespace {

std::string nomeServizio(const Servizio& s, int riga)
{
    const std::string riferimento = vb::trim(s.riferimento);
    return "La prestazione " + (riferimento.empty() ? std::to_string(riga + 1) : riferimento);
}

} // namespace

vb::SaveStatus ServiziInModifica::memorizza(vb::Err& err, const std::string& path,
                                            std::string& conflitto) const
{
    // The lock of the file the name holds now: a store renames a new file over the name.
    const vb::FileLock lock = vb::lockFileAt(err, path);
    if (!lock.locked())
        return vb::SaveStatus::Failed;
    const TabellaServizi ora = leggiservizi(err, path);
    vb::clearIfMissing(err);
    if (err)
        return vb::SaveStatus::Failed;

    constexpr int n = serviziInTabella;
    const auto at = [](auto& table, int k) -> auto&
    {
        return table[static_cast<size_t>(k)];
    };
    // Each service as read, found in the file now: the same service first, then one with its
    // reference (another program changed it); -1 when the file no longer holds it.
    std::array<int, n> nelFile;
    std::array<int, n> daLetta; // for each line of the file, the service as read it holds
    nelFile.fill(-1);
    daLetta.fill(-1);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n && !servizioVuoto(at(letta_, i)); ++j)
            if (daLetta[j] < 0 && at(ora, j) == at(letta_, i)) {
                nelFile[i] = j;
                daLetta[j] = i;
                break;
            }
    for (int i = 0; i < n; ++i) {
        const std::string riferimento = vb::trim(at(letta_, i).riferimento);
        for (int j = 0; j < n && nelFile[i] < 0 && !riferimento.empty(); ++j)
            if (daLetta[j] < 0 && vb::trim(at(ora, j).riferimento) == riferimento) {
                nelFile[i] = j;
                daLetta[j] = i;
            }
    }
    std::array<int, n> nellaFinestra; // the window's line of each service as read, or -1
    nellaFinestra.fill(-1);
    for (int k = 0; k < n; ++k)
        if (at(origine_, k) >= 0)
            at(nellaFinestra, at(origine_, k)) = k;

    // The table written, in the window's lines; a line another program's deletion removes is
    // marked and taken out at the end, so that the lines keep their places meanwhile.
    struct Riga
    {
        Servizio servizio;
        bool tolta = false;
    };
    std::vector<Riga> righe;
    for (const Servizio& s : tabella_)
        righe.push_back({s});
    for (int i = 0; i < n; ++i) {
        const Servizio& letto = at(letta_, i);
        if (servizioVuoto(letto))
            continue;
        const int j = nelFile[i];
        const int k = nellaFinestra[i];
        if (j >= 0 && at(ora, j) == letto)
            continue; // as read in the file: the window's line stands
        if (k >= 0 && stessoServizio(at(tabella_, k), letto)) {
            // Changed or deleted only by the other program.
            if (j >= 0)
                at(righe, k).servizio = at(ora, j);
            else
                at(righe, k).tolta = true;
            continue;
        }
        const bool stessaModifica =
            k >= 0 ? j >= 0 && stessoServizio(at(ora, j), at(tabella_, k)) : j < 0;
        if (!stessaModifica) {
            conflitto = nomeServizio(letto, k >= 0 ? k : i);
            return vb::SaveStatus::Conflict;
        }
    }
    // The services another program added, from the last: each goes after the window's line of
    // the service as read that comes before it in the file, as far from it as in the file when
    // the window's line there is empty, else just after it.
    std::string aggiunta;
    for (int j = n - 1; j >= 0; --j) {
        const Servizio& loro = at(ora, j);
        if (daLetta[j] >= 0 || servizioVuoto(loro))
            continue;
        bool presente = false; // added here as well
        for (int k = 0; k < n && !presente; ++k) {
            const int o = at(origine_, k);
            presente =
                (o < 0 || servizioVuoto(at(letta_, o))) && stessoServizio(at(tabella_, k), loro);
        }
        if (presente)
            continue;
        int prima = -1; // the line before it in the file, and in the window
        int primaQui = -1;
        for (int p = j - 1; p >= 0 && primaQui < 0; --p)
            if (daLetta[p] >= 0 && nellaFinestra[daLetta[p]] >= 0) {
                prima = p;
                primaQui = nellaFinestra[daLetta[p]];
            }
        const int dove = primaQui + (j - prima);
        if (dove < static_cast<int>(righe.size()) && !at(righe, dove).tolta &&
            servizioVuoto(at(righe, dove).servizio)) {
            at(righe, dove).servizio = loro;
        } else {
            righe.insert(righe.begin() + primaQui + 1, Riga{loro});
            aggiunta = nomeServizio(loro, j);
        }
    }
    std::erase_if(righe, [](const Riga& r) { return r.tolta; });
    // Lines inserted push empty lines out of the table, from the last.
    for (size_t k = righe.size(); k-- > 0 && righe.size() > tabella_.size();)
        if (servizioVuoto(righe[k].servizio))
            righe.erase(righe.begin() + static_cast<long>(k));
    if (righe.size() > tabella_.size()) {
        conflitto = aggiunta;
        return vb::SaveStatus::Conflict;
    }
    TabellaServizi scritta;
    for (size_t k = 0; k < righe.size(); ++k)
        scritta[k] = righe[k].servizio;
    return scriviservizi(err, path, scritta) ? vb::SaveStatus::Written : vb::SaveStatus::Failed;
}

} // namespace amb::archives
