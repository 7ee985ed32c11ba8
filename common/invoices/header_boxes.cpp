/*
 * Copies the header boxes into the two record buffers, in memory only and without validating
 * anything. Texts become stored dates, numbers or flags on the way, and `rules` alters just two of
 * these conversions, the dates and the payment mode.
 */
#include "common/invoices/header_boxes.h"

#include "common/archives/rows_file.h"

#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

namespace amb::invoices {

namespace {

std::string digit(bool ticked)
{
    return ticked ? "1" : "0";
}

// A date box as "yyyymmdd" (`ymd`) or "ddmmyyyy": characters 7-10, 4-5, 1-2 of the trimmed
// text, or 1-2, 4-5, 7-10.
std::string stored(const std::string& shown, bool ymd, const HeaderRules& rules)
{
    const std::string t = vb::trim(shown);
    // "1/3/2015" has 8 characters, so fixed positions would pick the wrong ones; under this rule
    // it becomes blanks, as an empty box does.
    if (rules.dateBrevi8Spazi && t.size() < 10)
        return std::string(8, ' ');
    return ymd ? vb::ymdFromShown(t) : vb::dmyFromShown(t);
}

} // namespace

void compilaTestata(const HeaderBoxes& b, const HeaderState& state, const HeaderRules& rules,
                    records::RecFattura& f, records::RecFattura2& f2)
{
    f.numcli = state.numcliente;
    f.numero = b.numero;
    // These two dates are stored year first, "05/03/2015" as "20150305", so that their texts sort
    // by date; the due dates below are stored day first, "05032015".
    f.dataemissione = stored(b.dataemissione, true, rules);
    f.dataregistrazione = stored(b.dataregistrazione, true, rules);
    f.protocollo = vb::val(b.protocollo);
    f.spesometro = digit(b.xxiva[0]);
    // Without the tick the list position is ignored; with it, position 0 is stored as "1", so "0"
    // keeps meaning no leasing.
    f.leasing = b.xxiva[1] ? vb::trim(vb::str(b.leasing + 1)) : "0";
    f.ivanonesposta = digit(b.xxiva[2]);
    f.autofattura = digit(b.xxiva[3]);
    f.riepilogativo = digit(b.xxiva[4]);
    f.ivadifferita = digit(b.esig);
    for (size_t i = 0; i < 4; ++i) {
        f.scadenza[i] = stored(b.dsca[i], false, rules);
        f.rata[i] = archives::valvirgola(b.sca[i]);
    }
    for (size_t i = 0; i < 2; ++i) {
        // The second record counts from 0 again: box 4 goes to its element 0, box 5 to element 1.
        f2.scadenza[i] = stored(b.dsca[4 + i], false, rules);
        f2.rata[i] = archives::valvirgola(b.sca[4 + i]);
    }
    f.riba = b.rib ? 1 : 0;
    // Stored as the bare position, unlike the payment mode and the accounting items, which are
    // stored as position + 1.
    f.registroiva = static_cast<int16_t>(b.registroiva);
    // vb::str puts a blank before a positive number; the trim removes it and the rule alone
    // decides whether one returns.
    f.pagamento = (rules.pagamentoDopoSpazio ? " " : "") + vb::trim(vb::str(b.pagamento + 1));
    f.voce = static_cast<int16_t>(b.voce + 1);
    f.voce2 = static_cast<int16_t>(b.voce2 + 1);
    f.voce3 = static_cast<int16_t>(b.voce3 + 1);
    f.importovoce2 = archives::valvirgola(b.importovoce2);
    f.importovoce3 = archives::valvirgola(b.importovoce3);
    f.aliqprovv = vb::trim(b.aliquota);
    f.provvigione = archives::valvirgola(b.provvigione);
    f2.numeropa = state.progressivopa;
}

} // namespace amb::invoices
