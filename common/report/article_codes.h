#pragma once
// The article codes a document's printout shows, read before anything is printed: an article
// archive that cannot be read is said naming its file, never printed as blank codes.
//
//     amb::report::DatiFattura d = datistampa();
//     if (!amb::report::codiciarticoli(app(), files.art, d))
//         return;                                   // said; nothing printed

#include "common/records/article.h"
#include "common/report/invoice_page.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"

namespace forms {
class Application;
}

namespace amb::report {

// The code of each row's article (record `numart`, cut to `larghezza` characters; none for a
// row without article) into `dati.codici`, each article read once; the rows then print those
// codes. False when an article cannot be read: said naming the file, `dati` left as it was.
[[nodiscard]] bool codiciarticoli(forms::Application& app,
                                  vb::Archive<records::RecArticolo>& art, DatiFattura& dati,
                                  int larghezza = 15);

// The same for a printout that hands its failures back: false with the failed read in `err`
// (its file the archive's), for the caller to say.
[[nodiscard]] bool codiciarticoli(vb::Err& err, vb::Archive<records::RecArticolo>& art,
                                  DatiFattura& dati, int larghezza = 15);

} // namespace amb::report
