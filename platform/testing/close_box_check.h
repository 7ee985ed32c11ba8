#pragma once
// The sweep of a window's close box: what the person typed into a record the window edits is
// never dropped by the close box unasked.
//
//     EXPECT_EQ(ambtest::closeBoxFaults(program->ambcli(), host), std::vector<std::string>{});

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/testing/headless_host.h"

namespace ambtest {

// The window as it shows now: the person types into its first text box in tab order that is bound
// to a record's field (forms/bound_texts.h; a rows grid's description and unit cells are bound to
// the line's fields) and takes the typing, then presses the close box, each question then answered
// as Escape answers it (No, Cancel), whatever the test scripted for its own steps (a standing
// answer, the queue). The window's fault, one text, is its going (hidden or unloaded) without a
// question of two buttons or more ("ambcli drops what was typed into Text2(0) without asking"), or
// after one answered No ("... after No was answered"), or its staying with the typing gone. Empty
// when the window asks and stays with what was typed, stays unasked, or has no such box that takes
// typing; also when it goes unasked having stored what was typed, which `stored`, given the box's
// text, tells (a window whose leaving stores its record). The window may be left changed, or gone:
// the sweep is a test's last step on it.
std::vector<std::string>
closeBoxFaults(forms::Form& form, HeadlessHost& host,
               const std::function<bool(const std::string& typed)>& stored = {});

// The same for a window that `opener` opened, and then its way back: once the close box goes on,
// unasked or with its question answered Yes (the window is closed again for it when it asked and
// stayed), the window is out of sight and `opener` is the active window again. Its fault is its
// staying ("ambftek stays after Yes") or its going elsewhere ("ambftek goes back to ambfte, not
// to ambftea"), the opener left hidden or under another window.
std::vector<std::string> closeBoxFaults(forms::Form& form, forms::Form& opener, HeadlessHost& host);

// The same, the person typing into `box`: for a window whose boxes hold the lines of a text file
// rather than fields of a width, which no binding marks. A box that takes no typing is the
// test's fault ("ambstigi takes no typing into Text1(0)").
std::vector<std::string> closeBoxFaults(forms::Form& form, forms::TextBox& box, forms::Form& opener,
                                        HeadlessHost& host);
// The same for a window whose close box has no window to go back to (it ends the program).
std::vector<std::string> closeBoxFaults(forms::Form& form, forms::TextBox& box, HeadlessHost& host);

// The same for a window holding a change the test made that no typing into a box makes (a tick,
// a menu mark, a column dragged, a folder chosen): the close box asks, and on No the window stays
// with the change, which `kept` tells; then, pressed again with its question answered Yes, the
// window goes. Its faults: "zullay drops the change without asking" (or "... after No was
// answered"), "zullay stays without the change", "zullay stays after Yes". The window is gone
// after it.
std::vector<std::string> changedCloseBoxFaults(forms::Form& form, HeadlessHost& host,
                                               const std::function<bool()>& kept);
// The same, and then the way back to `opener` as above.
std::vector<std::string> changedCloseBoxFaults(forms::Form& form, forms::Form& opener,
                                               HeadlessHost& host, const std::function<bool()>& kept);

} // namespace ambtest
