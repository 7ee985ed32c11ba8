#include "common/reportprogram/article_filter.h"

#include "common/archives/category_table.h"
#include "platform/forms/file_error.h"
#include "platform/vb/ascii.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <cctype>

namespace amb::reportprogram {

using records::RecArticolo;
using records::RecIndiceCod;

namespace {

std::string maiuscolo(const std::string& s)
{
    return vb::ucase(vb::trim(s));
}

// Whether plain-ASCII `s` in capitals begins with `prefix`, compared where it stands.
bool asciiIniziaCon(std::string_view s, const std::string& prefix)
{
    if (s.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(s[i])) != static_cast<unsigned char>(prefix[i]))
            return false;
    return true;
}

// Whether `s` in capitals begins with `prefix` (in capitals already, `n` characters long): a
// text of plain ASCII compared where it stands, another through its capitals.
bool iniziaCon(const std::string& s, const std::string& prefix, long n)
{
    if (!vb::isAscii(s))
        return vb::left(vb::ucase(s), n) == prefix;
    return asciiIniziaCon(s, prefix);
}

// `s` (plain ASCII) in capitals compared with `t` as std::string compares them, byte by byte
// as unsigned: negative, 0 or positive.
int confrontaMaiuscolo(std::string_view s, std::string_view t)
{
    const std::size_t n = std::min(s.size(), t.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char c = s[i] >= 'a' && s[i] <= 'z' ? static_cast<char>(s[i] - 32) : s[i];
        if (c != t[i])
            return static_cast<unsigned char>(c) < static_cast<unsigned char>(t[i]) ? -1 : 1;
    }
    return s.size() < t.size() ? -1 : s.size() > t.size() ? 1 : 0;
}

// Whether `codice` passes the code range at once because both bounds are those of empty boxes
// (Chr(0) and Chr(255)) and its first character past the blanks is plain ASCII other than
// Chr(0): in capitals that character is still one byte between the two, so the code lies
// between them whatever follows. False says nothing: the range is then tested in full.
bool traGliEstremiVuoti(std::string_view codice, const std::string& da, const std::string& a)
{
    if (da.size() != 1 || da[0] != '\0' || a.size() != 1 || a[0] != '\xff')
        return false;
    size_t at = 0;
    while (at < codice.size() && codice[at] == ' ')
        ++at;
    return at < codice.size() && codice[at] != '\0' &&
           static_cast<unsigned char>(codice[at]) < 0x80;
}

// iniziaCon of a supplier code as stored: plain ASCII bytes of the full width are the decoded
// text itself. Its bytes are compared where they stand up to the first that differs from the
// prefix: those before it and it being plain ASCII are the same characters in the decoded text,
// so the verdict is the decoded text's. A byte of another kind met first has the code decoded.
template <auto member>
bool fornitoreIniziaCon(vb::RecordBytes<RecArticolo> art, const std::string& prefix, long n)
{
    const std::string_view s = art.stored<member>();
    if (s.size() == vb::RecordBytes<RecArticolo>::storedSize<member>() &&
        s.size() >= prefix.size()) {
        size_t i = 0;
        for (; i < prefix.size(); ++i) {
            if ((static_cast<unsigned char>(s[i]) & 0x80) != 0)
                break;
            if (vb::upperAscii(s[i]) != prefix[i])
                return false;
        }
        if (i == prefix.size())
            return true;
    }
    // A code cut short by the record, shorter than the prefix or met with a byte not of plain
    // ASCII: its decoded text.
    return iniziaCon(art.get<member>(), prefix, n);
}

} // namespace

ArticleFilter ArticleFilter::of(const std::string& da, const std::string& a,
                                const std::string& fornitore, const std::string& descrizione,
                                int categoria)
{
    ArticleFilter f;
    f.da = maiuscolo(da);
    f.a = maiuscolo(a);
    if (f.da.empty())
        f.da = std::string(1, '\0');
    if (f.a.empty())
        f.a = std::string(1, '\xff');
    f.fornitore = maiuscolo(fornitore);
    f.descrizione = maiuscolo(descrizione);
    f.categoria = categoria;
    return f;
}

bool ArticleFilter::passa(const RecArticolo& art) const
{
    if (!fornitore.empty()) {
        const long n = static_cast<long>(fornitore.size());
        bool trovato = false;
        for (const std::string* f : {&art.codfornitore1, &art.codfornitore2, &art.codfornitore3})
            trovato = trovato || iniziaCon(*f, fornitore, n);
        if (!trovato)
            return false;
    }
    return passaResto(art);
}

bool ArticleFilter::passaFornitore(vb::RecordBytes<RecArticolo> art) const
{
    if (fornitore.empty())
        return true;
    const long n = static_cast<long>(fornitore.size());
    return fornitoreIniziaCon<&RecArticolo::codfornitore1>(art, fornitore, n) ||
           fornitoreIniziaCon<&RecArticolo::codfornitore2>(art, fornitore, n) ||
           fornitoreIniziaCon<&RecArticolo::codfornitore3>(art, fornitore, n);
}

bool ArticleFilter::passaResto(const RecArticolo& art) const
{
    if (categoria >= 1 && vb::val(art.categoria) + 1 != categoria)
        return false;
    if (!traGliEstremiVuoti(art.codice, da, a)) {
        // A code of plain ASCII is compared in capitals where it stands, another through them.
        const std::string_view codice = vb::trimView(art.codice);
        if (vb::isAscii(codice)) {
            if (confrontaMaiuscolo(codice, da) < 0 || confrontaMaiuscolo(codice, a) > 0)
                return false;
        } else {
            const std::string maiuscole = vb::ucase(codice);
            if (da > maiuscole || maiuscole > a)
                return false;
        }
    }
    if (!descrizione.empty() &&
        vb::left(vb::ucase(art.descrizione), static_cast<long>(descrizione.size())) != descrizione)
        return false;
    return art.eliminato == 0;
}

CategoryNames leggicategorie(ReportProgram& program)
{
    vb::Err err;
    const std::string path = program.companyFile("ambrelo.tb2");
    const auto table = archives::CategoryTable::read(err, path);
    if (table.unreadable)
        forms::showFileError(program.app(), err, path);
    CategoryNames names{};
    for (int k = 1; k <= archives::CategoryTable::categories; ++k)
        names[static_cast<size_t>(k)] = table.lines[static_cast<size_t>(k - 1)];
    return names;
}

CategoryNames leggecategorieart(ReportProgram& program, forms::ComboBox& combo)
{
    CategoryNames names = leggicategorie(program);
    listacategorie(combo, names);
    return names;
}

const std::string& nomeCategoria(const CategoryNames& names, const RecArticolo& article)
{
    return nomeCategoria(names, article.categoria);
}

const std::string& nomeCategoria(const CategoryNames& names, const std::string& categoria)
{
    static const std::string nessuno;
    // A position of up to three digits followed by blanks, as the files hold it, read at once
    // (what val gives for it); any other text through val.
    size_t at = 0;
    unsigned posizione = 0;
    while (at < categoria.size() && at < 3 && categoria[at] >= '0' && categoria[at] <= '9')
        posizione = posizione * 10 + static_cast<unsigned>(categoria[at++] - '0');
    size_t fine = at;
    while (fine < categoria.size() && categoria[fine] == ' ')
        ++fine;
    if (at > 0 && fine == categoria.size())
        return posizione + 1 <= 200 ? names[posizione + 1] : nessuno;
    const double n = vb::val(categoria) + 1;
    return n >= 1 && n <= 200 ? names[static_cast<size_t>(n)] : nessuno;
}

void listacategorie(forms::ComboBox& list, const CategoryNames& names)
{
    list.clear();
    list.addItem("Tutte le categorie");
    for (size_t k = 1; k < names.size(); ++k)
        list.addItem(names[k]);
    list.setListIndex(0);
}

void celleArticolo(forms::FlexGrid& grid, int r, int chiave, int record, long n,
                   const RecArticolo& article, const std::string& categoria)
{
    grid.setTextMatrix(r, record, std::to_string(n));
    grid.setTextMatrix(r, chiave, article.codice);
    grid.setTextMatrix(r, chiave + 1, article.descrizione);
    grid.setTextMatrix(r, chiave + 2, categoria);
    grid.setTextMatrix(r, 0, article.codice);
    grid.setTextMatrix(r, 1, article.descrizione);
    grid.setTextMatrix(r, 2, categoria);
}

bool elencaArticoli(AccountingFiles& files, long count, const ArticleFilter& filter,
                    const std::function<bool(long, const RecArticolo&)>& each, std::string& failed)
{
    return elencaArticoliDi<>(files, count, filter, each, failed);
}

} // namespace amb::reportprogram
