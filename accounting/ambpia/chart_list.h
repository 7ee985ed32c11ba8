#pragma once
// The texts of the chart list: the account index, the group and ledger labels, the code with
// points, the nature of a group and the rule that tells a valid account code.

#include "common/records/account.h"

#include <string>
#include <vector>

namespace ambpia {

// One account of the index, in archive order.
struct VoceIndice
{
    std::string codice;      // ten characters as stored
    std::string descrizione; // forty characters as stored
    long record = 0;         // its record in ambrelo.con
};
using IndiceConti = std::vector<VoceIndice>;

// A group or ledger name counts as present when something is left after trimming the blanks
// and dropping the characters below 32 and 255.
bool nomepresente(const std::string& nome);

// "GG " and the group's 40-character name.
std::string etichettagruppo(int gruppo, const std::string& nome);
// "GG.MM " and the ledger's 40-character name.
std::string etichettamastro(int gruppo, int mastro, const std::string& nome);
// A number as two (or four) digits with leading zeros.
std::string cifre(long n, int width);

// The three natures of a group, in the order of the group frame's chooser.
inline constexpr const char* nature[3] = {"Gruppo di natura patrimoniale attiva",
                                          "Gruppo di natura patrimoniale passiva",
                                          "Gruppo di natura economica"};
// The nature (0 .. 2) of group 1 .. 99: 1 to 25, 26 to 50, 51 to 99.
int natura(int gruppo);
// The first and last group of nature 0 .. 2.
int primogruppo(int natura);
int ultimogruppo(int natura);

// Whether `codice` is an account number: its numeric value is neither 0 nor above 99999999.
bool codicevalido(const std::string& codice);

} // namespace ambpia
