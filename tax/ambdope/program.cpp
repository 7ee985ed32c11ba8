#include "tax/ambdope/program.h"

#include "common/ambivai/exclusions.h"
#include "tax/ambdope/ambdope.h"
#include "tax/ambdope/ambivak.h"
#include "tax/ambdope/ambivav.h"

namespace ambdope {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    ambdope_ = &own(std::make_unique<Ambdope>(*this));
    setMainForm(*ambdope_);
    ambivai_ = &own(std::make_unique<amb::ambivai::Esclusioni>(*this, *ambdope_));
    mostraEsclusioni = [this] {
        ambdope_->hide();
        ambivai_->show();
    };
    // Modeless beside the main window; while it is open a second request only brings it to
    // the front, its list and list mode kept.
    ambivak_ = &own(std::make_unique<Ambivak>(*this));
    mostraVerifica = [this] { ambivak_->show(); };
    ambivav_ = &own(std::make_unique<Ambivav>(*this));
    mostraVisualizzatore = [this] { ambivav_->apri(); };
}

void Program::apriarchivicom(std::optional<int> second)
{
    files().close();
    files().open(install(), company, second);
}

} // namespace ambdope
