// kolvar-docs: writes the manual page or the bash completion of kolvar, made from its option
// table, for the build to install: `kolvar-docs man FILE`, `kolvar-docs completion FILE`.

#include <fstream>
#include <iostream>
#include <string>

#include "tools/ManualPage.h"

int main(int argc, char** argv) {
    const std::string what = argc == 3 ? argv[1] : "";
    if (what != "man" && what != "completion") {
        std::cerr << "usage: kolvar-docs man|completion FILE\n";
        return 2;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << (what == "man" ? Kolvar::ManualPage() : Kolvar::BashCompletion());
    out.close();
    if (!out) {
        std::cerr << "kolvar-docs: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
