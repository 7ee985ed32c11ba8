#include "common/archives/chart.h"

#include "platform/vb/numbers.h"

namespace amb::archives {

long findAccount(vb::Archive<records::RecConto>& con, long count, const std::string& code)
{
    const double wanted = vb::val(code);
    if (wanted == 0)
        return 0;
    for (long i = 1; i <= count; ++i)
        if (vb::val(con.get(i).codice) == wanted)
            return i;
    return 0;
}

} // namespace amb::archives
