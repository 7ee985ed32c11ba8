#include "shell/company/undone_documents.h"

#include "common/archives/counters_file.h"
#include "common/archives/own_folders.h"
#include "common/archives/pdf_settings.h"
#include "common/archives/rows_file.h"
#include "common/fatturapa/fatturapa.h"
#include "common/invoices/unposted_documents.h"
#include "common/payments/journal.h"
#include "common/records/counters.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "platform/vb/archive.h"
#include "platform/vb/files.h"
#include "platform/vb/open_folder.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

namespace amb::company {

namespace {

using records::CounterSlot;

constexpr CounterSlot registers[] = {
    CounterSlot::FattureEmesse,   CounterSlot::FatturaPA,          CounterSlot::RicevuteFiscali,
    CounterSlot::FattureRicevute, CounterSlot::DocumentiTrasporto, CounterSlot::OrdiniClienti,
    CounterSlot::OrdiniFornitori, CounterSlot::Preventivi,         CounterSlot::MovimentiContabili};

using LastNumbers = std::map<CounterSlot, records::RecContatore>;

// The slots of the registers (their counts and last numbers) in the counters file at `path`;
// none, the failure in `err`, when it is missing or cannot be read.
std::optional<LastNumbers> lastNumbers(vb::Err& err, const std::string& path)
{
    vb::Archive<records::RecContatore> tot(err);
    if (!tot.open(path, vb::Access::Read))
        return std::nullopt;
    LastNumbers last;
    for (const CounterSlot slot : registers) {
        records::RecContatore c;
        if (tot.read(static_cast<long>(slot), c) == vb::ReadStatus::Failed)
            return std::nullopt;
        last[slot] = c;
    }
    return last;
}

// Files named by their document's number: prefix + number + suffix, in lower case, the number
// one of the registers `slots`; or one of `names` (lower case), the names of the files of the
// documents undone whatever their numbers hold ("it01234567890_9-a.xml" of invoice "9/A").
struct Named
{
    std::string prefix;
    std::string suffix;
    std::vector<CounterSlot> slots;
    std::set<std::string> names{};
};

// The number in `name` when it is named as `kind` says, without regard to case; 0 otherwise.
long numberIn(const std::string& name, const Named& kind)
{
    const std::string lower = vb::lcase(name);
    if (lower.size() <= kind.prefix.size() + kind.suffix.size() ||
        lower.compare(0, kind.prefix.size(), kind.prefix) != 0 || !lower.ends_with(kind.suffix))
        return 0;
    const std::string digits =
        lower.substr(kind.prefix.size(), lower.size() - kind.prefix.size() - kind.suffix.size());
    if (digits.size() > 5 || digits[0] == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return std::stol(digits);
}

// The folder `given` names in the shared settings, on this installation, when it lies below the
// installation's root (a path of the programs, "C:\\PDF", "\\ambwin\\pdf", a relative name, or a
// path of this computer within the root). Empty for any other folder of this computer, which
// anyone who can write the settings could name to have the person's files of such names moved
// into the share.
std::string folderOfTheInstallation(const vb::Installation& install, const std::string& given)
{
    const std::string text = vb::trim(given);
    if (text.empty())
        return {};
    const std::filesystem::path root = std::filesystem::path(install.root()).lexically_normal();
    const std::filesystem::path resolved =
        std::filesystem::path(install.resolve(text)).lexically_normal();
    const std::filesystem::path within = resolved.lexically_relative(root);
    if (within.empty() || *within.begin() == ".." || within == ".")
        return {};
    return (root / within).string();
}

// The items joined by ", ", past the first `most` how many more there are: a list that keeps the
// end box within a screen.
std::string listed(const std::vector<std::string>& items, std::size_t most)
{
    std::string text;
    for (std::size_t i = 0; i < items.size() && i < most; ++i)
        text += (i == 0 ? "" : ", ") + items[i];
    if (items.size() > most)
        text += " e altri " + std::to_string(items.size() - most);
    return text;
}

// The text of the numbers of one register, kept short for a box that fits a screen: a run of
// more than three numbers that follow one another as "9-120", and past the first twenty items
// how many more there are.
std::string numbersText(const std::vector<std::string>& numbers)
{
    std::vector<std::string> items;
    const auto value = [](const std::string& text) -> long {
        if (text.empty() || text.size() > 9 ||
            !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return -1;
        return std::stol(text);
    };
    for (std::size_t i = 0; i < numbers.size();) {
        std::size_t j = i;
        while (j + 1 < numbers.size() && value(numbers[i]) >= 0 &&
               value(numbers[j + 1]) == value(numbers[j]) + 1)
            ++j;
        if (j - i >= 3) {
            items.push_back(numbers[i] + "-" + numbers[j]);
        } else {
            for (std::size_t k = i; k <= j; ++k)
                items.push_back(numbers[k]);
        }
        i = j + 1;
    }
    return listed(items, 20);
}

// How the end message names a folder of the settings that lies outside the installation.
std::string outsideNote(const std::string& given)
{
    return vb::trim(given) + ": cartella esterna all'installazione, non usata";
}

} // namespace

namespace {

// The registers named in the end message by their last numbers, in the order they are named.
struct Register
{
    CounterSlot slot;
    const char* label;
};
constexpr Register namedByNumber[] = {{CounterSlot::RicevuteFiscali, "Ricevute fiscali"},
                                      {CounterSlot::DocumentiTrasporto, "DDT"},
                                      {CounterSlot::OrdiniClienti, "Ordini clienti"},
                                      {CounterSlot::OrdiniFornitori, "Ordini fornitori"},
                                      {CounterSlot::Preventivi, "Preventivi"}};

// A file named in `out.notMoved` with its failure, which this takes; once, when two settings'
// folders lie below one refused.
void notMoved(UndoneFiles& out, vb::Err& err, const std::string& path)
{
    std::string said = path + ": " + err.description();
    err.dismiss("named in the end message");
    if (std::find(out.notMoved.begin(), out.notMoved.end(), said) == out.notMoved.end())
        out.notMoved.push_back(std::move(said));
}

// The kept invoices whose entry was undone cannot be told: said in the end message, naming the
// file and its failure (which this takes), never taken for none.
void unpostedUnknown(UndoneFiles& out, vb::Err& err, const std::string& path)
{
    if (out.entriesUnread.empty())
        out.entriesUnread = path + (err ? " (" + err.description() + ")" : std::string());
    err.dismiss("named in the end message");
}

// The issued invoices of the copy made aside after the restored count of slot 7 (`from`, up to
// `to`): their numbers by kind into `out.documents`, the numbers of all of them (deleted ones
// too, whose files may still be there) into `numbers`, their rows files into `rows`; a failure
// to read them named in `out`.
void undoneInvoices(UndoneFiles& out, const std::string& aside, long from, long to,
                    std::vector<std::string>& numbers, std::vector<std::string>& rows)
{
    if (to <= from)
        return;
    vb::Err err;
    vb::Archive<records::RecFattura> fte(err);
    if (!fte.open(aside + "/ambrelo.fte", vb::Access::Read)) {
        vb::clearIfMissing(err);
        if (err)
            notMoved(out, err, aside + "/ambrelo.fte");
        return;
    }
    std::vector<std::string> invoices, credits, fees;
    for (long n = from + 1; n <= to; ++n) {
        records::RecFattura f;
        const vb::ReadStatus read = fte.read(n, f);
        if (read == vb::ReadStatus::Failed) {
            notMoved(out, err, aside + "/ambrelo.fte");
            break;
        }
        if (read == vb::ReadStatus::PastEnd)
            break;
        const archives::RowsKind kind =
            f.flagparcella != 0 ? archives::RowsKind::FeeNote : archives::RowsKind::Invoice;
        if (f.link > 0)
            rows.push_back(archives::rowsFileName(kind, f.link));
        const std::string number = vb::trim(f.numero);
        if (!number.empty())
            numbers.push_back(number);
        if (f.eliminata == 1)
            continue; // deleted already: nothing of it in force was undone
        if (f.flagparcella != 0)
            fees.push_back(number);
        else if (f.notacredito == static_cast<int16_t>(records::TipoFattura::NotaCredito))
            credits.push_back(number);
        else
            invoices.push_back(number);
    }
    for (const auto& [label, numbers] :
         {std::pair{"Fatture", &invoices}, std::pair{"Note di credito", &credits},
          std::pair{"Parcelle", &fees}})
        if (!numbers->empty())
            out.documents.push_back(std::string(label) + " n. " + numbersText(*numbers));
}

// How the end message names a received invoice: by its protocol, the record's number where none
// is stored, as the register lists it.
std::string protocolOf(const records::RecFattura& f, long n)
{
    return f.protocollo != 0 ? vb::trim(vb::str(f.protocollo)) : std::to_string(n);
}

// The received invoices of the copy made aside after the restored count of slot 10 (`from`, up
// to `to`), by their protocol numbers (the record's number where none is stored), invoices and
// credit notes apart, into `out.documents`; a failure to read them named in `out`.
void undoneReceived(UndoneFiles& out, const std::string& aside, long from, long to)
{
    if (to <= from)
        return;
    vb::Err err;
    vb::Archive<records::RecFattura> ftr(err);
    const std::string path = aside + "/ambrelo.ftr";
    if (!ftr.open(path, vb::Access::Read)) {
        vb::clearIfMissing(err);
        if (err)
            notMoved(out, err, path);
        return;
    }
    std::vector<std::string> invoices, credits;
    for (long n = from + 1; n <= to; ++n) {
        records::RecFattura f;
        const vb::ReadStatus read = ftr.read(n, f);
        if (read == vb::ReadStatus::Failed) {
            notMoved(out, err, path);
            break;
        }
        if (read == vb::ReadStatus::PastEnd)
            break;
        if (f.eliminata == 1)
            continue;
        const std::string protocol = protocolOf(f, n);
        (f.notacredito == static_cast<int16_t>(records::TipoFattura::NotaCredito) ? credits
                                                                                  : invoices)
            .push_back(protocol);
    }
    for (const auto& [label, protocols] : {std::pair{"Fatture ricevute", &invoices},
                                           std::pair{"Note di credito ricevute", &credits}})
        if (!protocols->empty())
            out.documents.push_back(std::string(label) + " prot. n. " + numbersText(*protocols));
}

// A register of invoices kept by the restore whose entries may have gone with it: its archive in
// the company folder, its restored count, its entries' origin (RecMovimento::tipofattura), where
// the names of those that lost their entry go, and how each is named.
struct KeptRegister
{
    const char* archive;
    long count;
    const char* origine;
    std::vector<std::string>* unposted;
    std::string (*name)(const records::RecFattura& f, long n);
};

// The journal entries of the copy made aside after the restored count of slot 13 (`from`, up
// to `to`) into `out.entries`, and the invoices of each register in `kept` (1 .. its count in the
// restored company) whose entry was among them and that no entry of the restored journal records
// now into the register's list. Which entry records an invoice is payments::findInvoiceEntry's
// to say: the entries undone give only the stamps it is asked about.
void undoneEntries(UndoneFiles& out, const vb::Installation& install, int code,
                   const std::string& aside, long from, long to,
                   const std::vector<KeptRegister>& kept)
{
    if (to <= from)
        return;
    for (long n = from + 1; n <= to; ++n)
        out.entries.push_back(n);
    using records::RecMovimento;
    vb::Err err;
    archives::CountersFile asideTot(err), tot(err);
    vb::Archive<RecMovimento> asideGio(err), gio(err);
    if (!asideTot.open(aside + "/ambrelo.tot") ||
        !asideGio.open(aside + "/ambrelo.gio", vb::Access::Read)) {
        vb::clearIfMissing(err); // no journal before the restore: no entry was undone
        if (err)
            unpostedUnknown(out, err, err.file());
        return;
    }
    std::set<double> stamps;
    for (long n = from + 1; n <= to; ++n) {
        RecMovimento e;
        const vb::ReadStatus read = asideGio.read(n, e);
        if (read == vb::ReadStatus::Failed) {
            unpostedUnknown(out, err, asideGio.path());
            return;
        }
        if (read == vb::ReadStatus::PastEnd)
            break;
        if (e.collegamento != 0)
            stamps.insert(e.collegamento);
    }
    if (stamps.empty() ||
        std::none_of(kept.begin(), kept.end(), [](const KeptRegister& r) { return r.count > 0; }))
        return;
    if (!tot.open(install.companyFile(code, "ambrelo.tot")) ||
        !gio.open(install.companyFile(code, "ambrelo.gio"), vb::Access::Read)) {
        // A restored journal that is missing holds no entry; any other failure tells nothing.
        vb::clearIfMissing(err);
        if (err)
            unpostedUnknown(out, err, err.file());
        return;
    }
    for (const KeptRegister& r : kept) {
        if (r.count <= 0)
            continue;
        const std::string path = install.companyFile(code, r.archive);
        vb::Archive<records::RecFattura> invoices(err);
        if (!invoices.open(path, vb::Access::Read)) {
            vb::clearIfMissing(err);
            if (err) {
                unpostedUnknown(out, err, path);
                return;
            }
            continue;
        }
        for (long n = 1; n <= r.count; ++n) {
            records::RecFattura f;
            const vb::ReadStatus read = invoices.read(n, f);
            if (read == vb::ReadStatus::Failed) {
                unpostedUnknown(out, err, path);
                return;
            }
            if (read == vb::ReadStatus::PastEnd)
                break;
            if (f.eliminata == 1 || stamps.count(f.marcatempo) == 0)
                continue;
            const payments::FoundEntry was =
                payments::findInvoiceEntry(asideTot, asideGio, f.marcatempo, r.origine);
            const payments::FoundEntry is =
                was.numero > from ? payments::findInvoiceEntry(tot, gio, f.marcatempo, r.origine)
                                  : payments::FoundEntry{};
            // An entry that could not be read may be this invoice's or a later one's: which of
            // them lost their entry is not known, and none is named as if it had (those named
            // before were searched through the whole journal).
            for (const payments::FoundEntry& found : {was, is})
                if (found.readFailed()) {
                    unpostedUnknown(out, err, found.unreadable);
                    return;
                }
            if (was.numero > from && is.numero == 0)
                r.unposted->push_back(r.name(f, n));
        }
    }
}

} // namespace

UndoneFiles setUndoneFilesAside(const vb::Installation& install, int code, const std::string& aside,
                                const std::vector<std::string>& brought)
{
    UndoneFiles out;
    vb::Err err;
    const std::optional<LastNumbers> before = lastNumbers(err, aside + "/ambrelo.tot");
    const std::string restored = install.companyFile(code, "ambrelo.tot");
    const std::optional<LastNumbers> after =
        before ? lastNumbers(err, restored) : std::optional<LastNumbers>();
    if (!before || !after) {
        // No counters before the restore, or none restored: no document was numbered anew.
        vb::clearIfMissing(err);
        if (err)
            notMoved(out, err, err.file());
        return out;
    }
    const auto undone = [&](const Named& kind, long number) {
        return std::any_of(kind.slots.begin(), kind.slots.end(), [&](CounterSlot slot) {
            return number > after->at(slot).lastNumber && number <= before->at(slot).lastNumber;
        });
    };

    // What was undone, register by register.
    std::vector<std::string> rows, invoiceNumbers;
    undoneInvoices(out, aside, after->at(CounterSlot::FattureEmesse).count,
                   before->at(CounterSlot::FattureEmesse).count, invoiceNumbers, rows);
    undoneReceived(out, aside, after->at(CounterSlot::FattureRicevute).count,
                   before->at(CounterSlot::FattureRicevute).count);
    for (const Register& r : namedByNumber) {
        std::vector<std::string> numbers;
        for (long n = after->at(r.slot).lastNumber + 1; n <= before->at(r.slot).lastNumber; ++n)
            numbers.push_back(std::to_string(n));
        if (!numbers.empty())
            out.documents.push_back(std::string(r.label) + " n. " + numbersText(numbers));
    }
    undoneEntries(
        out, install, code, aside, after->at(CounterSlot::MovimentiContabili).count,
        before->at(CounterSlot::MovimentiContabili).count,
        {{"ambrelo.fte", after->at(CounterSlot::FattureEmesse).count, "1", &out.unposted,
          [](const records::RecFattura& f, long) { return vb::trim(f.numero); }},
         {"ambrelo.ftr", after->at(CounterSlot::FattureRicevute).count, "2",
          &out.unpostedReceived, protocolOf}});

    // Where the documents' files were written, by the settings before the restore.
    std::map<std::string, std::vector<Named>> folders;
    const archives::PdfSettings pdf = archives::PdfSettings::readFile(aside + "/ambrelo.pdf");
    const struct
    {
        archives::PdfKind kind;
        const char* prefix;
        std::vector<CounterSlot> slots;
    } pdfs[] = {
        {archives::PdfKind::FattureEmesse,
         "ftr",
         {CounterSlot::FattureEmesse, CounterSlot::FatturaPA}},
        {archives::PdfKind::Parcelle, "par", {CounterSlot::FattureEmesse}},
        {archives::PdfKind::RicevuteFiscali, "ric", {CounterSlot::RicevuteFiscali}},
        {archives::PdfKind::Ddt, "bll", {CounterSlot::DocumentiTrasporto}},
        {archives::PdfKind::OrdiniClienti, "orc", {CounterSlot::OrdiniClienti}},
        {archives::PdfKind::OrdiniFornitori, "orf", {CounterSlot::OrdiniFornitori}},
        {archives::PdfKind::Preventivi, "prv", {CounterSlot::Preventivi}},
    };
    std::vector<std::string> outside; // the settings' folders not of the installation, once each
    const auto folderOf = [&](const std::string& given) {
        std::string folder = folderOfTheInstallation(install, given);
        if (folder.empty() &&
            std::find(outside.begin(), outside.end(), vb::trim(given)) == outside.end()) {
            outside.push_back(vb::trim(given));
            out.notMoved.push_back(outsideNote(given));
        }
        return folder;
    };
    for (const auto& p : pdfs)
        if (const std::string f = pdf.folder(p.kind); !f.empty())
            if (const std::string at = folderOf(f); !at.empty())
                folders[at].push_back({p.prefix, ".pdf", p.slots});
    const std::optional<records::RecFatturaPA> pa =
        fatturapa::leggifpa(err, aside + "/ambrelo.fpa");
    vb::clearIfMissing(err);
    if (err) // the XML files are not looked for; the PDF files are
        notMoved(out, err, err.file());
    if (pa) {
        const std::string xml = vb::trim(pa->get(records::RecFatturaPA::cartellaXml));
        const std::string name = vb::lcase(fatturapa::nomefilexml(*pa, ""));
        const std::string at = xml.empty() ? std::string() : folderOf(xml);
        std::set<std::string> names;
        for (const std::string& number : invoiceNumbers)
            names.insert(vb::lcase(fatturapa::nomefilexml(*pa, number)));
        if (!at.empty() && name.ends_with(".xml"))
            folders[at].push_back({name.substr(0, name.size() - 4),
                                   ".xml",
                                   {CounterSlot::FattureEmesse, CounterSlot::FatturaPA},
                                   std::move(names)});
    }

    // The folder aside, made when the first file comes; then each file moved into it.
    const std::string target = aside + "/documenti-annullati";
    std::optional<vb::OpenFolder> into;
    bool intoFailed = false;
    const auto moveFrom = [&](const vb::OpenFolder& from, const std::string& name) {
        if (!into && !intoFailed) {
            const vb::OpenFolder copy = archives::openOwnFolder(err, install, aside);
            into.emplace(err, copy, "documenti-annullati", vb::FolderMissing::Made);
            if (!into->isOpen()) {
                intoFailed = true;
                notMoved(out, err, target);
            }
        }
        if (intoFailed)
            return;
        switch (vb::moveOrdinaryFile(err, from, name, *into)) {
        case vb::Copied::Done:
            out.moved.push_back(name);
            break;
        case vb::Copied::NotOrdinary:
            // Only ordinary files are written for documents: anything else is left as it is.
            out.notMoved.push_back(from.pathOf(name) + ": non è un file ordinario");
            break;
        case vb::Copied::Failed:
            notMoved(out, err, from.pathOf(name));
            break;
        }
    };
    std::string root = std::filesystem::path(install.root()).lexically_normal().string();
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    for (const auto& [path, kinds] : folders) {
        // From the root one name at a time: no link on the way is followed.
        const vb::OpenFolder from = archives::openFolderBelow(err, root, path);
        const std::vector<std::string> names =
            from.isOpen() ? vb::listFolder(err, from) : std::vector<std::string>{};
        vb::clearIfMissing(err); // no folder: no file of it to move
        if (err) {
            notMoved(out, err, from.linkRefused() ? from.path() : path);
            continue;
        }
        for (const std::string& name : names)
            if (std::any_of(kinds.begin(), kinds.end(), [&](const Named& k) {
                    const long n = numberIn(name, k);
                    return (n > 0 && undone(k, n)) || k.names.count(vb::lcase(name)) > 0;
                }))
                moveFrom(from, name);
    }
    // The rows files of the invoices undone that the restore left in the company folder.
    if (!rows.empty()) {
        const vb::OpenFolder company = archives::openCompanyFolder(err, install, code);
        if (!company.isOpen())
            notMoved(out, err, install.companyFolder(code));
        for (const std::string& name : rows)
            if (company.isOpen() && vb::entryKind(company, name) != vb::EntryKind::Missing &&
                std::none_of(brought.begin(), brought.end(),
                             [&](const std::string& b) { return vb::lcase(b) == name; }))
                moveFrom(company, name);
    }
    if (!out.moved.empty())
        out.folder = target;
    return out;
}

std::string undoneFilesNote(const UndoneFiles& files)
{
    std::string note;
    if (!files.documents.empty()) {
        std::string documents;
        for (const std::string& d : files.documents)
            documents += (documents.empty() ? "" : "; ") + d;
        note += "\r\nDocumenti registrati dopo la copia e annullati dal ripristino: " + documents;
    }
    if (!files.entries.empty()) {
        std::vector<std::string> numbers;
        for (const long n : files.entries)
            numbers.push_back(std::to_string(n));
        note += "\r\nMovimenti contabili registrati dopo la copia e annullati dal ripristino: n. " +
                numbersText(numbers);
    }
    if (!files.unposted.empty()) {
        const bool more = files.unposted.size() > 1;
        note += std::string("\r\nIl ripristino ha annullato il movimento contabile di ") +
                (more ? "fatture che conserva. " : "una fattura che conserva. ") +
                invoices::daContabilizzare(
                    (more ? "fatture n. " : "fattura n. ") + numbersText(files.unposted), more);
    }
    if (!files.unpostedReceived.empty()) {
        const bool more = files.unpostedReceived.size() > 1;
        note += std::string("\r\nIl ripristino ha annullato il movimento contabile di ") +
                (more ? "fatture ricevute che conserva. "
                      : "una fattura ricevuta che conserva. ") +
                invoices::daContabilizzare((more ? "fatture ricevute prot. n. "
                                                 : "fattura ricevuta prot. n. ") +
                                               numbersText(files.unpostedReceived),
                                           more, invoices::Registro::Ricevute);
    }
    if (!files.entriesUnread.empty())
        note += "\r\nNon è stato possibile leggere il file " + files.entriesUnread +
                ": non è noto quali fatture conservate siano rimaste senza il movimento contabile "
                "annullato dal ripristino";
    if (!files.moved.empty())
        note += "\r\nI file dei documenti annullati dal ripristino sono stati spostati nella "
                "cartella " +
                files.folder + ": " + listed(files.moved, 20);
    if (!files.notMoved.empty())
        note += "\r\nNon è stato possibile spostare i file dei documenti annullati dal "
                "ripristino: " +
                listed(files.notMoved, 10);
    return note;
}

std::string restoreQuestion(const std::string& copyFile)
{
    std::string copy = "scelta, della quale non è nota la data";
    // The copy's own entry, reached through the file layer: below a folder the program holds,
    // down from it, whatever link is put in the place of a folder on the way.
    std::time_t written = 0;
    std::tm t{};
    if (vb::fileWrittenAt(copyFile, written) && ::localtime_r(&written, &t) != nullptr) {
        char when[48];
        std::snprintf(when, sizeof when, "del %02d/%02d/%04d alle ore %02d:%02d", t.tm_mday,
                      t.tm_mon + 1, t.tm_year + 1900, t.tm_hour, t.tm_min);
        copy = when;
    }
    return "Il ripristino riporta l'azienda alla copia di backup " + copy +
           ": i documenti registrati dopo la copia saranno annullati e i loro file PDF e XML "
           "messi da parte.\r\nSei proprio sicuro?";
}

} // namespace amb::company
