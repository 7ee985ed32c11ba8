#include "common/report/document_output.h"

#include "common/report/print_file.h"

namespace amb::report {

using forms::MsgIcon;
using forms::MsgStyle;

void stampacopie(forms::Application& app, const DomandeStampa& d,
                 const std::function<bool()>& copia)
{
    if (app.msgBox(d.domanda, MsgStyle::YesNo | MsgIcon::Question, d.titolo) !=
        forms::MsgResult::Yes)
        return;
    bool printed = copia();
    while (printed && app.msgBox("Stampa altra copia?", MsgStyle::YesNo | MsgIcon::Question,
                                 d.titoloCopie) == forms::MsgResult::Yes)
        printed = copia();
}

EsitoPagine stampasufile(forms::Application& app, const vb::Installation& install,
                         const std::function<EsitoPagine(const std::string& rto)>& stampa)
{
    app.setMousePointer(forms::MousePointer::Hourglass);
    const EsitoPagine e = stampa(printFilePath(install));
    app.setMousePointer(forms::MousePointer::Default);
    return e;
}

bool eseguipdf(forms::Application& app, const vb::Installation& install, const ProgramRun& run,
               const std::string& riga)
{
    const PrintFileLock lock(install);
    if (!prendiFileStampa(app, lock))
        return false;
    const vb::ProcessStatus status = run(riga);
    app.setMousePointer(forms::MousePointer::Default);
    if (status.started())
        return true;
    app.msgBox("Non è possibile eseguire il programma invio del documento a mezzo internet.",
               MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
    return false;
}

void offripdf(forms::Application& app, const vb::Installation& install, const ProgramRun& run,
              const std::function<RigaPdf()>& comando)
{
    if (app.msgBox("Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?",
                   MsgStyle::YesNo | MsgIcon::Question, "Attenzione") != forms::MsgResult::Yes)
        return;
    const RigaPdf c = comando();
    if (!c.messaggio.empty()) {
        app.msgBox(c.messaggio, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return;
    }
    eseguipdf(app, install, run, c.riga);
}

} // namespace amb::report
