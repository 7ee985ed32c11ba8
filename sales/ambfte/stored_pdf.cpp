// The stored-PDF panel of the editor: the PDF path of the document, the choice of another PDF
// file, its opening with the desktop's viewer and the closing of the panel; and the mail box
// of the PDF hand-off.

#include "sales/ambfte/ambftea.h"

#include "common/report/document_output.h"
#include "common/report/document_pdf.h"
#include "common/report/pdf_output.h"
#include "platform/forms/application.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/strings.h"
#include "sales/ambfte/program.h"

namespace ambfte {

namespace {
// Tops of the panel's commands; each moves 10 twips down while pressed.
constexpr int comandiTop = 7800;
} // namespace

void Ambftea::collegapannellopdf()
{
    command3d2.Click = [this](int i) { command3d2_Click(i); };
    forms::pressedLook(command3d2, comandiTop, comandiTop + 10);
    // The path stands out in dark red.
    pdf.setForeColor(forms::rgb(128, 0, 0));
    postael.setVisible(false);
    // Ticked for a customer without an e-mail address: said, as the PDF will be mailed to nobody.
    postael.Click = [this] {
        amb::report::avvisaposta(app(), postael.value() == forms::CheckBox::Checked,
                                 program_.documento().cliente.email);
    };
}

void Ambftea::command3d2_Click(int index)
{
    switch (index) {
    case 0: sceglipdf(); break;
    case 1: ApriPDF(); break;
    default: chiudipannellopdf(); break;
    }
}

void Ambftea::sceglipdf()
{
    amb::report::sceglipdf(app(), CMDialog1, pdf);
}

void Ambftea::ApriPDF()
{
    const Documento& doc = program_.documento();
    const char* tipo = doc.notaParcella() ? "parcella n. "
                       : doc.tipodoc == 1 ? "nota di credito n. "
                                          : "fattura n. ";
    amb::report::apricopiapdf(app(), program_.host(), program_.install(), pdf.caption(),
                              tipo + vb::trim(doc.numero));
}

void Ambftea::chiudipannellopdf()
{
    for (int i = 0; i <= 6; ++i)
        bottone[i].setVisible(true);
    if (program_.documento().numreg == 0)
        for (int i : {6, 4, 10})
            bottone[i].setVisible(false);
    if (!tabelle.emissione)
        for (int i : {2, 5, 10})
            bottone[i].setVisible(false);
    totaleEtichetta[3].setVisible(true);
    total[3].setVisible(true);
    pdf.setVisible(false);
    pdfEtichetta.setVisible(false);
    for (int i : {0, 1, 3})
        command3d2[i].setVisible(false);
    Text2[0].setFocus();
}

void Ambftea::impostapostael()
{
    const Documento& doc = program_.documento();
    postael.setEnabled(true);
    postael.setValue(forms::CheckBox::Unchecked);
    if (doc.nuovoDocumento()) {
        postael.setVisible(false);
        return;
    }
    postael.setVisible(true);
    // Ticked for a customer who takes documents by mail, unless the kind's PDF settings
    // mail nothing; an electronic invoice is never mailed from here.
    const bool posta = amb::report::postaelIniziale(doc.cliente.postael, impostazionipdf.email);
    if (doc.progressivopa >= 1) {
        postael.setEnabled(false);
        return;
    }
    postael.setValue(posta ? forms::CheckBox::Checked : forms::CheckBox::Unchecked);
}

} // namespace ambfte
