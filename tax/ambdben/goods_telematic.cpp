// The records are built in buffers of blanks (amb::report::TelematicRecord), every field at its
// position; the module values take the register's fields as stored (not upper-cased), the
// front page's boxes as typed in capitals. The amounts of the thresholds are read the Italian
// way ("500.000" is five hundred thousand), as the register keeps them as typed.
#include "tax/ambdben/goods_telematic.h"

#include "common/masters/fiscal_checks.h"
#include "common/printing/number_format.h"
#include "common/report/telematic_record.h"
#include "platform/vb/ascii.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "tax/ambdben/goods_outputs.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace ambdben {

using amb::report::campoData8;
using amb::report::campoDestra;
using amb::report::campoTesto;
using amb::report::TelematicRecord;

namespace {

// The software producer's code: 11 characters from position 74, 85 to 89 blank.
std::string produttore11(const std::string& p)
{
    return vb::toCp1252(vb::left(vb::padRight(p, 11), 11));
}

// The letter of a subject kind 0 .. 9: "A" for 0, "I" for 8, "L" in place of "J".
char letteraTipo(long v)
{
    const char c = static_cast<char>('A' + v);
    return c == 'J' ? 'L' : c;
}

bool codiceValido(const std::string& box)
{
    const std::string c = vb::trim(box);
    const long n = vb::len(c);
    return (n == 11 || n == 16) &&
           amb::masters::checkTaxCode(c) == amb::masters::Verdict::Right;
}

// The module value forms, 16 bytes each.
std::string comeRegistrato(const std::string& field)
{
    return vb::toCp1252(vb::left(vb::padRight(field, 16), 16));
}
std::string data16(const std::string& field)
{
    if (vb::trim(field).empty())
        return std::string(16, ' ');
    return vb::left(vb::padRight(vb::fromCp1252(campoData8(field)), 16), 16);
}

} // namespace

std::string controllacampi(const FrontespizioBeni& f)
{
    if (!codiceValido(f.Text2[0]))
        return "Codice fiscale fornitore";
    if (!codiceValido(f.Text2[1]))
        return "Codice fiscale soggetto obbligato";
    return {};
}

FileBeni::FileBeni(const FrontespizioBeni& f, const std::string& anno,
                   const std::string& produttore)
    : cfObbligato_(campoTesto(f.Text2[1], 16)), produttore_(produttore11(produttore))
{
    TelematicRecord a('A');
    a.put(16, "BIG00");
    a.put(21, f.mittente == 0 ? "01" : "10");
    a.put(23, campoTesto(f.Text2[0], 16));
    bytes_ = a.bytes();

    TelematicRecord b('B');
    b.put(2, cfObbligato_);
    b.put(18, "00000001");
    b.put(74, produttore_);
    static const char* const invio[3] = {"100", "010", "001"};
    b.put(90, invio[f.tipoinvio >= 0 && f.tipoinvio < 3 ? f.tipoinvio : 0]);
    if (f.tipoinvio != 0) {
        b.put(93, campoTesto(f.Text2[2], 17));
        b.put(110, campoTesto(f.Text2[3], 6));
    }
    b.put(116, f.tiposoggetto < 4 ? "1" : "2");
    b.put(117, std::string(1, letteraTipo(f.tiposoggetto)));
    b.put(118, campoTesto(f.Text2[4], 24));
    b.put(142, campoTesto(f.Text2[5], 20));
    if (!vb::trim(f.Text2[4]).empty()) {
        b.put(162, f.sessofor == 1 ? "F" : "M");
        b.put(163, campoData8(f.text[0]), 8);
    }
    b.put(171, campoTesto(f.Text2[6], 40));
    b.put(211, campoTesto(f.Text2[7], 2));
    b.put(213, campoTesto(f.Text2[8], 60));
    b.put(273, campoTesto(f.Text2[9], 40));
    b.put(313, campoTesto(f.Text2[10], 2));
    b.put(315, campoTesto(f.Text2[11], 3));
    if (f.impegno[1])
        b.put(318, "1");
    b.put(319, campoTesto(anno, 4));
    b.put(323, campoTesto(f.Text2[12], 16));
    b.put(339, campoTesto(f.Text2[13], 5));
    if (f.impegno[0])
        b.put(344, "1");
    b.put(346, campoData8(f.text[1]), 8);
    if (f.impegno[2])
        b.put(354, "1");
    bytes_ += b.bytes();
}

FileBeni::FileBeni(const FrontespizioBeni& f, const std::string& anno,
                   const std::string& produttore, std::function<void(std::string_view)> scrivi)
    : FileBeni(f, anno, produttore)
{
    scrivi_ = std::move(scrivi);
    // One buffer for the whole file: a full part, and Z after the last.
    bytes_.reserve((recordiParte + 1) * amb::report::lunghezzaRecordTelematico);
}

namespace {

// The pairs of a module appended to a text one after the other, at most coppieMassime (those
// after are left out): each value written in its form straight into the text. A field of plain
// ASCII, as a stored field nearly always is, is its own bytes and one byte a character: its
// form is cut and padded by bytes; another takes the forms above, by characters.
class Coppie
{
public:
    explicit Coppie(std::string& out) : out_(out) {}

    // A value in the file's bytes already.
    void valore(const char* codice, std::string_view v)
    {
        if (codiceScritto(codice))
            out_ += v;
    }
    // comeRegistrato().
    void registrato(const char* codice, const std::string& campo)
    {
        if (!vb::isAscii(campo)) {
            valore(codice, comeRegistrato(campo));
        } else if (codiceScritto(codice)) {
            const std::size_t n = std::min<std::size_t>(campo.size(), 16);
            out_.append(campo, 0, n).append(16 - n, ' ');
        }
    }
    // campoDestra() of 16: without outer blanks, `fill` in front, the last 16.
    void destra(const char* codice, const std::string& campo, char fill = ' ')
    {
        if (!vb::isAscii(campo)) {
            valore(codice, campoDestra(campo, 16, fill));
        } else if (codiceScritto(codice)) {
            const std::string_view t = vb::trimView(campo);
            if (t.size() >= 16) {
                out_ += t.substr(t.size() - 16);
            } else {
                out_.append(16 - t.size(), fill);
                out_ += t;
            }
        }
    }
    // data16(): dd/mm/yyyy as ddmmyyyy, blanks after; a blank field all blanks.
    void data(const char* codice, const std::string& campo)
    {
        if (!vb::isAscii(campo)) {
            valore(codice, data16(campo));
        } else if (codiceScritto(codice)) {
            const std::size_t at = out_.size();
            if (!vb::trimView(campo).empty()) {
                const std::string_view d = campo;
                for (const auto& [da, quanti] :
                     {std::pair<std::size_t, std::size_t>{0, 2}, {3, 2}, {6, 4}})
                    if (da < d.size())
                        out_ += d.substr(da, quanti);
            }
            out_.resize(at + 16, ' ');
        }
    }
    // A mark: blanks, the character last.
    void segno(const char* codice, char c)
    {
        if (codiceScritto(codice))
            out_.append(15, ' ').push_back(c);
    }
    // The character first.
    void lettera(const char* codice, char c)
    {
        if (codiceScritto(codice))
            out_.append(1, c).append(15, ' ');
    }

private:
    // The pair's code written, unless the module has its most pairs.
    bool codiceScritto(const char* codice)
    {
        if (++n_ > coppieMassime)
            return false;
        out_ += codice;
        return true;
    }

    std::string& out_;
    int n_ = 0;
};

} // namespace

std::string FileBeni::coppie(const RecSoggetto& s, const RecBene& b)
{
    std::string out;
    coppieIn(s, b, out);
    return out;
}

void FileBeni::coppieIn(const RecSoggetto& s, const RecBene& b, std::string& out)
{
    Coppie coppia(out);
    coppia.registrato("BG001001", s.codicefiscale);
    const long qualifica = static_cast<long>(vb::val(s.qualifica));
    coppia.segno("BG001002", qualifica < 4 ? '1' : '2');
    coppia.lettera("BG001003", letteraTipo(qualifica));
    if (vb::val(s.personafisica) == 1) {
        coppia.registrato("BG001004", s.denominazione);
        coppia.registrato("BG001005", s.nomepersona);
        coppia.segno("BG001006", vb::val(s.sesso) == 0 ? 'M' : 'F');
        coppia.data("BG001007", s.datanascita);
        coppia.registrato("BG001008", s.luogonascita);
        coppia.registrato("BG001009", s.provnascita);
        coppia.destra("BG001010", s.statoestero, '0');
    } else {
        coppia.registrato("BG001011", s.denominazione);
        coppia.registrato("BG001012", s.comunedomicilio);
        coppia.registrato("BG001013", s.provdomicilio);
        coppia.destra("BG001014", s.statoestero);
    }
    coppia.registrato("BG001015", s.cfsocio);
    if (b.utilizzo == "1") {
        coppia.segno("BG002001", '1');
    } else if (b.utilizzo == "2") {
        coppia.segno("BG002002", '1');
    } else {
        coppia.segno("BG002003", '1');
        coppia.data("BG002004", b.datasubentro);
    }
    coppia.data("BG003001", b.datafinanziamento);
    coppia.data("BG003002", b.datainizio);
    coppia.data("BG003003", b.datafine);
    const double contratto = vb::val(b.contratto);
    if (contratto < 1)
        coppia.segno("BG003004", '1');
    else if (contratto == 1)
        coppia.segno("BG003005", '1');
    else if (contratto == 2)
        coppia.segno("BG003006", '1');
    else
        coppia.segno("BG003007", '1');
    if (b.tipobene == "0" || b.tipobene == "1") {
        coppia.segno(b.tipobene == "0" ? "BG004001" : "BG004002", '1');
        coppia.registrato("BG004003", b.telaio);
    } else if (b.tipobene == "2") {
        coppia.segno("BG005001", '1');
        coppia.destra("BG005002", b.metri);
    } else if (b.tipobene == "3") {
        coppia.segno("BG006001", '1');
        coppia.destra("BG006002", b.potenzakw);
    } else if (b.tipobene == "4") {
        coppia.segno("BG007001", '1');
        coppia.registrato("BG007002", b.comune);
        coppia.registrato("BG007003", b.provincia);
        coppia.registrato("BG007004", b.foglio);
        coppia.registrato("BG007005", b.particella);
    } else {
        coppia.segno("BG008001", '1');
    }
    coppia.destra("BG009001", b.corrispettivo);
    coppia.destra("BG009002", b.valoremercato);
    if (amb::printing::valnum(b.corrispettivo) > 499999)
        coppia.segno("BG009003", '1');
    if (contratto == 3 || contratto == 4) {
        coppia.destra(contratto == 3 ? "BG010001" : "BG010002", b.importofinanziamento);
        if (amb::printing::valnum(b.importofinanziamento) > 499999)
            coppia.segno("BG010003", '1');
    }
}

void FileBeni::modulo(const RecSoggetto& s, const RecBene& b)
{
    ++moduli_;
    if (bytes_.size() >= recordiParte * amb::report::lunghezzaRecordTelematico) {
        if (scrivi_) {
            scrivi_(bytes_);
            bytes_.clear();
        } else {
            parti_.push_back(std::move(bytes_));
            bytes_.clear();
            bytes_.reserve(recordiParte * amb::report::lunghezzaRecordTelematico);
        }
    }
    // Record C made in place after the records before it, its fields written by position as
    // TelematicRecord writes them; the pairs in a text kept from one module to the next.
    const std::size_t at = bytes_.size();
    const auto put = [&](int pos, std::string_view value) {
        bytes_.replace(at + static_cast<std::size_t>(pos - 1), value.size(), value);
    };
    bytes_.append(static_cast<std::size_t>(amb::report::lunghezzaRecordTelematico), ' ');
    bytes_[at] = 'C';
    put(1898, "A\r\n");
    put(2, cfObbligato_);
    put(18, vb::right("00000000" + std::to_string(moduli_), 8));
    put(74, produttore_);
    coppie_.clear();
    coppieIn(s, b, coppie_);
    put(91, coppie_);
}

namespace {

// Record Z: the count of the modules.
TelematicRecord trailer(long moduli)
{
    TelematicRecord z('Z');
    z.put(16, "000000001");
    z.put(25, vb::right("000000000" + std::to_string(moduli), 9));
    return z;
}

} // namespace

std::vector<std::string_view> FileBeni::viste(std::string_view coda) const
{
    std::vector<std::string_view> v(parti_.begin(), parti_.end());
    v.push_back(bytes_);
    v.push_back(coda);
    return v;
}

std::string FileBeni::chiudi() const
{
    const std::string z = trailer(moduli_).bytes();
    const std::vector<std::string_view> v = viste(z);
    std::size_t size = 0;
    for (std::string_view p : v)
        size += p.size();
    std::string file;
    file.reserve(size);
    for (std::string_view p : v)
        file += p;
    return file;
}

std::vector<std::string_view> FileBeni::parti()
{
    coda_ = trailer(moduli_).bytes();
    return viste(coda_);
}

void FileBeni::fine()
{
    bytes_ += trailer(moduli_).bytes();
    if (scrivi_)
        scrivi_(bytes_);
    bytes_.clear();
}

bool scriviFileBeni(vb::WorkCopy& copia, SubjectFiles& files, const std::vector<long>& numeri,
                    const FrontespizioBeni& f, const std::string& anno,
                    const std::string& produttore)
{
    // After a failed write the work copy takes nothing more; its failure is said at the end.
    FileBeni file(f, anno, produttore, [&](std::string_view parte) { copia.write(parte); });
    if (!perBeniElencati(files, numeri,
                         [&](const RecSoggetto& s, const RecBene& b, bool) { file.modulo(s, b); }))
        return false;
    file.fine();
    return true;
}

} // namespace ambdben
