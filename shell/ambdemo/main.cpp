// ambdemo <root>: makes a demo installation with company 000 when the root has none.
#include "shell/ambdemo/demo_f24.h"
#include "shell/ambdemo/demo_installation.h"

#include "common/archives/own_folders.h"
#include "platform/vb/files.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Uso: ambdemo <cartella radice>\n");
        return 2;
    }
    const vb::Installation install{std::string(argv[1])};
    // The root, made when missing, and the folders already in it are held as every program
    // holds them: nothing is written through a link put in the installation.
    vb::Err err;
    if (!vb::makeFolders(err, install.root())) {
        std::fprintf(stderr, "Non è stato possibile creare la cartella %s: %s\n", argv[1],
                     err.description().c_str());
        return 1;
    }
    const amb::archives::ProgramFolders held = amb::archives::holdProgramFolder(install);
    if (!held.refused.empty()) {
        std::fprintf(stderr, "%s\n", amb::archives::refusedText(held).c_str());
        return 1;
    }
    const ambdemo::DemoOutcome outcome = ambdemo::makeDemoInstallation(install);
    switch (outcome.result) {
    case ambdemo::DemoResult::Created:
        std::printf("Installazione dimostrativa creata in %s\n", argv[1]);
        return 0;
    case ambdemo::DemoResult::AlreadyThere:
        // An installation made before the F24 program came gets its background pages.
        if (const auto failed = ambdemo::scriviSfondiF24(install)) {
            std::fprintf(stderr, "%s\n", failed->c_str());
            return 1;
        }
        return 0;
    case ambdemo::DemoResult::Failed:
        break;
    }
    std::fprintf(stderr, "Non è stato possibile creare l'installazione dimostrativa in %s: %s\n",
                 argv[1], outcome.failure.c_str());
    return 1;
}
