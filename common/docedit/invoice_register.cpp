#include "common/docedit/invoice_register.h"

#include "common/docedit/window_behaviour.h"
#include "platform/forms/application.h"
#include "platform/forms/host.h"
#include "platform/vb/error.h"

#include <vector>

namespace amb::docedit {

RegisterFrame::RegisterFrame(forms::Form& form, printing::Settings& settings,
                             int16_t records::RecGenerale::*vista, forms::FlexGrid& elenco,
                             forms::ControlArray<forms::OptionButton>& selvis,
                             forms::ControlArray<forms::OptionButton>& visua)
    : form_(form), settings_(settings), vista_(vista), elenco_(elenco), selvis_(selvis),
      visua_(visua)
{
}

void RegisterFrame::impostavista()
{
    caricamento_ = 1;
    mostravista(settings_.generale.*vista_, visua_, selvis_);
    caricamento_ = 0;
}

bool RegisterFrame::vistaScelta()
{
    if (caricamento_ != 0)
        return false;
    memorizzavista(form_.app(), settings_, settings_.generale.*vista_, visua_, selvis_);
    return true;
}

void RegisterFrame::collegaviste(const std::function<void()>& riempi)
{
    auto scelta = [this, riempi](int) {
        if (vistaScelta())
            riempi();
    };
    selvis_.Click = scelta;
    visua_.Click = scelta;
}

void iniziaElenco(forms::Application& app, forms::FlexGrid& elenco, int rows)
{
    app.setMousePointer(forms::MousePointer::Hourglass);
    elenco.setVisible(false);
    elenco.setRows(1);
    elenco.setRows(rows);
}

long primaRegistrazione(const forms::ControlArray<forms::OptionButton>& selvis, long count,
                        const ViewLimits& limiti)
{
    long first = 1;
    if (selvis[1].value())
        first = count - limiti.prima + 1;
    else if (selvis[2].value())
        first = count - limiti.seconda + 1;
    return first < 1 ? 1 : first;
}

void RegisterFrame::inizio()
{
    iniziaElenco(form_.app(), elenco_, righeElenco);
}

long RegisterFrame::primo(long count) const
{
    return primaRegistrazione(selvis_, count);
}

void RegisterFrame::fine(int riga)
{
    rigalista_ = riga;
    elenco_.setRows(riga < 26 ? 26 : riga);
    if (visua_[1].value() && riga > 23)
        elenco_.setTopRow(elenco_.rows() - 22);
    coloraSeDueColori(elenco_, settings_.generale);
    elenco_.setVisible(true);
    form_.app().setMousePointer(forms::MousePointer::Default);
}

void RegisterFrame::ordina(int colonna)
{
    const int righe = elenco_.rows();
    const bool ridotta = rigalista_ < 26;
    if (ridotta)
        elenco_.setRows(rigalista_);
    if (colonna >= 0 && elenco_.rows() > 1) {
        elenco_.setRow(1);
        elenco_.setRowSel(elenco_.rows() - 1);
        elenco_.setCol(colonna);
        elenco_.setColSel(colonna);
        elenco_.sort(forms::SortMode::GenericAscending);
    }
    form_.app().doEvents();
    if (ridotta)
        elenco_.setRows(righe);
    coloraSeDueColori(elenco_, settings_.generale);
    elenco_.setFocus();
}

void RegisterFrame::ordinaPulsante(int index, int colonnaData)
{
    ordina(index == 0 ? 0 : index == 1 ? colonnaData : index == 4 ? 4 : -1);
}

void RegisterFrame::attivazione(int& flag, const std::function<void()>& reload)
{
    if (settings_.generale.autoliste == "1" && flag == 1) {
        reload();
        flag = 0;
    }
}

std::string messaggioRiordino(int fase, const vb::Err& err)
{
    static const char* const fasi[4] = {
        " durante la procedura di caricamento in memoria del dati da riordinare.",
        " durante la procedura di duplicazione del file indici.",
        " durante la procedura di apertura del file indici.",
        " durante la procedura di salvataggio dei dati riordinati.",
    };
    static constexpr const char* causa =
        " Probabilmente qualche applicazione non è stata chiusa correttamente oppure qualche "
        "computer della rete sta utilizzando Ambrelo. Verificate ed eventualmente riavviate "
        "Windows.";
    return "Si è verificato l'errore " + std::to_string(err.number()) + fasi[fase - 1] + causa;
}

bool riordinoConsentito(forms::Application& app, forms::Host& host)
{
    if (host.otherProgramWindows().empty())
        return true;
    app.msgBox("Chiudere gli altri programmi di Ambrelo prima del riordino",
               forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, "Attenzione");
    return false;
}

bool eseguiriordino(forms::Application& app, forms::ProgressBar& srt, archives::CountersFile& tot,
                    const archives::InvoiceReorder& reorder, long count,
                    const std::function<void()>& chiudi, const std::function<void()>& riapri,
                    const std::function<void(int fase, const vb::Err& err)>& errore)
{
    app.setMousePointer(forms::MousePointer::Hourglass);
    srt.setMin(1);
    srt.setMax(static_cast<int>(count < 1 ? 1 : count));
    srt.setVisible(true);
    const auto done = archives::riordinaFatture(
        tot, reorder, count,
        [&](long i) {
            srt.setValue(static_cast<int>(i));
            app.doEvents();
        },
        chiudi, riapri);
    if (done)
        return true;
    errore(done.fase, done.err);
    if (!done.notRestored.empty())
        app.msgBox(done.notRestored, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                   "Attenzione");
    return false;
}

} // namespace amb::docedit
