#pragma once
// The barcode index `ambrelo.srb` of the articles: rebuilt on request from the articles, one
// entry per article record sorted by barcode, and searched by the programs that read a
// barcode.
//
//     amb::archives::rebuildBarcodeIndex(articles, barcodes, tot);
//     long record = amb::archives::findBarcode(barcodes, tot, "8001234567890");

#include "common/archives/counters_file.h"
#include "common/archives/index_sort.h"
#include "common/archives/master_archive.h"
#include "common/records/article.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <optional>
#include <string>

namespace amb::archives {

// Writes entry i for article record i (1 .. the count of counters slot 3): the trimmed
// barcode, blank for a deleted article, then sorts the entries. The counters are not changed;
// entries after the count left by an earlier, larger archive stay as they are. False when an
// article could not be read (nothing written; the error is in the articles' Err) or an entry
// could not be written (the error is in the barcode index's Err).
[[nodiscard]] bool rebuildBarcodeIndex(vb::Archive<records::RecArticolo>& articles,
                                       vb::Archive<records::RecIndiceBar>& barcodes,
                                       CountersFile& counters, const Progress& progress = {});

// The record number of an article whose barcode equals `barcode` (trimmed), found by
// bisection in the sorted barcode index; 0 when none matches or the barcode is blank; none
// when an entry cannot be read (the error is in the index's Err).
std::optional<long> findBarcode(vb::Archive<records::RecIndiceBar>& barcodes,
                                CountersFile& counters, const std::string& barcode);

// The barcode pass of the article searches: the first code-index position, 1 .. count of
// slot 3, whose article's barcode begins with `key` (upper case; the 13 characters not
// trimmed); deleted articles are reached too. 0 when none does; none when an index entry or
// an article cannot be read (the error is in its archive's Err).
std::optional<long> findBarcodePrefix(vb::Archive<records::RecArticolo>& articles,
                                      vb::Archive<records::RecIndiceCod>& codes,
                                      CountersFile& counters, const std::string& key);

// The search of the article windows: the code index by the start of the code
// (MasterArchive::search, with `picked` the record picked in the selection list), then the
// barcodes (findBarcodePrefix); 0 when neither finds `key`, none when a file cannot be read (the
// error is in its archive's Err).
inline std::optional<long> findArticleCode(MasterArchive<ArticleMaster>& master,
                                           vb::Archive<records::RecArticolo>& articles,
                                           vb::Archive<records::RecIndiceCod>& codes,
                                           CountersFile& counters, const std::string& key,
                                           long picked = 0)
{
    const long hit = master.search(key, picked);
    return hit != 0 ? hit : findBarcodePrefix(articles, codes, counters, key);
}

// Deletes an article through its master: the mark takes the first place of the 15-character
// code, so a code of 15 characters keeps its last character in the first place of
// `riservato`, which no other program reads, and gets it back when recovered. `article` is the
// record as loaded; the changed fields are put over the file's record (MasterArchive::change).
[[nodiscard]] vb::SaveStatus markArticleDeleted(MasterArchive<ArticleMaster>& articles,
                                                const MasterPlace& at,
                                                records::RecArticolo& article);
// Recovers it: the mark taken away and the kept character put back in place 15; `riservato`
// is blank again.
[[nodiscard]] vb::SaveStatus recoverArticle(MasterArchive<ArticleMaster>& articles,
                                            const MasterPlace& at, records::RecArticolo& article);

// The files of the articles that the article programs hold open for their run, shared on
// the company folder (a missing file is created empty by the open): the counters, the
// articles with their code and barcode indexes, and the code index's master. A program's own
// files extend it and open after these.
struct ArticleFileSet
{
    explicit ArticleFileSet(vb::Err& e)
        : err(e), tot(e), art(e), sra(e), srb(e), articles(art, sra, tot)
    {
    }
    // The company's file `ambrelo.<ext>`.
    static std::string companyFile(const vb::Installation& install, int company,
                                   const std::string& ext)
    {
        return install.companyFile(company, "ambrelo." + ext);
    }
    // Opens the four files (errors recorded, to be cleared by the caller once its own are
    // open).
    void openArticles(const vb::Installation& install, int company)
    {
        tot.open(companyFile(install, company, "tot"));
        art.open(companyFile(install, company, "art"));
        sra.open(companyFile(install, company, "sra"));
        srb.open(companyFile(install, company, "srb"));
    }
    void closeArticles()
    {
        tot.close();
        art.close();
        sra.close();
        srb.close();
    }
    // The search of the article windows over these files (findArticleCode).
    std::optional<long> findCode(const std::string& key, long picked = 0)
    {
        return findArticleCode(articles, art, sra, tot, key, picked);
    }

    vb::Err& err;
    CountersFile tot;
    vb::Archive<records::RecArticolo> art;
    vb::Archive<records::RecIndiceCod> sra;
    vb::Archive<records::RecIndiceBar> srb;
    MasterArchive<ArticleMaster> articles;
};

} // namespace amb::archives
