#include "platform/vb/error.h"

#include <cerrno>

namespace vb {

std::string errorDescription(ErrorCode code)
{
    switch (code) {
    case ErrorCode::None:
        return {};
    case ErrorCode::BadFileName:
        return "Nome o numero di file non valido";
    case ErrorCode::FileNotFound:
        return "File non trovato";
    case ErrorCode::BadFileMode:
        return "Modalità del file non valida";
    case ErrorCode::DeviceIo:
        return "Errore di I/O della periferica";
    case ErrorCode::FileExists:
        return "Il file esiste già";
    case ErrorCode::DiskFull:
        return "Disco pieno";
    case ErrorCode::InputPastEnd:
        return "Input oltre la fine del file";
    case ErrorCode::BadRecordNumber:
        return "Numero di record non valido";
    case ErrorCode::PermissionDenied:
        return "Autorizzazione negata";
    case ErrorCode::PathFileAccess:
        return "Errore di accesso al percorso o al file";
    case ErrorCode::PathNotFound:
        return "Percorso non trovato";
    case ErrorCode::ProgramNotStarted:
        return "Impossibile avviare il programma";
    }
    return "Errore " + std::to_string(static_cast<int>(code));
}

void Err::raise(ErrorCode code, std::string_view file, long record, std::string_view description)
{
    code_ = code;
    description_ = description.empty() ? errorDescription(code) : std::string(description);
    file_ = std::string(file);
    record_ = record;
}

void Err::raiseErrno(int errnoValue, std::string_view file, long record)
{
    raise(errorFromErrno(errnoValue), file, record);
}

void Err::clear()
{
    code_ = ErrorCode::None;
    description_.clear();
    file_.clear();
    record_ = 0;
}

ErrorCode errorFromErrno(int errnoValue)
{
    switch (errnoValue) {
    case 0:
        return ErrorCode::None;
    case ENOENT:
        return ErrorCode::FileNotFound;
    case ENOTDIR:
        return ErrorCode::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EAGAIN:
        return ErrorCode::PermissionDenied;
    case EEXIST:
    case ENOTEMPTY:
        return ErrorCode::FileExists;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
        return ErrorCode::DiskFull;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
        return ErrorCode::BadFileName;
    case EIO:
        return ErrorCode::DeviceIo;
    case EBADF:
        return ErrorCode::BadFileMode;
    default:
        return ErrorCode::PathFileAccess;
    }
}

} // namespace vb
