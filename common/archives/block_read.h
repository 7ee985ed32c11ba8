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

// `letti` made records `first` .. `first` + `count` - 1 as Archive::read gives them: a record
// the file ends inside with zeros past the end, one past the end empty. The records `letti`
// held are decoded over, so that a window reading its document again takes no fresh memory for
// their texts. False when a record could not be read (it comes back empty, its error in the
// archive's Err).
template <class R>
bool leggiblocco(vb::Archive<R>& archive, long first, int count, std::vector<R>& letti)
{
    vb::RandomFile& file = archive.file();
    const bool clean = !file.err();
    // The run's memory is kept from one block to the next: each read gives every byte of it.
    static thread_local std::string run;
    if (clean)
        file.readRun(first, count, run);
    const bool inRun = clean && !file.err();
    if (clean && !inRun)
        file.err().dismiss("the records are read one by one, which tells each failure anew");
    bool letto = true;
    letti.resize(static_cast<std::size_t>(count > 0 ? count : 0));
    constexpr auto length = static_cast<std::size_t>(R::length);
    for (int k = 1; k <= count; ++k) {
        R& r = letti[static_cast<std::size_t>(k - 1)];
        const std::size_t at = static_cast<std::size_t>(k - 1) * length;
        if (!inRun) {
            if (archive.read(first + k - 1, r) == vb::ReadStatus::Failed)
                letto = false;
        } else if (at + length <= run.size()) {
            vb::decodeRecordOver(std::string_view(run).substr(at, length), r);
        } else if (at < run.size()) {
            std::string bytes = run.substr(at, length);
            bytes.resize(length, '\0');
            vb::decodeRecordOver(bytes, r);
        } else {
            r = R{};
        }
    }
    return letto;
}

} // namespace amb::archives
