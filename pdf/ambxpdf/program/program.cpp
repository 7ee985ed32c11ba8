// Start-up of the PDF service program: the argument text, the installed fonts, the e-mail
// text and the company's PDF settings, the check of the print description file and the
// collection of the font names it uses. The conversion itself is in convertirto.cpp.

#include "pdf/ambxpdf/program/program.h"

#include "pdf/ambxpdf/program/ambxpdf.h"

#include "common/archives/pdf_settings.h"
#include "common/launch/held_folders.h"
#include "common/report/pdf_output.h"
#include "common/report/print_file.h"
#include "platform/forms/file_error.h"
#include "platform/forms/host.h"
#include "platform/vb/ascii.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/paths.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <cctype>
#include <filesystem>

namespace ambxpdf {

namespace {

std::string joined(const std::vector<std::string>& args)
{
    std::string text;
    for (const std::string& a : args) {
        if (!text.empty())
            text += ' ';
        text += a;
    }
    return text;
}

bool isLinuxPath(const std::string& path)
{
    return !path.empty() && path.front() == '/' && path.find('\\') == std::string::npos;
}

// "ambaz0." and three digits, without regard to case.
bool isCompanyFolderName(const std::string& name)
{
    if (name.size() != 10 || !vb::matchesPattern(name, "ambaz0.???"))
        return false;
    for (std::size_t i = 7; i < 10; ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

} // namespace

Program::Program(forms::Host& host, const std::vector<std::string>& args)
    : Program(host, vb::Installation::fromEnvironment(), joined(args))
{
}

Program::Program(forms::Host& host, vb::Installation installation, std::string argumentText_,
                 FontLister fonts)
    : app(host, "Ambrelo PDF"), form(std::make_unique<Ambxpdf>(app)),
      install(std::move(installation)), folders(amb::archives::holdProgramFolder(install)),
      argumentText(std::move(argumentText_)), fontLister(std::move(fonts))
{
}

Program::~Program() = default;

int Program::run()
{
    app.start();
    if (amb::launch::foldersRefused(app, folders))
        return app.exitCode();
    formLoad();
    app.quit(postaNonInviata ? amb::report::pdfSenzaPosta : 0);
    return app.exitCode();
}

void Program::formLoad()
{
    comando = splitComandoPdf(argumentText);
    if (!comando.complete) {
        // No caller writes fewer than three commas: the fields cannot be told apart, so
        // nothing is converted, mailed or deleted, and no window of the program opens.
        app.msgBox(msgBadCommandLine, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                   "Attenzione");
        return;
    }
    fileStampa = install.resolve(comando.printFilePath);
    destinatario = comando.recipient;
    sfondo = comando.backgroundPath;

    cercafonts();

    form->show();
    form->status("Attendere: acquisizione dati");

    {
        vb::Err err;
        amb::mail::leggiposta(install, parametriposta, err);
        if (err) {
            // Settings not read would mail from nobody: the PDF is made and not mailed.
            forms::showFileError(app, err, amb::mail::settingsPath(install));
            nonInviare = true;
        }
    }
    if (comando.emailTextPath != "***")
        readEmailText(comando.emailTextPath);
    readPdfSettings(comando.emailTextPath);
    app.doEvents();

    const std::string fixed = amb::report::printFilePath(install);
    if (vb::fileExists(fixed)) {
        fileStampa = fixed;
        isFixedPrintFile = true;
    } else {
        isFixedPrintFile = fileStampa == fixed;
    }

    tabellafont.clear();
    vb::Err err;
    amb::report::PrintFileReader in(err);
    if (!vb::fileExists(fileStampa)) {
        app.msgBox(msgPrintFileMissing, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                   "Attenzione");
        deletePrintFile();
        return;
    }
    if (!in.open(fileStampa)) {
        // There and not readable: said, naming it, and left where it is.
        forms::showFileError(app, err, fileStampa);
        return;
    }
    if (in.formatLine() == amb::report::formatLinePortrait)
        orientamento = 0;
    else if (in.formatLine() == amb::report::formatLineLandscape)
        orientamento = 1;
    else {
        // Not a print description file. The fixed print file is the suite's own and goes;
        // another file named on the command line is left where it is.
        in.close();
        if (isFixedPrintFile)
            deletePrintFile();
        return;
    }
    prescan(in);
    vb::clearIfPastEnd(err); // the print file scanned to its end
    if (err) {
        // A print file read in part would give a document with pages missing.
        forms::showFileError(app, err, fileStampa);
        return;
    }
    // The conversion reads the records again from the bytes the scan read.
    convertirto(in, err);
}

void Program::readEmailText(const std::string& field1)
{
    vb::Err err;
    const std::string path = install.resolve(field1);
    const std::vector<std::string> lines = vb::readTextFile(err, path);
    vb::clearIfMissing(err); // no text file: no subject or text
    if (err) {
        // A text there and not read would mail the document without its words: the PDF is
        // made and not mailed.
        forms::showFileError(app, err, path);
        nonInviare = true;
        return;
    }
    if (lines.empty())
        return;
    oggetto = lines.front();
    for (std::size_t i = 1; i < lines.size(); ++i)
        testo += lines[i] + "\r\n";
}

std::string Program::companyFolderOf(const std::string& field1) const
{
    std::filesystem::path folder;
    if (isLinuxPath(field1))
        folder = std::filesystem::path(field1).lexically_normal().parent_path();
    else
        folder = install.resolve(vb::left(field1, 26));
    folder = folder.lexically_normal();
    if (!folder.has_filename())
        folder = folder.parent_path();
    // Only a company's data folder in the program folder holds company settings.
    const std::filesystem::path programFolder =
        std::filesystem::path(install.programFolder()).lexically_normal();
    if (folder.parent_path() != programFolder || !isCompanyFolderName(folder.filename()))
        return {};
    return folder.string();
}

void Program::readPdfSettings(const std::string& field1)
{
    if (field1 == "***")
        return;
    const std::string folder = companyFolderOf(field1);
    if (folder.empty())
        return;
    vb::Err err;
    const std::string path = vb::childPath(err, folder, "ambrelo.pdf");
    err.dismiss("a fixed safe name: childPath refuses only names from outside");
    if (path.empty())
        return;
    // A short file gives its rows as far as they go; the rows past it stay as they were.
    const amb::archives::PdfSettings settings = amb::archives::PdfSettings::readFile(path);
    for (std::size_t i = 0; i < impostazionipdf.size(); ++i) {
        const int row = static_cast<int>(i);
        if (4 * i < settings.lines.size())
            impostazionipdf[i].first = settings.element(row, 0);
        if (4 * i + 1 < settings.lines.size())
            impostazionipdf[i].second = settings.element(row, 1);
    }
}

void Program::prescan(amb::report::PrintFileReader& in)
{
    std::string font;
    // Of each record its kind line and of a text its font line: the other lines are passed over.
    in.eachTextFont([&](std::string_view bytes) {
        // A name of plain ASCII bytes is its own text: it is looked for as it stands.
        std::string_view name = bytes;
        if (!vb::isAscii(bytes)) {
            vb::fromCp1252(bytes, font);
            name = font;
        }
        bool known = false;
        for (const FontRow& row : tabellafont)
            if (row.name == name) {
                known = true;
                break;
            }
        if (!known) {
            if (tabellafont.size() < maxPrintFonts)
                tabellafont.push_back({std::string(name), {}});
            else
                tabellafont.back() = {std::string(name), {}};
        }
    });
}

void Program::cercafonts()
{
    fontinstallati = elencafonts(fontLister);
}

void Program::deletePrintFile()
{
    vb::Err err;
    // A file gone already is as good as deleted; any other failure would leave it to be
    // converted again.
    if (!vb::deleteFile(err, fileStampa) && err.code() != vb::ErrorCode::FileNotFound)
        forms::showFileError(app, err, fileStampa);
}

} // namespace ambxpdf
