// The records are built in buffers of blanks (amb::report::TelematicRecord), every field at its
// position; the module values take the register's fields as stored (not upper-cased), the
// front page's boxes as typed in capitals. The amounts of the thresholds are read the Italian
// way ("500.000" is five hundred thousand), as the register keeps them as typed.
#include "tax/ambdben/goods_telematic.h"

#include "common/masters/fiscal_checks.h"
#include "common/printing/number_format.h"
#include "common/report/telematic_record.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "tax/ambdben/goods_outputs.h"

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
std::string aDestra(const std::string& field) { return campoDestra(field, 16); }
std::string zeriDestra(const std::string& field) { return campoDestra(field, 16, '0'); }
std::string segno(char c) { return std::string(15, ' ') + c; }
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

std::string FileBeni::coppie(const RecSoggetto& s, const RecBene& b)
{
    std::string out;
    int n = 0;
    auto coppia = [&](const char* codice, const std::string& valore) {
        if (++n > coppieMassime)
            return;
        out += codice;
        out += valore;
    };
    coppia("BG001001", comeRegistrato(s.codicefiscale));
    const long qualifica = static_cast<long>(vb::val(s.qualifica));
    coppia("BG001002", segno(qualifica < 4 ? '1' : '2'));
    coppia("BG001003", std::string(1, letteraTipo(qualifica)) + std::string(15, ' '));
    if (vb::val(s.personafisica) == 1) {
        coppia("BG001004", comeRegistrato(s.denominazione));
        coppia("BG001005", comeRegistrato(s.nomepersona));
        coppia("BG001006", segno(vb::val(s.sesso) == 0 ? 'M' : 'F'));
        coppia("BG001007", data16(s.datanascita));
        coppia("BG001008", comeRegistrato(s.luogonascita));
        coppia("BG001009", comeRegistrato(s.provnascita));
        coppia("BG001010", zeriDestra(s.statoestero));
    } else {
        coppia("BG001011", comeRegistrato(s.denominazione));
        coppia("BG001012", comeRegistrato(s.comunedomicilio));
        coppia("BG001013", comeRegistrato(s.provdomicilio));
        coppia("BG001014", aDestra(s.statoestero));
    }
    coppia("BG001015", comeRegistrato(s.cfsocio));
    if (b.utilizzo == "1") {
        coppia("BG002001", segno('1'));
    } else if (b.utilizzo == "2") {
        coppia("BG002002", segno('1'));
    } else {
        coppia("BG002003", segno('1'));
        coppia("BG002004", data16(b.datasubentro));
    }
    coppia("BG003001", data16(b.datafinanziamento));
    coppia("BG003002", data16(b.datainizio));
    coppia("BG003003", data16(b.datafine));
    const double contratto = vb::val(b.contratto);
    if (contratto < 1)
        coppia("BG003004", segno('1'));
    else if (contratto == 1)
        coppia("BG003005", segno('1'));
    else if (contratto == 2)
        coppia("BG003006", segno('1'));
    else
        coppia("BG003007", segno('1'));
    if (b.tipobene == "0" || b.tipobene == "1") {
        coppia(b.tipobene == "0" ? "BG004001" : "BG004002", segno('1'));
        coppia("BG004003", comeRegistrato(b.telaio));
    } else if (b.tipobene == "2") {
        coppia("BG005001", segno('1'));
        coppia("BG005002", aDestra(b.metri));
    } else if (b.tipobene == "3") {
        coppia("BG006001", segno('1'));
        coppia("BG006002", aDestra(b.potenzakw));
    } else if (b.tipobene == "4") {
        coppia("BG007001", segno('1'));
        coppia("BG007002", comeRegistrato(b.comune));
        coppia("BG007003", comeRegistrato(b.provincia));
        coppia("BG007004", comeRegistrato(b.foglio));
        coppia("BG007005", comeRegistrato(b.particella));
    } else {
        coppia("BG008001", segno('1'));
    }
    coppia("BG009001", aDestra(b.corrispettivo));
    coppia("BG009002", aDestra(b.valoremercato));
    if (amb::printing::valnum(b.corrispettivo) > 499999)
        coppia("BG009003", segno('1'));
    if (contratto == 3 || contratto == 4) {
        coppia(contratto == 3 ? "BG010001" : "BG010002", aDestra(b.importofinanziamento));
        if (amb::printing::valnum(b.importofinanziamento) > 499999)
            coppia("BG010003", segno('1'));
    }
    return out;
}

void FileBeni::modulo(const RecSoggetto& s, const RecBene& b)
{
    ++moduli_;
    TelematicRecord c('C');
    c.put(2, cfObbligato_);
    c.put(18, vb::right("00000000" + std::to_string(moduli_), 8));
    c.put(74, produttore_);
    c.put(91, coppie(s, b));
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
    bytes_ += c.bytes();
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
