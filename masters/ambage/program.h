#pragma once
// The agents program: its application, installation, the archives it holds open, the
// program-wide values its windows hand each other and its forms. Tests make one over the
// headless host; main.cpp over the Qt host.
//
//     ambtest::HeadlessHost host;
//     ambage::Program program(host, install, amb::launch::moduleArguments(tokens, 0));
//     program.start();                      // the agent window loads: the whole start-up
//     program.ambage().bottone[1].click();  // new agent

#include "common/program/skeleton.h"
#include "masters/ambage/agent_files.h"

#include <cstdint>
#include <string>

namespace amb::ambnote {
class Ambnote;
}
namespace amb::ambsel {
class Ambsel;
}

namespace ambage {

class Ambage;
using amb::ambsel::Ambsel;
class Ambagee;
class Ambagep;
class Ambagef;
class Ambagec;

class Program : public amb::program::Skeleton<AgentFiles>
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);

    // --- Program-wide values ---
    int& ditta = company;       // company code from the launch line
    int16_t codicechiamata = 0; // caller of the selection list: 21 the agent form, 99 a pick
    long agentecorrente = 0;    // record number of the agent on show, for the other windows
    int tiponote = 0;           // kind of record whose notes are edited: 3 an agent

    // --- Forms ---
    Ambage& ambage() { return *ambage_; }
    Ambagee& ambagee() { return *ambagee_; }
    Ambagep& ambagep() { return *ambagep_; }
    Ambagef& ambagef() { return *ambagef_; }
    Ambagec& ambagec() { return *ambagec_; }
    amb::ambnote::Ambnote& ambnote() { return *ambnote_; }

private:
    Ambage* ambage_ = nullptr;
    Ambagee* ambagee_ = nullptr;
    Ambagep* ambagep_ = nullptr;
    Ambagef* ambagef_ = nullptr;
    Ambagec* ambagec_ = nullptr;
    amb::ambnote::Ambnote* ambnote_ = nullptr;
};

} // namespace ambage
