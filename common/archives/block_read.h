#pragma once
// A stored document block (quotes, orders) read as the forms load it: its records in one read;
// when that read fails, each record is read on its own, so that only a record that cannot be
// read comes back empty and each failure is recorded as a read of it records it.
//
//     std::vector<RecRigaOrd> letti;
//     const bool letto = leggiblocco(orc, primorecordordine(block), righeOrdine, letti);

#include "platform/vb/archive.h"
#include "platform/vb/records.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace amb::archives {

// Records `first` .. `first` + `count` - 1 appended to `letti` as Archive::read gives them: a
// record the file ends inside with zeros past the end, one past the end empty. False when a
// record could not be read (it comes back empty, its error in the archive's Err).
template <class R>
bool leggiblocco(vb::Archive<R>& archive, long first, int count, std::vector<R>& letti)
{
    vb::RandomFile& file = archive.file();
    const bool clean = !file.err();
    std::string run;
    if (clean)
        file.readRun(first, count, run);
    const bool inRun = clean && !file.err();
    if (clean && !inRun)
        file.err().dismiss("the records are read one by one, which tells each failure anew");
    bool letto = true;
    constexpr auto length = static_cast<std::size_t>(R::length);
    for (int k = 1; k <= count; ++k) {
        const std::size_t at = static_cast<std::size_t>(k - 1) * length;
        if (!inRun) {
            R one;
            if (archive.read(first + k - 1, one) == vb::ReadStatus::Failed)
                letto = false;
            letti.push_back(std::move(one));
        } else if (at + length <= run.size()) {
            letti.push_back(vb::decodeRecord<R>(std::string_view(run).substr(at, length)));
        } else if (at < run.size()) {
            std::string bytes = run.substr(at, length);
            bytes.resize(length, '\0');
            letti.push_back(vb::decodeRecord<R>(bytes));
        } else {
            letti.emplace_back();
        }
    }
    return letto;
}

} // namespace amb::archives
