#pragma once
// A test installation with the goods issue program on company 000: customers on the name
// index, articles on the code index.

#include "common/records/article.h"
#include "common/records/ddt.h"
#include "common/records/movement.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "sales/ambbol/ambbol.h"
#include "sales/ambbol/ambbola.h"
#include "sales/ambbol/program.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

template <class Host> class IssueProgramOn : public ambtest::ArchivesTest
{
public:
    // Starts the program on company 000 with the kind `modalita` on its launch line, where the
    // main program hands it over (none for nullopt).
    void startProgram(std::optional<std::string> modalita = "1")
    {
        ambtest::startModule(program, host, install(), launchArguments(modalita),
                             ambtest::Messages::Acknowledged);
    }
    // The argument text of a start on company 000 with the kind `modalita` (none for nullopt).
    std::string launchArguments(const std::optional<std::string>& modalita) const
    {
        return amb::launch::kitArguments(amb::launch::readTokens(install()), 0) +
               modalita.value_or("");
    }
    ambbol::Ambbol& start() { return program->ambbol(); }
    ambbol::Ambbola& rows() { return program->ambbola(); }

    amb::records::RecArticolo article(long n)
    {
        return readRecord<amb::records::RecArticolo>("ambrelo.art", n);
    }
    amb::records::RecMovMag movement(long n)
    {
        return readRecord<amb::records::RecMovMag>("ambrelo.mag", n);
    }
    amb::records::RecDdt ddt(long n) { return readRecord<amb::records::RecDdt>("ambrelo.bol", n); }
    // Row `screen` takes the article found by `code` and the typed quantity and discounts.
    void enterRow(int screen, const std::string& code, const std::string& quantity,
                  const std::string& sc1 = {}, const std::string& sc2 = {})
    {
        amb::docedit::LineEditor& r = rows().righe;
        r.artic[screen].userFocus();
        r.artic[screen].type(code);
        r.artic[screen].pressKey(forms::Key::Enter);
        r.quantita[screen].userFocus();
        r.quantita[screen].setText(quantity);
        const std::pair<forms::TextBox*, const std::string*> cells[] = {{&r.sc1[screen], &sc1},
                                                                        {&r.sc2[screen], &sc2}};
        for (const auto& [cell, text] : cells)
            if (!text->empty()) {
                cell->userFocus();
                cell->setText(*text);
            }
    }
    void confirm() { rows().comando[amb::docedit::righeConferma].click(); }

    Host host;
    std::unique_ptr<ambbol::Program> program;
};

using IssueProgram = IssueProgramOn<ambtest::HeadlessHost>;
