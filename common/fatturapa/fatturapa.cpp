/*
 * Turns the data of one invoice into the XML of an Italian electronic invoice, and keeps the
 * record of its fields in a file of its own. creafatturapa is the full path: scrivixmlpa checks
 * the document, asks about instalments that do not add up and writes the XML, and only then is the
 * record saved. The text comes from xmlfatturapa, which passes one Xml buffer through header,
 * datiGenerali, beniServizi and pagamento; that order is the order of the elements in the file.
 * Values from records are cleaned and escaped on the way in, and amounts go through fixedDecimals,
 * so that sums and comparisons can be made on the figures as written.
 */
#include "common/fatturapa/fatturapa.h"

#include "common/fatturapa/code_lists.h"

#include "common/archives/rows_file.h"
#include "common/archives/write_guard.h"
#include "common/printing/number_format.h"
#include "common/printing/settings.h"
#include "platform/forms/file_written.h"
#include "platform/vb/codepage.h"
#include "platform/vb/date.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/paths.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace amb::fatturapa {

using R = RecFatturaPA;

namespace {

// Both scrivixmlpa, when it checks, and beniServizi, when it writes, stop at this many rows. The
// two limits must stay equal, or rows would be written that nobody checked.
constexpr int maxRighe = 500;
// Ends the refusal messages of scrivixmlpa, so the sentence before it carries no closing
// punctuation. It is a string_view, hence the conversion to std::string wherever it is appended.
constexpr std::string_view nonCreato = ": il file XML non è stato creato";

// Length of the UTF-8 sequence starting at `i`, 0 when it is not a valid one.
size_t utf8Length(std::string_view s, size_t i)
{
    // `i` must lie inside `s`. The byte is read as unsigned because a signed char would make
    // accented bytes negative, and they would pass for ASCII below.
    const auto b = static_cast<unsigned char>(s[i]);
    // The top bits of the first byte give the length: 0xC3 shifted by 5 is 6, so two bytes; 0xE2
    // shifted by 4 is 0xE, so three. A continuation byte such as 0xA0 matches no pattern and gives
    // 0.
    size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    // Refuses a sequence cut off by the end of the text, and the lead bytes 0xC0 and 0xC1, which
    // could only encode an ASCII character in two bytes.
    if (n == 0 || i + n > s.size() || (n == 2 && b < 0xC2))
        return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
            return 0;
    return n;
}

// Empty and plain ASCII text pass. Code-page text usually fails at its first accented letter: "à"
// is the byte 0xE0 there, which in UTF-8 would need two continuation bytes after it.
bool validUtf8(std::string_view s)
{
    for (size_t i = 0; i < s.size();) {
        const size_t n = utf8Length(s, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

// The text values of the format take Latin-1 characters only: the other characters of the
// Windows code page the archives hold are written as their nearest Latin-1 text, anything
// else as "?".
std::string_view latino(std::string_view ch)
{
    // One byte, or two with a lead up to 0xC3, reach exactly as far as U+00FF, the end of Latin-1.
    // The view returned here points into the caller's text, so it must be used while that text
    // lives.
    if (ch.size() == 1 || (ch.size() == 2 && static_cast<unsigned char>(ch[0]) <= 0xC3))
        return ch;
    static constexpr std::pair<std::string_view, std::string_view> voci[] = {
        {"\u20AC", "EUR"}, {"\u201A", ","},  {"\u0192", "f"},  {"\u201E", "\""}, {"\u2026", "..."},
        {"\u02C6", "^"},   {"\u2039", "<"},  {"\u0152", "OE"}, {"\u2018", "'"},  {"\u2019", "'"},
        {"\u201C", "\""},  {"\u201D", "\""}, {"\u2022", "-"},  {"\u2013", "-"},  {"\u2014", "-"},
        {"\u02DC", "~"},   {"\u2122", "TM"}, {"\u0160", "S"},  {"\u203A", ">"},  {"\u0153", "oe"},
        {"\u017D", "Z"},   {"\u0161", "s"},  {"\u017E", "z"},  {"\u0178", "Y"}};
    for (const auto& [from, to] : voci)
        if (ch == from)
            return to;
    return "?";
}

// The value without control characters (C0, DEL, C1) and the non-characters U+FFFE and
// U+FFFF, which a well-formed XML file cannot carry, trimmed of blanks.
std::string clean(std::string_view value)
{
    // The encoding is decided for the whole value: one invalid sequence makes all of it count as
    // Windows code page text.
    const std::string text = validUtf8(value) ? std::string(value) : vb::fromCp1252(value);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        // The loop relies on the text being valid UTF-8 by now, since a length of 0 would leave
        // `i` where it is for ever.
        const size_t n = utf8Length(text, i);
        const std::string_view ch(text.data() + i, n);
        const auto b = static_cast<unsigned char>(ch[0]);
        // Tabs and line ends are dropped too, not turned into blanks, so words parted only by a
        // line end run together. After 0xC2 the bytes 0x80 to 0x9F are the C1 controls; 0xA0, the
        // no-break space, stays.
        const bool control = (n == 1 && (b < 0x20 || b == 0x7F)) ||
                             (n == 2 && b == 0xC2 && static_cast<unsigned char>(ch[1]) < 0xA0);
        // Tested before latino sees them, which would otherwise write a "?" in their place.
        const bool nonCharacter = ch == "\xEF\xBF\xBE" || ch == "\xEF\xBF\xBF";
        if (!control && !nonCharacter)
            out.append(latino(ch));
        i += n;
    }
    // Trimming comes last, so that blanks laid bare by a removed control character go as well.
    return vb::trim(out);
}

// Judges the text as Xml::value will write it: a field holding control characters alone counts as
// blank, and its optional element is left out instead of appearing empty.
bool notBlank(std::string_view value) { return !clean(value).empty(); }

// Text beyond blanks and the deletion mark (code 255).
bool hasText(std::string_view value) { return !vb::replace(clean(value), "ÿ", "").empty(); }

// Quotes stay as they are, because the results are used as element text and not inside attributes.
// Apply it once only: a second pass would turn "&amp;" into "&amp;amp;". Going byte by byte cannot
// split a character, since the bytes of longer UTF-8 sequences are all above ASCII.
std::string escaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

// `value` with `decimals` decimals, rounded half away from zero on its 15-digit decimal form.
std::string fixedDecimals(double value, int decimals)
{
    // NaN and infinity are written as zero. Their printed form has no exponent, so the search for
    // 'e' below would return null.
    if (!std::isfinite(value))
        value = 0;
    char buf[40];
    // One digit, the point and fourteen more make 15 significant digits, which hides the binary
    // error: 1.005 is stored slightly below its value, yet prints as 1.00500000000000 and so
    // rounds to 1.01 at two decimals.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    std::string digits(1, buf[0]);
    digits.append(buf + 2, 14);
    // For 744.2 the exponent is 2, so three digits stand before the point of "7442000...".
    int whole = std::atoi(std::strchr(buf, 'e') + 1) + 1; // digits before the point
    // Small values get leading zeros until one digit stands before the point: 0.05 has exponent
    // -2, `whole` is -1, two zeros go in front and "005..." reads as 0.05.
    if (whole < 1) {
        digits.insert(0, static_cast<size_t>(1 - whole), '0');
        whole = 1;
    }
    // `cut` digits are kept and the one after them decides the rounding, so at least cut + 1 must
    // exist; large values are filled up with zeros.
    const auto cut = static_cast<size_t>(whole + decimals);
    if (digits.size() < cut + 1)
        digits.append(cut + 1 - digits.size(), '0');
    // The digits are those of the absolute value, so rounding them up moves a negative number away
    // from zero too.
    const bool up = digits[cut] >= '5';
    digits.resize(cut);
    if (up) {
        size_t i = digits.size();
        // Carries through the nines. 9.999 at two decimals keeps "999", which turns into "000"; a
        // 1 goes in front, `whole` grows to 2 and the result is "10.00".
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0) {
            digits.insert(0, "1");
            ++whole;
        } else {
            ++digits[i - 1];
        }
    }
    std::string integer = digits.substr(0, static_cast<size_t>(whole));
    const std::string fraction = digits.substr(static_cast<size_t>(whole));
    const size_t first = integer.find_first_not_of('0');
    integer = first == std::string::npos ? "0" : integer.substr(first);
    // A negative value that rounds to nothing loses its sign: -0.004 at two decimals is "0.00",
    // not "-0.00".
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    return (value < 0 && !zero ? "-" : "") + integer + (decimals > 0 ? "." + fraction : "");
}

// dd/mm/yyyy as yyyy-mm-dd, the text taken as it stands.
std::string xmldata(std::string_view date)
{
    // Positions count from 1 and are fixed, so day and month need two digits: "05/03/2015" becomes
    // "2015-03-05". Where a date can be left out, the callers ask dataValida first.
    const std::string d = clean(date);
    return vb::mid(d, 7, 4) + "-" + vb::mid(d, 4, 2) + "-" + vb::mid(d, 1, 2);
}

// The single test for withholding, shared by the DatiRitenuta block, the demand for a causal and
// the amount due, so that the three cannot disagree.
bool ritenutaApplicata(const R& f)
{
    const std::string tipo = clean(f.get(R::tipoRitenuta));
    return !tipo.empty() && tipo != "RT00";
}

// Cleans the date first, so that it judges the same text xmldata cuts up.
bool dataValida(std::string_view date)
{
    return vb::Date::parse(clean(date)).isValid();
}

// Natura of an exemption code: "N" and its nature index plus one.
std::string natura(const EsenzionePa& code)
{
    // The stored index starts at 0 and the format's codes at 1: "0" or an empty field gives N1,
    // "5" gives N6. fuoriSchema has refused other natures for the codes an invoice uses.
    return "N" + std::to_string(static_cast<long long>(vb::val(code.natura)) + 1);
}

// Decides which rows count, for the checks and for the writer alike. A row with only a quantity or
// a price counts too, and fuoriSchema then refuses it for its missing description.
bool rigaScritta(const RigaPa& riga)
{
    return notBlank(riga.descrizione) || riga.quantita != 0 || riga.prezzo != 0;
}

// The customer's country: its code in upper case, "IT" unless it is two characters long.
std::string paeseCliente(const RecCliente& c)
{
    // "de" gives "DE", while "ITA" falls back to "IT". The customer's VAT identity and address
    // both take this result, so they always name the same country.
    const std::string code = vb::ucase(clean(c.suffissoiva));
    return vb::len(code) == 2 ? code : "IT";
}

// The customer's IBAN from its five bank fields as stored.
std::string ibanCliente(const RecCliente& c)
{
    // Padding keeps a short field from shifting the next one. The widths 4, 1, 5, 5 and 12 add up
    // to the 27 characters pagamento asks for; without an account number the trimmed text is
    // shorter and no IBAN is written.
    return vb::trim(vb::padRight(c.ibanpaese, 4) + vb::padRight(c.cin, 1) + vb::padRight(c.abi, 5) +
                    vb::padRight(c.cab, 5) + vb::padRight(c.contocorrente, 12));
}

// Builds the file in one growing string. It keeps no stack of open elements: the caller must close
// each one with the same name, and the level sets only the indentation. `fixed` and `line` write
// their text as it stands, so whatever might hold markup characters must be escaped before it gets
// there.
class Xml
{
public:
    void open(int level, std::string_view name) { line(level, "<" + std::string(name) + ">"); }
    void close(int level, std::string_view name) { line(level, "</" + std::string(name) + ">"); }
    // An element whose value comes from a record or a caller.
    void value(int level, std::string_view name, std::string_view raw)
    {
        fixed(level, name, escaped(clean(raw)));
    }
    // An element whose value the writer made (numbers, dates, fixed codes).
    void fixed(int level, std::string_view name, std::string_view text)
    {
        line(level, "<" + std::string(name) + ">" + std::string(text) + "</" + std::string(name) + ">");
    }
    void line(int level, std::string_view text)
    {
        out.append(static_cast<size_t>(2 * level), ' ');
        out.append(text);
        out.append("\r\n");
    }
    std::string out;
};

// Writes transmission data, seller and customer in the sequence the format's schema prescribes, so
// blocks cannot be reordered freely. Elements behind a notBlank test are optional and vanish when
// blank; the others are written even if their value is empty.
void header(Xml& x, const DocumentoPa& doc)
{
    // `s` and `f` share one record type but not their content: `s` holds the seller's settings,
    // `f` the fields of this invoice.
    const R& s = doc.impostazioni;
    const R& f = doc.fattura;
    const RecCliente& c = doc.cliente;

    x.open(1, "FatturaElettronicaHeader");
    x.open(2, "DatiTrasmissione");
    x.open(3, "IdTrasmittente");
    x.value(4, "IdPaese", s.get(R::idPaese));
    x.value(4, "IdCodice", s.get(R::idCodice));
    x.close(3, "IdTrasmittente");
    x.value(3, "ProgressivoInvio", f.get(R::progressivoInvio));
    // Belongs to version 1.0 of the format, like the namespace and version attribute xmlfatturapa
    // writes; they have to change together.
    x.fixed(3, "FormatoTrasmissione", "SDI10");
    x.value(3, "CodiceDestinatario", f.get(R::codiceDestinatario));
    x.open(3, "ContattiTrasmittente");
    if (notBlank(s.get(R::telefono)))
        x.value(4, "Telefono", s.get(R::telefono));
    if (notBlank(s.get(R::email)))
        x.value(4, "Email", s.get(R::email));
    x.close(3, "ContattiTrasmittente");
    x.close(2, "DatiTrasmissione");

    x.open(2, "CedentePrestatore");
    x.open(3, "DatiAnagrafici");
    x.open(4, "IdFiscaleIVA");
    x.value(5, "IdPaese", s.get(R::idPaese));
    x.value(5, "IdCodice", s.get(R::partitaIva));
    x.close(4, "IdFiscaleIVA");
    if (notBlank(s.get(R::codiceFiscale)))
        x.value(4, "CodiceFiscale", s.get(R::codiceFiscale));
    x.open(4, "Anagrafica");
    // The format takes either a company name or a first name and surname. hasText is used so that
    // a name field holding only the deletion mark falls through to the person's names.
    if (hasText(s.get(R::denominazione))) {
        x.value(5, "Denominazione", s.get(R::denominazione));
    } else {
        x.value(5, "Nome", s.get(R::nome));
        x.value(5, "Cognome", s.get(R::cognome));
    }
    x.close(4, "Anagrafica");
    // The setting is an index from 0 and the format's codes start at 01: 0 gives "RF01", and 9
    // gives "RF10" because only the last two digits of "0010" are kept.
    const long regime = static_cast<long>(vb::val(s.get(R::regimeFiscale))) + 1;
    x.fixed(4, "RegimeFiscale", "RF" + vb::right("00" + std::to_string(regime), 2));
    x.close(3, "DatiAnagrafici");

    // Takes field positions rather than values, so that the registered office and the permanent
    // establishment are written with the same elements in the same order.
    auto sede = [&](std::string_view name, records::FieldAt indirizzo, records::FieldAt cap, records::FieldAt comune,
                    records::FieldAt provincia, records::FieldAt nazione) {
        x.open(3, name);
        x.value(4, "Indirizzo", s.get(indirizzo));
        x.value(4, "CAP", s.get(cap));
        x.value(4, "Comune", s.get(comune));
        if (notBlank(s.get(provincia)))
            x.value(4, "Provincia", vb::ucase(s.get(provincia)));
        // The format cannot take an address without its country: "IT" when none is set.
        const std::string paese = vb::ucase(clean(s.get(nazione)));
        x.value(4, "Nazione", paese.empty() ? std::string("IT") : paese);
        x.close(3, name);
    };
    sede("Sede", R::sedeIndirizzo, R::sedeCap, R::sedeComune, R::sedeProvincia, R::sedeNazione);
    // The establishment is optional. Address or town must be present, since the default country
    // alone would otherwise produce a block with nothing but "IT" in it.
    if (notBlank(s.get(R::stabileIndirizzo)) || notBlank(s.get(R::stabileComune)))
        sede("StabileOrganizzazione", R::stabileIndirizzo, R::stabileCap, R::stabileComune,
             R::stabileProvincia, R::stabileNazione);

    // Share capital and sole shareholder go in for subject type 2 alone; office, number and
    // liquidation state go in for any registered seller.
    if (vb::val(s.get(R::rea)) == 1) {
        const bool capitali = vb::val(s.get(R::tipoSoggetto)) == 2;
        x.open(3, "IscrizioneREA");
        x.value(4, "Ufficio", s.get(R::reaUfficio));
        x.value(4, "NumeroREA", s.get(R::numeroRea));
        if (capitali && notBlank(s.get(R::capitaleSociale)))
            x.value(4, "CapitaleSociale", s.get(R::capitaleSociale));
        if (capitali)
            x.value(4, "SocioUnico", s.get(R::socioUnico));
        x.value(4, "StatoLiquidazione", s.get(R::statoLiquidazione));
        x.close(3, "IscrizioneREA");
    }
    x.open(3, "Contatti");
    for (auto [name, field] : {std::pair{"Telefono", R::telefono}, std::pair{"Fax", R::fax},
                               std::pair{"Email", R::email}})
        if (notBlank(s.get(field)))
            x.value(4, name, s.get(field));
    x.close(3, "Contatti");
    x.close(2, "CedentePrestatore");

    const std::string paese = paeseCliente(c);
    x.open(2, "CessionarioCommittente");
    x.open(3, "DatiAnagrafici");
    // A customer may have a VAT number, a tax code or both. scrivixmlpa refuses one with neither,
    // so at least one of the two elements appears.
    if (notBlank(c.partitaiva)) {
        x.open(4, "IdFiscaleIVA");
        // The country has already been cleaned by paeseCliente, so escaping is all that is left to
        // do.
        x.fixed(5, "IdPaese", escaped(paese));
        x.value(5, "IdCodice", c.partitaiva);
        x.close(4, "IdFiscaleIVA");
    }
    if (notBlank(c.codicefiscale))
        x.value(4, "CodiceFiscale", c.codicefiscale);
    x.open(4, "Anagrafica");
    x.value(5, "Denominazione", c.ragsoc1);
    x.close(4, "Anagrafica");
    x.close(3, "DatiAnagrafici");
    x.open(3, "Sede");
    x.value(4, "Indirizzo", c.indirizzo);
    x.value(4, "CAP", c.cap);
    x.value(4, "Comune", c.citta);
    x.fixed(4, "Nazione", escaped(paese));
    x.close(3, "Sede");
    x.close(2, "CessionarioCommittente");
    // The seller issues its own invoices: no SoggettoEmittente, which would declare the file
    // issued by the customer or a third party on the seller's behalf.
    x.close(1, "FatturaElettronicaHeader");
}

// One kind of reference document: its element and the positions of its fields in the record.
// Holding positions instead of values lets the table below be constant and a single loop write all
// the kinds.
struct Riferimento
{
    const char* element;
    records::FieldAt numero, data, item, commessa;
};

void datiGenerali(Xml& x, const DocumentoPa& doc)
{
    const R& f = doc.fattura;
    // Opened here but not closed: beniServizi and pagamento add their blocks inside it, and
    // xmlfatturapa closes it after them.
    x.open(1, "FatturaElettronicaBody");
    x.open(2, "DatiGenerali");
    x.open(3, "DatiGeneraliDocumento");
    x.value(4, "TipoDocumento", f.get(R::tipoDocumento));
    x.fixed(4, "Divisa", "EUR");
    x.fixed(4, "Data", escaped(xmldata(f.get(R::dataDocumento))));
    x.value(4, "Numero", f.get(R::numeroDocumento));
    // "RT00", withholding not applied, is no withholding for the format.
    if (ritenutaApplicata(f)) {
        x.open(4, "DatiRitenuta");
        x.value(5, "TipoRitenuta", f.get(R::tipoRitenuta));
        // A blank amount or rate is left out, because xmlimporto would turn it into a stated
        // "0.00".
        if (notBlank(f.get(R::importoRitenuta)))
            x.fixed(5, "ImportoRitenuta", xmlimporto(f.get(R::importoRitenuta)));
        if (notBlank(f.get(R::aliquotaRitenuta)))
            x.fixed(5, "AliquotaRitenuta", xmlimporto(f.get(R::aliquotaRitenuta)));
        if (notBlank(f.get(R::causalePagamento)))
            x.value(5, "CausalePagamento", f.get(R::causalePagamento));
        x.close(4, "DatiRitenuta");
    }
    // The total is given before withholding. The withheld amount is deducted only in
    // ratenonquadrate, where the amount due is worked out.
    x.fixed(4, "ImportoTotaleDocumento", xmlimporto(totaledocumento(doc)));
    if (vb::val(f.get(R::documentoArt73)) == 1)
        x.fixed(4, "Art73", "SI");
    x.close(3, "DatiGeneraliDocumento");

    static constexpr Riferimento riferimenti[] = {
        {"DatiOrdineAcquisto", R::numeroOrdine, R::dataOrdine, R::itemOrdine, R::commessaOrdine},
        {"DatiContratto", R::numeroContratto, R::dataContratto, R::itemContratto,
         R::commessaContratto},
        {"DatiConvenzione", R::numeroConvenzione, R::dataConvenzione, R::itemConvenzione,
         R::commessaConvenzione},
        {"DatiRicezione", R::numeroRicezione, R::dataRicezione, R::itemRicezione,
         R::commessaRicezione},
    };
    for (const Riferimento& r : riferimenti) {
        if (!hasText(f.get(r.numero)))
            continue;
        x.open(3, r.element);
        x.fixed(4, "RiferimentoNumeroLinea", "1");
        x.value(4, "IdDocumento", f.get(r.numero));
        // An invalid date drops only this element; the reference itself stays, as its number is
        // enough.
        if (dataValida(f.get(r.data)))
            x.fixed(4, "Data", escaped(xmldata(f.get(r.data))));
        if (hasText(f.get(r.item)))
            x.value(4, "NumItem", f.get(r.item));
        if (hasText(f.get(r.commessa)))
            x.value(4, "CodiceCommessaConvenzione", f.get(r.commessa));
        // CUP and CIG belong to the whole invoice and are repeated in each reference block, so
        // they reach the file only when at least one reference has a number.
        if (hasText(f.get(R::codiceCup)))
            x.value(4, "CodiceCUP", f.get(R::codiceCup));
        if (hasText(f.get(R::codiceCig)))
            x.value(4, "CodiceCIG", f.get(R::codiceCig));
        x.close(3, r.element);
    }
    // The format's transport document needs its date: without a valid one it is left out.
    if (vb::val(f.get(R::numeroDdt)) > 0 && dataValida(f.get(R::dataDdt))) {
        // The transport document and the carrier exclude each other: carrier data is looked at
        // only when no DatiDDT block was written.
        x.open(3, "DatiDDT");
        x.value(4, "NumeroDDT", f.get(R::numeroDdt));
        x.fixed(4, "DataDDT", escaped(xmldata(f.get(R::dataDdt))));
        x.close(3, "DatiDDT");
    } else if (hasText(f.get(R::denominazioneVettore)) && hasText(f.get(R::idPaeseVettore)) &&
               hasText(f.get(R::idCodiceVettore))) {
        // A carrier is named only with its VAT identity, which its block cannot do without.
        x.open(3, "DatiTrasporto");
        x.open(4, "DatiAnagraficiVettore");
        x.open(5, "IdFiscaleIVA");
        x.value(6, "IdPaese", f.get(R::idPaeseVettore));
        x.value(6, "IdCodice", f.get(R::idCodiceVettore));
        x.close(5, "IdFiscaleIVA");
        if (hasText(f.get(R::codiceFiscaleVettore)))
            x.value(5, "CodiceFiscale", f.get(R::codiceFiscaleVettore));
        x.open(5, "Anagrafica");
        x.value(6, "Denominazione", f.get(R::denominazioneVettore));
        x.close(5, "Anagrafica");
        x.close(4, "DatiAnagraficiVettore");
        x.close(3, "DatiTrasporto");
    }
    x.close(2, "DatiGenerali");
}

// A row discount as the format applies it, on the unit price: its percentage alone; a
// negative one is a surcharge.
void sconto(Xml& x, int percentuale)
{
    if (percentuale == 0)
        return;
    x.open(4, "ScontoMaggiorazione");
    // The sign moves into the type, leaving the percentage positive: 10 is written as SC with
    // 10.00, -5 as MG with 5.00.
    x.fixed(5, "Tipo", percentuale > 0 ? "SC" : "MG");
    x.fixed(5, "Percentuale", xmlimporto(static_cast<double>(std::abs(percentuale))));
    x.close(4, "ScontoMaggiorazione");
}

// A row's code as the totals count it: outside 1 .. 24, code 1.
int codiceRiga(const RigaPa& riga)
{
    // Codes 1 to 12 are VAT rates, 13 to 24 stand for exemptions 1 to 12. The result is always a
    // valid index into the 25-element arrays of beniServizi.
    return riga.codiceIva >= 1 && riga.codiceIva <= 24 ? riga.codiceIva : 1;
}

} // namespace

// Works out the figures of one row as texts ready for the file. With prices including VAT at 22 %,
// a price of 122, quantity 2 and a first discount of 10 %, the unit price is 100.00000000 and the
// total 100 * 0.9 * 2 = 180.00.
LineaPa lineapa(const DocumentoPa& doc, const RigaPa& riga)
{
    LineaPa l;
    l.codice = codiceRiga(riga);
    // Both 0 and -9999 mean that the row has no quantity. It then counts as one piece in the
    // total, and `quantita` stays empty so that beniServizi leaves the element out.
    const bool senzaQuantita = riga.quantita == -9999 || riga.quantita == 0;
    double prezzo = riga.prezzo;
    // Takes the VAT out of a price that includes it; exemption codes, above 12, have none to take
    // out.
    if (doc.scorporo && l.codice <= 12)
        prezzo /= 1 + vb::val(doc.iva[static_cast<size_t>(l.codice)].aliquota) / 100;
    // The format's quantity is never negative: a row that takes back carries a negative price.
    if (!senzaQuantita && riga.quantita < 0)
        prezzo = -prezzo;
    // Unit prices keep eight decimals, amounts two. A row of -2 pieces at 50 arrives here with
    // price -50 and leaves with quantity 2.00 and total -100.00.
    l.prezzo = xmlprezzo(prezzo);
    if (!senzaQuantita)
        l.quantita = xmlimporto(std::fabs(riga.quantita));
    const double quantita = senzaQuantita ? 1 : std::fabs(riga.quantita);
    // The line total is the written unit price less its discounts, times the quantity, so that
    // the line agrees with itself; what the rounding of the totals makes otherwise goes into
    // the summary's rounding.
    const double totale =
        vb::val(l.prezzo) * (1 - riga.sconto1 / 100.0) * (1 - riga.sconto2 / 100.0) * quantita;
    // The discounts apply one after the other: 10 % and 5 % leave 0.9 * 0.95 = 0.855 of the price,
    // not 0.85.
    l.totale = xmlimporto(totale);
    return l;
}

namespace {

// Works in two passes that cannot be swapped: the lines are written first and fill `usato` and
// `somma`, which the summary blocks then need to decide what to write and what rounding to
// declare.
void beniServizi(Xml& x, const DocumentoPa& doc)
{
    // One choice for the whole invoice, "D" for deferred VAT and "I" for immediate, repeated in
    // all its summary blocks.
    const std::string esigibilita = vb::val(doc.fattura.get(R::esigibilitaDifferita)) == 1 ? "D" : "I";
    x.open(2, "DatiBeniServizi");
    // Counts written lines only, so the numbers in the file have no gaps even where blank rows lie
    // between the filled ones.
    int numero = 0;
    // Per code 1 .. 24 as the lines carry it: whether a line has it and the sum of its lines.
    std::array<bool, 25> usato{};
    std::array<double, 25> somma{};
    const size_t righe = std::min(doc.righe.size(), static_cast<size_t>(maxRighe));
    for (size_t i = 0; i < righe; ++i) {
        const RigaPa& riga = doc.righe[i];
        if (!rigaScritta(riga))
            continue;
        const LineaPa l = lineapa(doc, riga);
        usato[static_cast<size_t>(l.codice)] = true;
        // Adds the rounded text of the line rather than the exact figure, so that the sum is the
        // one a reader of the file would get.
        somma[static_cast<size_t>(l.codice)] += vb::val(l.totale);

        x.open(3, "DettaglioLinee");
        x.fixed(4, "NumeroLinea", std::to_string(++numero));
        x.value(4, "Descrizione", riga.descrizione);
        if (!l.quantita.empty())
            x.fixed(4, "Quantita", l.quantita);
        if (notBlank(riga.unitaMisura))
            x.value(4, "UnitaMisura", riga.unitaMisura);
        x.fixed(4, "PrezzoUnitario", l.prezzo);
        // Two separate blocks in this order, matching the way lineapa applies the second discount
        // to what the first one left.
        sconto(x, riga.sconto1);
        sconto(x, riga.sconto2);
        x.fixed(4, "PrezzoTotale", l.totale);
        if (l.codice <= 12) {
            const CodiceIvaPa& iva = doc.iva[static_cast<size_t>(l.codice)];
            x.fixed(4, "AliquotaIVA", xmlimporto(iva.aliquota));
            if (vb::val(iva.ritenuta) > 0)
                x.fixed(4, "Ritenuta", "SI");
        } else {
            // An exempt line has rate zero and must say why through its nature; code 15 takes it
            // from exemption 3.
            x.fixed(4, "AliquotaIVA", "00.00");
            x.fixed(4, "Natura", natura(doc.esenzioni[static_cast<size_t>(l.codice - 12)]));
        }
        x.close(3, "DettaglioLinee");
    }
    // The stored amount less the sum of the lines, when the rounding of the totals left one.
    auto arrotondamento = [&](size_t codice, double importo) {
        // With 100.00 stored and lines adding up to 100.01 the element says -0.01. Formatting the
        // difference to two decimals first removes binary residue, which would otherwise produce a
        // rounding of zero.
        const std::string differenza = xmlimporto(importo - somma[codice]);
        if (vb::val(differenza) != 0)
            x.fixed(4, "Arrotondamento", differenza);
    };
    // A code that lines use gets its summary even when its amount is zero, for instance when a row
    // and its reversal cancel out; otherwise those lines would have a rate with no summary.
    for (size_t k = 1; k <= 12; ++k) {
        if (doc.totali.imponibili[k] == 0 && !usato[k])
            continue;
        x.open(3, "DatiRiepilogo");
        x.fixed(4, "AliquotaIVA", xmlimporto(doc.iva[k].aliquota));
        arrotondamento(k, doc.totali.imponibili[k]);
        x.fixed(4, "ImponibileImporto", xmlimporto(doc.totali.imponibili[k]));
        x.fixed(4, "Imposta", xmlimporto(doc.totali.imposte[k]));
        x.fixed(4, "EsigibilitaIVA", esigibilita);
        x.close(3, "DatiRiepilogo");
    }
    // The same for exemptions, under two numberings: totals and exemption data are at `k`, the
    // figures gathered from the lines at k + 12.
    for (size_t k = 1; k <= 12; ++k) {
        if (doc.totali.esenti[k] == 0 && !usato[k + 12])
            continue;
        x.open(3, "DatiRiepilogo");
        x.fixed(4, "AliquotaIVA", "00.00");
        x.fixed(4, "Natura", natura(doc.esenzioni[k]));
        arrotondamento(k + 12, doc.totali.esenti[k]);
        x.fixed(4, "ImponibileImporto", xmlimporto(doc.totali.esenti[k]));
        x.fixed(4, "Imposta", "0.00");
        x.fixed(4, "EsigibilitaIVA", esigibilita);
        if (notBlank(doc.esenzioni[k].riferimento))
            x.value(4, "RiferimentoNormativo", doc.esenzioni[k].riferimento);
        x.close(3, "DatiRiepilogo");
    }
    x.close(2, "DatiBeniServizi");
}

// Writes one DettaglioPagamento for each instalment above zero. Empty instalments may stand
// anywhere among the others, since they are skipped one by one.
void pagamento(Xml& x, const DocumentoPa& doc)
{
    const R& f = doc.fattura;
    // Cleaned once here because the code is compared with "MP05" below; stray blanks would make
    // the comparison fail.
    const std::string modalita = clean(f.get(R::modalitaPagamento));
    const std::string iban = ibanCliente(doc.cliente);
    // The block cannot stand without an instalment.
    if (std::none_of(doc.rate.begin(), doc.rate.end(),
                     [](const RataPa& r) { return vb::val(r.importo) > 0; }))
        return;
    x.open(2, "DatiPagamento");
    x.value(3, "CondizioniPagamento", f.get(R::condizioniPagamento));
    for (const RataPa& rata : doc.rate) {
        if (vb::val(rata.importo) <= 0)
            continue;
        x.open(3, "DettaglioPagamento");
        x.value(4, "ModalitaPagamento", modalita);
        if (dataValida(rata.scadenza))
            x.fixed(4, "DataScadenzaPagamento", escaped(xmldata(rata.scadenza)));
        x.fixed(4, "ImportoPagamento", xmlimporto(vb::trim(rata.importo)));
        // The IBAN goes in only for a bank transfer and only at the full 27 characters; at any
        // other length it is left out and the instalment is written without it.
        if (modalita == "MP05" && vb::len(iban) == 27)
            x.value(4, "IBAN", iban);
        x.close(3, "DettaglioPagamento");
    }
    x.close(2, "DatiPagamento");
}

// A nature the format takes: index 0 .. 5 (N1 .. N6); none stands for index 0.
bool naturaValida(const EsenzionePa& code)
{
    // One digit at most: natura adds one to it, so a 6 would come out as N7.
    const std::string n = vb::trim(code.natura);
    return n.empty() || (n.size() == 1 && n[0] >= '0' && n[0] <= '5');
}

// What the format's schema cannot take among the values of the invoice, said before the file
// is written: a number beyond plain ASCII letters, digits and signs (the stored number would
// not be the file's), a written row without description, a discount or surcharge above 100 %
// and an exemption code whose nature the format does not know.
std::optional<std::string> fuoriSchema(const DocumentoPa& doc, size_t righe)
{
    // Returns the message for the first obstacle found, or nothing when there is none. `righe`
    // must not exceed the number of rows, as they are indexed directly.
    const std::string numero = vb::trim(doc.fattura.get(R::numeroDocumento));
    if (numero.empty())
        return "Il numero del documento non è indicato";
    // Tested on the stored text and not the cleaned one, since clean would drop or replace the
    // very characters being looked for.
    if (std::any_of(numero.begin(), numero.end(), [](char ch) {
            const auto b = static_cast<unsigned char>(ch);
            return b < 0x20 || b >= 0x7F;
        }))
        return "Il numero del documento \"" + clean(numero) +
               "\" contiene caratteri che la fattura elettronica non ammette (lettere accentate "
               "o simboli)";
    std::array<bool, 13> esenzioniUsate{};
    for (size_t i = 0; i < righe; ++i) {
        const RigaPa& riga = doc.righe[i];
        if (!rigaScritta(riga))
            continue;
        // The row's position among all rows, blank ones included. It can therefore be higher than
        // the NumeroLinea the same row would get in the file.
        const std::string n = std::to_string(i + 1);
        if (!notBlank(riga.descrizione))
            return "La riga " + n + " non ha la descrizione";
        for (const int sconto : {riga.sconto1, riga.sconto2})
            if (std::abs(sconto) > 100)
                return "La riga " + n + (sconto > 0 ? " ha uno sconto" : " ha una maggiorazione") +
                       " del " + std::to_string(std::abs(sconto)) +
                       "%: la fattura elettronica ammette sconti e maggiorazioni fino al 100%";
        const int codice = codiceRiga(riga);
        if (codice > 12)
            esenzioniUsate[static_cast<size_t>(codice - 12)] = true;
    }
    // Uses the same condition as the exemption summaries in beniServizi, so a nature is checked
    // whenever it would be written, while a bad one on an unused code does not block the invoice.
    for (size_t k = 1; k <= 12; ++k)
        if ((esenzioniUsate[k] || doc.totali.esenti[k] != 0) && !naturaValida(doc.esenzioni[k]))
            return "La natura del codice di esenzione " + std::to_string(k) +
                   " non è tra quelle che la fattura elettronica ammette (da N1 a N6)";
    return std::nullopt;
}

// The cents of an amount as the file writes it.
long long centesimi(std::string_view testo)
{
    // Goes through xmlimporto so that the written amount is what gets compared. Rounding is needed
    // because 19.99 * 100 comes out just under 1999 in binary, and cutting it off would lose a
    // cent.
    return std::llround(vb::val(xmlimporto(vb::trim(std::string(testo)))) * 100);
}

// Cents as an Italian amount: "744,20".
std::string euro(long long centesimi)
{
    return vb::replace(xmlimporto(static_cast<double>(centesimi) / 100), ".", ",");
}

// Fills in the message alone. `ok` is set only once scrivixmlpa has written the file.
EsitoPa rifiuto(std::string message)
{
    EsitoPa e;
    e.message = std::move(message);
    return e;
}

} // namespace

// Adds taxable amounts, VAT and exempt amounts of codes 1 to 12, leaving index 0 out: 610 taxable
// with 134.20 VAT makes 744.20. The sum is not rounded here; the callers do that through
// xmlimporto.
double totaledocumento(const DocumentoPa& doc)
{
    double totale = 0;
    for (size_t k = 1; k <= 12; ++k)
        totale += doc.totali.imponibili[k] + doc.totali.imposte[k] + doc.totali.esenti[k];
    return totale;
}

// Gives a message when the instalments miss the amount due, and nothing when they match or there
// are none. A total of 1220 with 200 withheld leaves 1020, which two instalments of 510 meet
// exactly. Whole cents are compared, so no tolerance is needed.
std::optional<std::string> ratenonquadrate(const DocumentoPa& doc)
{
    long long rate = 0;
    bool scritte = false;
    for (const RataPa& r : doc.rate)
        if (vb::val(r.importo) > 0) {
            rate += centesimi(r.importo);
            scritte = true;
        }
    if (!scritte)
        return std::nullopt;
    const long long ritenuta =
        ritenutaApplicata(doc.fattura) ? centesimi(doc.fattura.get(R::importoRitenuta)) : 0;
    // Only instalments above zero are counted, so the amount due is taken without its sign; a
    // total of -100 is matched by an instalment of 100.
    const long long dovuto = std::llabs(centesimi(xmlimporto(totaledocumento(doc))) - ritenuta);
    if (rate == dovuto)
        return std::nullopt;
    return "Le rate della fattura (in tutto " + euro(rate) +
           " euro) non corrispondono all'importo dovuto di " + euro(dovuto) +
           " euro (totale del documento" + (ritenuta != 0 ? " meno la ritenuta" : "") + ")";
}

// Fits the payment terms to the instalments: two or more above zero give TP01, a single one TP02.
// With none, the code chosen is kept as it is.
std::string condizionipagamento(std::string_view scelta, const std::array<RataPa, 4>& rate)
{
    const std::string codice = vb::left(std::string(scelta), 4);
    // Each amount as its box shows it: typed with the decimal comma, or proposed with the point.
    const auto scritte = std::count_if(rate.begin(), rate.end(), [](const RataPa& r) {
        return archives::valvirgola(r.importo) > 0;
    });
    // An advance is the person's word on what is paid: kept whatever the instalments.
    if (codice == "TP03" || scritte == 0)
        return codice;
    return scritte > 1 ? "TP01" : "TP02";
}

// Gives the full list entry for the terms that fit the instalments, joined beforehand into the
// four the record holds. If the resulting code is not in the list, the choice comes back
// unchanged.
std::string vocecondizioni(std::string_view scelta, std::span<const RataPa> tutte)
{
    const std::string codice = condizionipagamento(scelta, invoices::rateaccorpate(tutte));
    for (const char* voce : condizioniPagamento)
        if (vb::left(voce, 4) == codice)
            return voce;
    return std::string(scelta);
}

// Amounts take two decimals and unit prices eight, from text or from a number. The text forms read
// through vb::val, which expects a decimal point and not a comma.
std::string xmlimporto(std::string_view text) { return fixedDecimals(vb::val(text), 2); }
std::string xmlprezzo(std::string_view text) { return fixedDecimals(vb::val(text), 8); }
std::string xmlimporto(double value) { return fixedDecimals(value, 2); }
std::string xmlprezzo(double value) { return fixedDecimals(value, 8); }

// Offers callers outside this namespace block the same cleaning and escaping, in the same order,
// that Xml::value applies.
std::string xmltesto(std::string_view value) { return escaped(clean(value)); }

std::string tipodocumentoproposto(int kind)
{
    return kind == 1 ? "TD04 Nota di credito" : "TD01 Fattura";
}

RecFatturaPA datiproposti(const RecCliente& cliente, const records::RecFattura& fattura,
                          int progressivo, const std::string& data)
{
    using R = RecFatturaPA;
    // The stored instalments are brought to plain two-decimal text first, because
    // condizionipagamento counts the positive ones from text. The "TP02" passed below thus becomes
    // "TP01" when two or more are positive.
    std::array<RataPa, 4> rate{};
    for (size_t k = 0; k < rate.size(); ++k)
        rate[k].importo = xmlimporto(fattura.rata[k]);
    R r;
    const std::pair<records::FieldAt, std::string> fields[] = {
        {R::codiceDestinatario, vb::trim(cliente.codiceufficio)},
        {R::tipoDocumento, "TD01"},
        {R::dataDocumento, data},
        {R::numeroDocumento, vb::trim(fattura.numero)},
        {R::progressivoInvio, std::to_string(progressivo)},
        {R::condizioniPagamento, condizionipagamento("TP02", rate)},
        {R::modalitaPagamento, "MP05"},
        {R::documentoArt73, "0"},
        {R::esigibilitaDifferita, "0"},
    };
    for (const auto& [field, value] : fields)
        r.set(field, value);
    return r;
}

std::string percorsofpa(const vb::Installation& install, int company, int progressivo)
{
    return install.companyFile(company, "fpa" + std::to_string(progressivo));
}

// Three outcomes: a record; nothing and no error when the file does not exist; nothing with `err`
// set when it cannot be read. The caller has to look at `err` before taking an empty result for a
// missing file.
std::optional<RecFatturaPA> leggifpa(vb::Err& err, const std::string& path)
{
    // Missing only when nothing is there: anything else in its place is a file that cannot be
    // read, which the caller must not take for a missing one.
    if (!vb::fileExists(path) && !vb::folderExists(path))
        return std::nullopt;
    std::string bytes = vb::readFile(err, path, fpaFileLimit);
    if (err)
        return std::nullopt;
    // Shorter files are filled with blanks and longer ones cut, so that the field positions of the
    // record always fall inside its bytes.
    bytes.resize(static_cast<size_t>(R::length), ' ');
    RecFatturaPA record;
    record.bytes = std::move(bytes);
    return record;
}

bool numerazioneSeparata(const RecFatturaPA& settings)
{
    return settings.get(R::numerazioneSeparata) == "1";
}

// A missing settings file counts as false, while one that cannot be read gives an empty result.
// Test whether there is a value first: an empty optional is not a "no".
std::optional<bool> numerazioneSeparata(vb::Err& err, const std::string& path)
{
    const std::optional<RecFatturaPA> settings = leggifpa(err, path);
    if (err)
        return std::nullopt;
    return settings && numerazioneSeparata(*settings);
}

bool scrivifpa(vb::Err& err, const std::string& path, const RecFatturaPA& record)
{
    return vb::writeFile(err, path, record.bytes);
}

std::string xmlfatturapa(const printing::Settings& /*settings*/, const DocumentoPa& doc)
{
    Xml x;
    x.line(0, R"(<?xml version="1.0" encoding="UTF-8"?>)");
    // This start tag is left open on purpose: the namespace declarations on the next line belong
    // to it and close it.
    x.line(0, R"(<p:FatturaElettronica versione="1.0")");
    x.line(0, R"(xmlns:ds="http://www.w3.org/2000/09/xmldsig#" )"
              R"(xmlns:p="http://www.fatturapa.gov.it/sdi/fatturapa/v1.0" )"
              R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">)");
    header(x, doc);
    datiGenerali(x, doc);
    beniServizi(x, doc);
    pagamento(x, doc);
    x.close(1, "FatturaElettronicaBody");
    x.line(0, "</p:FatturaElettronica>");
    // `out` is a member of a local object, so without the move it would be copied on return.
    return std::move(x.out);
}

// Number 15/A with country IT gives "IT", the transmitter's code and "_15-A.xml". The number is
// not cleaned here; scrivixmlpa passes it already cleaned.
std::string nomefilexml(const RecFatturaPA& settings, std::string_view numero)
{
    const std::string nomeNumero = vb::replace(vb::replace(numero, "/", "-"), "\\", "-");
    return clean(settings.get(R::idPaese)) + clean(settings.get(R::idCodice)) + "_" + nomeNumero +
           ".xml";
}

// Runs the refusals first, then the question to the person, then the writing, so nothing reaches
// the disk before all checks have passed. The result has `ok` set on success, a message on refusal
// or failure, and no message when the person says no.
EsitoPa scrivixmlpa(const vb::Installation& install, const printing::Settings& settings,
                    const DocumentoPa& doc,
                    archives::WriteGuard* guard, const ConfermaPa& conferma)
{
    const R& s = doc.impostazioni;
    const R& f = doc.fattura;

    std::string cartella = clean(s.get(R::cartellaXml));
    if (cartella.empty())
        return rifiuto("La cartella dei file XML non è indicata nelle impostazioni della "
                       "fattura elettronica" + std::string(nonCreato));
    if (!notBlank(doc.cliente.partitaiva) && !notBlank(doc.cliente.codicefiscale))
        return rifiuto("Il cliente non ha né partita iva né codice fiscale" + std::string(nonCreato));
    if (!notBlank(f.get(R::codiceDestinatario)))
        return rifiuto("Il cliente non ha il Codice Ufficio" + std::string(nonCreato));
    if (ritenutaApplicata(f) && !notBlank(f.get(R::causalePagamento)))
        return rifiuto("La causale di pagamento della ritenuta non è indicata" +
                       std::string(nonCreato));
    // The same limit beniServizi applies, so an invoice whose only filled rows lie beyond it is
    // refused instead of being written without lines.
    const size_t righe = std::min(doc.righe.size(), static_cast<size_t>(maxRighe));
    if (std::none_of(doc.righe.begin(), doc.righe.begin() + static_cast<long>(righe), rigaScritta))
        return rifiuto("La fattura non ha righe da scrivere" + std::string(nonCreato));
    if (const std::optional<std::string> fuori = fuoriSchema(doc, righe))
        return rifiuto(*fuori + std::string(nonCreato));
    // Instalments may rightly cover less than the amount due (a part paid in advance): the
    // person is asked once nothing else stands in the way; without anyone to ask, refused.
    const std::optional<std::string> rateNonQuadrate = ratenonquadrate(doc);
    if (rateNonQuadrate && !conferma)
        return rifiuto(*rateNonQuadrate + std::string(nonCreato));

    // The number may hold "/" or "\" (15/A): the file is named with "-" there, and a name
    // that still cannot stand inside the folder is refused.
    const std::string numero = clean(f.get(R::numeroDocumento));
    const std::string fileName = nomefilexml(s, numero);
    vb::Err err;
    const std::string folder = install.resolve(cartella);
    const std::string path = vb::childPath(err, folder, fileName);
    if (path.empty()) {
        // The error is settled here because `err` is used again for the writing below, and the
        // person gets a message about the number instead.
        err.dismiss("said now: the number gives no file name");
        return rifiuto("Il numero del documento \"" + numero +
                       "\" non può dare il nome del file XML" + std::string(nonCreato));
    }
    if (cartella.back() != '\\' && cartella.back() != '/')
        cartella += '\\';

    // `conferma` can be called without a test, since its absence was refused above. A "no" returns
    // a bare result: there is nothing to report to someone who has just decided it.
    if (rateNonQuadrate && !conferma(*rateNonQuadrate + ". " + creareComunque))
        return EsitoPa{};

    // The XML is built only when the write actually runs. `err` is captured by reference, so the
    // reason for a failure is still there for the message below.
    const auto scrivi = [&] { return vb::writeFile(err, path, xmlfatturapa(settings, doc)); };
    // With a guard the write goes through it, under the size limit; without one it runs directly.
    if (!(guard ? guard->writeFile(path, xmlFileLimit, scrivi) : scrivi())) {
        // The guard naming this very path means that it could not read what is there, which is a
        // different message from a failed write.
        if (guard && guard->failed() == path)
            return rifiuto("Impossibile leggere il file " + path + std::string(nonCreato));
        return rifiuto("Impossibile creare il file " + path + " (" + err.description() + ")" +
                       std::string(nonCreato));
    }

    EsitoPa esito;
    esito.ok = true;
    esito.fileName = fileName;
    esito.path = path;
    esito.message = forms::fileCreato(path);
    return esito;
}

EsitoPa creafatturapa(const vb::Installation& install, int company,
                      const printing::Settings& settings, const DocumentoPa& doc, int progressivo,
                      const ConfermaPa& conferma)
{
    // The XML comes first and without a guard. If it is refused, declined or fails, the record is
    // not touched and the result goes back as it is.
    EsitoPa esito = scrivixmlpa(install, settings, doc, nullptr, conferma);
    if (!esito.ok)
        return esito;
    esito.progressivo = progressivo;
    vb::Err err;
    const std::string fpa = percorsofpa(install, company, progressivo);
    // A failure here leaves the XML on disk. `ok` turns false, but file name, path and progressive
    // number stay filled in, and the message says which of the two files was made.
    if (!scrivifpa(err, fpa, doc.fattura)) {
        esito.ok = false;
        esito.message = "Il file " + esito.fileName +
                        " è stato creato, ma non è stato possibile "
                        "scrivere il file " +
                        fpa + " (" + err.description() + ")";
    }
    return esito;
}

} // namespace amb::fatturapa
