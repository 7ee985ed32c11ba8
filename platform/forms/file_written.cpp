#include "platform/forms/file_written.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace forms {

std::string fileCreato(const std::string& path, const std::string& come)
{
    const std::filesystem::path file(path);
    return "Il file " + file.filename().string() + " è stato creato" +
           (come.empty() ? std::string() : " " + come) + " all'interno della cartella " +
           file.parent_path().string();
}

std::string fileCreati(const std::vector<std::string>& paths)
{
    std::vector<std::pair<std::string, std::vector<std::string>>> folders;
    for (const std::string& path : paths) {
        const std::filesystem::path file(path);
        const std::string folder = file.parent_path().string();
        auto it = std::find_if(folders.begin(), folders.end(),
                               [&](const auto& f) { return f.first == folder; });
        if (it == folders.end())
            it = folders.insert(folders.end(), {folder, {}});
        const std::string name = file.filename().string();
        if (std::find(it->second.begin(), it->second.end(), name) == it->second.end())
            it->second.push_back(name);
    }
    std::string said;
    for (const auto& [folder, names] : folders) {
        if (names.size() == 1) {
            said += fileCreato((std::filesystem::path(folder) / names.front()).string()) + ".\n";
            continue;
        }
        std::string list;
        for (const std::string& name : names)
            list += (list.empty() ? "" : ", ") + name;
        said +=
            "I file " + list + " sono stati creati all'interno della cartella " + folder + ".\n";
    }
    return said;
}

} // namespace forms
