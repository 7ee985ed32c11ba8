#include "common/fulfilment/ddt_rows.h"

#include "common/archives/pdf_settings.h"
#include "common/docedit/article_taking.h"
#include "common/layouts/document_kinds.h"
#include "common/printing/number_format.h"
#include "common/records/movement.h"
#include "common/report/document_output.h"
#include "common/report/document_pdf.h"
#include "common/report/print_file.h"
#include "common/report/unread_settings.h"
#include "platform/forms/application.h"
#include "platform/forms/bound_texts.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/record_read.h"
#include "platform/forms/typed_work.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"

#include <optional>
#include <span>

namespace amb::fulfilment {

using amb::docedit::RigaDoc;
using forms::MsgIcon;
using forms::MsgStyle;

namespace {

// A number cell of the hidden grid as a 16-bit integer: its leading number, rounded; 0 when
// it does not fit.
int16_t intero(const std::string& cell)
{
    return vb::cint(vb::val(cell)).value_or(int16_t{0});
}

bool spuntata(const forms::CheckBox& c)
{
    return c.value() == forms::CheckBox::Checked;
}

docedit::RowsWindowSetup impostazione(const ImpostaRigheDdt& s)
{
    docedit::RowsWindowSetup r;
    r.name = s.name;
    r.caption = s.caption;
    r.height = 8580;
    r.lines = righeDdt;
    docedit::prezziBrevi(r);
    r.blankBeforeTotals = true;
    return r;
}

} // namespace

RigheDdt::RigheDdt(ContestoRigheDdt context, ImpostaRigheDdt setup)
    : docedit::RowsWindow(context.app, context.files, bufcliente_, impostazione(setup)),
      context_(std::move(context)), setup_(std::move(setup))
{
    static const char* const commands[comandiRigheDdt] = {"Annulla", "Conferma", "Inserisci riga",
                                                          "Cancella riga", "Imposta"};
    for (int i = 0; i < comandiRigheDdt; ++i)
        comando[i].setCaption(commands[i]);
    forms::pressedLook(comando, 8010, 8020);
    static const char* const labels[3] = {"Movimento", "Documento", "Data"};
    for (int i = 0; i < 3; ++i)
        etichetta[i].setCaption(labels[i]);
    // The movements' description and document reference: bound for their length.
    (void)forms::bind<&amb::records::RecMovMag::descrizione>(Text1[0]);
    (void)forms::bind<&amb::records::RecMovMag::documento>(Text1[1]);
    // A DDT has no VAT-inclusive prices.
    scorporo.setVisible(false);
    elenco.setVisible(false);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    // The close box goes back as "Annulla" does, asking first when a row was typed or changed
    // since the window set up its DDT.
    forms::closeBoxAsks(
        *this, [this] { return righeCambiate(); }, [this] { torna(); });
    comando.Click = [this](int i) { comando_Click(i); };
    scorporo.Click = [this] { calcolatotali(); };
}

void RigheDdt::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    // The DDT's tables, PDF entry and form grid.
    tabelle_ =
        report::leggetabelledoc(context_.install, context_.codiceazienda, context_.tabelle(),
                                context_.impostazionipdf, context_.settings, report::tipoDdt);
    report::aliquoterighe(tabelle_, aliquote_, righe);
    context_.tipolayout = report::tipoDdt;
    griglia_ = report::leggelayout(context_.install, context_.codiceazienda, report::tipoDdt);
    scarica.setValue(forms::CheckBox::Checked);
    svuotaelenco();
}

void pulisciconsegna(forms::FlexGrid& elenco)
{
    elenco.setFixedRows(0);
    elenco.setFixedCols(0);
    elenco.setRows(righeDdt);
    elenco.setCols(colonneConsegna);
    for (int r = 0; r < righeDdt; ++r)
        for (int c = 0; c < colonneConsegna; ++c)
            elenco.setTextMatrix(r, c, "");
}

void svuotarighe(docedit::LineEditor& righe)
{
    for (int r = 1; r <= righeDdt; ++r)
        docedit::svuotariga(righe.righe[static_cast<size_t>(r)]);
    for (int k = 0; k < docedit::LineEditor::visibleRows; ++k)
        for (auto* cells : {&righe.artic, &righe.ds, &righe.prezzo, &righe.quantita, &righe.um,
                            &righe.sc1, &righe.sc2, &righe.civ})
            (*cells)[k].setText("");
    righe.VScroll1.setValue(1);
}

void RigheDdt::svuotaelenco()
{
    pulisciconsegna(elenco);
}

void RigheDdt::Form_Activate()
{
    Picture1.setVisible(false);
    righe.Combo1.setVisible(false);
    svuotarighe(righe);
    totaliiva_ = {};
    // An article or the customer that cannot be read is said naming its file and the DDT is not
    // begun from empty records.
    records::RecCliente cliente;
    if (!righedaelenco()) {
        forms::showArchiveError(app(), context_.files.art);
        hide();
        torna();
        return;
    }
    if (!forms::readRecord(app(), context_.cli, clienteRighe(), cliente)) {
        hide();
        torna();
        return;
    }
    armato_ = 1;
    bufcliente_ = cliente;
    // The article count, the barcode box and the article list follow the general record and
    // the archive.
    righe.apriDocumento();
    impostaprezzo();
    scorporo.setValue(forms::CheckBox::Unchecked);
    Text1[0].setText("");
    text.setValue(forms::Date::fromVb(vb::today(context_.install)));
    Text1[1].setText("DDT n." + vb::trim(numeroDdt()));
    // A window of another document kind loaded since this form's load left its PDF values in
    // force.
    report::impostaconfigpdf(context_.settings, context_.impostazionipdf, report::tipoDdt);
    postael.setValue(bufcliente_.postael == "1" ? forms::CheckBox::Checked
                                                : forms::CheckBox::Unchecked);
    if (vb::val(context_.settings.config[9]) == 0)
        postael.setValue(forms::CheckBox::Unchecked);
    righe.VScroll1_Change();
    calcolatotali();
    prendirighe();
    righe.artic[0].setFocus();
}

void RigheDdt::impostaprezzo()
{
    if (vb::val(bufcliente_.prezzo) == 1)
        prezz[1].setValue(true);
    else
        prezz[0].setValue(true);
}

bool leggiconsegna(const forms::FlexGrid& elenco, vb::Archive<records::RecArticolo>& art,
                   std::vector<RigaDoc>& righe, bool umPesoDaConsegna, bool ivaSenzaPrezzo)
{
    bool letti = true;
    for (int k = 1; k <= righeDdt; ++k) {
        RigaDoc& l = righe[static_cast<size_t>(k)];
        const int r = k - 1;
        l.numart = intero(elenco.textMatrix(r, 0));
        if (l.numart > 0) {
            // The code as the article holds it, blanks and all.
            records::RecArticolo a;
            if (art.read(l.numart, a) == vb::ReadStatus::Failed)
                letti = false;
            l.codice = vb::left(vb::padRight(a.codice, 15), 15);
            if (!umPesoDaConsegna) {
                l.um = vb::left(vb::padRight(a.um, 2), 2);
                l.peso = a.peso;
            }
        }
        l.descrizione = vb::left(vb::padRight(elenco.textMatrix(r, 1), 60), 60);
        l.quantita = vb::val(elenco.textMatrix(r, 2));
        l.sconto1 = intero(elenco.textMatrix(r, 3));
        l.sconto2 = intero(elenco.textMatrix(r, 4));
        l.prezzo = vb::val(elenco.textMatrix(r, 5));
        l.iva = l.prezzo == 0 && !ivaSenzaPrezzo ? int16_t{0} : intero(elenco.textMatrix(r, 6));
        if (umPesoDaConsegna) {
            l.um = vb::left(vb::padRight(elenco.textMatrix(r, 7), 2), 2);
            l.peso = vb::val(elenco.textMatrix(r, 8));
        }
        l.origine = static_cast<long>(vb::val(elenco.textMatrix(r, colonnaOrigine)));
    }
    return letti;
}

bool RigheDdt::righedaelenco()
{
    return leggiconsegna(elenco, context_.files.art, righe.righe, setup_.umPesoDaConsegna,
                         setup_.ivaSenzaPrezzo);
}

void RigheDdt::calcolatotali()
{
    const auto& all = righe.righe;
    const std::span<const RigaDoc> rows(all.data() + 1, righeDdt);
    totaliiva_ = docedit::totalirighe(rows, aliquote_, spuntata(scorporo), context_.settings);
    mostratotali(totaliiva_, context_.settings);
    const printing::Settings& s = context_.settings;
    tota[0].setCaption(printing::formimporto(s, totaliiva_.totaleImponibile) + " ");
    tota[1].setCaption(printing::formimporto(s, totaliiva_.totaleComplessivo) + " ");
    tota[2].setCaption(vb::str(totaliiva_.pezzi) + " ");
    if (s.generale.autopeso == 1)
        scrivipeso(printing::formpeso(s, totaliiva_.peso));
}

void RigheDdt::comando_Click(int index)
{
    switch (index) {
    case comandoAnnulla:
        annulla();
        break;
    case comandoConferma:
        conferma();
        break;
    case comandoInserisci:
    case comandoCancella:
        spostarighe(index == comandoInserisci);
        break;
    case comandoImposta:
        CMDialog1.showPrinter();
        break;
    default:
        break;
    }
}

bool annullamovimento(forms::Application& app)
{
    return app.msgBox("Confermi l'annullamento del movimento di magazzino?",
                      MsgStyle::YesNo | MsgIcon::Question, "Attenzione") == forms::MsgResult::Yes;
}

void RigheDdt::annulla()
{
    if (!annullamovimento(app()))
        return;
    hide();
    torna();
}

void RigheDdt::conferma()
{
    ArchiviEvasione archivi{context_.files.tot, context_.files.art, context_.mag, context_.bol,
                            context_.companyFile};
    Conferma c = valoriconferma(scarica, text, Text1[0], Text1[1]);
    c.clienteMovimenti = clienteMovimenti();
    c.titolo = setup_.titolo;
    if (!preparaconferma(c))
        return; // said; the form stays open with its rows
    // The rows' articles as the archive counts them now.
    const std::optional<long> articoli = righe.articoliContati();
    if (!articoli)
        return; // said; the form stays open with its rows
    const DatiTrasporto t = trasporto();
    PassiForm passi;
    passi.dataErrata = [this] { text.setFocus(); };
    // The print file is this DDT's from its copies to the end of its PDF.
    report::TurnoStampa turno(app(), context_.install);
    passi.stampaddt = [this, &turno] { stampaddt(turno); };
    passi.generapdf = [this] { generapdf(); };
    const Esito esito =
        fulfilment::conferma(app(), context_.settings, archivi, righe.righe, *articoli, c, t,
                             context_.dataoraregistrazione, stampato, passi);
    // A refused date or a failed write (after which nothing of it stays written) keeps the
    // form open with its rows.
    if (esito == Esito::DataErrata)
        return;
    if (esito == Esito::ScritturaFallita) {
        context_.err.dismiss("the confirmation showed the failure, naming the file");
        return;
    }
    confermato();
    hide();
    torna();
}

void RigheDdt::stampaddt(report::TurnoStampa& turno)
{
    report::DatiDdt d = testata(tabelle_.intestazioneazienda);
    d.righe.assign(righe.righe.begin() + 1, righe.righe.begin() + 1 + righeDdt);
    const CopiaDdt copia = stampacopiaddt(app(), context_.install, turno, context_.settings, d,
                                          tabelle_.tracciato, griglia_);
    if (copia != CopiaDdt::Rifiutata)
        stampato = copia == CopiaDdt::Stampata ? 1 : 0;
}

void RigheDdt::generapdf()
{
    generapdfddt(app(), context_.install, context_.runProgram, context_.codiceazienda, numeroDdt(),
                 spuntata(postael), bufcliente_.email);
}

CopiaDdt stampacopiaddt(forms::Application& app, const vb::Installation& install,
                        report::TurnoStampa& turno, const printing::Settings& settings,
                        const report::DatiDdt& d, const layouts::Layout& tracciato,
                        layouts::Grid& griglia)
{
    // A heading or currency settings not read print nothing: said, naming the file.
    if (!report::impostazioniLette(app, settings))
        return CopiaDdt::Fallita;
    if (app.msgBox("Iniziare la stampa?", MsgStyle::YesNo | MsgIcon::Question,
                   "Stampa documento di trasporto") != forms::MsgResult::Yes)
        return CopiaDdt::Rifiutata;
    if (!turno.prendi())
        return CopiaDdt::Fallita;
    app.setMousePointer(forms::MousePointer::Hourglass);
    vb::Err err;
    const report::EsitoPagine e = report::stampaddt(
        app.printer(), err, report::printFilePath(install), settings, d, tracciato, griglia);
    app.setMousePointer(forms::MousePointer::Default);
    // Only a print file written whole goes on to the PDF.
    if (err || !e.scritto) {
        app.msgBox("Impossibile scrivere il file di stampa: il PDF non è stato generato",
                   MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return CopiaDdt::Fallita;
    }
    return CopiaDdt::Stampata;
}

void generapdfddt(forms::Application& app, const vb::Installation& install,
                  const report::ProgramRun& run, int codiceazienda, const std::string& numero,
                  bool postael, const std::string& email)
{
    report::offripdf(app, install, run, [&] {
        // The DDT entry of the company's PDF settings as they are now: what another window of
        // the program or another desk left in the program's own copies does not decide.
        const archives::PdfSettings pdf = archives::PdfSettings::read(install, codiceazienda);
        const int voce = static_cast<int>(archives::PdfKind::Ddt);
        const std::string cartella = report::cartellaPdf(pdf.element(voce, 2));
        return report::rigaPdf(
            report::testoMailPdf(codiceazienda, layouts::emailFileName(report::tipoDdt)), cartella,
            cartella + "\\bll" + std::to_string(report::numeroPdf(numero)) + ".pdf", postael,
            vb::trim(email), vb::trim(pdf.element(voce, 3)));
    });
}

// --- Article lookup ---

void RigheDdt::dalbarcode(long numero, const amb::records::RecArticolo& a)
{
    // The Articolo cell keeps the barcode.
    prendi(numero, a.codicebarre);
}

void RigheDdt::dallalista(std::optional<long> numero)
{
    if (numero)
        prendi(*numero, std::nullopt);
}

void RigheDdt::prendi(long numero, const std::optional<std::string>& codice)
{
    const int r = primariga() + righe.rigacorrente;
    if (r < 1 || r > righeDdt)
        return;
    docedit::ArticoloScelto a;
    records::RecDescrizione d;
    if (!docedit::leggiscelto(app(), context_.files.art, context_.prx, numero, a, d))
        return;
    if (codice)
        a.codice = vb::trim(*codice);
    docedit::prendiarticolo(righe.righe, r, a, bufcliente_.sostituzioneiva, prezz[1].value(),
                            spuntata(scorporo), aliquote_, context_.settings, d);
    righe.VScroll1_Change();
    righe.quantita[righe.rigacorrente].setFocus();
}

} // namespace amb::fulfilment
