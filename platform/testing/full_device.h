#pragma once
// A write that fails on demand, as on a full disk: from the call on, the archive's descriptor is
// one of the device that takes locks and refuses every write (its reads give zero bytes), while
// the archive keeps its name, which the failure names. Opening the archive again ends it.
//
//     ambtest::writesToAFullDevice(program->files().src.file());
//     form().bottone[12].click();   // "...ambrelo.src: Disco pieno (errore 61)."

#include "platform/vb/archive.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace ambtest {

inline void writesToAFullDevice(vb::RandomFile& file)
{
    const int full = ::open("/dev/full", O_RDWR | O_CLOEXEC);
    ASSERT_GE(full, 0);
    ASSERT_GE(::dup3(full, file.descriptor(), O_CLOEXEC), 0);
    ::close(full);
}

} // namespace ambtest
