/*
 * Opens and closes the invoice archives of one or two companies and builds the two windows, wiring
 * the switch between them.
 */
#include "tax/ambdiva/program.h"

#include "common/ambivai/ambivai.h"
#include "tax/ambdiva/ambdiva.h"

namespace ambdiva {

void DivaFiles::open(const vb::Installation& install, int company, std::optional<int> second)
{
    corrente.open(install, company);
    seconda = second;
    if (second)
        confronto.open(install, *second);
}

void DivaFiles::close()
{
    corrente.close();
    confronto.close();
    seconda.reset();
}

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    ambdiva_ = &own(std::make_unique<Ambdiva>(*this));
    // The settings window receives a reference to the main one, so the main window has to exist
    // first.
    setMainForm(*ambdiva_);
    ambivai_ = &own(std::make_unique<amb::ambivai::Ambivai>(
        *this, amb::ambivai::tabelleCodiciIva, *ambdiva_));
    mostraImpostazioni = [this] {
        ambdiva_->hide();
        ambivai_->show();
    };
}

void Program::apriarchivicom(std::optional<int> second)
{
    // Opening without a second company leaves the comparison archives untouched, so closing first
    // is what drops an earlier one.
    files().close();
    files().open(install(), company, second);
}

} // namespace ambdiva
