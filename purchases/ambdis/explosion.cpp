/*
 * Walks a composition sheet line by line and goes down into the sheets of the components that are
 * products, calling the window's rule on each line before its sub-lines. A run resets the counters
 * and the article cache, loads the table from product to sheet and then recurses one level at a
 * time. Read failures do not stop the walk: they are counted, cleared from the shared error state
 * and walked as empty records, so the caller asks for the message afterwards.
 */
#include "purchases/ambdis/explosion.h"

#include "platform/vb/records.h"
#include "platform/vb/strings.h"
#include "purchases/ambdis/dis_files.h"

namespace ambdis {

using amb::archives::sheetLines;
using amb::archives::sheetRecord;
using amb::records::RecArticolo;
using amb::records::RecProdotto;

// The error is dismissed once counted, because a pending one would be counted again by the checks
// in run and would make readSheet give up its single read.
RecProdotto Explosion::readLine(int32_t sheet, int record)
{
    RecProdotto r;
    if (files_.pro.read(sheetRecord(sheet, record), r) == vb::ReadStatus::Failed) {
        ++unreadable_;
        unreadableFile_ = files_.pro.path();
        files_.err.dismiss("counted, told once after the walk");
        r = RecProdotto{};
    }
    return r;
}

void Explosion::readSheet(int32_t sheet, std::vector<RecProdotto>& lines)
{
    // The records are decoded into those of the walk before, whose texts keep their memory.
    lines.resize(sheetLines);
    const auto empty = [](RecProdotto& r) {
        r.prodotto = 0;
        r.riservato1.clear();
        r.componente = 0;
        r.quantita = 0;
        r.prezzo = 0;
        r.descrizione.clear();
        r.riservato2.clear();
        r.riservato3.clear();
        r.stato.clear();
    };
    // The sheet's lines in one read; when that read fails, each is read on its own, so that
    // only a record that cannot be read comes back empty (and is counted).
    vb::RandomFile& file = files_.pro.file();
    // With an error already pending, a failure of the run could not be told from it, so the lines
    // are then read singly.
    const bool clean = !file.err();
    if (clean)
        file.readRun(sheetRecord(sheet, 1), sheetLines, run_);
    const bool inRun = clean && !file.err();
    if (clean && !inRun)
        file.err().dismiss("the lines are read one by one, which tells each failure anew");
    constexpr auto length = static_cast<size_t>(RecProdotto::length);
    for (int i = 1; i <= sheetLines; ++i) {
        const size_t at = static_cast<size_t>(i - 1) * length;
        RecProdotto& r = lines[static_cast<size_t>(i - 1)];
        if (!inRun) {
            r = readLine(sheet, i);
        } else if (at < run_.size()) {
            // A record the file ends inside reads with zeros past the end, as a single read
            // gives it.
            std::string_view bytes = std::string_view(run_).substr(at, length);
            if (bytes.size() < length) {
                partial_.assign(bytes);
                partial_.resize(length, '\0');
                bytes = partial_;
            }
            // Emptied first because only five members are decoded; the others would keep texts of
            // an earlier sheet.
            empty(r);
            vb::decodeMembers<RecProdotto, &RecProdotto::prodotto, &RecProdotto::componente,
                              &RecProdotto::quantita, &RecProdotto::prezzo,
                              &RecProdotto::descrizione>(bytes, r);
        } else {
            // The sheet's lines past the end of the file are empty and do not count as unreadable.
            empty(r);
        }
    }
}

// Reads an article once a walk, failures included: a failed one is kept as an empty article with
// its mark. The reference stays good while more articles are added, since an unordered_map does
// not move its elements; it ends when run clears the map.
const Explosion::KeptArticle& Explosion::article(int16_t n)
{
    auto found = articles_.find(n);
    if (found == articles_.end()) {
        KeptArticle k;
        k.failed = files_.art.read(n, k.article) == vb::ReadStatus::Failed;
        if (k.failed) {
            files_.err.dismiss("counted, told once after the walk");
            k.article = RecArticolo{};
        }
        found = articles_.emplace(n, std::move(k)).first;
    }
    return found->second;
}

void Explosion::run(int32_t sheet, int limit, const LineRule& rule)
{
    unreadable_ = 0;
    articles_.clear();
    unreadableFile_.clear();
    articleCount_ = files_.sheets.articleCount();
    sheets_ = files_.sheets.sheetsByProduct();
    // One check covers both reads above, the count and the sheet table.
    if (files_.err) {
        ++unreadable_;
        unreadableFile_ = files_.err.file();
        files_.err.dismiss("counted, told once after the walk");
    }
    product_ = RecArticolo{};
    productRecord_ = 0;
    // Without a sheet the product stays empty and the rule is not called, so no row comes from an
    // earlier product.
    if (sheet < 1)
        return;
    const RecProdotto head = readLine(sheet, 1);
    productRecord_ = head.prodotto;
    if (head.prodotto >= 1 && head.prodotto <= articleCount_)
        product_ = files_.art.get(head.prodotto);
    if (files_.err) {
        ++unreadable_;
        unreadableFile_ = files_.art.path();
        files_.err.dismiss("counted, told once after the walk");
    }
    level(1, sheet, 1, limit, rule);
}

// The quantity is multiplied along the path. A line of 2 whose rule returns 2 makes a stored 3
// below it 6; if that in turn hands down 6, a stored 0.5 at level 3 becomes 3.
void Explosion::level(int m, int32_t sheet, double multiplier, int limit, const LineRule& rule)
{
    // Each level's lines in their own buffer, kept from one sheet (and walk) to the next.
    std::vector<RecProdotto>& lines = levels_[static_cast<size_t>(m - 1)];
    readSheet(sheet, lines);
    // One line for the sheet, each record put into it in turn.
    ExplodedLine l;
    l.level = m;
    for (int i = 1; i <= sheetLines; ++i) {
        l.line = lines[static_cast<size_t>(i - 1)];
        if (m > 1)
            l.line.quantita *= multiplier;
        l.quantita = l.line.quantita;
        const int16_t a = l.line.componente;
        l.valid = a >= 1 && a <= articleCount_;
        l.articolo = 0;
        l.product = false;
        if (l.valid) {
            l.articolo = a;
            const KeptArticle& k = article(a);
            // Counted at every line that names the article, though the file was read once: three
            // lines on one bad article add 3.
            if (k.failed) {
                ++unreadable_;
                unreadableFile_ = files_.art.path();
            }
            l.article = &k.article;
            l.product = k.article.prodotto == 1;
        } else {
            l.article = &noArticle;
        }
        // The rule sees all 200 lines, empty ones too, and must itself decide which make a row.
        const std::optional<double> down = rule(l);
        // The level limit also ends the walk of a product that contains itself, directly or
        // through another.
        if (!down || !l.product || m >= limit || m >= maxLevel)
            continue;
        const auto found = sheets_.find(a);
        // A product with no sheet in use simply has no sub-lines.
        if (found != sheets_.end())
            level(m + 1, found->second, *down, limit, rule);
    }
}

std::string Explosion::unreadableMessage() const
{
    if (unreadable_ == 0)
        return {};
    return "Non è stato possibile leggere " + std::to_string(unreadable_) + " record del file " +
           unreadableFile_ +
           ": le righe corrispondenti sono vuote e la distinta può essere incompleta.";
}

std::string Explosion::indented(const ExplodedLine& l)
{
    // At level 3 this gives 10 blanks and one more, then code and description.
    std::string text = vb::space(5 * (l.level - 1)) + " ";
    if (l.valid)
        text += vb::trim(l.article->codice) + " - ";
    return text + l.line.descrizione;
}

} // namespace ambdis
