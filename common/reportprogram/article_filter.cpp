#include "common/reportprogram/article_filter.h"

#include "common/archives/category_table.h"
#include "platform/forms/file_error.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"

namespace amb::reportprogram {

using records::RecArticolo;
using records::RecIndiceCod;

namespace {

std::string maiuscolo(const std::string& s)
{
    return vb::ucase(vb::trim(s));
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
            trovato = trovato || vb::left(vb::ucase(*f), n) == fornitore;
        if (!trovato)
            return false;
    }
    if (categoria >= 1 && vb::val(art.categoria) + 1 != categoria)
        return false;
    const std::string codice = maiuscolo(art.codice);
    if (da > codice || codice > a)
        return false;
    if (!descrizione.empty() &&
        vb::left(vb::ucase(art.descrizione), static_cast<long>(descrizione.size())) != descrizione)
        return false;
    return art.eliminato == 0;
}

CategoryNames caricacategorie(ReportProgram& program, forms::ComboBox& combo)
{
    CategoryNames names = leggicategorie(program);
    combo.clear();
    combo.addItem("Tutte le categorie");
    for (size_t k = 1; k < names.size(); ++k)
        combo.addItem(names[k]);
    combo.setListIndex(0);
    return names;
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

std::string nomeCategoria(const CategoryNames& names, const RecArticolo& article)
{
    const double n = vb::val(article.categoria) + 1;
    return n >= 1 && n <= 200 ? names[static_cast<size_t>(n)] : std::string();
}

bool elencaArticoli(AccountingFiles& files, long count, const ArticleFilter& filter,
                    const std::function<bool(long, const RecArticolo&)>& each, std::string& failed)
{
    bool letti = true;
    const bool indice = vb::scan(files.sra, 1, count, [&](long, vb::RecordBytes<RecIndiceCod> e) {
        const long at = e.get<&RecIndiceCod::record>();
        if (at < 1)
            return true;
        RecArticolo a;
        const vb::ReadStatus s = files.art.read(at, a);
        if (s == vb::ReadStatus::Failed) {
            letti = false;
            return false;
        }
        if (s != vb::ReadStatus::Found || !filter.passa(a))
            return true;
        return each(at, a);
    });
    if (!indice)
        failed = files.sra.path();
    else if (!letti)
        failed = files.art.path();
    return indice && letti;
}

} // namespace amb::reportprogram
