/*
 * Checks the editor's boxes and copies them into the two record buffers of an invoice, without
 * touching any file. verificaFattura only reads and returns at the first failure; compilaFattura
 * checks nothing itself, so the checks belong before it. The copy has compilaTestata fill the
 * header fields first, then adds the VAT periods, withholdings and other fields of this editor.
 */
#include "common/invoices/editor_boxes.h"

#include "common/archives/rows_file.h"
#include "common/payments/collection.h"
#include "common/printing/number_format.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

namespace amb::invoices {

namespace {

// Pads on the left and never shortens: for width 2, "3" gives "03", a blank gives "00" and "123"
// stays whole.
std::string zeros(const std::string& text, long width)
{
    std::string t = vb::trim(text);
    while (vb::len(t) < width)
        t = "0" + t;
    return t;
}

std::string dmy(const std::string& shown)
{
    const std::string t = vb::trim(shown);
    return t.empty() ? std::string() : vb::dmyFromShown(t);
}

} // namespace

std::optional<SaveStop> verificaFattura(const EditorBoxes& b, bool nuovo, double nettoapagare,
                                        const printing::Settings& settings)
{
    if (payments::dataerrata(b.dataemissione) != 0)
        return SaveStop{SaveStop::Box::DataEmissione, 0, "La data del documento non è valida"};
    if (payments::dataerrata(b.dataregistrazione) != 0)
        return SaveStop{SaveStop::Box::DataRegistrazione, 0,
                        "La data di registrazione del documento non è valida"};
    // A wrong due date stops the save only where its amount is not 0, so an unused row may hold
    // anything.
    for (int i = 0; i < 6; ++i)
        if (payments::dataerrata(b.dsca[static_cast<size_t>(i)]) != 0 &&
            archives::valvirgola(b.sca[static_cast<size_t>(i)]) != 0)
            return SaveStop{SaveStop::Box::Scadenza, i,
                            "Una o più date di scadenza non sono valide"};
    if (nuovo) {
        double sum = 0;
        for (const std::string& s : b.sca)
            sum += archives::valvirgola(s);
        // Both sides are rounded alike, so the tiny errors of adding doubles do not raise the
        // question.
        if (printing::arrotimporto(settings, nettoapagare) != printing::arrotimporto(settings, sum))
            return SaveStop{SaveStop::Box::Frazionamento, 0, splitQuestion};
    }
    return std::nullopt;
}

void compilaFattura(const EditorBoxes& b, const EditorState& state, records::RecFattura& f,
                    records::RecFattura2& f2)
{
    compilaTestata(b, {state.numcliente, state.progressivopa}, {}, f, f2);
    for (size_t j = 0; j < 8; ++j) {
        // Month and year join into six digits: "3" and "2015" give "032015", two blanks "000000".
        f2.periodoiva[j] = zeros(b.tmese[j], 2) + zeros(b.tanno[j], 4);
        f2.ivapagata[j] = archives::valvirgola(b.timp[j]);
        f2.ivacompetenza[j] = archives::valvirgola(b.tiva[j]);
    }
    f2.termineiva = zeros(b.tmese[8], 2) + zeros(b.tanno[8], 4);
    for (size_t r = 0; r < 4; ++r) {
        f2.imponibilerit[r] = archives::valvirgola(b.raimpo[r]);
        f2.ritenuta[r] = archives::valvirgola(b.raimp[r]);
        f2.scadritenuta[r] = dmy(b.rascad[r]);
        f2.versritenuta[r] = dmy(b.ravers[r]);
    }
    f2.codicetributo = static_cast<int16_t>(b.codicetributo + 1);
    f2.percorsopdf = vb::trim(b.pdf);

    // Set for existing documents too: whatever the buffer held, the record comes out not deleted.
    f.eliminata = 0;
    f.riservato400 = "  ";
    // Collection data is blanked for a new document only; doing it on every save would wipe the
    // payments recorded on an existing one.
    if (state.nuovo) {
        f.datapagamento = {};
        f2.datapagamento = {};
        f.pagato = {};
        f2.pagato = {};
        f.flagparcella = 0;
        f.riservato398 = 0;
        f.saldata = 0;
        f.notacredito = state.tipodoc;
        f2.marcaacquisto = 0;
    }
}

} // namespace amb::invoices
