/*
 * Sets the fixed values of the cash list and starts it, with the Ambstin window made as the
 * program's main form.
 */
#include "reports/ambstin/program.h"

#include "reports/ambstin/ambstin.h"

namespace ambstin {

using amb::records::CounterSlot;

// The order of the counter slots matters: the window uses contatori[0] for the accounts and
// contatori[1] for the journal entries.
const amb::reportprogram::ReportValues valori{"ambstin",
                                              "Elenco movimenti di cassa",
                                              "tot con gio",
                                              {CounterSlot::Conti, CounterSlot::MovimentiContabili},
                                              26,
                                              "Stampa elenco movimenti contabili",
                                              "Elenco movimenti di cassa",
                                              "movimentidicassa.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : ReportProgram(host, std::move(install), std::move(arguments), ambstin::valori)
{
    ambstin_ = &make<Ambstin>(*this);
    setMainForm(*ambstin_);
}

} // namespace ambstin
