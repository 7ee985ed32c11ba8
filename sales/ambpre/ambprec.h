#pragma once
// The transport dialog of an acceptance `ambprec` ("Emissione DDT"): the quote list fills its
// customer boxes from the quote before showing it; its activation proposes the next DDT number
// and today's date, fills the transport lists and stands the customer scroll bar on the
// quote's customer without rewriting the boxes. Another customer can be picked by the bar, the
// name search or the selection list. "Continua" takes the customer shown and opens the
// acceptance rows form; the dialog stays loaded, hidden, and the rows form reads its boxes.

#include "common/docheader/transport_data.h"
#include "sales/ambpre/quote_header.h"

namespace ambpre {

// The caller code of this window for the selection list.
inline constexpr int codiceAmbprec = 57;

// `Text3` boxes of the dialog.
inline constexpr int casellaNumeroDdt = 0;
inline constexpr int casellaDataDdt = 1;
inline constexpr int casellaColli = 2;
inline constexpr int casellaPeso = 3;
inline constexpr int casellaDataTrasporto = 4;
inline constexpr int casellaOraTrasporto = 5;

class Ambprec : public amb::docheader::DdtHeader
{
public:
    static constexpr int campiPreventivo = campiDocumento;

    explicit Ambprec(Program& program);

private:
    void Form_Load();
    void Form_Activate();
    void HScroll1_Change();
    void bottone_Click(int index);
    // The transport reasons and appearances of the goods of the code tables, the carriage
    // terms and the transport choices.
    void caricaliste();

    Program& program_;
};

} // namespace ambpre
