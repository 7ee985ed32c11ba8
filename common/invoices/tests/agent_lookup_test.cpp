// The agent of a customer found by the numeric link code, over the agents archive.

#include "common/invoices/agent_lookup.h"

#include "platform/testing/failing_reads.h"
#include "platform/testing/fixture.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using amb::records::RecAgente;

// What a case says of one agent record; the name is not given here because find makes it from the
// record's position.
struct Agent
{
    const char* link;
    const char* rate;
    // 0 is an agent in force, so only the case of a deleted one has to give it.
    int16_t eliminato = 0;
};

class AgentLookup : public ambtest::InstallationTest
{
public:
    // Agents 1 .. n as given, slot 16 counting them; then the lookup of `code`.
    amb::invoices::AgenteTrovato find(const std::vector<Agent>& agents, int code)
    {
        // Both archives are built on this Err, so it is declared before them and outlives them.
        vb::Err err;
        amb::archives::CountersFile tot(err);
        // EXPECT and not ASSERT: an ASSERT returns without a value, which a function with a result
        // cannot do.
        EXPECT_TRUE(tot.open(companyFile("ambrelo.tot")));
        vb::Archive<RecAgente> age(err);
        EXPECT_TRUE(age.open(companyFile("ambrelo.age")));
        long n = 0;
        for (const Agent& a : agents) {
            RecAgente r;
            // n is raised before the put, so the number in the name is also the record number:
            // "AGENTE 2" is record 2.
            r.nome = "AGENTE " + std::to_string(++n);
            r.linkCode = a.link;
            r.commissionPercent = a.rate;
            r.eliminato = a.eliminato;
            EXPECT_TRUE(age.put(n, r));
        }
        auto slot = tot.read(amb::records::CounterSlot::Agenti);
        // Records of an earlier, longer case stay in the file past this count, so it is written
        // anew for each case.
        slot.count = static_cast<int16_t>(n);
        EXPECT_TRUE(tot.write(amb::records::CounterSlot::Agenti, slot));
        return amb::invoices::trovaagente(tot, age, code);
    }
};

TEST_F(AgentLookup, TheFirstAgentWhoseLinkCodeHasTheCustomerNumber)
{
    struct Case
    {
        const char* what;
        std::vector<Agent> agents;
        int code;
        // The record number expected, counted from 1; 0 when none matches.
        long found;
        const char* rate; // trimmed
    };
    const Case cases[] = {
        {"no agent records", {}, 3, 0, ""},
        {"the lower of two with one code", {{"5", "3"}, {"7", "4"}, {"7", "6"}}, 7, 2, "4"},
        {"no agent has the code", {{"1", "3"}, {"2", "4.5"}}, 9, 0, ""},
        {"a blank link code is 0", {{"4", "3"}, {"", "2.5"}}, 0, 2, "2.5"},
        {"leading zeros are the same number", {{"0012", "8"}}, 12, 1, "8"},
        {"a deleted agent still matches", {{"3", "5", 1}}, 3, 1, "5"},
    };
    for (const Case& c : cases) {
        const auto found = find(c.agents, c.code);
        EXPECT_EQ(found.numero, c.found) << c.what;
        EXPECT_EQ(vb::trim(found.agente.commissionPercent), c.rate) << c.what;
    }
}

TEST_F(AgentLookup, WithoutAMatchTheLastRecordReadStaysWithItsRateBlanked)
{
    const auto found = find({{"1", "3"}, {"2", "4.5"}}, 9);
    EXPECT_EQ(vb::trim(found.agente.nome), "AGENTE 2");
    // Compared untrimmed: the field is 40 blanks wide, and the "4.5" read from record 2 must be
    // gone.
    EXPECT_EQ(found.agente.commissionPercent, std::string(40, ' '));
}

} // namespace

// An agent record that cannot be read ends the walk: nothing is found, the rate is no rate, and
// the failure waits in the archive's Err, naming the file, for the caller to say.
TEST_F(AgentLookup, AnAgentThatCannotBeReadIsToldAndNothingFound)
{
    // Set up by hand and not through find, which opens its own archives and would leave no moment
    // to make the reads fail.
    vb::Err err;
    amb::archives::CountersFile tot(err);
    ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
    vb::Archive<RecAgente> age(err);
    ASSERT_TRUE(age.open(companyFile("ambrelo.age")));
    RecAgente r;
    r.linkCode = "7";
    r.commissionPercent = "4";
    ASSERT_TRUE(age.put(1, r));
    auto slot = tot.read(amb::records::CounterSlot::Agenti);
    slot.count = 1;
    ASSERT_TRUE(tot.write(amb::records::CounterSlot::Agenti, slot));
    // Only after the put, so that the record is in the file and the failure is one of reading
    // alone.
    ambtest::failReads(age.file());
    const auto found = amb::invoices::trovaagente(tot, age, 7);
    // This flag tells the failure from an ordinary miss, since `numero` is 0 in both.
    EXPECT_TRUE(found.illeggibile);
    EXPECT_EQ(found.numero, 0);
    EXPECT_EQ(vb::trim(found.agente.commissionPercent), "");
    ASSERT_TRUE(err);
    EXPECT_EQ(err.file(), companyFile("ambrelo.age"));
    // Cleared so that the second lookup does not start with the first one's error.
    err.clear();

    ASSERT_TRUE(age.open(age.path())); // reads again
    const auto again = amb::invoices::trovaagente(tot, age, 7);
    EXPECT_FALSE(again.illeggibile);
    EXPECT_EQ(again.numero, 1);
    EXPECT_EQ(vb::trim(again.agente.commissionPercent), "4");
}
