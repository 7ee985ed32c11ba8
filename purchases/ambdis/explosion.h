#pragma once
// The explosion of a product's composition sheet, shared by every window that shows a bill of
// materials: the 200 lines of the sheet in record order and, under a line whose article is a
// product, the lines of that product's sheet, depth first, down to the level limit (at most
// five levels). Each window gives only its line rule: whether the line makes a row, what the
// row shows and which multiplier its sub-lines get.
//
//     Explosion walk(files);
//     walk.run(sheet, limit, [&](const ExplodedLine& l) -> std::optional<double> {
//         ...write the row...; return l.product ? std::optional(l.quantita) : std::nullopt;
//     });
//     if (walk.unreadable()) ...tell once...
//
// The sub-product's sheet is the first sheet in use whose head names the article, looked up
// in a table read once at the start of each walk. A line's quantity at levels 2 to 5 is its
// stored quantity times the multiplier handed down, so a component shows the product of the
// quantities along its path.

#include "common/records/article.h"
#include "common/records/product.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace ambdis {

struct DisFiles;

inline constexpr int maxLevel = 5;

// What a line without a valid component shows of its article.
inline const amb::records::RecArticolo noArticle{};

struct ExplodedLine
{
    int level = 1; // 1 .. 5
    // As stored, its quantity multiplied below level 1; of a line read with its sheet only
    // the members the windows read (head, component, quantity, price, description).
    amb::records::RecProdotto line;
    double quantita = 0;               // the line's quantity (multiplied below level 1)
    int16_t articolo = 0;              // the component's record number when valid, else 0
    // The component when valid, else an empty article: kept by the walk, it lasts until the
    // walk's next run.
    const amb::records::RecArticolo* article = &noArticle;
    bool valid = false;                // 1 <= component <= article count
    bool product = false;              // the component is a product (its mark is 1)
};

// The line rule of a window: the multiplier to hand to the line's sub-lines when it is to be
// exploded (only asked to go down; a non-product or a line at the limit never goes down), or
// nullopt to stop there.
using LineRule = std::function<std::optional<double>(const ExplodedLine&)>;

class Explosion
{
public:
    explicit Explosion(DisFiles& files) : files_(files) {}

    // Walks sheet `sheet` to `limit` levels (1 .. 5); the counters are read again.
    void run(int32_t sheet, int limit, const LineRule& rule);
    // The product's own article, named by the head of the sheet walked last.
    const amb::records::RecArticolo& productArticle() const { return product_; }
    int16_t productRecord() const { return productRecord_; }
    // The records of the last walk that could not be read (each walked as an empty line).
    int unreadable() const { return unreadable_; }
    // A text for the unreadable records of the last walk, empty when all were read.
    std::string unreadableMessage() const;

    // The indentation and text of a row below level 1: 5 x (level - 1) blanks, a blank, the
    // trimmed code and " - " when the article is valid, then the stored description.
    static std::string indented(const ExplodedLine& l);

private:
    // An article as the walk read it, once a walk.
    struct KeptArticle
    {
        amb::records::RecArticolo article;
        bool failed = false;
    };

    void level(int m, int32_t sheet, double multiplier, int limit, const LineRule& rule);
    amb::records::RecProdotto readLine(int32_t sheet, int record);
    // The sheet's lines 1 .. 200 into `lines`.
    void readSheet(int32_t sheet, std::vector<amb::records::RecProdotto>& lines);
    const KeptArticle& article(int16_t n);

    DisFiles& files_;
    std::unordered_map<int16_t, int32_t> sheets_;
    std::unordered_map<int16_t, KeptArticle> articles_;
    std::string run_, partial_;
    std::array<std::vector<amb::records::RecProdotto>, maxLevel> levels_;
    int32_t articleCount_ = 0;
    amb::records::RecArticolo product_;
    int16_t productRecord_ = 0;
    int unreadable_ = 0;
    std::string unreadableFile_;
};

} // namespace ambdis
