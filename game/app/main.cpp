#include <csignal>
#include <iostream>
#include <memory>

#include "engine/core/AllocatorPolicy.h"
#include "game/app/Application.h"
#include "game/app/CommandLine.h"
#include "game/app/LastResort.h"

int main(int argc, char** argv) {
    engine::AllocatorPolicy::Apply();
    // A write past the file-size limit then fails like any other (and is said), instead of killing the game.
    std::signal(SIGXFSZ, SIG_IGN);
    std::unique_ptr<game::Application> app;
    return game::LastResort::Run(
        [&] {
            game::CommandLineOptions options;
            int parsed = game::CommandLine::Parse(argc, argv, options, std::cout, std::cerr);
            if (parsed != game::CommandLine::kContinue) return parsed;
            app = std::make_unique<game::Application>(options, std::cout, std::cerr);
            return app->Run();
        },
        [&] {
            if (app) app->SaveBeforeExit();
        },
        std::cerr);
}
