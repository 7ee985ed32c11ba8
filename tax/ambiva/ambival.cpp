#include "tax/ambiva/ambival.h"

#include "common/launch/launch.h"
#include "common/printing/number_format.h"
#include "common/report/pdf_output.h"
#include "platform/forms/application.h"
#include "platform/forms/bound_texts.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/process.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "tax/ambiva/ambiva.h"
#include "tax/ambiva/ambivall.h"
#include "tax/ambiva/f24_handover.h"
#include "tax/ambiva/page_numbering.h"
#include "tax/ambiva/program.h"
#include "tax/ambiva/statement_print.h"

namespace ambiva {

using forms::MsgIcon;
using forms::MsgResult;
using forms::MsgStyle;

namespace {

const char* const voci[posizioni] = {
    "Liquidazione trimestrale - 1' trimestre (cod.tributo 6031)",
    "Liquidazione trimestrale - 2' trimestre (cod.tributo 6032)",
    "Liquidazione trimestrale - 3' trimestre (cod.tributo 6033)",
    "Liquidazione trimestrale - 4' trimestre (cod.tributo 6034)",
    "Liquidazione trimestrale - Acconto dicembre (cod.tributo 6035)",
    "Liquidazione mensile - Gennaio (cod.tributo 6001)",
    "Liquidazione mensile - Febbraio (cod.tributo 6002)",
    "Liquidazione mensile - Marzo (cod.tributo 6003)",
    "Liquidazione mensile - Aprile (cod.tributo 6004)",
    "Liquidazione mensile - Maggio (cod.tributo 6005)",
    "Liquidazione mensile - Giugno (cod.tributo 6006)",
    "Liquidazione mensile - Luglio (cod.tributo 6007)",
    "Liquidazione mensile - Agosto (cod.tributo 6008)",
    "Liquidazione mensile - Settembre (cod.tributo 6009)",
    "Liquidazione mensile - Ottobre (cod.tributo 6010)",
    "Liquidazione mensile - Novembre (cod.tributo 6011)",
    "Liquidazione mensile - Dicembre (cod.tributo 6012)",
    "Liquidazione mensile - Acconto dicembre (cod.tributo 6013)",
    "Liquidazione annuale (cod.tributo 6099)",
};

const char* const etichette[caselle] = {
    "Credito Iva compensabile / Acconti",
    "Residuo periodo precedente",
    "Importo complessivo iva sulle vendite",
    "Importo complessivo iva sui corrispettivi",
    "Importo complessivo iva a debito",
    "Importo complessivo iva sugli acquisti",
    "Importo complessivo iva non detraibile",
    "Importo complessivo iva a credito",
    "Importo iva a debito (a credito)",
    "Interessi dovuti per le liquidazioni trimestrali",
    "Importo iva da versare",
    "Importo iva da riportare al prossimo periodo contabile",
    "Importo versato (arrotondato)",
    "Data del versamento",
    "Estremi ente (banca - concessionario - ccp)",
    "Eventuali note da stampare sulla liquidazione",
    "",
    "",
    "Importo complessivo iva detraibile regimi speciale agricolo",
};

const char* const etichetteResidui[slotResidui] = {
    "Residuo mese di gennaio (o 1' trimestre)",
    "Residuo mese di febbraio",
    "Residuo mese di marzo",
    "Residuo mese di aprile (o 2' trimestre)",
    "Residuo mese di maggio",
    "Residuo mese di giugno",
    "Residuo mese di luglio (o 3' trimestre)",
    "Residuo mese di agosto",
    "Residuo mese di settembre",
    "Residuo mese di ottobre (o 4' trimestre)",
    "Residuo mese di novembre",
    "Residuo mese di dicembre",
    "Residuo da riportare al nuovo anno",
};

// The line of a box of "Importi" (boxes 0 .. 11 and 18) in the order the frame shows them.
int rigaImporti(int box)
{
    static constexpr int ordine[caselle] = {0,  1,  2,  3,  5,  6,  7,  8,  9, 10,
                                            11, 12, -1, -1, -1, -1, -1, -1, 4};
    return ordine[box];
}
bool colonnaInterna(int box)
{
    return box == vendite || box == corrispettivi || box == agricoltura || box == acquisti ||
           box == nondetraibile;
}
constexpr int passo = 330;

forms::Rect rettangoloBox(int i)
{
    if (i <= dariportare || i == agricoltura)
        return {colonnaInterna(i) ? 6600 : 8000, 300 + rigaImporti(i) * passo, 1300, 285};
    switch (i) {
    case versato:
        return {8000, 240, 1300, 285};
    case dataversamento:
        return {8000, 570, 1300, 285};
    case ente:
        return {4440, 900, 6100, 285};
    default:
        return {4440, 1230 + (i - nota1) * passo, 6100, 285};
    }
}

forms::Rect rettangoloEtichetta(int i)
{
    if (i <= dariportare || i == agricoltura)
        return {120, 300 + rigaImporti(i) * passo, 6300, 285};
    if (i == versato || i == dataversamento)
        return {120, 240 + (i - versato) * passo, 6300, 285};
    return {120, 900 + (i - ente) * passo, 4200, 285};
}

} // namespace

Ambival::Ambival(Program& program)
    : forms::Form(program.app(), "ambival", {0, 0, 10960, 8520}, "Liquidazione iva"),
      Label2(*this, "Label2", caselle, rettangoloEtichetta, &Frame1),
      Text1(*this, "Text1", caselle, rettangoloBox, &Frame1),
      magg(*this, "magg", {9400, 300 + 8 * passo, 1100, 285}, &Frame1),
      // Only the calendar's button: the date it picks shows in the box at its left.
      ddata(*this, "ddata", {9360, 570, 300, 285}, &Frame2),
      Label6(*this, "Label6", slotResidui, forms::downFrom({120, 300, 5000, 285}, passo), &visres),
      Text3(*this, "Text3", slotResidui, forms::downFrom({5240, 300, 1300, 285}, passo), &visres),
      Label7(*this, "Label7", {120, 4800, 10400, 900}, &visres), program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    static const char* const captions[9] = {"Fine lavoro",      "Crea PDF",  "Stampa",
                                            "Imposta",          "Arrotonda", "Tabella residui",
                                            "Verifica fatture", "Indietro",  "PDF F24"};
    for (int i = 0; i < 9; ++i) {
        bottone[i].setCaption(captions[i]);
        forms::pressedLook(bottone[i], 8010, 8030);
    }
    bottone[bottoneIndietro].setVisible(false);
    Label3.setCaption("Periodo di riferimento");
    Label4.setCaption("Anno");
    anno.setMaxLength(4);
    numera.setCaption("Numera le pagine a partire dal  numero:");
    Label5.setCaption("/");
    for (int i = 0; i < caselle; ++i) {
        if (i >= versato && i <= nota3)
            Label2[i].setContainer(&Frame2);
        if (i >= versato && i <= nota3)
            Text1[i].setContainer(&Frame2);
        Label2[i].setCaption(etichette[i]);
        Label2[i].setVisible(i != nota2 && i != nota3);
        Text1[i].setMaxLength(i == ente ? 40 : (i >= nota1 && i <= nota3) ? 100 : 10);
        Text1[i].setForeColor(i >= versato && i <= nota3 ? forms::rgb(0, 0, 0)
                                                         : forms::rgb(64, 0, 0));
        Text1[i].setBackColor(forms::rgb(235, 247, 254));
    }
    magg.setCaption("Calcola");
    Labix.setCaption("In presenza di iva ad esigibilità differita questo conteggio deve essere "
                     "eseguito entro il giorno 20 dicembre");
    Labix.setVisible(false);
    for (int k = 0; k < slotResidui; ++k) {
        Label6[k].setCaption(etichetteResidui[k]);
        forms::bindWidth(Text3[k], 10); // a line of the residues file
    }
    Label7.setCaption("Questa tabella riporta i residui a credito dei diversi periodi contabili. "
                      "Al termine dell'anno contabile deve essere azzerata ed il riporto di "
                      "inizio anno deve essere riportato nel campo \"Residuo mese gennaio\"");
    visres.setVisible(false);

    Load = [this] {
        centre();
        xsfondo.move(0, 0, width() - 60, 8550);
    };
    // The close box shows the main window again; over the residue table it first keeps what was
    // typed there as "Indietro" does, and a write that failed (said) keeps the window.
    QueryUnload = [this](bool& cancel, forms::UnloadMode mode) {
        if (mode == forms::UnloadMode::FormControlMenu && visres.visible() && !indietro()) {
            cancel = true;
            return;
        }
        program_.ambiva().show();
    };
    Combo1.Click = [this] { Combo1_Click(); };
    Text1.Change = [this](int i) {
        if (i != dataversamento)
            return;
        const forms::Date d = forms::Date::fromText(vb::trim(Text1[i].text()));
        ddata.setValue(d.valid() ? d : forms::Date::fromVb(vb::today(program_.install())));
    };
    Text1.GotFocus = [this](int i) { Text1_GotFocus(i); };
    Text1.KeyPress = [this](int i, int& key) { Text1_KeyPress(i, key); };
    Text1.LostFocus = [this](int) { ricalcolaprospetto(); };
    magg.Click = [this] { ricalcolaprospetto(); };
    numera.Click = [this] { numera_Click(); };
    ddata.CloseUp = [this] { Text1[dataversamento].setText(ddata.value().text()); };
    Text3.KeyPress = [this](int i, int& key) {
        if (key != 13)
            return;
        key = 0;
        if (i < slotResidui - 1)
            Text3[i + 1].setFocus();
    };
    anno.KeyPress = [this](int& key) {
        if (key != 13)
            return;
        key = 0;
        calcolaliquidazione();
    };
    bottone.Click = [this](int i) { bottone_Click(i); };
}

Prospetto Ambival::prospetto() const
{
    Prospetto p;
    for (int i = 0; i < caselle; ++i)
        p.box[static_cast<size_t>(i)] = Text1[i].text();
    p.risultatoRosso = Text1[risultato].foreColor() == forms::rgb(255, 0, 0);
    return p;
}

void Ambival::mostraProspetto(const Prospetto& p)
{
    for (int i = 0; i < caselle; ++i)
        if (Text1[i].text() != p.box[static_cast<size_t>(i)])
            Text1[i].setText(p.box[static_cast<size_t>(i)]);
    Text1[risultato].setForeColor(p.risultatoRosso ? forms::rgb(255, 0, 0) : forms::rgb(0, 0, 0));
}

void Ambival::mostra()
{
    load();
    leggeparametriliq();
    for (int i = 0; i < caselle; ++i)
        Text1[i].setText("");
    anno.setText(vb::zeroPad(vb::today(program_.install()).year(), 4));
    visres.setVisible(false);
    Frame1.setVisible(true);
    Frame2.setVisible(true);
    periodo = 0;
    rifiutato = false;
    leggiresidui();
    Combo1.setListIndex(0);
    Text1[residuo].setText(testoImporto(residui.slot[static_cast<size_t>(slotCarico(0))]));
    residuiProspetto = residuiFile;
    calcolaliquidazione();
    show();
    Text1[crediti].setFocus();
}

void Ambival::leggiresidui()
{
    vb::Err err;
    const std::string res = program_.companyFile("ambrelo.res");
    residuiLetti = leggeresiduo(err, res, residui);
    residuiFile = residui;
    if (!residuiLetti)
        forms::showFileError(app(), err, res);
}

void Ambival::leggeparametriliq()
{
    codici_ = amb::archives::CodeTables();
    codici_.leggitabelle(program_.companyFile("ambrelo.tab"));
    const bool ilm = codici_.readIlm(program_.companyFile("ambrelo.ilm")) ==
                     amb::archives::CodeTables::ReadStatus::Ok;
    aliquotainteressi = ilm ? codici_.interestRate() : "1";
    tabelle = tabelleLiquidazione(codici_);
    caricamento_ = 1;
    Combo1.clear();
    for (const char* v : voci)
        Combo1.addItem(v);
    caricamento_ = 0;
    cartellaPdf_ = amb::report::reportPdfFolder(program_.install(), program_.company);
}

void Ambival::Combo1_Click()
{
    if (caricamento_ == 1 || Combo1.listIndex() < 0)
        return;
    if (periodo > 0 && rifiutato) {
        // The refused figures are not offered again: the table as the file holds it now, and
        // nothing typed for the refused period carried into the one chosen.
        rifiutato = false;
        leggiresidui();
        for (int box : {crediti, versato, dataversamento, ente, nota1, nota2, nota3})
            Text1[box].setText("");
    } else if (periodo > 0) {
        salvaresiduo();
    }
    const int pos = Combo1.listIndex();
    periodo = pos + 1;
    magg.setValue(pos <= accontoTrimestrale ? 1 : 0);
    Text1[residuo].setText(testoImporto(amb::printing::arrotimporto(
        program_.settings(), residui.slot[static_cast<size_t>(slotCarico(pos))])));
    residuiProspetto = residuiFile;
    calcolaliquidazione();
    Labix.setVisible(pos == accontoTrimestrale || pos == accontoMensile);
}

void Ambival::calcolaliquidazione()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    const int pos = Combo1.listIndex() < 0 ? 0 : Combo1.listIndex();
    const Totali t =
        ambiva::calcolaliquidazione(program_.settings(), program_.files(), program_.install(),
                                    program_.company, pos, vb::trim(anno.text()), tabelle);
    detrforfettaria = t.detrforfettaria;
    if (t.errore) {
        // Totals over a file that could not be read would show less VAT than is due: the
        // boxes of the archives and of the result stay empty.
        for (int box : {vendite, agricoltura, corrispettivi, acquisti, nondetraibile, debito,
                        credito, risultato, interessi, daversare, dariportare})
            Text1[box].setText("");
        app().setMousePointer(forms::MousePointer::Default);
        forms::showFileError(app(), t.errore);
        return;
    }
    auto put = [&](int box, double v) {
        Text1[box].setText(testoImporto(amb::printing::arrotimporto(program_.settings(), v)));
    };
    put(vendite, t.ivavendite);
    put(agricoltura, t.ivacompensazione);
    put(corrispettivi, t.ivacorrispettivi);
    put(acquisti, t.ivaacquisti);
    put(nondetraibile, t.ivanondetraibile);
    ricalcolaprospetto();
    app().setMousePointer(forms::MousePointer::Default);
}

void Ambival::ricalcolaprospetto()
{
    Prospetto p = prospetto();
    bool m = magg.value() == 1;
    ambiva::ricalcolaprospetto(program_.settings(), p, Combo1.listIndex(), m, aliquotainteressi);
    mostraProspetto(p);
    // Clearing the box runs its Click, which works the sheet out once more the same way.
    if (!m && magg.value() == 1)
        magg.setValue(0);
}

void Ambival::arrotondaimporti()
{
    Prospetto p = prospetto();
    bool m = magg.value() == 1;
    ambiva::arrotondaimporti(program_.settings(), p, Combo1.listIndex(), m, aliquotainteressi);
    mostraProspetto(p);
    if (!m && magg.value() == 1)
        magg.setValue(0);
}

void Ambival::Text1_GotFocus(int i)
{
    if (i == debito)
        Text1[acquisti].setFocus();
    else if (i >= credito && i <= daversare)
        Text1[dariportare].setFocus();
}

void Ambival::Text1_KeyPress(int i, int& key)
{
    if (key != 13)
        return;
    key = 0;
    if (i == corrispettivi)
        Text1[agricoltura].setFocus();
    else if (i == agricoltura)
        Text1[debito].setFocus();
    else if (i <= 16)
        Text1[i + 1].setFocus();
}

void Ambival::numera_Click()
{
    proponiNumerazione(numera, Text[0], Text[1], program_.install());
}

bool Ambival::scrivifile(const std::vector<int>& slots, bool dalProspetto)
{
    vb::Err err;
    const std::string path = program_.companyFile("ambrelo.res");
    if (!residuiLetti) {
        app().msgBox("La tabella dei residui non è stata letta dal file " + path +
                         ": i residui non vengono salvati.",
                     MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return false;
    }
    Residui letti = dalProspetto ? residuiProspetto : residuiFile;
    const SalvataggioResidui esito = salvaresidui(err, path, residui, letti, slots);
    if (esito != SalvataggioResidui::Fallito)
        residuiFile = letti;
    switch (esito) {
    case SalvataggioResidui::Scritto:
        // What this window wrote is no other program's change for the sheet.
        for (const int k : slots)
            residuiProspetto.slot[static_cast<size_t>(k)] = letti.slot[static_cast<size_t>(k)];
        return true;
    case SalvataggioResidui::Conflitto:
        rifiutato = true;
        // The sheet still shows figures worked out from the old table: it keeps that table,
        // so the same figures saved again are refused again.
        // The period chosen again reads the table afresh and works the sheet out from it.
        return forms::showSaveConflict(app(), "La tabella dei residui", true,
                                       "Scegliere di nuovo il periodo per vedere i dati attuali.");
    case SalvataggioResidui::Fallito:
        break;
    }
    return forms::showFileError(app(), err, path);
}

Ambival::Salvataggio Ambival::salvaresiduo()
{
    if (periodo <= 0)
        return Salvataggio::Nessuno;
    if (app().msgBox("Salvare il residuo del periodo?", MsgStyle::YesNo | MsgIcon::Question,
                     "Attenzione") != MsgResult::Yes)
        return Salvataggio::Nessuno;
    const int pos = periodo - 1;
    if (!salvaResiduo(pos))
        return Salvataggio::Nessuno;
    salvaresiduoperiodo(residui, pos, importoDi(Text1[residuo].text()),
                        importoDi(Text1[dariportare].text()));
    // A saved residue is on disk at once, not only when the window is left.
    return scrivifile({slotCarico(pos), slotSuccessivo(pos)}, true) ? Salvataggio::Scritto
                                                                    : Salvataggio::Fallito;
}

void Ambival::esci()
{
    const Salvataggio s = salvaresiduo();
    // A table that was not read is left as the file holds it, so the credits carried forward
    // stay; the failure was told when the window showed.
    if (residuiLetti &&
        (s == Salvataggio::Fallito || (s == Salvataggio::Nessuno && !scrivifile({}))))
        return; // the failure was told; the window stays
    hide();
    program_.ambiva().show();
}

void Ambival::tabellaresidui()
{
    for (int i = bottoneCreaPdf; i <= bottoneVerifica; ++i)
        bottone[i].setVisible(false);
    // The table lies over the sheet, whose frames give it their place meanwhile.
    Frame1.setVisible(false);
    Frame2.setVisible(false);
    visres.setVisible(true);
    for (int k = 1; k <= slotResidui; ++k)
        Text3[k - 1].setText(testoImporto(residui.slot[static_cast<size_t>(k)]));
    // "Indietro" takes the place of "Fine lavoro" while the table shows.
    bottone[bottoneEsci].setVisible(false);
    bottone[bottoneIndietro].setVisible(true);
    Text3[0].setFocus();
}

bool Ambival::indietro()
{
    for (int i = bottoneCreaPdf; i <= bottoneVerifica; ++i)
        bottone[i].setVisible(true);
    visres.setVisible(false);
    Frame1.setVisible(true);
    Frame2.setVisible(true);
    bottone[bottoneIndietro].setVisible(false);
    bottone[bottoneEsci].setVisible(true);
    // Only the slots typed over are put: the others keep what the file holds now.
    std::vector<int> cambiati;
    for (int k = 1; k <= slotResidui; ++k) {
        double& slot = residui.slot[static_cast<size_t>(k)];
        if (Text3[k - 1].text() == testoImporto(slot))
            continue;
        slot = importoDi(Text3[k - 1].text());
        cambiati.push_back(k);
    }
    const bool scritto = scrivifile(cambiati);
    Text1[crediti].setFocus();
    return scritto;
}

void Ambival::consegnaF24()
{
    // The amount paid is what the form's debit row receives: a form opened without it is a
    // payment forgotten, so an empty box is said and the person fills it or goes on knowingly.
    if (vb::trim(Text1[versato].text()).empty() &&
        app().msgBox("Il campo \"Importo versato (arrotondato)\" è vuoto: il modello F24 si "
                     "aprirà senza l'importo da versare. Continuare senza l'importo?",
                     MsgStyle::YesNo | MsgIcon::Question | forms::MsgDefault::Button2,
                     "Attenzione") != MsgResult::Yes) {
        Text1[versato].setFocus();
        return;
    }
    vb::Err err;
    datiF24 = leggecontribuente(err, program_.install(), program_.company, prospetto(),
                                Combo1.text(), anno.text());
    if (err) {
        forms::showFileError(app(), err);
        return;
    }
    // A file of this hand-over's own: another desk's hand-over meanwhile writes its own.
    const std::string name = nuovaConsegnaF24(err, program_.install(), program_.company);
    if (name.empty()) {
        forms::showFileError(app(), err);
        return;
    }
    const std::string path = program_.install().companyFolder(program_.company) + "/ff24/" + name;
    if (!scriviConsegnaF24(err, path, datiF24)) {
        forms::showFileError(app(), err, path);
        vb::Err removeErr;
        if (!vb::deleteFile(removeErr, path))
            removeErr.dismiss("an empty hand-over left in place is removed a day later");
        return;
    }
    const vb::ProcessStatus s = program_.startProgram(
        comandof24(amb::launch::readTokens(program_.install()), program_.company, name));
    if (!s.started())
        app().msgBox("Non è possibile avviare il programma ambkf24 del modello F24: " +
                         vb::errorDescription(s.error) + " (errore " + std::to_string(s.number()) +
                         ").",
                     MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
}

void Ambival::stampa(int route)
{
    Dichiarazione d;
    d.posizione = Combo1.listIndex() < 0 ? 0 : Combo1.listIndex();
    d.prospetto = prospetto();
    d.detrforfettaria = detrforfettaria;
    d.forfettarie = tabelle.forfettarie;
    d.aliquotainteressi = aliquotainteressi;
    d.numera = numera.value() == 1;
    d.primaPagina = Text[0].text();
    d.annoPagine = Text[1].text();
    stampaliquidazione(app(), program_.install(), program_.settings(), program_.runProgram, route,
                       d, cartellaPdf_);
    if (d.numera && Text[0].text() != d.primaPagina)
        Text[0].setText(d.primaPagina);
}

void Ambival::bottone_Click(int index)
{
    switch (index) {
    case bottoneEsci:
        esci();
        break;
    case bottoneCreaPdf:
        stampa(1);
        break;
    case bottoneStampa:
        stampa(0);
        break;
    case bottoneImposta:
        CMDialog1.showPrinter();
        break;
    case bottoneArrotonda:
        arrotondaimporti();
        break;
    case bottoneTabellaResidui:
        tabellaresidui();
        break;
    case bottoneVerifica:
        // The settlement stays open behind the detail, which shows it again when left.
        program_.ambivall().show();
        break;
    case bottoneIndietro:
        indietro();
        break;
    case bottoneF24:
        consegnaF24();
        break;
    default:
        break;
    }
}

} // namespace ambiva
