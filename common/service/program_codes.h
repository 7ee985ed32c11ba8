#pragma once
// The product and module of a program code, as the update pages show them.
//
//     nomeprogramma("101")  // "Ambrelo gestione aziendale,Gestione archivio clienti"
//     nomeprogramma("950")  // "Ambrelo gestione aziendale,Modulo della guida in linea"
//     nomeprogramma("183")  // "Programma non riconosciuto"
//     voceprogramma(101, "Programma ")  // "Programma Ambrelo gestione aziendale: modulo ..."

#include <string>
#include <string_view>

namespace amb::service {

inline constexpr const char* msgUnknownProgram = "Programma non riconosciuto";

// The code is read as its leading decimal number.
std::string nomeprogramma(std::string_view code);
// The older client's table: "001" the whole product ("Ambrelo gestione aziendale,*"), 101 to
// 184 its modules (183 and 184 included, 185 on and the kits not known).
std::string decodificaprgbase(std::string_view code);
// `lead` + product + ": modulo " + module; the table's text unchanged when it has no comma.
std::string voceprogramma(int code, const std::string& lead);

} // namespace amb::service
