#pragma once
// The error state of a program: the file layer records the last failure here and carries on.
//
//     vb::Err err;
//     vb::TextReader in(err);
//     in.open(path);              // a missing file records ErrorCode::FileNotFound
//     if (err) { ...defaults... }
//     err.clear();
//
// Every file operation that fails records its error (number, description, file, record) in
// the Err it was given and returns an empty value or false; none of them throws. A later
// failure overwrites an earlier one, so `err` holds the last failure until it is cleared.

#include <string>
#include <string_view>

namespace vb {

// Error numbers of the file layer. Users see these numbers in messages, so they are stored
// codes: never renumber them.
enum class ErrorCode : int {
    None = 0,
    BadFileName = 52,
    FileNotFound = 53,
    BadFileMode = 54,
    DeviceIo = 57,
    FileExists = 58,
    DiskFull = 61,
    InputPastEnd = 62,
    BadRecordNumber = 63,
    PermissionDenied = 70,
    PathFileAccess = 75,
    PathNotFound = 76,
    ProgramNotStarted = 5,
};

// The description of an error number ("" for None).
std::string errorDescription(ErrorCode code);

class Err
{
public:
    // True when an error is pending.
    explicit operator bool() const { return code_ != ErrorCode::None; }

    ErrorCode code() const { return code_; }
    int number() const { return static_cast<int>(code_); }
    const std::string& description() const { return description_; }
    // The file the failing operation worked on ("" when none).
    const std::string& file() const { return file_; }
    // The record number of a failing record operation (0 when none).
    long record() const { return record_; }

    // Records a failure, replacing any pending one. An empty description takes the
    // standard description of the code.
    void raise(ErrorCode code, std::string_view file = {}, long record = 0,
               std::string_view description = {});
    // Records the failure that a system call left in `errnoValue`.
    void raiseErrno(int errnoValue, std::string_view file = {}, long record = 0);
    void clear();

private:
    ErrorCode code_ = ErrorCode::None;
    std::string description_;
    std::string file_;
    long record_ = 0;
};

// The error number that a system error value maps to.
ErrorCode errorFromErrno(int errnoValue);

} // namespace vb
