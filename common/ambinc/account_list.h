#pragma once
// The chart list of a window that keys accounts by parts (group, ledger, account): its
// filling, the type-ahead by code and the search by description. The entry rows and the
// journal program's template window both use them.

#include "common/archives/counters_file.h"
#include "common/records/account.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/vb/archive.h"

#include <string>

namespace amb::ambinc {

// Shows `list` and fills it with every chart record 1 .. count of counters slot 6, in record
// order: "GG.MM.CCCC " and the 40 characters of the description. A chart record that cannot
// be read is said naming the file and leaves the list empty.
void caricalistaconti(forms::Application& app, forms::ListBox& list,
                      archives::CountersFile& counters, vb::Archive<records::RecConto>& chart);

// The type-ahead of part `part` (1 group, 2 ledger, 3 account) of a row whose boxes hold
// `cn1`, `cn2`, `cn3`: while `list` is enabled and `busy` is false, makes current the first
// entry that begins (in any case) with the parts up to `part` joined by points and `key`.
// No entry matching leaves the list as it was. `busy` is true only while the list moves.
void cercacodice(forms::ListBox& list, bool& busy, const std::string& cn1, const std::string& cn2,
                 const std::string& cn3, int part, int key);

// The search by description: while `list` is enabled and `busy` is false, makes current the
// first entry whose description (from character 12) begins with `typed` and `key`, in any
// case; none matching leaves no entry current.
void cercadescrizione(forms::ListBox& list, bool& busy, const std::string& typed, int key);

// A group or ledger box moves on after its second character: when `box` held one character
// and `key` is printable, the key goes into the box, is swallowed and `next` takes the focus.
void avanzadopodue(forms::TextBox& box, forms::TextBox& next, int& key);

// An account part box left: its number zero-filled to `width` digits, or empty when it reads
// as 0 (7 gives 07 or 0007; 0, 00 and an empty box give an empty box).
void paddaparte(forms::TextBox& box, int width);

// The search box opened over a row's description box: placed on it, given its text, shown
// and focused.
void apricerca(forms::TextBox& ccerca, const forms::TextBox& ds);

// Enter in the description (0) or document (1) box is swallowed; in box 0 it moves the focus
// to box 1.
void invioTesti(forms::ControlArray<forms::TextBox>& text1, int index, int& key);

} // namespace amb::ambinc
