/*
 * Gives the shared register window the values and the side of the issued invoices' collections,
 * and opens the detail by customer from it when the window asks.
 */
#include "reports/ambstci/program.h"

namespace ambstci {

using amb::records::CounterSlot;

const amb::reportprogram::ReportValues valori{"ambstci",
                                              "Registro incassi fatture emesse",
                                              "tot cli src fte f2e",
                                              {CounterSlot::FattureEmesse},
                                              28,
                                              "Stampa registro incassi fatture emesse",
                                              "Registro incassi fatture emesse",
                                              "registroincassi.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : SideProgram(host, std::move(install), std::move(arguments), ambstci::valori,
                  amb::reportprogram::registroIncassi())
{
    // The callback holds this program's address, so it may be called only while the program lives.
    window().apriDettaglio = [this] { ambstcii().show(); };
}

amb::reportprogram::RegisterDetailWindow& Program::ambstcii()
{
    // The window is made at the first request and its address kept; later requests return the same
    // window.
    if (!detail_)
        detail_ = &make<amb::reportprogram::RegisterDetailWindow>(
            *this, amb::reportprogram::registroIncassi());
    return *detail_;
}

} // namespace ambstci
