// The editor filled from a stored document (caricafatftr), the duplicate-number check and the
// PDF view.

#include "purchases/ambftr/ambftea.h"

#include "common/archives/rows_file.h"
#include "common/printing/number_format.h"
#include "common/report/document_pdf.h"
#include "common/report/pdf_output.h"
#include "platform/forms/application.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "purchases/ambftr/program.h"
#include "purchases/ambftr/received_save.h"

namespace ambftr {

namespace {

std::string semplice(double x)
{
    return amb::archives::cellNumber(x);
}

// "dd/mm/yyyy" from a stored "ddmmyyyy", as it stands (a blank date gives "  /  /    ").
std::string daDmy(const std::string& s)
{
    // Padding to eight characters first keeps substr within bounds for short or empty fields;
    // "05032021" becomes "05/03/2021".
    const std::string t = vb::padRight(s, 8);
    return t.substr(0, 2) + "/" + t.substr(2, 2) + "/" + t.substr(4, 4);
}

// "dd/mm/yyyy" from a stored "yyyymmdd".
std::string daYmd(const std::string& s)
{
    // The year comes first in this layout, so the pieces are taken from the end: "20210305"
    // becomes "05/03/2021".
    const std::string t = vb::padRight(s, 8);
    return t.substr(6, 2) + "/" + t.substr(4, 2) + "/" + t.substr(0, 4);
}

// The list position of a stored 1-based number: one outside 1 .. `massimo` takes the first.
int posizione(double n, int massimo)
{
    // The range is tested before the cast, so a stored 0 and a stored 1 both select position 0,
    // while 60 with a `massimo` of 60 selects 59.
    return n < 1 || n > massimo ? 0 : static_cast<int>(n) - 1;
}

// Empties a box whose text reads as zero, so that unset amounts, periods and dates show as blank.
void svuotaZero(forms::TextBox& box)
{
    if (amb::archives::valvirgola(box.text()) == 0)
        box.setText("");
}

} // namespace

// Copies the open document's two records into the boxes, then has VScroll1_Change fill the VAT
// rows and totaliivaftr the totals. Nearly everything is one-way, but an out-of-range VAT register
// is also corrected in the record.
void Ambftea::caricafatftr()
{
    FatturaAperta& doc = program_.fatturaAperta();
    amb::records::RecFattura& r = doc.fattura;
    amb::records::RecFattura2& e = doc.fattura2;
    const amb::printing::Settings& s = program_.settings();
    app().setMousePointer(forms::MousePointer::Hourglass);
    Text2[0].setText(vb::trim(r.numero));
    text3[1].setText(daYmd(r.dataemissione));
    text3[2].setText(daYmd(r.dataregistrazione));
    // A document without a protocol of its own shows its registration number instead.
    Text2[3].setText(semplice(r.protocollo != 0 ? r.protocollo : static_cast<double>(doc.numreg)));
    // The loops below write only dates and amounts that are present, so values left from the
    // document shown before must be cleared first.
    for (int k = 0; k < rate; ++k) {
        dsca[k].setText("");
        sca[k].setText("");
    }
    // `r` is a reference, so this changes the open document itself. The register is used directly
    // as a zero-based list position, unlike the numbers passed to posizione; a negative one leaves
    // the selection as it was.
    if (r.registroiva > 9)
        r.registroiva = 0;
    esig.setValue(vb::val(r.ivadifferita) == 1 ? forms::CheckBox::Checked
                                               : forms::CheckBox::Unchecked);
    if (r.registroiva >= 0)
        Combo5.setListIndex(r.registroiva);
    // The six instalments span both records: 0 to 3 lie in the first and 4 and 5 in the second, so
    // k = 5 reads e.scadenza[1].
    auto scadenza = [&](int k) { return k < 4 ? r.scadenza[k] : e.scadenza[k - 4]; };
    auto importo = [&](int k) { return k < 4 ? r.rata[k] : e.rata[k - 4]; };
    // The first due date is written even when blank; the others stay empty unless they hold a
    // date.
    dsca[0].setText(daDmy(scadenza(0)));
    for (int k = 1; k < rate; ++k)
        if (vb::val(scadenza(k)) > 0)
            dsca[k].setText(daDmy(scadenza(k)));
    // Testing against zero, not for a positive value, keeps negative instalments visible.
    for (int k = 0; k < rate; ++k)
        if (importo(k) != 0)
            sca[k].setText(semplice(importo(k)));
    Combo1.setListIndex(posizione(vb::val(r.pagamento), 60));
    Combo2.setListIndex(posizione(r.voce, 100));
    Combo3.setListIndex(posizione(r.voce2, 100));
    Combo4.setListIndex(posizione(r.voce3, 100));
    Text2[5].setText(semplice(r.importovoce2));
    Text2[6].setText(semplice(r.importovoce3));
    // A period is two characters of month and four of year: "032021" gives "03" and "2021".
    // Removing the spaces leaves both boxes empty for a blank period.
    for (int k = 0; k < 8; ++k) {
        const std::string p = vb::padRight(e.periodoiva[k], 6);
        tmese[k].setText(vb::replace(p.substr(0, 2), " ", ""));
        tanno[k].setText(vb::replace(p.substr(2, 4), " ", ""));
        timp[k].setText(semplice(e.ivapagata[k]));
        tiva[k].setText(semplice(e.ivacompetenza[k]));
    }
    const std::string termine = vb::padRight(e.termineiva, 6);
    tmese[8].setText(vb::replace(termine.substr(0, 2), " ", ""));
    tanno[8].setText(vb::replace(termine.substr(2, 4), " ", ""));
    for (int k = 0; k < 4; ++k) {
        raimpo[k].setText(semplice(amb::printing::arrotimporto(s, e.imponibilerit[k])));
        raimp[k].setText(semplice(amb::printing::arrotimporto(s, e.ritenuta[k])));
        rascad[k].setText(daDmy(e.scadritenuta[k]));
        ravers[k].setText(daDmy(e.versritenuta[k]));
    }
    // Index 8 is the last month of deduction, which has a month and a year but no amounts; `timp`
    // and `tiva` stop at 7.
    for (int k = 0; k < 9; ++k) {
        svuotaZero(tmese[k]);
        svuotaZero(tanno[k]);
        if (k < 8) {
            svuotaZero(timp[k]);
            svuotaZero(tiva[k]);
        }
    }
    for (int k = 0; k < 4; ++k) {
        svuotaZero(raimp[k]);
        svuotaZero(raimpo[k]);
        svuotaZero(rascad[k]);
        svuotaZero(ravers[k]);
    }
    Combo6.setListIndex(posizione(e.codicetributo, 10));
    pdf.setCaption(vb::trim(e.percorsopdf));
    auto segno = [](bool on) { return on ? forms::CheckBox::Checked : forms::CheckBox::Unchecked; };
    // The first two flags are on unless "0" is stored, so a blank field counts as on; the other
    // three need an explicit "1".
    xxiva[0].setValue(segno(vb::trim(r.spesometro) != "0"));
    xxiva[1].setValue(segno(vb::trim(r.riepilogativo) != "0"));
    xxiva[2].setValue(segno(r.ivanonesposta == "1"));
    xxiva[3].setValue(segno(r.autofattura == "1"));
    xxiva[4].setValue(segno(r.leasing == "1"));
    VScroll1.setValue(1);
    VScroll1_Change();
    // This also leads to the instalments, which keep their stored values only while `caricando` is
    // set.
    totaliivaftr();
    app().setMousePointer(forms::MousePointer::Default);
}

void Ambftea::command3d2_Click(int index)
{
    switch (index) {
    case 0:
        sceglipdf();
        break;
    case 1:
        amb::report::ApriPDF(app(), program_.host(), program_.install(), pdf.caption());
        break;
    case 2:
        controllaNumero();
        break;
    default:
        chiudipdf();
        break;
    }
}

void Ambftea::controllaNumero()
{
    // Every stored document takes part, whatever its date, kind or deletion mark: one pass
    // over the archive's bytes.
    app().setMousePointer(forms::MousePointer::Hourglass);
    const std::string numero = vb::trim(Text2[0].text());
    const bool trovato = numeroArchiviato(program_.files(), numero, program_.numfornitore);
    app().setMousePointer(forms::MousePointer::Default);
    // A match only warns: the number stays in its box and nothing is blocked here.
    if (trovato)
        app().msgBox("Un documento con lo stesso numero risulta già archiviato",
                     forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, "Attenzione");
}

void Ambftea::sceglipdf()
{
    // The qualification is needed, since the member of the same name would hide the library
    // function.
    amb::report::sceglipdf(app(), CMDialog1, pdf);
}

void Ambftea::chiudipdf()
{
    for (int i = 0; i <= 3; ++i)
        bottone[i].setVisible(true);
    bottone[5].setVisible(true);
    // Delete returns only for a document that has a registration number.
    bottone[4].setVisible(program_.numregistrazione > 0);
    importodoc.setVisible(true);
    total[3].setVisible(true);
    pdf.setVisible(false);
    Label2.setVisible(false);
    // Button 2, the duplicate-number check, is left out because it belongs to the document data
    // and not to the PDF view.
    for (int i : {0, 1, 3})
        command3d2[i].setVisible(false);
    Text2[0].setFocus();
}

} // namespace ambftr
