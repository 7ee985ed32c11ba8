#pragma once
// The selection list as the windows that pick from it open it: the customer or supplier window
// (amb::masters::PartyBrowse::wireEvents, which lies on a floor below the list, so the program
// hands it in) and the search box of a document's customer window.

#include "common/ambsel/ambsel.h"
#include "common/masters/master_window.h"
#include "common/masters/party_controls.h"
#include "platform/forms/controls.h"

#include <cstdint>
#include <functional>
#include <utility>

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

// The search box `nome` of a window that picks from `program`'s selection list: Enter and the
// search button run `find`; the list button opens the list over `nome` under caller code
// `code`.
template <class P>
void wireListSearch(forms::TextBox& nome, forms::ImageButton& cerca, forms::ImageButton& lista,
                    P& program, int16_t& chiamante, int16_t code, std::function<void()> find)
{
    amb::masters::wireSearch(nome, cerca, lista, std::move(find),
                             [&program, &chiamante, code, &nome] {
                                 amb::ambsel::apriLista(program.ambsel(), chiamante, code, nome);
                             });
}

} // namespace amb::program
