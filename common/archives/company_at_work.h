#pragma once
// What a program or a window of the suite says when it cannot hold a company because work that
// rewrites or replaces its archives whole (a re-sort, a compaction, an annual reset, a restore, a
// conversion, a deletion or a copy onto its code) has the company alone: the start of the
// message, which each caller ends with what it does instead.

#include "platform/vb/installation.h"

#include <string>

namespace amb::archives {

inline std::string companyAtWork(int company)
{
    return "Gli archivi della ditta " + vb::Installation::companyCode(company) +
           " sono in corso di riscrittura (riordino, compattazione, azzeramento, ripristino, "
           "conversione, eliminazione o copia) su questo o su un altro computer";
}

} // namespace amb::archives
