#include "purchases/ambdis/explosion.h"

#include "platform/vb/strings.h"
#include "purchases/ambdis/dis_files.h"

namespace ambdis {

using amb::archives::sheetLines;
using amb::archives::sheetRecord;
using amb::records::RecArticolo;
using amb::records::RecProdotto;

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

void Explosion::run(int32_t sheet, int limit, const LineRule& rule)
{
    unreadable_ = 0;
    unreadableFile_.clear();
    articleCount_ = files_.sheets.articleCount();
    sheets_ = files_.sheets.sheetsByProduct();
    if (files_.err) {
        ++unreadable_;
        unreadableFile_ = files_.err.file();
        files_.err.dismiss("counted, told once after the walk");
    }
    product_ = RecArticolo{};
    productRecord_ = 0;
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

void Explosion::level(int m, int32_t sheet, double multiplier, int limit, const LineRule& rule)
{
    for (int i = 1; i <= sheetLines; ++i) {
        ExplodedLine l;
        l.level = m;
        l.line = readLine(sheet, i);
        if (m > 1)
            l.line.quantita *= multiplier;
        l.quantita = l.line.quantita;
        const int16_t a = l.line.componente;
        l.valid = a >= 1 && a <= articleCount_;
        if (l.valid) {
            l.articolo = a;
            if (files_.art.read(a, l.article) == vb::ReadStatus::Failed) {
                ++unreadable_;
                unreadableFile_ = files_.art.path();
                files_.err.dismiss("counted, told once after the walk");
                l.article = RecArticolo{};
            }
            l.product = l.article.prodotto == 1;
        }
        const std::optional<double> down = rule(l);
        if (!down || !l.product || m >= limit || m >= maxLevel)
            continue;
        const auto found = sheets_.find(a);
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
    std::string text = vb::space(5 * (l.level - 1)) + " ";
    if (l.valid)
        text += vb::trim(l.article.codice) + " - ";
    return text + l.line.descrizione;
}

} // namespace ambdis
