#pragma once
// The texts of the messages to the assistance service. Lines that the program joins end with
// a line feed followed by a carriage return (`lfcr`); what the person typed in a box of many
// lines is taken as it is.
//
//     std::string line = rigaprodotto("AMB-0042", "ufficio");   // "Codice prodotto: AMB-0042 * ufficio"
//     std::string body = corpoteleassistenza(" Rossi ", " 123 ", " pw ", line, "Non stampa");

#include <functional>
#include <string>

namespace ambfass {

inline constexpr const char* lfcr = "\n\r";

// The subject tags read by the service's automatic handling.
inline constexpr const char* tagTest = "$$MSG:";
inline constexpr const char* tagDownload = "$$ODA:";
inline constexpr const char* tagUpdates[] = {"$$TAG:", "$$TST:", "$$TLT:", "$$TLW:"};

std::string rigaprodotto(const std::string& productCode, const std::string& computerId);

std::string corpoteleassistenza(const std::string& user, const std::string& id,
                                const std::string& password, const std::string& productLine,
                                const std::string& reason);
std::string corporichiamo(const std::string& user, const std::string& phone,
                          const std::string& band, const std::string& productLine,
                          const std::string& reason);
// The free message and the archive messages: the text, a blank line and the product line; on
// the desktop mail route the text and one line end.
std::string corpomessaggio(const std::string& text, const std::string& productLine,
                           bool withProductLine);
// The copy sent to the sender.
std::string corpocopia(const std::string& text);

// The computer's name as the service is told it: the host name, empty when it is not known.
std::string identificativocomputer();

// Waits `seconds` while `poll` runs; `clock` gives the seconds since midnight, and a passage
// through midnight counts as time gone by.
void attendi(double seconds, const std::function<double()>& clock,
             const std::function<void()>& poll);
// Seconds since local midnight, with fractions.
double secondsSinceMidnight();

} // namespace ambfass
