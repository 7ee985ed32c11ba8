#include "common/fulfilment/fulfilment.h"

#include "common/archives/ddt_register.h"
#include "common/archives/warehouse_movements.h"
#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/print_format.h"
#include "platform/vb/strings.h"

#include <algorithm>

namespace amb::fulfilment {

using forms::MsgIcon;
using forms::MsgResult;
using forms::MsgStyle;
using records::CounterSlot;
using records::RecDdt;
using records::RecMovMag;

namespace {

constexpr const char* attenzione = "Attenzione";

// The numeric value of a box as a 16-bit whole number; 0 when it holds none or one out of range.
int16_t boxNumber(const std::string& box)
{
    return vb::cint(vb::val(box)).value_or(0);
}

RecDdt ddtRecord(const DatiTrasporto& t, double marcatempo, bool scarica)
{
    RecDdt d;
    d.numero = boxNumber(t.caselle[0]);
    d.data = vb::ymdFromShown(t.caselle[1]);
    d.marcatempo = marcatempo;
    d.fatturare = static_cast<int16_t>(records::StatoFatturazione::Fatturare);
    d.cliente = t.cliente;
    d.noscarico = scarica ? 0 : 1;
    return d;
}

// The body file: the heading, the 200 lines of the form and the delivery, carrier and note
// lines; numbers in the print statement's form, texts padded to their widths.
archives::GoodsRows ddtBody(const DatiTrasporto& t, const std::vector<docedit::RigaDoc>& righe)
{
    archives::GoodsRows body;
    body.testata.push_back(vb::printNumber(t.cliente));
    for (const std::string& box : t.caselle)
        body.testata.push_back(box);
    body.testata.push_back(vb::printNumber(t.causale));
    body.testata.push_back(vb::printNumber(t.aspetto));
    body.testata.push_back(std::to_string(t.porto) + std::to_string(t.trasporto));
    for (int r = 1; r <= archives::goodsRowCount; ++r) {
        const docedit::RigaDoc g = static_cast<size_t>(r) < righe.size()
                                       ? righe[static_cast<size_t>(r)]
                                       : docedit::RigaDoc{};
        body.righe[static_cast<size_t>(r - 1)] = {
            vb::printNumber(g.numart),   vb::padRight(g.codice2, 15),
            vb::padRight(g.codice, 15),  vb::padRight(g.descrizione, 60),
            vb::padRight(g.um, 2),       vb::printNumber(g.sconto1),
            vb::printNumber(g.sconto2),  vb::printNumber(g.iva),
            vb::printNumber(g.quantita), vb::printNumber(g.prezzo)};
    }
    body.coda.assign(t.coda.begin(), t.coda.end());
    return body;
}

// A line refused at the stock question: out of the operation, an empty line of the DDT.
void clearRefusedLine(docedit::RigaDoc& g)
{
    g.numart = 0;
    g.codice.clear();
    g.descrizione.clear();
    g.um.clear();
    g.iva = 0;
    g.quantita = 0;
    g.prezzo = 0;
    g.peso = 0;
}

bool issuable(const docedit::RigaDoc& g, long articoli)
{
    return g.quantita != 0 && g.numart >= 1 && g.numart <= articoli;
}

// One past the last line of the form that the confirmation looks at (lines 1 .. 200).
size_t lineEnd(const std::vector<docedit::RigaDoc>& righe)
{
    return std::min(righe.size(), static_cast<size_t>(archives::goodsRowCount) + 1);
}

void fullMessage(forms::Application& app, const char* text, const std::string& file)
{
    app.msgBox(std::string(text) + " (" + file + ")", MsgStyle::OkOnly | MsgIcon::Exclamation,
               attenzione);
}

// The stock issue of the form's lines; false after a message when a write failed. `issued`
// counts the lines issued, also when a later one failed.
bool scarica(forms::Application& app, const printing::Settings& settings, ArchiviEvasione& a,
             std::vector<docedit::RigaDoc>& righe, long articoli, const Conferma& c, double stamp,
             long& issued)
{
    const size_t last = lineEnd(righe);
    const std::string data = vb::ymdFromShown(vb::trim(c.data));
    app.setMousePointer(forms::MousePointer::Hourglass);
    for (size_t r = 1; r < last; ++r) {
        docedit::RigaDoc& g = righe[r];
        if (!issuable(g, articoli))
            continue;
        const records::RecArticolo article = a.art.get(g.numart);
        if (g.quantita > article.disponibile) {
            app.setMousePointer(forms::MousePointer::Default);
            const MsgResult answer =
                app.msgBox("La giacenza dell' articolo " + vb::trim(article.codice) + " " +
                               vb::trim(article.descrizione) +
                               " è insufficiente. Lo si deve scaricare ugualmente?",
                           MsgStyle::YesNo | MsgIcon::Question, attenzione);
            app.setMousePointer(forms::MousePointer::Hourglass);
            if (answer != MsgResult::Yes) {
                clearRefusedLine(g);
                continue;
            }
        }
        RecMovMag m;
        m.data = data;
        m.descrizione = c.descrizione;
        m.progressivi = 1;
        m.documento = c.documento;
        m.marcatempo = stamp;
        m.articolo = g.numart;
        m.anagrafica = c.clienteMovimenti;
        m.quantita = g.quantita;
        m.prezzo = printing::scontato(settings, g.prezzo, g.sconto1, g.sconto2);
        m.tipo = static_cast<int16_t>(records::TipoMovimento::Scarico);
        const archives::MovementPlace at =
            archives::addIssue(a.tot, a.mag, a.art, m, m.prezzo * m.quantita);
        if (!at) {
            app.setMousePointer(forms::MousePointer::Default);
            if (at.full)
                fullMessage(app, archives::movementsFullMessage, at.failed);
            else
                forms::showFileError(app, at.failed);
            return false;
        }
        ++issued;
    }
    // Every movement's insert marked the slot changed; with none issued it is marked here.
    const bool marked =
        issued > 0 || a.tot.update(CounterSlot::MovimentiMagazzino, [](records::RecContatore& s) {
            s.changed = 1;
            return true;
        });
    app.setMousePointer(forms::MousePointer::Default);
    if (!marked)
        return forms::showFileError(app, a.tot.err(), a.tot.path());
    return true;
}

} // namespace

std::optional<archives::Inserted> registraddt(forms::Application& app, ArchiviEvasione& a,
                                              const std::vector<docedit::RigaDoc>& righe,
                                              const DatiTrasporto& t, double dataoraregistrazione,
                                              bool scarica)
{
    // A DDT whose goods were not issued has no movements: its movement link is 0.
    const RecDdt record = ddtRecord(t, scarica ? dataoraregistrazione : 0, scarica);
    const archives::DdtPlace at =
        archives::registerDdt(a.tot, a.bol, a.pathOf, record, ddtBody(t, righe));
    if (!at) {
        if (at.full)
            fullMessage(app, archives::ddtFullMessage, at.failed);
        else
            forms::showFileError(app, at.failed);
        return std::nullopt;
    }
    return archives::Inserted{at.recordNumber, at.serial};
}

Esito conferma(forms::Application& app, const printing::Settings& settings, ArchiviEvasione& a,
               std::vector<docedit::RigaDoc>& righe, long articoli, const Conferma& c,
               const DatiTrasporto& t, double& dataoraregistrazione, int& stampato,
               const PassiForm& passi)
{
    long issued = 0;
    if (c.scarica) {
        const std::string data = vb::trim(c.data);
        if (vb::len(data) != 10 || !vb::Date::parse(data).isValid()) {
            app.msgBox("La data del movimento non è corretta", MsgStyle::OkOnly | MsgIcon::Critical,
                       attenzione);
            if (passi.dataErrata)
                passi.dataErrata();
            return Esito::DataErrata;
        }
        // Refused before anything is written when the movements could not all go in.
        long candidates = 0;
        for (size_t r = 1; r < lineEnd(righe); ++r)
            candidates += issuable(righe[r], articoli) ? 1 : 0;
        if (!archives::movementsFit(a.tot, candidates)) {
            fullMessage(app, archives::movementsFullMessage, a.mag.path());
            return Esito::ScritturaFallita;
        }
        dataoraregistrazione =
            c.adesso ? c.adesso()
                     : vb::dateTimeSerial(vb::Date::systemToday(), vb::TimeOfDay::systemNow());
        if (!scarica(app, settings, a, righe, articoli, c, dataoraregistrazione, issued))
            return issued > 0 ? Esito::Interrotta : Esito::ScritturaFallita;
    }
    stampato = 0;
    if (app.msgBox("Stampare il documento di trasporto?", MsgStyle::YesNo | MsgIcon::Question,
                   c.titolo) != MsgResult::Yes)
        return Esito::Fatto;
    if (!registraddt(app, a, righe, t, dataoraregistrazione, c.scarica))
        return issued > 0 ? Esito::Interrotta : Esito::ScritturaFallita;
    do {
        if (passi.stampaddt)
            passi.stampaddt();
    } while (app.msgBox("Stampa altra copia?", MsgStyle::YesNo | MsgIcon::Question,
                        "Stampa documento di trasporto") == MsgResult::Yes);
    if (stampato == 1 && passi.generapdf)
        passi.generapdf();
    return Esito::Fatto;
}

} // namespace amb::fulfilment
