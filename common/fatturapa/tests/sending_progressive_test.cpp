#include "common/fatturapa/sending_progressive.h"

#include "common/archives/counters_file.h"
#include "common/fatturapa/fatturapa.h"
#include "platform/testing/fixture.h"
#include "platform/testing/two_processes.h"
#include "platform/testing/unreadable_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace amb;
using namespace amb::fatturapa;
using R = records::RecFatturaPA;
using records::CounterSlot;

namespace {

class SendingProgressive : public ambtest::InstallationTest
{
public:
    std::string counters() const { return companyFile("ambrelo.tot"); }
    std::string settings() const { return companyFile("ambrelo.fpa"); }
    // Slot 5 with `count` and last number 77; the settings keeping `last` as their progressive.
    void put(int16_t count, const std::string& last)
    {
        archives::CountersFile tot(err);
        ASSERT_TRUE(tot.open(counters()));
        records::RecContatore slot;
        slot.count = count;
        slot.lastNumber = 77;
        ASSERT_TRUE(tot.write(CounterSlot::FatturaPA, slot));
        R s;
        s.set(R::marca, "999");
        s.set(R::sedeIndirizzo, "VIA GARIBALDI 12");
        s.set(R::progressivoInvio, last);
        ASSERT_TRUE(scrivifpa(err, settings(), s));
    }
    records::RecContatore slot5()
    {
        archives::CountersFile tot(err);
        EXPECT_TRUE(tot.open(counters()));
        return tot.read(CounterSlot::FatturaPA);
    }
    // prendiprogressivo through a counters file of its own; `fatto` says whether the file is made.
    ProgressivoInvio take(RichiestaProgressivo richiesta, bool fatto = true)
    {
        archives::CountersFile tot(err);
        EXPECT_TRUE(tot.open(counters()));
        used.clear();
        return prendiprogressivo(tot, settings(), richiesta,
                                 [&](int progressivo, const R& impostazioni) {
                                     used.push_back(progressivo);
                                     seenAddress = vb::trim(impostazioni.get(R::sedeIndirizzo));
                                     return fatto;
                                 });
    }

    vb::Err err;
    std::vector<int> used; // the progressives the file was made with
    std::string seenAddress;
};

// The last progressive given is slot 5's count or the settings' when higher: what is asked for is
// taken when above it, the invoice's own again, none asked for the next one; one given already
// proposes the next free one and takes nothing, and past 32767 none is left. The count rises to
// what is taken, never falls, and the rest of the slot and the settings file stay as they were.
TEST_F(SendingProgressive, ItTakesWhatNoFileCarriesAndProposesTheNextOtherwise)
{
    using E = EsitoProgressivo;
    struct Case
    {
        const char* what;
        int16_t count;
        const char* last; // the settings' progressive
        RichiestaProgressivo richiesta;
        E esito;
        int progressivo;
        int16_t countAfter;
    };
    const Case cases[] = {
        {"the next one", 4, "", {}, E::Preso, 5, 5},
        {"the next after the settings' last", 4, "12", {}, E::Preso, 13, 13},
        {"the next after a count above the settings'", 20, "12", {}, E::Preso, 21, 21},
        {"settings that hold no number", 4, "12A", {}, E::Preso, 5, 5},
        {"a damaged count", -3, "", {}, E::Preso, 1, 1},
        {"one asked above the last", 4, "", {9, 0}, E::Preso, 9, 9},
        {"one asked given already", 4, "", {4, 0}, E::Usato, 5, 4},
        {"one asked below the settings' last", 4, "12", {7, 0}, E::Usato, 13, 4},
        {"the invoice's own again", 9, "", {5, 5}, E::Preso, 5, 9},
        {"another than its own given already", 9, "", {6, 5}, E::Usato, 10, 9},
        {"the last one", 32766, "", {}, E::Preso, 32767, 32767},
        {"none left", 32767, "", {}, E::Esauriti, 0, 32767},
        {"none left for one asked", 32767, "", {5, 0}, E::Esauriti, 0, 32767},
        {"none left after the settings' last", 4, "40000", {}, E::Esauriti, 0, 4},
        {"one asked past 32767", 4, "", {40000, 0}, E::Esauriti, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(c.count, c.last);
        const std::string before = readBytes(settings());
        const ProgressivoInvio preso = take(c.richiesta);
        EXPECT_EQ(preso.esito, c.esito);
        if (c.esito == E::Preso || c.esito == E::Usato) {
            EXPECT_EQ(preso.progressivo, c.progressivo);
        }
        EXPECT_EQ(used, c.esito == E::Preso ? std::vector<int>{c.progressivo} : std::vector<int>{});
        if (c.esito == E::Preso) {
            EXPECT_EQ(seenAddress, "VIA GARIBALDI 12");
        }
        EXPECT_EQ(preso.impostazioni.bytes, before);
        EXPECT_EQ(slot5().count, c.countAfter);
        EXPECT_EQ(slot5().lastNumber, 77);
        EXPECT_EQ(readBytes(settings()), before);
    }
}

TEST_F(SendingProgressive, WhatIsSaidWhenNoneIsTaken)
{
    put(4, "");
    const ProgressivoInvio usato = take({3, 0});
    EXPECT_EQ(usato.rifiuto("il file XML non è stato creato"),
              "Il progressivo invio 3 è già stato dato a un'altra fattura elettronica: si propone "
              "il progressivo 5. Il file XML non è stato creato");
    put(32767, "");
    EXPECT_EQ(take({}).rifiuto("la fattura non è stata memorizzata"),
              "I progressivi delle fatture elettroniche sono esauriti (32767): la fattura non è "
              "stata memorizzata");
}

// A file that is not made takes nothing: the slot is put back as it was under the lock, and the
// next file gets the same progressive.
TEST_F(SendingProgressive, AFileNotMadeTakesNothing)
{
    put(4, "");
    const ProgressivoInvio preso = take({}, false);
    EXPECT_EQ(preso.esito, EsitoProgressivo::NonUsato);
    EXPECT_EQ(used, std::vector<int>{5});
    EXPECT_EQ(preso.rifiuto("il file XML non è stato creato"), "");
    EXPECT_EQ(slot5().count, 4);
    EXPECT_EQ(slot5().lastNumber, 77);
    EXPECT_EQ(take({}).progressivo, 5);
    EXPECT_EQ(slot5().count, 5);
}

// Settings that cannot be read may keep a higher last progressive: nothing is taken, no file is
// made, and the refusal names the file; so too a counters file that cannot be locked.
TEST_F(SendingProgressive, ASettingsOrCountersFileThatFailsTakesNothingAndIsNamed)
{
    put(4, "");
    {
        ambtest::FolderInPlace folder(settings());
        const ProgressivoInvio preso = take({});
        EXPECT_EQ(preso.esito, EsitoProgressivo::Fallito);
        EXPECT_TRUE(used.empty());
        EXPECT_EQ(preso.rifiuto("il file XML non è stato creato")
                      .rfind("Impossibile leggere il file " + settings() + " (", 0),
                  0u)
            << preso.rifiuto("il file XML non è stato creato");
        EXPECT_EQ(slot5().count, 4);
    }
    archives::CountersFile closed(err);
    const ProgressivoInvio preso = prendiprogressivo(closed, settings(), {}, [&](int, const R&) {
        ADD_FAILURE() << "a file made without a progressive";
        return true;
    });
    EXPECT_EQ(preso.esito, EsitoProgressivo::Fallito);
    EXPECT_TRUE(preso.rifiuto("il file XML non è stato creato").starts_with("Impossibile "))
        << preso.rifiuto("il file XML non è stato creato");
    EXPECT_EQ(slot5().count, 4);
}

// Two programs taking the next progressive at once, a hundred times each: two hundred
// progressives, none given twice, and slot 5 counts them all.
TEST_F(SendingProgressive, TwoProgramsAtOnceNeverTakeOneProgressive)
{
    put(0, "");
    const auto done = ambtest::inTwoProcesses([&](int process) {
        vb::Err own;
        archives::CountersFile tot(own);
        if (!tot.open(counters()))
            return false;
        std::string taken;
        for (int i = 0; i < 100; ++i) {
            const ProgressivoInvio preso = prendiprogressivo(tot, settings(), {});
            if (preso.esito != EsitoProgressivo::Preso)
                return false;
            taken += std::to_string(preso.progressivo) + "\n";
        }
        writeBytes(root() + "/presi" + std::to_string(process), taken);
        return true;
    });
    ASSERT_TRUE(done.first);
    ASSERT_TRUE(done.second);
    std::set<int> all;
    for (int process = 1; process <= 2; ++process) {
        std::istringstream lines(readBytes(root() + "/presi" + std::to_string(process)));
        for (std::string line; std::getline(lines, line);)
            all.insert(std::stoi(line));
    }
    EXPECT_EQ(all.size(), 200u);
    EXPECT_EQ(*all.begin(), 1);
    EXPECT_EQ(*all.rbegin(), 200);
    EXPECT_EQ(slot5().count, 200);
}

// What a box holds: a whole number of digits alone (leading zeros and blanks around allowed) up
// to 32767; any other text is said, a number past it as no progressive left.
TEST_F(SendingProgressive, TheProgressiveOfABox)
{
    const std::string nonCreato = ": il file XML non è stato creato";
    const std::string invalid = " non è valido (da 1 a 32767)" + nonCreato;
    const struct
    {
        const char* testo;
        int progressivo;
        std::string rifiuto;
    } cases[] = {
        {"5", 5, ""},
        {" 007 ", 7, ""},
        {"32767", 32767, ""},
        {"32768", 0, std::string(progressiviEsauriti) + nonCreato},
        {"123456789012", 0, std::string(progressiviEsauriti) + nonCreato},
        {"0", 0, "Il progressivo invio \"0\"" + invalid},
        {"1A", 0, "Il progressivo invio \"1A\"" + invalid},
        {"-3", 0, "Il progressivo invio \"-3\"" + invalid},
        {"", 0, "Il progressivo invio \"\"" + invalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.testo);
        const ProgressivoDigitato d = progressivodigitato(c.testo);
        EXPECT_EQ(d.progressivo, c.progressivo);
        EXPECT_EQ(d.rifiuto, c.rifiuto);
    }
}

} // namespace
