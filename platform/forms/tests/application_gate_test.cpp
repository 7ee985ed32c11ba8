// The copies' gate of a company and the program's waits for a person: a save that asks the
// person something in the middle (a box, a modal window) lets the gate go before it waits, so
// that another desk's copy is not held up by a box nobody answers; and a wait of the save for a
// copy that lasts is given up saying so.

#include "platform/forms/forms.h"
#include "platform/forms/file_error.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/files.h"
#include "platform/vb/save_gate.h"
#include "platform/vb/tests/gated_company.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace formstest {
namespace {

class Saver : public forms::Form
{
public:
    explicit Saver(forms::Application& app) : Form(app, "salva", {0, 0, 6000, 4000}) {}
    forms::CommandButton conferma{*this, "conferma", {120, 120, 1200, 375}, nullptr, "Conferma"};
};

class Question : public forms::Form
{
public:
    explicit Question(forms::Application& app) : Form(app, "domanda", {0, 0, 4000, 2000}) {}
};

using ApplicationGate = vbtest::GatedCompany;

// The handler writes, asks the person through a real box or modal window, and writes again; while
// the person has not answered, another desk's copy has the gate, and the second write waits for
// it no longer than the copy lasts.
TEST_F(ApplicationGate, ASaveThatAsksThePersonLetsTheGateGoWhileTheBoxIsOpen)
{
    struct Case
    {
        const char* what;
        // Asks the person, the other desk's copy looked at meanwhile by `meanwhile`.
        std::function<void(forms::Application&, ambtest::HeadlessHost&,
                           const std::function<void()>& meanwhile)>
            ask;
    };
    const Case cases[] = {
        {"message box",
         [](forms::Application& app, ambtest::HeadlessHost& host,
            const std::function<void()>& meanwhile) {
             host.whileShown("Confermi la registrazione?", meanwhile);
             host.answerNext(forms::MsgResult::Yes);
             app.msgBox("Confermi la registrazione?", forms::MsgStyle::YesNo);
         }},
        {"modal window",
         [](forms::Application& app, ambtest::HeadlessHost& host,
            const std::function<void()>& meanwhile) {
             Question question(app);
             host.whenModal("domanda", [&](forms::Form& f) {
                 meanwhile();
                 f.hide();
             });
             question.showModal();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(steps);
        std::filesystem::create_directories(steps);
        bool copiedMeanwhile = false;
        const auto done = ambtest::inTwoProcesses([&](int process) {
            if (process == 2) {
                if (!ambtest::waitForStep(steps + "/domanda"))
                    return false;
                vb::Err err;
                const vb::CopyGate gate(err, company, lock, "copia di prova", waitText, "");
                return gate.held() && ambtest::markStep(steps + "/copiato");
            }
            ambtest::HeadlessHost host;
            forms::Application app(host);
            Saver form(app);
            bool saved = false;
            form.conferma.Click = [&] {
                saved = write(company + "/ambrelo.fte", "testata") &&
                        (c.ask(app, host,
                               [&] {
                                   copiedMeanwhile = ambtest::markStep(steps + "/domanda") &&
                                                     ambtest::waitForStep(steps + "/copiato", 5000);
                               }),
                         true) &&
                        write(company + "/f1", "righe");
            };
            form.show();
            form.conferma.click();
            if (!copiedMeanwhile)
                ambtest::markStep(steps + "/domanda"); // the other desk is not left waiting
            return saved;
        });
        EXPECT_TRUE(done.first) << "the save was not made";
        EXPECT_TRUE(done.second);
        EXPECT_TRUE(copiedMeanwhile) << "the other desk's copy waited for the person's answer";
    }
}

// A save waiting for a copy that another desk does not end is given up at the note: its write is
// refused, and the program says so, naming the copy and its desk and that nothing was saved.
TEST_F(ApplicationGate, ASaveWaitingForACopyIsGivenUpAtTheNoteAndSaysNothingWasSaved)
{
    std::string said;
    std::vector<std::string> notes;
    bool ledGo = true;
    const auto done = ambtest::inTwoProcesses([&](int process) {
        if (process == 2) {
            vb::Err err;
            const vb::CopyGate gate(err, company, lock, "copia di backup", waitText, "");
            return gate.held() && ambtest::markStep(steps + "/copia") &&
                   (ambtest::waitForStep(steps + "/rinuncia", 8000) || true) &&
                   ambtest::markStep(steps + "/lascia");
        }
        if (!ambtest::waitForStep(steps + "/copia"))
            return false;
        ambtest::HeadlessHost host;
        host.setAutoAcknowledge(true);
        forms::Application app(host);
        vb::setGateNote(vb::setGateNote(nullptr), 0); // the note at once
        host.giveUpWaits([](const std::string& note) { return note.find("Attendere") == 0; });
        Saver form(app);
        form.conferma.Click = [&] {
            vb::Err err;
            if (!vb::writeFile(err, company + "/ambrelo.fte", "testata"))
                forms::showFileError(app, err, company + "/ambrelo.fte");
        };
        form.show();
        form.conferma.click();
        ledGo = std::filesystem::exists(steps + "/lascia");
        ambtest::markStep(steps + "/rinuncia");
        notes = host.waitNotes();
        said = host.messages().empty() ? std::string() : host.messages().back().text;
        return true;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    EXPECT_FALSE(ledGo) << "the save waited until the other desk let the gate go";
    const std::string copy = "copia di backup: " + vb::deskName();
    EXPECT_EQ(notes, (std::vector<std::string>{waitText + " (" + copy + ")", ""}));
    EXPECT_EQ(said, "Operazione non riuscita sul file " + company +
                        "/ambrelo.fte: attesa abbandonata della copia degli archivi in corso (" +
                        copy + "): nulla è stato salvato (errore 75).");
    EXPECT_FALSE(std::filesystem::exists(company + "/ambrelo.fte"));
}

} // namespace
} // namespace formstest
