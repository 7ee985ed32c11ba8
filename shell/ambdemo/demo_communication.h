#pragma once
// The demo company's material for the operations communication: its year as the data year of
// the communication and as the tax year of the annual VAT communication (the installation's
// settings), every issued and received invoice, credit
// note and fiscal receipt of the year marked for it, the first supplier given the first
// customer's VAT number (a counterpart on both sides), the year's first issued invoice a rental
// and its first received invoice a reverse charge operation (the marks of the verification
// lists), the front page of the company, and the art. 15 exemption codes of both sides
// excluded from the communication.

#include "platform/vb/date.h"
#include "platform/vb/installation.h"

#include <optional>
#include <string>

namespace ambdemo {

// The message naming the file on a failure.
std::optional<std::string> addDemoCommunication(const vb::Installation& install, int company,
                                                const vb::Date& today);

} // namespace ambdemo
