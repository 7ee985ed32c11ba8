#pragma once
// The selection list of a customer or supplier window (amb::masters::PartyBrowse::wireEvents):
// the list lies on a floor above the masters' window, so the program hands it in.

#include "common/ambsel/ambsel.h"
#include "common/masters/master_window.h"
#include "common/masters/party_controls.h"
#include "platform/forms/controls.h"

#include <cstdint>

namespace amb::program {

// The list button opens `program`'s selection list over the search box `nome` under caller
// code `code`; back from a pick, the window's Activate shows the record of the row picked in
// `window` (its name may be empty or shared by others), else it sets `chiamante` back to 0.
template <class P, class M>
amb::masters::ListSteps partyList(P& program, int16_t& chiamante, int16_t code,
                                  const forms::TextBox& nome, amb::masters::MasterWindow<M>& window)
{
    return {[&program, &chiamante, code, &nome] {
                amb::ambsel::apriLista(program.ambsel(), chiamante, code, nome);
            },
            [&program, &chiamante, &window] {
                if (!amb::ambsel::ritornoDaLista(chiamante, [&program, &window] {
                        window.showPicked(program.ambsel().sceltoRecord());
                    }))
                    chiamante = 0;
            }};
}

} // namespace amb::program
