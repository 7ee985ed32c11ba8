// ambdemo <root>: makes a demo installation with company 000 when the root has none.
#include "shell/ambdemo/demo_f24.h"
#include "shell/ambdemo/demo_installation.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Uso: ambdemo <cartella radice>\n");
        return 2;
    }
    const vb::Installation install{std::string(argv[1])};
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
