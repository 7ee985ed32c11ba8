/*
 * Collects the article code of each document row before printing starts. One overload reads the
 * archive and hands a failed read back in `err`; the other calls it and shows that error with the
 * archive's path. Codes gather in a local vector, moved into `dati` only after the last read has
 * succeeded.
 */
#include "common/report/article_codes.h"

#include "platform/forms/file_error.h"
#include "platform/vb/strings.h"

#include <map>
#include <string>
#include <vector>

namespace amb::report {

bool codiciarticoli(vb::Err& err, vb::Archive<records::RecArticolo>& art, DatiFattura& dati,
                    int larghezza)
{
    std::map<long, std::string> letti;
    std::vector<std::string> codici(dati.righe.size());
    for (size_t i = 0; i < dati.righe.size(); ++i) {
        const long n = dati.righe[i].numart;
        if (n < 1)
            continue;
        // Rows sharing an article reuse the code already cut: numbers 7, 3, 7 cost two reads.
        auto it = letti.find(n);
        if (it == letti.end()) {
            records::RecArticolo a;
            if (art.read(n, a) == vb::ReadStatus::Failed) {
                err = art.file().err();
                art.file().err().dismiss("handed to the caller, who says it");
                return false;
            }
            it = letti.emplace(n, vb::left(a.codice, larghezza)).first;
        }
        codici[i] = it->second;
    }
    dati.codici = std::move(codici);
    dati.codiceArticolo = nullptr;
    return true;
}

bool codiciarticoli(forms::Application& app, vb::Archive<records::RecArticolo>& art,
                    DatiFattura& dati, int larghezza)
{
    vb::Err err;
    if (codiciarticoli(err, art, dati, larghezza))
        return true;
    return forms::showFileError(app, err, art.path());
}

} // namespace amb::report
