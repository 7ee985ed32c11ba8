#include "tax/ambkracc/ambkracc_c.h"

#include "common/ambnote/merge.h"
#include "common/ambnote/rtf_file.h"
#include "common/docedit/window_behaviour.h"
#include "common/printing/number_format.h"
#include "common/report/pdf_output.h"
#include "common/report/report_window.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/date.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "tax/ambkracc/ambkracc.h"
#include "tax/ambkracc/program.h"
#include "tax/ambkracc/racc_print.h"

namespace ambkracc {

using forms::MsgIcon;
using forms::MsgResult;
using forms::MsgStyle;

namespace {

constexpr const char* titolo = "Stampa certificazioni";
constexpr const char* titololista = "Lista certificazioni";

} // namespace

AmbkraccC::AmbkraccC(Program& program)
    : forms::Form(program.app(), "ambkracc_c", {0, 0, 14910, 8520}, titolo), program_(program)
{
    static const char* const etichette[4] = {"Ritenute versate nel periodo",
                                             "Numero 1' certificazione", "Dalla data",
                                             "Alla data"};
    for (int i = 0; i < 4; ++i)
        Label3[i].setCaption(etichette[i]);
    static const char* const captions[6] = {"Esci",      "PDF",     "Stampa",
                                            "Stampante", "Elabora", "Certificazioni"};
    aspettofinestra(*this, bottone, captions, {&Label3[0], &Label3[1], &Label3[2], &Label3[3]});
    testo.setVisible(false);
    elenco.setFixedCols(0);

    Load = [this] { Form_Load(); };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.ambkracc().show(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    text1.KeyPress = [this](int i, int& key) { invioriga(text1, i, key); };
    elenco.Click = [this] { cambiasegno(elenco, colonnaStampa); };
}

void AmbkraccC::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    cartellapdf = amb::report::reportPdfFolder(program_.install(), program_.company);
    using forms::Alignment;
    static const ColonnaGriglia colonne[7] = {
        {"Numero", 700, Alignment::Left},          {"Fornitore", 4500, Alignment::Left},
        {"Città", 4500, Alignment::Left},          {"Num.fatture", 1200, Alignment::Right},
        {"Totale", 1200, Alignment::Right},        {"Rit.Acconto", 1200, Alignment::Right},
        {"Stampa", 0, Alignment::Center}};
    intestagriglia(elenco, 29, colonne);
}

void AmbkraccC::mostra()
{
    load();
    const int anno = vb::today(program_.install()).year();
    text1[0].setText("01/02/" + vb::zeroPad(anno, 4));
    text1[1].setText("31/01/" + vb::zeroPad(anno + 1, 4));
    Text2.setText("1");
    show();
    calcolacertificazioni();
}

void AmbkraccC::calcolacertificazioni()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    elenco.setVisible(false);
    elenco.setRows(1);
    std::vector<Certificato> righe;
    const bool letto = ambkracc::calcolacertificazioni(
        program_.settings(), program_.files(), amb::report::periodKey(text1[0]),
        amb::report::periodKey(text1[1]), righe);
    if (!letto)
        righe.clear();
    const bool tagliato = righe.size() > static_cast<size_t>(righeCertificati - 1);
    if (tagliato)
        righe.resize(static_cast<size_t>(righeCertificati - 1));
    numerorighe = static_cast<int>(righe.size()) + 1;
    elenco.setRows(numerorighe < 28 ? 28 : numerorighe);
    const amb::printing::Settings& s = program_.settings();
    long numero = static_cast<long>(vb::val(Text2.text())) - 1;
    int r = 0;
    for (const Certificato& c : righe) {
        ++r;
        ++numero;
        elenco.setTextMatrix(r, 0, std::to_string(numero));
        elenco.setTextMatrix(r, 1, c.nome);
        elenco.setTextMatrix(r, 2, c.citta);
        elenco.setTextMatrix(r, 3, std::to_string(c.fatture));
        elenco.setTextMatrix(r, 4, amb::printing::formimporto(s, c.totale));
        elenco.setTextMatrix(r, 5, amb::printing::formimporto(s, c.ritenuta));
        elenco.setTextMatrix(r, colonnaStampa, "SI");
        elenco.setTextMatrix(r, colonnaFornitore, " " + std::to_string(c.fornitore));
        for (int t = 0; t < slotTributi; ++t) {
            elenco.setTextMatrix(r, colonnaTributi + 2 * t,
                                 amb::printing::formimporto(s, c.imponibile[static_cast<size_t>(t)]));
            elenco.setTextMatrix(r, colonnaTributi + 2 * t + 1,
                                 amb::printing::formimporto(s, c.ritenute[static_cast<size_t>(t)]));
        }
        if (c.anno == 1)
            elenco.setTextMatrix(r, colonnaAnnoCertificato, "1");
    }
    if (s.generale.duecolori == "1")
        amb::docedit::coloragriglia(elenco, s.generale);
    elenco.setVisible(true);
    app().setMousePointer(forms::MousePointer::Default);
    if (!letto)
        forms::showFileError(app(), program_.err());
    else if (tagliato)
        app().msgBox("L'elenco può mostrare " + std::to_string(righeCertificati - 1) +
                         " certificazioni: i fornitori seguenti non sono elencati",
                     MsgStyle::OkOnly | MsgIcon::Exclamation, forms::titleAttenzione);
}

void AmbkraccC::bottone_Click(int index)
{
    if (!comandoelenco(
            *this, CMDialog1, index,
            [this](amb::report::Destination d) { stampalistacertificazioni(d); },
            [this] { calcolacertificazioni(); }) &&
        index == certificatiCertificazioni)
        stampacertificazioni();
}

void AmbkraccC::stampacertificazioni()
{
    const std::string path = program_.companyFile(amb::ambnote::prospettoCertificati);
    forms::RichText prospetto;
    if (!amb::ambnote::leggiprospetto(path, prospetto)) {
        app().msgBox("Il file di definizione del prospetto è mancante oppure danneggiato: clic "
                     "sul bottone 'Prospetto' per correggere gli errori o reimpostare la forma "
                     "grafica\n" + path,
                     MsgStyle::OkOnly | MsgIcon::Critical, forms::titleAttenzione);
        return;
    }
    if (app().msgBox("Iniziare la stampa?", MsgStyle::YesNo | MsgIcon::Question, titolo) !=
        MsgResult::Yes)
        return;
    app().setMousePointer(forms::MousePointer::Hourglass);
    RaccFiles& f = program_.files();
    std::vector<std::string> nonStampati;
    for (int r = 1; r < numerorighe; ++r) {
        if (vb::trim(elenco.textMatrix(r, colonnaStampa)) != "SI")
            continue;
        const long codice = static_cast<long>(vb::val(elenco.textMatrix(r, colonnaFornitore)));
        auto& fornitori = elenco.textMatrix(r, colonnaAnnoCertificato) == "1" ? f.precedente.forn
                                                                              : f.corrente.forn;
        amb::records::RecFornitore fornitore;
        if (codice <= 0 || fornitori.read(codice, fornitore) != vb::ReadStatus::Found) {
            program_.err().dismiss("said in the list of certificates not printed");
            nonStampati.push_back(vb::trim(elenco.textMatrix(r, 1)));
            continue;
        }
        DatiCertificato dati{fornitore, codice, vb::trim(elenco.textMatrix(r, 0)),
                             vb::trim(elenco.textMatrix(r, 3)), {}};
        for (size_t k = 0; k < dati.tributi.size(); ++k)
            dati.tributi[k] = amb::printing::valnum(
                elenco.textMatrix(r, colonnaTributi + static_cast<int>(k)));
        forms::RichText lettera = prospetto;
        const amb::printing::Settings& s = program_.settings();
        amb::ambnote::unisci(lettera, ultimoCampoCertificato,
                             [&](int code) { return valorecertificato(s, code, dati); });
        testo.setDocument(lettera);
        amb::ambnote::stampalettera(app().printer(), testo.document());
    }
    app().setMousePointer(forms::MousePointer::Default);
    if (!nonStampati.empty()) {
        std::string elencoNomi;
        for (const std::string& n : nonStampati)
            elencoNomi += "\n" + n;
        app().msgBox("La scheda del fornitore non si legge: la certificazione non è stata "
                     "stampata per:" + elencoNomi,
                     MsgStyle::OkOnly | MsgIcon::Exclamation, forms::titleAttenzione);
    }
}

void AmbkraccC::stampalistacertificazioni(amb::report::Destination destination)
{
    static const amb::report::ListingColumn colonne[6] = {
        {"Numero", 7, 0},       {"Fornitore", 29, 0}, {"Città", 29, 0},
        {"Num.fatture", 11, 0}, {"Totale", 11, 1},    {"Ritenuta", 11, 1}};
    stampagriglia(program_, elenco, numerorighe, destination,
                  {"Stampa lista certificazioni", titololista, colonne}, cartellapdf,
                  [this](int r) { return vb::trim(elenco.textMatrix(r, colonnaStampa)) == "SI"; });
}

} // namespace ambkracc
