/*
 * Supplies the fixed values of the chart listing and builds its single window, which becomes the
 * main form.
 */
#include "reports/ambstip/program.h"

#include "reports/ambstip/ambstip.h"

namespace ambstip {

using amb::records::CounterSlot;

// Accounts are the only counter named, so contatori[0] is the last record elaborapiano scans.
const amb::reportprogram::ReportValues valori{
    "ambstip", "Piano dei conti",        "tot con mas",     {CounterSlot::Conti, std::nullopt},
    28,        "Stampa piano dei conti", "Piano dei conti", "pianodeiconti.pdf"};

// The namespace is needed on valori because the plain name would find the inherited valori() here.
Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : ReportProgram(host, std::move(install), std::move(arguments), ambstip::valori)
{
    ambstip_ = &make<Ambstip>(*this);
    setMainForm(*ambstip_);
}

} // namespace ambstip
