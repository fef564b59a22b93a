/*
 * Parses the command line, then prints the help or catalogue, or runs the app; a usage error
 * returns 2 with the usage text on standard error.
 */
#include <iostream>

#include "app/App.h"
#include "app/Catalogue.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    const app::ParseResult parsed = app::ParseOptions(argc, argv);
    if (!parsed.options) {
        std::cerr << "hexvale: " << parsed.error << "\n" << app::Usage();
        return 2;
    }
    if (parsed.options->help) {
        std::cout << app::Usage();
        return 0;
    }
    if (parsed.options->catalogue) {
        std::cout << app::CatalogueJson() << "\n";
        return 0;
    }
    return app::App(*parsed.options).Run();
}
