/*
 * Works out the totals of a document's lines and types the VAT breakdown into an editor's boxes.
 * totalirighe goes in three passes: the lines add their amounts to their VAT code, each code's
 * total is then turned into net and VAT, and the codes are summed together with the withholding.
 * VAT is thus rounded once per code, not per line. Both riportaiva functions write through carry.
 */
#include "common/docedit/row_totals.h"

#include "common/printing/number_format.h"
#include "platform/vb/numbers.h"

#include <cmath>

namespace amb::docedit {

TotaliRighe totalirighe(std::span<const RigaDoc> righe, const AliquoteRighe& aliquote,
                        bool scorporo, const printing::Settings& settings, int codiciAliquota)
{
    // Index 0 of the tables is not used here and they end at 16, so codiciAliquota may not exceed
    // 16.
    const size_t aliquoteUsate = static_cast<size_t>(codiciAliquota);
    using printing::arrotimporto;
    using printing::calcperc;
    TotaliRighe t;
    for (const RigaDoc& r : righe) {
        double amount = r.prezzo;
        if (r.quantita != 0 && r.quantita != quantitaSenzaPezzi) {
            t.pezzi += r.quantita;
            amount = arrotimporto(settings, r.prezzo * r.quantita);
            t.peso += r.peso * r.quantita;
        }
        // The second discount works on what the first leaves: 3 pieces at 10, less 10 and 5 per
        // cent, go 30, 27, 25.65.
        amount -= calcperc(settings, amount, r.sconto1);
        amount -= calcperc(settings, amount, r.sconto2);
        int code = r.iva;
        // With 12 codes, 14 is exemption 2, while 0 or 30 counts as code 1.
        if (code < 1 || code > 2 * codiciAliquota)
            code = 1;
        if (code <= codiciAliquota)
            t.riepilogoiva[static_cast<size_t>(code)].imponibile += amount;
        else
            t.riepilogoiva[static_cast<size_t>(code - codiciAliquota)].esente += amount;
    }
    const bool euro = settings.config[1] == "1";
    for (size_t i = 1; i <= aliquoteUsate; ++i) {
        LineaIva& l = t.riepilogoiva[i];
        const double rate = vb::val(aliquote.aliquote[i]);
        if (!scorporo) {
            l.imposta = printing::calcpercsup(settings, l.imponibile, rate);
            continue;
        }
        const double total = l.imponibile;
        // Without the skip, a zero total in lire would hand -0.5 to the rounding.
        if (total == 0) {
            l.imponibile = 0;
            l.imposta = 0;
            continue;
        }
        const double k = (rate + 100) / 100;
        // The euro net is the gross divided by k rounded half up to the cent, worked out in
        // cents over 100 + rate: a factor such as 1.04 has no exact binary form, so the
        // quotient of a net of exactly half a cent (1.17 / 1.04) would fall short of the half.
        const double net = euro ? std::floor(total * 10000 / (rate + 100) + 0.5) / 100
                                : arrotimporto(settings, total / k - 0.5);
        // VAT as the difference keeps net plus VAT equal to the gross: 122 at 22 per cent gives
        // 100 and 22.
        l.imposta = total - net;
        l.imponibile = total - l.imposta;
    }
    for (size_t i = 1; i <= aliquoteUsate; ++i) {
        const LineaIva& l = t.riepilogoiva[i];
        t.totaleImponibile += l.imponibile + l.esente;
        t.totaleComplessivo += l.imposta + l.imponibile + l.esente;
        const double withholding = vb::val(aliquote.ritenute[i]);
        if (withholding > 0 && l.imponibile != 0) {
            // The amounts add up over the codes but the percentage is overwritten: with 20 on code
            // 1 and 4 on code 3, 4 is what remains.
            t.aliquotaritenuta = withholding;
            t.importoritenuta += calcperc(settings, l.imponibile, withholding);
            t.imponibileritenuta += l.imponibile;
        }
    }
    return t;
}

namespace {

// VAT lines first .. last typed into boxes (line - offset), each amount as its cell text.
void carry(const TotaliRighe& t, int first, int last, int offset,
           forms::ControlArray<forms::TextBox>& impon, forms::ControlArray<forms::TextBox>& ivai,
           forms::ControlArray<forms::TextBox>& esent)
{
    auto amount = [](double v) { return v == 0 ? std::string() : LineEditor::numberText(v); };
    for (int i = first; i <= last; ++i) {
        const LineaIva& l = t.riepilogoiva[static_cast<size_t>(i)];
        impon[i - offset].setText(amount(l.imponibile));
        ivai[i - offset].setText(amount(l.imposta));
        esent[i - offset].setText(amount(l.esente));
    }
}

} // namespace

void riportaiva(const TotaliRighe& t, forms::VScrollBar& bar,
                forms::ControlArray<forms::TextBox>& impon,
                forms::ControlArray<forms::TextBox>& ivai,
                forms::ControlArray<forms::TextBox>& esent)
{
    bar.setValue(1);
    carry(t, 1, 8, 1, impon, ivai, esent);
    bar.setValue(5);
    carry(t, 9, 12, 5, impon, ivai, esent);
    bar.setValue(1);
}

void riportaiva(const TotaliRighe& t, forms::ControlArray<forms::TextBox>& impon,
                forms::ControlArray<forms::TextBox>& ivai,
                forms::ControlArray<forms::TextBox>& esent)
{
    // Lines above 8 are not carried, which suits totals worked out with aliquoteRicevuta.
    carry(t, 1, 8, 1, impon, ivai, esent);
}

} // namespace amb::docedit
