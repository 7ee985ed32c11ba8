#pragma once
// A company folder "ambaz0.000" with its lock file beside it, enlisted in this process for the
// copies' gate (save_gate.h), and a folder for the steps of a scripted interleaving of desks
// (two_processes.h).

#include "platform/vb/files.h"
#include "platform/vb/save_gate.h"
#include "platform/vb/tests/temp_folder.h"

#include <filesystem>
#include <string>

namespace vbtest {

class GatedCompany : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        company = path("ambaz0.000");
        lock = company + ".lck";
        steps = path("passi");
        std::filesystem::create_directories(company);
        std::filesystem::create_directories(steps);
        std::filesystem::create_directories(path("stampe"));
        putBytes("ambaz0.000.lck", "");
        vb::enlistGate(company, lock, waitText);
    }
    void TearDown() override
    {
        vb::setGateNote(nullptr);
        vb::setGateGiveUp(nullptr);
        TempFolder::TearDown();
    }
    bool write(const std::string& file, const std::string& bytes) const
    {
        vb::Err err;
        return vb::writeFile(err, file, bytes);
    }
    std::string read(const std::string& file) const
    {
        vb::Err err;
        const std::string bytes = vb::readFile(err, file);
        if (err)
            err.dismiss("a file not written reads as nothing");
        return bytes;
    }

    const std::string waitText = "Attendere: è in corso una copia degli archivi della ditta 000";
    const std::string savesText = "Attendere: è in corso un salvataggio";
    std::string company;
    std::string lock;
    std::string steps;
};

} // namespace vbtest
