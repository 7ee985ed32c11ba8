#pragma once
// A test installation with the export kit on company 000, and the person's steps: choose an
// archive, tick fields through the scrolling rows, name the file, press the export button.

#include "common/testing/archives_fixture.h"
#include "kits/ambkexp/ambkexp.h"
#include "kits/ambkexp/program.h"
#include "platform/testing/headless_host.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

class ExportKit : public ambtest::ArchivesTest
{
public:
    void startKit()
    {
        ambtest::startModule(program, host, install(),
                             amb::launch::kitArguments(amb::launch::readTokens(install()), 0),
                             ambtest::Messages::Acknowledged);
    }
    ambkexp::Ambkexp& window() { return program->ambkexp(); }
    std::string exportPath() const { return root() + "/esportazione.txt"; }
    // The message once exportPath() is written: it names the file and its folder.
    std::string esportato() const
    {
        return "Il file esportazione.txt è stato creato correttamente all'interno della "
               "cartella " +
               root() + ".";
    }

    // Chooses the archive at `posizione`, ticks fields `campi` through the rows and exports
    // into exportPath() in `layout`; the text of the last message shown.
    std::string exportFields(int posizione, std::initializer_list<int> campi, int layout = 0)
    {
        ambkexp::Ambkexp& w = window();
        w.Combo1.userSelect(posizione);
        for (int k : campi) {
            const int top = k < w.VScroll1.max() ? k : w.VScroll1.max();
            w.VScroll1.setValue(top);
            w.expo[k - w.primocampo].setValue(forms::CheckBox::Checked);
        }
        w.tipofile[layout].setValue(true);
        w.Text2[0].setText(exportPath());
        host.clearMessages();
        w.bottone[ambkexp::bottoneEsporta].click();
        return host.messages().empty() ? std::string() : host.lastMessage().text;
    }

    ambtest::HeadlessHost host;
    std::unique_ptr<ambkexp::Program> program;
};
