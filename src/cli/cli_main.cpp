// orvel-cli's entry point; the commands run in-process in the tests as well (orvel_cli).

#include "commands.h"
#include "file_io.h"

#include <QString>
#include <QStringList>
#include <iostream>

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(orvel::decodeFileName(argv[i])); // file names exactly as given
    return orvel::cli::run(args, std::cout, std::cerr);
}
