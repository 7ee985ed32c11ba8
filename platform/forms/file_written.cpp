#include "platform/forms/file_written.h"

#include <filesystem>

namespace forms {

std::string fileCreato(const std::string& path, const std::string& come)
{
    const std::filesystem::path file(path);
    return "Il file " + file.filename().string() + " è stato creato" +
           (come.empty() ? std::string() : " " + come) + " all'interno della cartella " +
           file.parent_path().string();
}

} // namespace forms
