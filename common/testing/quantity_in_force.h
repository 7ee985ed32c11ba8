#pragma once
// For tests of the saves that move stock: the quantity the movements in force (not cancelled)
// among movements 1 .. `count` of the warehouse file at `path` move of article `article`, each
// as stored (an issue's or a load's quantity alike).

#include "common/records/movement.h"
#include "platform/vb/archive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace ambtest {

inline double quantityInForce(const std::string& path, long count, int16_t article)
{
    vb::Err err;
    vb::Archive<amb::records::RecMovMag> mag(err);
    if (count > 0 && !mag.open(path, vb::Access::Read)) {
        ADD_FAILURE() << "cannot open " << path;
        err.dismiss("said by the failure");
        return 0;
    }
    double q = 0;
    for (long n = 1; n <= count; ++n)
        if (const amb::records::RecMovMag m = mag.get(n); m.annullato == 0 && m.articolo == article)
            q += m.quantita;
    EXPECT_FALSE(err) << path;
    err.dismiss("said by the expectation");
    return q;
}

} // namespace ambtest
