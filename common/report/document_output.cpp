/*
 * Takes a document from the question put to the user, through its paper copies, to a run of the
 * PDF program and the boxes that tell how it went. offripdf asks and obtains the command line,
 * eseguipdf takes the print file's lock and does the talking, and eseguipdfmuto makes the run and
 * judges it by exit code, write time of the PDF and mail report. The outcome travels between them
 * in a PdfFatto. The report file is shared with the PDF program, so it must be emptied before the
 * run and read after it.
 */
#include "common/report/document_output.h"

#include "common/report/pdf_output.h"
#include "common/report/print_file.h"
#include "platform/forms/file_written.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <ctime>
#include <filesystem>
#include <optional>
#include <utility>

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
    // `printed` is tested before the box is shown, so a copy that fails, the first included, ends
    // the loop without asking for another.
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

namespace {

// The last write of the ordinary file at `path`, seconds and nanoseconds; none when there is
// none (a link at the name is none: it is not followed).
std::optional<std::pair<std::time_t, long>> scrittura(const std::filesystem::path& path)
{
    std::timespec when{};
    if (path.empty() || !vb::fileWrittenAt(path.string(), when))
        return std::nullopt;
    // The nanoseconds are kept so that two writes within the same second still compare as
    // different.
    return std::pair<std::time_t, long>{when.tv_sec, when.tv_nsec};
}

} // namespace

PdfFatto eseguipdfmuto(const vb::Installation& install, const ProgramRun& run, const RigaPdf& c)
{
    // An empty path is not resolved: it stays empty, scrittura then gives none both times, and
    // `scritto` stays empty whatever the run does.
    const std::filesystem::path pdf = c.percorso.empty()
                                          ? std::filesystem::path()
                                          : std::filesystem::path(install.resolve(c.percorso));
    const auto prima = scrittura(pdf);
    PdfFatto fatto;
    // The report made empty: the PDF program says to it, not in a box, the mail that did not go.
    const std::string rapporto = mailReportPath(install);
    vb::Err err;
    // Emptying the report first means that a cause found after the run cannot be one left by an
    // earlier document. `riferita` remembers whether this worked; if not, the report is neither
    // read nor deleted below.
    const bool riferita = vb::writeFile(err, rapporto, {});
    err.dismiss("without the report the PDF program says the mail in its own box");
    const vb::ProcessStatus s = run(c.riga);
    fatto.avviato = s.started();
    // The exit code is looked at only for a program that started.
    fatto.postaNonInviata = fatto.avviato && s.exitCode == pdfSenzaPosta;
    if (riferita) {
        // Keeps the first line that is not blank: with the lines "", "  " and " no host ", the
        // first two leave `causaPosta` empty and the third sets it to "no host". Later lines are
        // passed over.
        if (fatto.postaNonInviata)
            for (const std::string& line : vb::readTextFile(err, rapporto, vb::settingsFileLimit))
                if (fatto.causaPosta.empty())
                    fatto.causaPosta = vb::trim(line);
        err.dismiss("a cause not read is said as not known");
        if (!vb::deleteFile(err, rapporto))
            err.dismiss("a report left there is made empty by the next run");
    }
    // A file left as it was is no sign of this run: the PDF program says its own failures.
    const auto dopo = scrittura(pdf);
    // With no file before, `prima` is empty and differs from any time found now, so a new PDF
    // counts. With 100 s and 5 ns both before and after, the file is an old one and `scritto`
    // stays empty.
    if (fatto.avviato && dopo && dopo != prima)
        fatto.scritto = pdf.string();
    return fatto;
}

bool eseguipdf(forms::Application& app, const vb::Installation& install, const ProgramRun& run,
               const RigaPdf& c, PdfFatto* esito)
{
    // The lock object lives until the function returns, so it covers the run and the boxes that
    // follow it.
    const PrintFileLock lock(install);
    if (!prendiFileStampa(app, lock))
        return false;
    if (!c.avviso.empty())
        app.msgBox(c.avviso, MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
    const PdfFatto fatto = eseguipdfmuto(install, run, c);
    // Filled before the result is shown, and also when the program did not start; a lock not taken
    // returns earlier and leaves `esito` as the caller had it.
    if (esito)
        *esito = fatto;
    app.setMousePointer(forms::MousePointer::Default);
    if (!fatto.avviato) {
        app.msgBox("Non è possibile eseguire il programma invio del documento a mezzo internet.",
                   MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return false;
    }
    // A mail that did not go is said with its cause and where the PDF is; else a PDF made is a
    // success, said with the information icon.
    if (fatto.postaNonInviata && !fatto.causaPosta.empty())
        app.msgBox(postaNonRiuscita(fatto.causaPosta, fatto.scritto.empty()
                                                          ? install.resolve(c.percorso)
                                                          : fatto.scritto),
                   MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
    else if (!fatto.scritto.empty() && !fatto.postaNonInviata)
        app.msgBox(forms::fileCreato(fatto.scritto), MsgStyle::OkOnly | MsgIcon::Information,
                   "Attenzione");
    // True tells only that the program started: whether a PDF was written or the mail failed has
    // to be read from `esito`.
    return true;
}

void offripdf(forms::Application& app, const vb::Installation& install, const ProgramRun& run,
              const std::function<RigaPdf()>& comando)
{
    if (app.msgBox("Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?",
                   MsgStyle::YesNo | MsgIcon::Question, "Attenzione") != forms::MsgResult::Yes)
        return;
    // `comando` is called only after a Yes, so the path and command line are not worked out for a
    // PDF nobody wants. A refusal returns before the lock is asked for.
    const RigaPdf c = comando();
    if (!c.messaggio.empty()) {
        app.msgBox(c.messaggio, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return;
    }
    eseguipdf(app, install, run, c);
}

void avvisaposta(forms::Application& app, bool postael, const std::string& email, bool fornitore)
{
    const std::string avviso = postaSenzaIndirizzo(postael, email, fornitore);
    if (!avviso.empty())
        app.msgBox(avviso, MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
}

} // namespace amb::report
