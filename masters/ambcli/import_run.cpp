#include "masters/ambcli/import_run.h"

#include "platform/vb/codepage.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <cctype>

namespace ambcli {

namespace {

struct Target
{
    const char* label;
    std::string amb::records::RecCliente::*text; // null for a number
    int width;
    int16_t amb::records::RecCliente::*number;
};

using R = amb::records::RecCliente;

const Target targets[importFields + 1] = {
    {"", nullptr, 0, nullptr},
    {"Ragione sociale 1", &R::ragsoc1, 40, nullptr},
    {"Ragione sociale 2", &R::ragsoc2, 40, nullptr},
    {"Indirizzo", &R::indirizzo, 40, nullptr},
    {"CAP", &R::cap, 5, nullptr},
    {"Città", &R::citta, 40, nullptr},
    {"Nome destinazione 1", &R::nomesec1, 40, nullptr},
    {"Nome destinazione 2", &R::nomesec2, 40, nullptr},
    {"Indirizzo destinazione", &R::indirizzosec, 40, nullptr},
    {"CAP destinazione", &R::capsec, 5, nullptr},
    {"Città destinazione", &R::cittasec, 40, nullptr},
    {"Telefono 1", &R::telefono1, 15, nullptr},
    {"Telefono 2", &R::telefono2, 15, nullptr},
    {"Telefono 3", &R::telefono3, 15, nullptr},
    {"E-mail", &R::email, 36, nullptr},
    {"Codice fiscale", &R::codicefiscale, 16, nullptr},
    {"Suffisso partita iva", &R::suffissoiva, 2, nullptr},
    {"Partita iva", &R::partitaiva, 11, nullptr},
    {"Vettore riga 1", &R::vettore1, 40, nullptr},
    {"Vettore riga 2", &R::vettore2, 40, nullptr},
    {"Vettore riga 3", &R::vettore3, 32, nullptr},
    {"Banca di appoggio", &R::banca, 36, nullptr},
    {"Codice ABI", &R::abi, 5, nullptr},
    {"Codice CAB", &R::cab, 5, nullptr},
    {"Codice C/C", &R::contocorrente, 12, nullptr},
    {"Codice CIN", &R::cin, 1, nullptr},
    {"Codice di pagamento", nullptr, 0, &R::pagamento},
    {"Codice agente", nullptr, 0, &R::agente},
    {"Sconto 1", nullptr, 0, &R::sconto1},
    {"Sconto 2", nullptr, 0, &R::sconto2},
    {"Note riga 1", &R::note1, 37, nullptr},
    {"Note riga 2", &R::note2, 37, nullptr},
};

// The number a numeric field holds: blanks, or a number (sign, digits, decimal point) that
// rounds into 16 bits. Anything else is no number.
bool wholeNumber(const std::string& text, int16_t& out)
{
    std::string t = vb::trim(text);
    if (t.empty()) {
        out = 0;
        return true;
    }
    size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(t[i])))
            digits = true;
        else if (t[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    if (!digits)
        return false;
    double v = vb::roundHalfEven(vb::val(t));
    if (v < -32768 || v > 32767)
        return false;
    out = static_cast<int16_t>(v);
    return true;
}

std::vector<std::string> splitRecords(const std::string& bytes, const ImportSettings& s,
                                      bool& shortLast)
{
    std::vector<std::string> records;
    shortLast = false;
    if (s.crlf) {
        size_t p = 0;
        while (p < bytes.size()) {
            size_t e = bytes.find_first_of("\r\n", p);
            if (e == std::string::npos) {
                records.push_back(bytes.substr(p));
                break;
            }
            records.push_back(bytes.substr(p, e - p));
            p = e + ((bytes[e] == '\r' && e + 1 < bytes.size() && bytes[e + 1] == '\n') ? 2 : 1);
        }
        return records;
    }
    // A length below one byte cuts no record (the window refuses it before the run); a length
    // beyond the file is one short record.
    if (!(s.recordLength >= 1))
        return records;
    const size_t length = s.recordLength > static_cast<double>(bytes.size())
                              ? bytes.size() + 1
                              : static_cast<size_t>(s.recordLength);
    for (size_t p = 0; p < bytes.size(); p += length) {
        if (bytes.size() - p < length) {
            shortLast = true;
            break;
        }
        records.push_back(bytes.substr(p, length));
    }
    return records;
}

} // namespace

const std::string& importFieldLabel(int n)
{
    static std::array<std::string, importFields + 1> labels = [] {
        std::array<std::string, importFields + 1> l;
        for (int i = 0; i <= importFields; ++i)
            l[static_cast<size_t>(i)] = targets[i].label;
        return l;
    }();
    static const std::string none;
    return n >= 1 && n <= importFields ? labels[static_cast<size_t>(n)] : none;
}

bool looksLikeOtherEncoding(const std::string& b)
{
    if (b.find('\0') != std::string::npos)
        return true;
    if (b.rfind("\xEF\xBB\xBF", 0) == 0 || b.rfind("\xFF\xFE", 0) == 0 ||
        b.rfind("\xFE\xFF", 0) == 0)
        return true;
    bool high = false;
    for (size_t i = 0; i < b.size(); ++i) {
        auto c = static_cast<unsigned char>(b[i]);
        if (c < 0x80)
            continue;
        high = true;
        int follow = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        if (follow < 0 || c == 0xC0 || c == 0xC1 || i + static_cast<size_t>(follow) >= b.size())
            return false;
        for (int k = 1; k <= follow; ++k)
            if ((static_cast<unsigned char>(b[i + static_cast<size_t>(k)]) & 0xC0) != 0x80)
                return false;
        i += static_cast<size_t>(follow);
    }
    return high;
}

ImportReading readImportFile(const std::string& bytes, const ImportSettings& s, ImportState& state)
{
    ImportReading out;
    if (looksLikeOtherEncoding(bytes)) {
        out.wrongEncoding = true;
        return out;
    }
    bool shortLast = false;
    std::vector<std::string> records = splitRecords(bytes, s, shortLast);
    bool skipped = false;
    long number = 0;
    for (const std::string& record : records) {
        ++number;
        const double length = s.recordLength;
        for (int n = 1; n <= importFields; ++n) {
            double st = state.map.start[static_cast<size_t>(n)];
            double ln = state.map.length[static_cast<size_t>(n)];
            if (st > 0 && ln > 0 && st + ln <= length) {
                size_t from = static_cast<size_t>(st) - 1;
                state.values[static_cast<size_t>(n)] = vb::fromCp1252(
                    from < record.size() ? record.substr(from, static_cast<size_t>(ln))
                                         : std::string());
            }
        }
        if (!vb::trim(s.agente).empty())
            state.values[27] = vb::trim(s.agente);
        if (!vb::trim(s.sconto1).empty())
            state.values[28] = vb::trim(s.sconto1);
        if (!vb::trim(s.sconto2).empty())
            state.values[29] = vb::trim(s.sconto2);
        if (s.pagamento > 0)
            state.values[26] = std::to_string(s.pagamento);
        if (s.skipFirst && !skipped) {
            skipped = true;
            continue;
        }
        R r;
        std::string bad;
        for (int n = 1; n <= importFields; ++n) {
            const Target& t = targets[n];
            const std::string& v = state.values[static_cast<size_t>(n)];
            if (t.text) {
                r.*t.text = vb::left(v, t.width);
            } else if (!wholeNumber(v, r.*t.number) && bad.empty()) {
                bad = t.label;
            }
        }
        if (!bad.empty()) {
            out.problems.push_back("Record " + std::to_string(number) + ": il campo \"" + bad +
                                   "\" non contiene un numero valido");
            continue;
        }
        r.riba = 0;
        r.regione = 0;
        r.sostituzioneiva = 0;
        r.postael = r.indrib = r.indeti = r.consumatore = "0";
        // Fields the run never sets are stored as zero bytes, as the archive's other
        // importers leave them.
        for (std::string* z : {&r.pa, &r.nondifferibile, &r.prezzo, &r.soggiva, &r.spesometro})
            *z = std::string(1, '\0');
        r.codiceufficio = std::string(6, '\0');
        out.customers.push_back(r);
        if (s.partial && out.customers.size() > 20)
            break;
    }
    if (shortLast && !(s.partial && out.customers.size() > 20))
        out.problems.push_back("Record " + std::to_string(number + 1) +
                               ": più corto della lunghezza del record indicata");
    return out;
}

} // namespace ambcli
