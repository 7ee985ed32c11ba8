#pragma once
// What the code-table and company windows take from the main window: the application, the
// installation, the company in use, the company box, the companies array and the status
// label. The main program implements it over its own window; StandaloneMainWindow holds the
// same values by itself for tests and the test entry.
//
//     amb::tables::StandaloneMainWindow main(app, install);
//     amb::tables::TableForms tables(main);
//     tables.show("zultiva");

#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/vb/installation.h"

namespace forms {
class Application;
}

namespace amb::tables {

class MainWindow
{
public:
    virtual ~MainWindow() = default;

    virtual forms::Application& app() = 0;
    virtual const vb::Installation& install() const = 0;

    // `aziendacorrente`: the code of the company in use, 0 to 999.
    virtual int aziendacorrente() const = 0;
    virtual void setAziendacorrente(int code) = 0;
    // `modoazienda`: the company window's mode, 0 to 4, set before the window is shown.
    virtual int modoazienda() const = 0;
    // `creazioneaperta`: 1 while the company window is open for the start-up, 0 once closed.
    virtual void setCreazioneaperta(int value) = 0;

    // The company box: `selazienda` (code, a blank and the company) and `selazienda2` (year).
    virtual std::string selazienda() const = 0;
    virtual void setCompanyBox(const std::string& selazienda, const std::string& selazienda2) = 0;
    // `elencoaziende`: the 1000 lines of the companies list as the main window holds them.
    virtual std::array<std::string, 1000>& elencoaziende() = 0;

    // The status label `rete` and the main window's height in twips.
    virtual std::string rete() const = 0;
    virtual void setRete(const std::string& caption) = 0;
    virtual int height() const = 0;

    // Closes every file the main program holds open.
    virtual void closeAllFiles() {}
    // The shared settings loader of the company in use.
    virtual void caricaconfig() {}
    // Ends the main program (closing the first-company window with its close box).
    virtual void endProgram() = 0;
    // Shows the backup window (the backup reminder's "Yes").
    virtual void showZulabak() {}
    // The programs of the suite running on `company` on this machine, by the names the person
    // knows them by; empty when none runs (or when no program but this one can run).
    virtual std::vector<std::string> runningPrograms(int /*company*/) { return {}; }
};

// A main window without a screen of its own: plain values.
class StandaloneMainWindow : public MainWindow
{
public:
    StandaloneMainWindow(forms::Application& app, vb::Installation install)
        : app_(app), install_(std::move(install))
    {
    }

    forms::Application& app() override { return app_; }
    const vb::Installation& install() const override { return install_; }
    int aziendacorrente() const override { return azienda; }
    void setAziendacorrente(int code) override { azienda = code; }
    int modoazienda() const override { return modo; }
    void setCreazioneaperta(int value) override { creazioneaperta = value; }
    std::string selazienda() const override { return box; }
    void setCompanyBox(const std::string& s, const std::string& s2) override
    {
        box = s;
        anno = s2;
    }
    std::array<std::string, 1000>& elencoaziende() override { return aziende; }
    std::string rete() const override { return reteCaption; }
    void setRete(const std::string& caption) override
    {
        reteCaption = caption;
        reteHistory.push_back(caption);
    }
    int height() const override { return altezza; }
    void endProgram() override { ended = true; }
    void showZulabak() override { zulabakShown = true; }
    std::vector<std::string> runningPrograms(int company) override
    {
        const auto it = running.find(company);
        return it == running.end() ? std::vector<std::string>{} : it->second;
    }

    int azienda = 0;
    int modo = 0;
    int creazioneaperta = 0;
    std::string box = "000 ";
    std::string anno;
    std::array<std::string, 1000> aziende{};
    std::string reteCaption = "Attendere";
    std::vector<std::string> reteHistory;
    int altezza = 9000;
    bool ended = false;
    bool zulabakShown = false;
    // The programs running on each company, as runningPrograms gives them.
    std::map<int, std::vector<std::string>> running;

private:
    forms::Application& app_;
    vb::Installation install_;
};

} // namespace amb::tables
