/*
 * Turns one communication into either a page laid over the pre-printed form or a two-column
 * listing. For the form, the values become a list in table order, and each is drawn where the
 * same-numbered row of the positions table puts it. For the listing, description and value pairs
 * pass one at a time through the shared print settings into a listing job, which can end by
 * starting the PDF program. The communication is only read, while the printer's state and the
 * print settings are changed along the way.
 */
#include "tax/ambdiva/prints.h"

#include "platform/forms/application.h"
#include "platform/forms/printer.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <cmath>

namespace ambdiva {

using forms::MsgIcon;
using forms::MsgResult;
using forms::MsgStyle;

// The push order is the contract with the positions table, because a value is matched to its place
// by row number alone. Rows 1 to 5 are the name, codes and year, 6 to 8 crosses, 9 to 11 the
// declarant, 12 to 29 the eighteen amounts, 30 and 31 the intermediary, 32 and 33 crosses, and 34
// the date. Inserting or dropping a push shifts every later value into another box.
std::vector<CampoModello> campiModello(const Comunicazione& c)
{
    auto t = [&](Contribuente k) { return c.contribuente(k); };
    std::vector<CampoModello> r;
    r.push_back({nomeContribuente(c.dati), Modo::Testo});
    r.push_back({t(contrcodicefiscale), Modo::Caselle5});
    r.push_back({vb::trim(c.anno), Modo::Caselle5});
    r.push_back({t(contrpartitaiva), Modo::Caselle5});
    r.push_back({t(codiceattivita), Modo::Caselle5});
    // The text is "X" even for an unticked box, so the row passes the empty-text test when drawn
    // and the tick alone decides whether it prints.
    for (Flag f : {contabilitaseparata, gruppoiva, eventieccezionali})
        r.push_back({"X", Modo::Croce, c.spuntato(f)});
    r.push_back({t(cfdichiarante), Modo::Caselle5});
    r.push_back({t(codicecarica), Modo::Caselle5});
    r.push_back({t(cfsocietadichiarante), Modo::Caselle5});
    for (const std::string& importo : c.importi)
        r.push_back({importo, Modo::Destra});
    r.push_back({t(cfintermediario), Modo::Caselle5});
    r.push_back({t(iscrizionecaf), Modo::Caselle38});
    for (Flag f : {impegnocontribuente, impegnosoggetto})
        r.push_back({"X", Modo::Croce, c.spuntato(f)});
    r.push_back({dataSenzaBarre(t(dataimpegno)), Modo::Caselle38});
    return r;
}

// Each row sets its own font, size, style and colour before its text is measured or written, so
// nothing carries over from the row before.
void disegnamodello(forms::Printer& printer, const Comunicazione& c, const TabellaModello& t)
{
    printer.setScaleMode(forms::ScaleMode::Millimeters);
    printer.setFontName("arial");
    printer.setFontBold(false);
    const double dx = vb::val(c.dati.spostamentox);
    const double dy = vb::val(c.dati.spostamentoy);
    const std::vector<CampoModello> campi = campiModello(c);
    for (int r = 1; r <= righeModello; ++r) {
        // The table is read from index 1 and the list from index 0, so table row 1 goes with the
        // first value pushed.
        const PosizioneModello& p = t[static_cast<std::size_t>(r)];
        const CampoModello& campo = campi[static_cast<std::size_t>(r - 1)];
        // The first three characters of the position give x and the last three give y. The whole
        // millimetres are taken before the shift is added, so a fractional shift survives: 087
        // with a shift of -4 gives 83, and with 0.5 gives 87.5.
        const double x = std::floor(vb::val(vb::left(p.posizione, 3))) + dx;
        const double y = std::floor(vb::val(vb::right(p.posizione, 3))) + dy;
        if (x <= 0 || y <= 0 || campo.testo.empty())
            continue;
        printer.setFontSize(vb::val(p.dimensione));
        printer.setFontName(p.font);
        // Only the exact text "0" turns bold or italic off; an empty setting turns it on.
        printer.setFontBold(p.grassetto != "0");
        printer.setFontItalic(p.corsivo != "0");
        printer.setForeColor(static_cast<forms::Color>(vb::val(p.colore)));
        // Both coordinates are set before each piece, so its place does not depend on where the
        // previous one left the print position.
        auto scrivi = [&](double px, const std::string& s) {
            printer.setCurrentX(px);
            printer.setCurrentY(y);
            printer.printInline(s);
        };
        switch (campo.modo) {
        case Modo::Testo:
            scrivi(x, campo.testo);
            break;
        case Modo::Destra:
            // The width is measured in the font just set and in millimetres, so a text 12 mm wide
            // with x at 100 starts at 88.
            scrivi(x - printer.textWidth(campo.testo), campo.testo);
            break;
        case Modo::Caselle5:
        case Modo::Caselle38: {
            // The step runs from the start of one character to the next, so the third character
            // stands at x + 10 with a step of 5 and at x + 7.6 with 3.8.
            const double passo = campo.modo == Modo::Caselle5 ? 5 : 3.8;
            for (long k = 1; k <= vb::len(campo.testo); ++k)
                scrivi(x + passo * static_cast<double>(k - 1), vb::mid(campo.testo, k, 1));
            break;
        }
        case Modo::Croce:
            if (campo.spuntato)
                scrivi(x, "X");
            break;
        }
    }
    printer.setScaleMode(forms::ScaleMode::Twips);
    printer.endDoc();
}

void stampaministeriale(forms::Application& app, const Comunicazione& c, const TabellaModello& t)
{
    // Any answer but Yes leaves before the pointer or the printer is touched.
    if (app.msgBox("Iniziare la stampa?", MsgStyle::YesNo | MsgIcon::Question,
                   "Stampa comunicazione iva su modello ministeriale") != MsgResult::Yes)
        return;
    app.setMousePointer(forms::MousePointer::Hourglass);
    disegnamodello(app.printer(), c, t);
    app.setMousePointer(forms::MousePointer::Default);
}

std::string titoloCartaBianca(const Comunicazione& c)
{
    return "Comunicazione iva - " + nomeContribuente(c.dati);
}

std::vector<RigaCartaBianca> righeCartaBianca(const Comunicazione& c)
{
    auto t = [&](Contribuente k) { return c.contribuente(k); };
    auto si = [&](Flag f) { return std::string(c.spuntato(f) ? "SI" : "NO"); };
    auto i = [&](Importo k) { return c.importo(k); };
    return {
        {"Dati generali", ""},
        {"Anno di imposta", c.anno},
        {"Codice fiscale contribuente", t(contrpartitaiva)},
        {"Codice attività", t(codiceattivita)},
        {"Contabilità separata", si(contabilitaseparata)},
        {"Comunicazione di società aderenti ad un gruppo IVA", si(gruppoiva)},
        {"Eventi eccezionali", si(eventieccezionali)},
        {"Codice fiscale dichiarante", t(cfdichiarante)},
        {"Codice carica", t(codicecarica)},
        {"Codice fiscale società dichiarante", t(cfsocietadichiarante)},
        {"", ""},
        {"Dati relativi alle operazioni effettuate", ""},
        {"Totale operazioni attive", i(totaleattive), true},
        {"- di cui operazioni non imponibili", i(attivenonimponibili), true},
        {"- di cui operazioni esenti", i(attiveesenti), true},
        {"- di cui cessioni intracomunitarie di beni", i(cessioniintra), true},
        {"- di cui cessioni beni strumentali        ", i(cessionistrumentali), true},
        {"Totale operazioni passive", i(totalepassive), true},
        {"- di cui operazioni non imponibili", i(passivenonimponibili), true},
        {"- di cui operazioni esenti", i(passiveesenti), true},
        {"- di cui acquisti intracomunitari di beni", i(acquistiintra), true},
        {"- di cui acquisti beni strumentali       ", i(acquististrumentali), true},
        {"Importazioni di oro industriale e argento puro senza pagamento dell'iva in Dogana: "
         "imponibile",
         i(oroimponibile), true},
        {"Importazioni di oro industriale e argento puro senza pagamento dell'iva in Dogana: "
         "imposta",
         i(oroimposta), true},
        {"Importazioni di rottami e materiali di recupero senza pagamento dell'iva in Dogana: "
         "imponibile",
         i(rottamiimponibile), true},
        {"Importazioni di rottami e materiali di recupero senza pagamento dell'iva in Dogana: "
         "imposta",
         i(rottamiimposta), true},
        {"Iva esigibile", i(ivaesigibile), true},
        {"Iva detratta", i(ivadetratta), true},
        {"Iva dovuta", i(ivadebito), true},
        {"Iva a credito", i(ivacredito), true},
    };
}

void stampacartabianca(forms::Application& app, const vb::Installation& install,
                       amb::printing::Settings& settings, const amb::report::ProgramRun& run,
                       amb::report::Destination destination, const Comunicazione& c,
                       const std::string& cartellapdf)
{
    amb::report::ListingPrint job(app, install, settings, destination,
                                  "Stampa comunicazione iva su carta bianca");
    // Leaving here comes before the hourglass is set, so the pointer needs no restoring.
    if (!job.started())
        return;
    static constexpr amb::report::ListingColumn colonne[2] = {{"Descrizione", 60, 0},
                                                              {"Valore", 20, 0}};
    job.setColumns(colonne);
    app.setMousePointer(forms::MousePointer::Hourglass);
    const std::string titolo = titoloCartaBianca(c);
    for (const RigaCartaBianca& r : righeCartaBianca(c)) {
        // The row call receives only the title; the cell texts travel through entries 1 and 2 of
        // the shared settings, which must be filled before each call.
        settings.tabstampa[1].testo = r.descrizione;
        settings.tabstampa[2].testo = r.valore;
        // Set again on every row so that an amount's format does not stay on for a plain text:
        // 1000 prints as 1.000,00 while the year 2014 stays 2014.
        settings.tabstampa[2].formato = r.importo ? 1 : 0;
        job.row(titolo);
    }
    // The listing must be finished before the PDF program starts, and that happens only for a
    // complete job sent to the print file.
    const bool completo = job.finish(titolo);
    app.setMousePointer(forms::MousePointer::Default);
    if (completo && destination == amb::report::Destination::PrintFile)
        amb::report::startPdfProgram(app, install, run, cartellapdf, "comunicazioneiva.pdf");
}

} // namespace ambdiva
