/*
 * Builds the windows of the quote program once, at construction, and links them to the customer
 * list and the reports. Ownership passes through `own`, and the plain pointers kept here serve the
 * accessors by which the windows reach one another.
 */
#include "sales/ambpre/program.h"

#include "common/ambsel/ambsel.h"
#include "common/docreports/docreports.h"
#include "sales/ambpre/ambpre.h"
#include "sales/ambpre/ambprea.h"
#include "sales/ambpre/ambprec.h"
#include "sales/ambpre/ambprem.h"
#include "sales/ambpre/ambpres.h"
#include "sales/ambpre/ambprex.h"
#include "sales/ambpre/ambprez.h"

namespace ambpre {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    ambpre_ = &own(std::make_unique<Ambpre>(*this));
    setMainForm(*ambpre_);
    ambprex_ = &own(std::make_unique<Ambprex>(*this));
    ambprem_ = &own(std::make_unique<Ambprem>(*this));
    ambprez_ = &own(std::make_unique<Ambprez>(*this));
    ambpres_ = &own(std::make_unique<Ambpres>(*this));
    ambprec_ = &own(std::make_unique<Ambprec>(*this));
    ambprea_ = &own(std::make_unique<Ambprea>(*this));
    // The header dialogs must already exist here, as their pointers are dereferenced to register
    // them.
    makeCustomerList(codicechiamante, "ambpre", *ambprex_, ambprex_->nome);
    amb::ambsel::registraChiamante(ambsel(), "ambpre", *ambprem_, ambprem_->nome);
    amb::ambsel::registraChiamante(ambsel(), "ambpre", *ambprec_, ambprec_->nome);

    using namespace amb::docreports;
    // The code tables are loaded when a caller asks for them, not while the program is being
    // built.
    auto tabelleLette = [this]() -> const amb::archives::CodeTables& {
        caricatabelle();
        return tabelle();
    };
    const Archivi archivi{files().tot,  files().cli, files().src,
                          files().art,  files().sra, lettorePreventivi(files().prv, files().tot),
                          tabelleLette, reportpronto};
    auto finestre = finestreReport(reportContext(), archivi, variantePreventivi);
    // `reports_` has five places, so the set may hold at most five windows, in button order.
    for (size_t i = 0; i < finestre.size(); ++i) {
        reports_[i] = &own(std::move(finestre[i]));
        reports_[i]->showOnClose(*ambpre_);
    }
}

amb::docreports::DocReport& Program::report(int bottone)
{
    // Button 3 gives index 0 and button 7 index 4; 2 or 8 falls outside the array and `at` throws.
    return *reports_.at(static_cast<size_t>(bottone - 3));
}

} // namespace ambpre
