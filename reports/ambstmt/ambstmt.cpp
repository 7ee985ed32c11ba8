/*
 * Lists the sales or the purchases of the filtered articles, as chosen when the window is built.
 * That choice picks the columns in the constructor and the pair of quantity and amount handed to
 * riga for each article.
 */
#include "reports/ambstmt/ambstmt.h"

#include "common/reportprogram/article_variants.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"

namespace ambstmt {

using amb::records::RecArticolo;

Ambstmt::Ambstmt(Program& program, Statistica statistica)
    : SoldGoodsWindow(program,
                      amb::reportprogram::variante(
                          statistica == Statistica::Acquisti
                              ? amb::reportprogram::ProgrammaArticoli::StatisticaAcquisti
                              : amb::reportprogram::ProgrammaArticoli::StatisticaVendite)
                          .colonne,
                      statistica == Statistica::Acquisti ? 120 : 0),
      statistica_(statistica)
{
}

void Ambstmt::elaborastatistica()
{
    comincia();
    // If the counters cannot be read the count is 0, so no article is listed.
    const long articoli = program_.leggicontatori() ? program_.contatori[0] : 0;
    const bool acquisti = statistica_ == Statistica::Acquisti;
    std::string failed;
    amb::reportprogram::elencaArticoli(
        program_.files(), articoli, filtro(),
        [&](long n, const RecArticolo& a) {
            // The result of riga goes back to elencaArticoli, which uses it to go on or stop.
            return acquisti ? riga(n, a, a.qtaacquistata, a.importoacquisti)
                            : riga(n, a, a.qtavenduta, a.importovendite);
        },
        failed);
    chiudi();
    if (!failed.empty())
        forms::showFileError(app(), program_.err(), failed);
}

} // namespace ambstmt
