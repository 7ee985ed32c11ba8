#pragma once
// What a test reads back from a file the program saved, through the file's own reader: the
// record, or nothing with a test failure naming the file and why it could not be read.
//
//     const auto f = ambtest::savedRecord<Frontespizio>(path, caricafrontespizio);
//     return f && f->Text2[0] == typed;

#include "platform/vb/error.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ambtest {

template <class T, class Read> std::optional<T> savedRecord(const std::string& path, Read&& read)
{
    vb::Err err;
    T value{};
    if (read(err, path, value))
        return value;
    ADD_FAILURE() << path << " cannot be read back: " << err.description();
    return std::nullopt;
}

} // namespace ambtest
