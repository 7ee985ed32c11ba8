/*
 * Turns the rows typed for the chosen customer into a goods issue and its printed DDT. The window
 * shares state with the start window in both directions: it takes the customer number and
 * transport boxes from there, and writes back the computed weight and a changed DDT number.
 * Preparation loads the customer, heading, layout and grid that the later steps rely on.
 * Confirmation gathers all of this, then hands the shared fulfilment code a set of callbacks,
 * through which it reaches the printing, PDF and renumbering steps here.
 */
#include "sales/ambbol/ambbola.h"

#include "common/archives/pdf_settings.h"
#include "common/docheader/transport_data.h"
#include "common/fulfilment/ddt_rows.h"
#include "common/fulfilment/fulfilment.h"
#include "common/layouts/document_kinds.h"
#include "common/layouts/document_layout.h"
#include "common/printing/number_format.h"
#include "common/report/ddt_page.h"
#include "common/report/document_output.h"
#include "common/report/document_pdf.h"
#include "common/report/document_tables.h"
#include "common/report/print_file.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/record_read.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "sales/ambbol/ambbol.h"
#include "sales/ambbol/program.h"

namespace ambbol {

using amb::records::CounterSlot;
using forms::MsgIcon;
using forms::MsgStyle;

namespace {

// Document kind of the DDT for its layout and form grid.
constexpr int tipoDdt = 5;

bool spuntato(const forms::CheckBox& c)
{
    return c.value() == forms::CheckBox::Checked;
}

} // namespace

Ambbola::Ambbola(Program& program)
    : MovementRows(amb::docedit::MovementRowsContext::of(
                       program, [&program] { program.ambbol().show(); }, nullptr),
                   "ambbola", "Scarico di magazzino", true),
      program_(program)
{
    imposta.Click = [this] { CMDialog1.showPrinter(); };
    // Closing the window leaves this DDT: the start window prepares the next one.
    scarica.setValue(forms::CheckBox::Checked);
}

bool Ambbola::impostazione()
{
    program_.primaattivazione = 1;
    setCaption(titolo(program_));
    const vb::Installation& install = program_.install();
    const int company = program_.company;
    intestazione_ = amb::report::intestazioneAzienda(install, company, program_.settings());
    // A layout or form grid that is missing or short gives the DDT's defaults.
    tracciato_ = amb::layouts::caricalayout(
        install.companyFile(company, amb::layouts::layoutFileName(tipoDdt)), tipoDdt);
    griglia_ = amb::layouts::leggelayout(install, company, tipoDdt);
    amb::records::RecCliente cliente;
    // On a failed read the function stops here, so `cliente_`, the price choice, the reference and
    // the mail box keep their earlier values.
    if (!forms::readRecord(app(), program_.files().cli, program_.clientescelto, cliente))
        return false;
    cliente_ = cliente;
    // Only a price code that reads as 1 selects `prezz[1]`; a blank or any other code falls to
    // `prezz[0]`.
    prezz[vb::val(cliente_.prezzo) == 1 ? 1 : 0].setValue(true);
    // The "DDT n." prefix must stay identical to the one `conferma` compares with, or the
    // reference stops following a changed number.
    Text1[1].setText("DDT n." + vb::trim(program_.ambbol().Text3[casellaNumeroDdt].text()));
    // Mailed when the customer asks for it and the DDT's PDF settings allow it.
    const amb::archives::PdfSettings pdf = amb::archives::PdfSettings::read(install, company);
    const bool posta = cliente_.postael == "1" &&
                       vb::val(pdf.element(static_cast<int>(amb::archives::PdfKind::Ddt), 1)) != 0;
    postael.setValue(posta ? forms::CheckBox::Checked : forms::CheckBox::Unchecked);
    return true;
}

// With `autopeso` other than 1 the weight box is left as typed. With 1, each recalculation
// overwrites it, and `conferma` then reads the computed weight from there.
void Ambbola::aggiornatotali()
{
    MovementRows::aggiornatotali();
    const amb::printing::Settings& s = program_.settings();
    if (s.generale.autopeso != 1)
        return;
    // Unit weight times quantity, summed over rows 1 to `lines()`: 10 pieces at 0.5 and 4 at 0.25
    // give 6. A row whose quantity is -9999 is skipped, since multiplying it would drag the total
    // far below zero.
    double peso = 0;
    for (int r = 1; r <= righe.lines(); ++r) {
        const amb::docedit::RigaDoc& l = righe.righe[static_cast<size_t>(r)];
        if (l.quantita != 0 && l.quantita != -9999)
            peso += l.peso * l.quantita;
    }
    program_.ambbol().Text3[casellaPeso].setText(amb::printing::formpeso(s, peso));
}

void Ambbola::conferma()
{
    BolFiles& f = program_.files();
    const Ambbol& d = program_.ambbol();
    amb::fulfilment::ArchiviEvasione archivi{
        f.tot, f.art, f.mag, f.bol,
        [this](const std::string& name) { return program_.companyFile(name); }};
    amb::fulfilment::Conferma c =
        amb::fulfilment::valoriconferma(scarica, text, Text1[0], Text1[1]);
    c.clienteMovimenti = static_cast<int16_t>(program_.clientescelto);
    c.titolo = "Scarico di magazzino";
    c.vendita = program_.vendita() ? 1 : 0;
    c.registraSempre = true;
    const amb::fulfilment::DatiTrasporto t =
        amb::docheader::datitrasporto(d, static_cast<int16_t>(program_.clientescelto));
    amb::fulfilment::PassiForm passi;
    passi.dataErrata = [this] { text.setFocus(); };
    // The print file is this DDT's from its copies to the end of its PDF.
    amb::report::TurnoStampa turno(app(), program_.install());
    // `turno` is captured by reference, so it has to be declared outside the callback and outlive
    // the `conferma` call below.
    passi.stampaddt = [this, &turno] { stampaddt(turno); };
    passi.generapdf = [this] { generapdf(); };
    passi.numeroProposto = [this](long numero) {
        // The comparison must come before the box is overwritten, because it needs the old number.
        // With 45 in the box and 46 given, "DDT n.45" becomes "DDT n.46", while a reference typed
        // by hand stays.
        forms::TextBox& box = program_.ambbol().Text3[casellaNumeroDdt];
        // The document reference follows the number while it is still the one proposed.
        if (Text1[1].text() == "DDT n." + vb::trim(box.text()))
            Text1[1].setText("DDT n." + std::to_string(numero));
        box.setText(std::to_string(numero));
    };
    const amb::fulfilment::Esito esito = amb::fulfilment::conferma(
        app(), program_.settings(), archivi, righe.righe, f.tot.read(CounterSlot::Articoli).count,
        c, t, program_.marcatempoddt, stampaeseguita, passi);
    // A refused date or a failed write (after which nothing of it stays written) keeps the
    // window open with its rows.
    if (esito == amb::fulfilment::Esito::DataErrata)
        return;
    if (esito == amb::fulfilment::Esito::ScritturaFallita) {
        // Clears the error already shown. Returning before `torna` leaves `primaattivazione` as it
        // was.
        program_.err().dismiss("the confirmation showed the failure, naming the file");
        return;
    }
    program_.primaattivazione = 0;
    torna();
}

void Ambbola::stampaddt(amb::report::TurnoStampa& turno)
{
    // Declining leaves `stampaeseguita` untouched, so refusing a further copy does not cancel the
    // success of an earlier one.
    if (app().msgBox("Iniziare la stampa?", MsgStyle::YesNo | MsgIcon::Question,
                     "Stampa documento di trasporto") != forms::MsgResult::Yes)
        return;
    if (!turno.prendi()) {
        stampaeseguita = 0;
        return;
    }
    app().setMousePointer(forms::MousePointer::Hourglass);
    const Ambbol& h = program_.ambbol();
    amb::report::DatiDdt d = amb::docheader::datiddt(h, intestazione_);
    // Rows start at index 1, so element 0 is left out. The copy has a fixed length of `righeDdt`,
    // whatever `lines()` says, so `righe.righe` must hold at least `righeDdt` + 1 elements.
    d.righe.assign(righe.righe.begin() + 1, righe.righe.begin() + 1 + amb::report::righeDdt);
    vb::Err err;
    const std::string rto = amb::report::printFilePath(program_.install());
    const amb::report::EsitoPagine e =
        amb::report::stampaddt(app().printer(), err, rto, program_.settings(), d, tracciato_,
                               griglia_);
    // Restored before the outcome is tested, so the failure path also gets the normal pointer
    // back.
    app().setMousePointer(forms::MousePointer::Default);
    // Only a print file written and closed goes on to the PDF.
    if (err || !e.scritto) {
        stampaeseguita = 0;
        app().msgBox(forms::fileErrorText(err, rto) + " Il PDF non è stato generato.",
                     MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return;
    }
    stampaeseguita = 1;
}

void Ambbola::generapdf()
{
    // The number and the mail tick are read at this moment, so a renumbering during confirmation
    // and the user's own change to the tick both count. The address comes from the customer record
    // read in `impostazione`.
    amb::fulfilment::generapdfddt(app(), program_.install(), program_.runProgram, program_.company,
                                  program_.ambbol().Text3[casellaNumeroDdt].text(),
                                  spuntato(postael), cliente_.email);
}

} // namespace ambbol
