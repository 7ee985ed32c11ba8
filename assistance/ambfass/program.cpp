#include "assistance/ambfass/program.h"

#include "common/archives/own_folders.h"
#include "common/launch/held_folders.h"
#include "common/launch/launch.h"

#include "platform/forms/dialogs.h"
#include "platform/forms/file_error.h"
#include "platform/forms/host.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/process.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

namespace ambfass {

namespace {

constexpr const char* mainWindowCaption = "AMBRELO PER WINDOWS";

} // namespace

Program::Program(forms::Host& host, vb::Installation install, std::string code)
    : app_(host, "Ambrelo"), install_(std::move(install)),
      programFolder_(amb::archives::holdProgramFolder(install_)), code_(std::move(code)),
      form_(app_.make<Ambfass>(app_))
{
    Ambfass& f = *form_;
    f.Load = [this] { formLoad(); };
    f.Unload = [this](bool&) { b_fine_Click(); };
    // The close box ends the run as the exit button does, asking first while a message or a
    // request was typed and not sent.
    richiesta_ =
        forms::TypedWork(forms::controlli(f.Text3, f.Text2, f.Text5, f.Text7, f.Text8, f.Text4));
    forms::closeBoxAsks(f, [this] { return richiesta_.typed(); }, {});
    f.b_fine.Click = [this] { b_fine_Click(); };
    f.Text1.Change = [this](int i) { Text1_Change(i); };
    f.Text1.KeyPress = [this](int i, int& key) { Text1_KeyPress(i, key); };
    f.Option3.Click = [this](int) { Option3_Click(); };
    f.flag.Click = [this](int i) { flag_Click(i); };
    f.MouseMove = [this](int button, int, int x, int y) { Form_MouseMove(button, x, y); };
    f.command2.Click = [this](int i) { command2_Click(i); };
    f.Option1.Click = [this](int) { elencaagg(); };
    f.command4.Click = [this] { download(false); };
    f.command5.Click = [this] { download(true); };
    f.Image1.Click = [this](int i) { Image1_Click(i); };
    f.command7.Click = [this] { command7_Click(); };
    f.command3.Click = [this] { command3_Click(); };
    f.command6.Click = [this](int i) { command6_Click(i); };
    f.Text4.KeyPress = [this](int i, int& key) { Text4_KeyPress(i, key); };
    f.Text3.KeyPress = [this](int& key) {
        if (key == 13) {
            key = 0;
            form_->Text2.setFocus();
        }
    };
    attendere_ = app_.make<WaitWindow>(app_, "attendere", titleInvio, attendereText);
    attendi2_ = app_.make<WaitWindow>(app_, "attendi2", "Ricezione dati", attendi2Text);
    if (programFolder_.refused.empty()) {
        vb::Err err;
        service_ = amb::service::ServiceSettings::read(err, install_);
        if (err)
            err.dismiss("an unreadable service file gives the service's defaults");
    }
    companyFolder_ = [this](int company) { return install_.companyFolder(company); };
}

Program::~Program() = default;

int Program::run()
{
    if (amb::launch::foldersRefused(app_, programFolder_))
        return app_.exitCode();
    return app_.run(*form_);
}

void Program::start()
{
    app_.start();
    if (!amb::launch::foldersRefused(app_, programFolder_))
        form_->show();
}

void Program::formLoad()
{
    if (vb::val(code_) == 0)
        code_ = "001";
    if (code_ == "999") {
        scaricabollettino();
        app_.quit(0);
        return;
    }
    loadMailSettings();
    Ambfass& f = *form_;
    f.show();
    if (code_ == "001" || code_ == "005") {
        showPage(code_ == "001" ? f.scarica : f.chkagg);
        if (scaricalista() == 0) {
            b_fine_Click();
            return;
        }
        leggilista();
        if (list_.entries.empty()) {
            b_fine_Click();
            return;
        }
        if (code_ == "005") {
            leggiagg();
            elencaagg();
        }
    } else if (code_ == "007") {
        showPage(f.messaggio);
        f.Text3.setFocus();
    } else if (code_ == "008") {
        elencaaziende();
        showPage(f.archivi);
        f.Text5.setFocus();
    } else if (code_ == "009") {
        showPage(f.posta);
        f.Text1[0].setFocus();
    } else if (code_ == "011") {
        showPage(f.ricagg);
    } else if (code_ == "016") {
        showPage(f.teleass);
        f.Text4[0].setFocus();
    } else if (code_ == "017") {
        showPage(f.ricass);
        f.Text4[3].setFocus();
    }
    richiesta_.take();
}

void Program::showPage(forms::Frame& page)
{
    page.setLeft(240);
    page.setTop(420);
    page.setBackColor(forms::colorWhite);
    page.setVisible(true);
}

void Program::loadMailSettings()
{
    amb::mail::MailSettings r;
    vb::Err err;
    const int letto = amb::mail::leggiposta(install_, r, err);
    postaIlleggibile_ = static_cast<bool>(err);
    // A file of the ten lines is written back only when a value differs from what it held; one
    // missing, cut short or of an older writer takes the ten lines of the page.
    postaLetta_ = false;
    if (!postaIlleggibile_ && letto == 0) {
        vb::Err linesErr;
        postaLetta_ = vb::readTextFile(linesErr, amb::mail::settingsPath(install_)).size() >= 10;
        linesErr.dismiss("a file that cannot be read again now is written as the page has it");
    }
    postaComeLetta_ = r;
    if (postaIlleggibile_) {
        // What the file holds is not known: the page shows the defaults and the file is not
        // written over on leaving.
        forms::showFileError(app_, err, amb::mail::settingsPath(install_));
        r = amb::mail::MailSettings{};
    } else if (letto != 0) {
        // No settings file: the first account of the default mail client, or the defaults
        // (every text empty, port "25", mode "0", flags "0").
        r = amb::mail::MailSettings{};
        std::vector<amb::mail::MailAccount> accounts;
        if (amb::mail::leggiaccountposta(accounts) == 0) {
            r.accountKey = accounts.front().accountKey;
            r.senderAddress = accounts.front().senderAddress;
            r.server = accounts.front().server;
            r.displayName = accounts.front().displayName;
        }
    }
    record_ = r;
    // Setting the page runs its handlers, which store the trimmed values back; the record is
    // given them first, so that a box whose text does not change stores its value too.
    Ambfass& f = *form_;
    std::string* fields[] = {&record_.displayName, &record_.senderAddress, &record_.userName,
                             &record_.password,    &record_.server,        &record_.port};
    loadingPage_ = true;
    for (int i = 0; i < 6; ++i) {
        *fields[i] = vb::trim(*fields[i]);
        f.Text1[i].setText(*fields[i]);
    }
    loadingPage_ = false;
    loadedUse_ = amb::mail::passwordUse(record_);
    savedPasswordShown_ = !record_.password.empty();
    const double mode = amb::mail::sendModeNumber(record_.sendMode);
    const int option = mode == 0 ? 1 : mode == 1 ? 0 : 2;
    record_.sendMode = option == 1 ? "0" : option == 0 ? "1" : "2";
    f.Option3[option].setValue(true);
    const bool receipt = amb::mail::flagOn(record_.readReceipt);
    const bool priority = amb::mail::flagOn(record_.highPriority);
    record_.readReceipt = receipt ? "1" : "0";
    record_.highPriority = priority ? "1" : "0";
    f.flag[0].setValue(receipt ? forms::CheckBox::Checked : forms::CheckBox::Unchecked);
    f.flag[1].setValue(priority ? forms::CheckBox::Checked : forms::CheckBox::Unchecked);
}

void Program::b_fine_Click()
{
    if (ending_)
        return;
    ending_ = true;
    if (code_ == "001" || code_ == "005") {
        vb::Err err;
        // A list that cannot be deleted is left in place; the next download replaces it.
        (void)vb::deleteFile(err, install_.resolve(amb::service::listFile));
        err.dismiss(
            "a list that cannot be deleted is left in place; the next download replaces it");
    }
    if (code_ == "001") {
        // The main program ended when it started the update run: it comes back, unless its
        // window is still open.
        if (!app_.host().activateWindowByCaption(mainWindowCaption)) {
            vb::Launcher launcher(install_, executables_);
            launcher.start("\\ambwin\\ambwin\\ambrelo.exe " +
                           amb::launch::readTokens(install_).mail);
        }
    }
    if (code_ == "009" && !postaIlleggibile_ &&
        (!postaLetta_ || !amb::mail::sameValues(record_, postaComeLetta_))) {
        vb::Err err;
        if (!amb::mail::scriviposta(err, install_, record_))
            app_.msgBox("Impossibile salvare le impostazioni di posta elettronica nel file " +
                            err.file() + ": " + err.description(),
                        forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
    }
    app_.quit(0);
}

void Program::Text1_Change(int index)
{
    std::string* fields[] = {&record_.displayName, &record_.senderAddress, &record_.userName,
                             &record_.password,    &record_.server,        &record_.port};
    *fields[index] = form_->Text1[index].text();
    if (loadingPage_)
        return;
    if (index == 3) {
        savedPasswordShown_ = false;
        return;
    }
    // The saved password is for the server, port and user it was saved with: another one asks
    // for it again, rather than taking it to a server it was not meant for.
    const bool use = index == 2 || index == 4 || index == 5;
    if (use && savedPasswordShown_ &&
        !amb::mail::samePasswordUse(amb::mail::passwordUse(record_), loadedUse_)) {
        savedPasswordShown_ = false;
        form_->Text1[3].setText("");
    }
}

void Program::Text1_KeyPress(int index, int& keyAscii)
{
    if (keyAscii != 13)
        return;
    keyAscii = 0;
    if (index <= 3)
        form_->Text1[index + 1].setFocus();
}

void Program::Option3_Click()
{
    Ambfass& f = *form_;
    record_.sendMode = f.Option3[0].value() ? "1" : f.Option3[1].value() ? "0" : "2";
}

void Program::flag_Click(int index)
{
    std::string& field = index == 0 ? record_.readReceipt : record_.highPriority;
    field = form_->flag[index].value() == forms::CheckBox::Checked ? "1" : "0";
}

void Program::elencaaziende()
{
    Ambfass& f = *form_;
    f.Combo1.clear();
    vb::Err err;
    vb::TextReader in(err);
    const std::string path = install_.programFile("ambrelo.azi");
    if (!in.open(path)) {
        vb::clearIfMissing(err); // no list: no companies
        if (err)
            forms::showFileError(app_, err, path);
        return;
    }
    for (int company = 0; company <= 999; ++company) {
        std::string line;
        if (!in.readLine(line))
            break;
        if (line != "*")
            f.Combo1.addItem(vb::Installation::companyCode(company) + " " + line);
    }
    vb::clearIfPastEnd(err); // the list read to its end
    if (err) {
        // A list read in part offers only some companies: none is offered.
        f.Combo1.clear();
        forms::showFileError(app_, err, path);
        return;
    }
    if (f.Combo1.listCount() > 0)
        f.Combo1.setListIndex(0);
}

amb::mail::Route Program::route() const
{
    const Ambfass& f = *form_;
    return f.Option3[1].value()   ? amb::mail::Route::Smtp
           : f.Option3[2].value() ? amb::mail::Route::MailSender
                                  : amb::mail::Route::Messaging;
}

amb::mail::Outcome Program::inviaposta(const amb::mail::Message& message)
{
    return sendBy(route(), message);
}

amb::mail::Outcome Program::sendBy(amb::mail::Route route, const amb::mail::Message& message)
{
    Ambfass& f = *form_;
    vb::Launcher launcher(install_, executables_);
    amb::mail::Sender sender(app_, install_, launcher);
    sender.setPasswordOnCommandLine(true);
    sender.setSmtpTimeouts(connectSeconds_, replySeconds_);
    sender.setReplyLog([&f](const std::string& reply) { f.List2.addItem(reply); });
    return sender.send(route, record_, message);
}

} // namespace ambfass
