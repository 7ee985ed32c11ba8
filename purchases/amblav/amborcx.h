#pragma once
// The header of a new processing entry `amborcx` ("Selezione cliente"): each opening from the
// register proposes the next entry number, the working date as registration and expected
// return date, empty references and the first customer of the name index; the confirmation
// checks the two dates (exactly dd/mm/yyyy) and the customer and opens the entry's rows. The
// window then stays loaded, hidden: the rows window reads its boxes when it saves.

#include "purchases/amblav/lav_header.h"

namespace amblav {

// The caller code of this window for the selection list.
inline constexpr int codiceAmborcx = 51;

class Amborcx : public LavHeader
{
public:
    explicit Amborcx(Program& program);

private:
    void Form_Load();
    void Form_Activate();
    void bottone_Click(int index);
};

} // namespace amblav
