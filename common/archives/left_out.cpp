/*
 * Builds the notes appended to a copy's closing message, both joining their names through one
 * helper.
 */
#include "common/archives/left_out.h"

namespace amb::archives {

namespace {

std::string namesOf(const std::vector<std::string>& names)
{
    std::string text;
    // The separator waits until the text holds something: "a" and "b" give "a, b", with no comma
    // at either end.
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

} // namespace

std::string leftOutNote(const std::vector<std::string>& leftOut, const std::string& from)
{
    if (leftOut.empty())
        return {};
    return "\r\nEsclusi " + from + " perché non sono file ordinari: " + namesOf(leftOut);
}

std::string passedOverNote(const std::vector<std::string>& folders, const std::string& from)
{
    if (folders.empty())
        return {};
    return "\r\nEscluse " + from + " perché sono cartelle: " + namesOf(folders);
}

} // namespace amb::archives
