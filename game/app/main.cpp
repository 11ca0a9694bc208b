#include <iostream>

#include "game/app/Application.h"
#include "game/app/CommandLine.h"

int main(int argc, char** argv) {
    game::CommandLineOptions options;
    int parsed = game::CommandLine::Parse(argc, argv, options, std::cout, std::cerr);
    if (parsed != game::CommandLine::kContinue) return parsed;
    game::Application app(options, std::cout, std::cerr);
    return app.Run();
}
