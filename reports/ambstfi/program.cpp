/*
 * Sets up the payments register: the constructor passes the report's values and the payments side
 * to SideProgram, then connects the register window to its detail.
 */
#include "reports/ambstfi/program.h"

namespace ambstfi {

using amb::records::CounterSlot;

const amb::reportprogram::ReportValues valori{"ambstfi",
                                              "Registro pagamenti fatture ricevute",
                                              "tot for srf ftr f2r",
                                              {CounterSlot::FattureRicevute},
                                              28,
                                              "Stampa registro pagamenti fatture ricevute",
                                              "Registro pagamenti fatture ricevute",
                                              "registropagamenti.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : SideProgram(host, std::move(install), std::move(arguments), ambstfi::valori,
                  amb::reportprogram::registroPagamenti())
{
    // The callback captures this and makes no window yet; the detail is created only when
    // apriDettaglio first runs.
    window().apriDettaglio = [this] { ambstcii().show(); };
}

amb::reportprogram::RegisterDetailWindow& Program::ambstcii()
{
    // Later calls return the same window; detail_ only points to what make returned and is not
    // deleted here.
    if (!detail_)
        detail_ = &make<amb::reportprogram::RegisterDetailWindow>(
            *this, amb::reportprogram::registroPagamenti());
    return *detail_;
}

} // namespace ambstfi
